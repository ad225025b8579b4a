// Snapping and arrangement geometry, in mm.
#include "designer/arrangement.h"
#include "designer/bandstack.h"
#include "designer/snapper.h"

#include "report/layoutreader.h"

#include "designerfixture.h"

#include <gtest/gtest.h>

namespace kovra::designer {
namespace {

// Snapped positions come from floating-point sums such as 10.3 + 100.7, so both coordinates are
// compared within 1e-9 mm instead of exactly.
void expectPoint(QPointF actual, QPointF expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
}

// One snapping row: the rectangle being dragged, the offset the drag proposes, whether the grid is
// on, the offset Snapper should return and how many guide lines it should report.
struct SnapCase
{
    const char *name;
    QRectF moving;
    QPointF proposed;
    bool grid;
    QPointF expected;
    int guides;
};

// A target at x 50..80, y 20..26; grid 1 mm from (10, 10); tolerance 1 mm.
const SnapCase snapCases[] = {
    {"left edge meets the target's left edge", QRectF(10, 40, 20, 5), QPointF(39.4, 0.3), true,
     QPointF(40, 0), 1},
    {"right edge meets the target's left edge", QRectF(10, 40, 20, 5), QPointF(19.3, 0), true,
     QPointF(20, 0), 1},
    {"centres meet", QRectF(10, 40, 10, 5), QPointF(50.4, 0), true, QPointF(50, 0), 1},
    {"tops meet while x falls on the grid", QRectF(10, 10, 10, 2), QPointF(3.3, 10.3), true,
     QPointF(3, 10), 1},
    {"far from everything the grid rules", QRectF(10.3, 40.2, 10, 5), QPointF(100.4, 90.4), true,
     QPointF(100.7, 90.8), 0},
    {"without the grid the move stays", QRectF(10.3, 40.2, 10, 5), QPointF(100.4, 90.4), false,
     QPointF(100.4, 90.4), 0},
};

class Snapping : public ::testing::TestWithParam<SnapCase>
{};

TEST_P(Snapping, MovesToEdgesBeforeTheGrid)
{
    Snapper snapper(1.0, QPointF(10, 10), 1.0);
    snapper.setGridEnabled(GetParam().grid);
    snapper.setTargets({QRectF(50, 20, 30, 6)});
    // In the grid-only row, 10.3 + 100.4 = 110.7 rounds to 111 and 40.2 + 90.4 = 130.6 to 131,
    // which gives the offset (100.7, 90.8) with no guides.
    const Snapper::Result result = snapper.snapMove(GetParam().moving, GetParam().proposed);
    expectPoint(result.delta, GetParam().expected);
    EXPECT_EQ(result.guides.size(), GetParam().guides);
}

INSTANTIATE_TEST_SUITE_P(Cases, Snapping, ::testing::ValuesIn(snapCases));

TEST(Snapping, ResizedEdgesSnapAlone)
{
    Snapper snapper(0.5, QPointF(0, 0), 1.0);
    snapper.setTargets({QRectF(50, 20, 30, 6)});
    // Dragging the right edge of 10..30 to about 79.6 meets the target's right edge at 80.
    const auto right = snapper.snapResize(QRectF(10, 40, 20, 5), Qt::RightEdge, QPointF(49.6, 0));
    expectPoint(right.delta, QPointF(50, 0));
    ASSERT_EQ(right.guides.size(), 1);
    EXPECT_EQ(right.guides.first().x1(), 80);
    // The bottom edge, far from any target, falls on the half-millimetre grid.
    const auto bottom = snapper.snapResize(QRectF(10, 40, 20, 5), Qt::BottomEdge, QPointF(0, 12.2));
    // The bottom would land at 45 + 12.2 = 57.2; the nearest half-millimetre line is 57, hence an
    // offset of 12.
    expectPoint(bottom.delta, QPointF(0, 12));
}

// Shared by the arrangement tests; their outermost edges are left 5 (third), right 50 (second),
// top 10 (first) and bottom 54 (third).
const QList<QRectF> three{QRectF(10, 10, 20, 5), QRectF(40, 30, 10, 10), QRectF(5, 50, 30, 4)};

TEST(Arrangement, EdgesAlignOnTheOutermostEdge)
{
    const struct
    {
        Alignment alignment;
        QList<QRectF> expected;
    } cases[] = {
        {Alignment::Left, {QRectF(5, 10, 20, 5), QRectF(5, 30, 10, 10), QRectF(5, 50, 30, 4)}},
        {Alignment::Right, {QRectF(30, 10, 20, 5), QRectF(40, 30, 10, 10), QRectF(20, 50, 30, 4)}},
        {Alignment::Top, {QRectF(10, 10, 20, 5), QRectF(40, 10, 10, 10), QRectF(5, 10, 30, 4)}},
        {Alignment::Bottom, {QRectF(10, 49, 20, 5), QRectF(40, 44, 10, 10), QRectF(5, 50, 30, 4)}},
        // Centres follow the first selected.
        {Alignment::HorizontalCentre,
         {QRectF(10, 10, 20, 5), QRectF(15, 30, 10, 10), QRectF(5, 50, 30, 4)}},
        {Alignment::VerticalCentre,
         {QRectF(10, 10, 20, 5), QRectF(40, 7.5, 10, 10), QRectF(5, 10.5, 30, 4)}},
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(int(entry.alignment));
        // The last argument is the index of the reference rectangle; for VerticalCentre the first
        // one's centre is y 12.5, so the 10 mm tall second one gets top 7.5.
        EXPECT_EQ(Arrangement::align(three, entry.alignment, 0), entry.expected);
    }
}

TEST(Arrangement, SizesFollowTheReference)
{
    // Every rectangle takes the width of index 1 (10 mm), then the height of index 0 (5 mm);
    // positions stay where they were.
    EXPECT_EQ(Arrangement::sameWidth(three, 1),
              (QList<QRectF>{QRectF(10, 10, 10, 5), QRectF(40, 30, 10, 10), QRectF(5, 50, 10, 4)}));
    EXPECT_EQ(Arrangement::sameHeight(three, 0),
              (QList<QRectF>{QRectF(10, 10, 20, 5), QRectF(40, 30, 10, 5), QRectF(5, 50, 30, 5)}));
}

TEST(Arrangement, DistributeLeavesEqualGapsBetweenTheOutermost)
{
    // Left to right: 0..10, 12..32 and 90..100 become 0..10, 40..60 and 90..100 (gaps of 30).
    const QList<QRectF> rects{QRectF(90, 0, 10, 5), QRectF(0, 3, 10, 5), QRectF(12, 6, 20, 5)};
    // The result keeps input order and only the middle rectangle moves: the span 0..100 less 40 mm
    // of widths leaves 60 mm, split into two 30 mm gaps.
    EXPECT_EQ(Arrangement::distribute(rects, Qt::Horizontal),
              (QList<QRectF>{QRectF(90, 0, 10, 5), QRectF(0, 3, 10, 5), QRectF(40, 6, 20, 5)}));
    const QList<QRectF> two{QRectF(0, 0, 5, 5), QRectF(50, 0, 5, 5)};
    // With two rectangles there is nothing between the outermost, so the list comes back
    // unchanged.
    EXPECT_EQ(Arrangement::distribute(two, Qt::Vertical), two);
}

TEST(BandStack, BandsStackInTheOrderTheyPrint)
{
    report::LayoutReader reader;
    const auto layout = reader.readFile(standardInvoicePath());
    ASSERT_TRUE(layout);
    const BandStack stack(*layout);
    QList<BandPath> paths;
    QList<double> tops;
    for (const StackedBand &band : stack.bands()) {
        paths << band.path;
        tops << band.top;
    }
    // Page header, title, column header, lines, VAT header and rows, summary with its chain of
    // child bands, page footer.
    EXPECT_EQ(paths,
              (QList<BandPath>{
                  {1}, {0}, {2}, {3}, {4, 0}, {4}, {5}, {5, 0}, {5, 0, 0}, {5, 0, 0, 0}, {6}}));
    EXPECT_EQ(tops, (QList<double>{10, 30, 104, 111, 117, 127, 132, 160, 166, 173, 207}));
    EXPECT_EQ(stack.bottom(), 217);
    // 116.9 lies inside band {3}, which starts at 111 and ends where the next band starts at 117.
    EXPECT_EQ(stack.bandAt(116.9)->path, (BandPath{3}));
    // toDesign adds band {3}'s top 111 to y and shifts x by 10, turning (5, 1) into (15, 112); an
    // empty path returns the rectangle untouched.
    EXPECT_EQ(stack.toDesign({3}, QRectF(5, 1, 10, 2)), QRectF(15, 112, 10, 2));
    EXPECT_EQ(stack.toDesign({}, QRectF(5, 1, 10, 2)), QRectF(5, 1, 10, 2));
}

} // namespace
} // namespace kovra::designer
