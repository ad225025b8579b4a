// The steps of one drag, and arrow keys pressed in a row, are one undo step; separate drags,
// another selection or a save in between start a new one.
#include "designerfixture.h"

#include "designer/layouttree.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kovra::designer {
namespace {

class Merging : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(m_document.open(standardInvoicePath(), &error));
        // Title objects 0 and 1 are selected, and the saved bytes are kept so each undo can be
        // checked against the untouched layout.
        m_document.setSelection({{title, 0}, {title, 1}});
        m_original = savedBytes(m_document);
    }

    QRectF rectOf(int index) const
    {
        return LayoutTree::object(m_document.layout(), {title, index})->rect;
    }

    DesignerDocument m_document{ReportDataDescription::invoiceDefault()};
    QByteArray m_original;
};

TEST_F(Merging, TheStepsOfOneDragAreOneUndoStep)
{
    const QRectF start = rectOf(0);
    // Moves passed the same gesture id merge into one undo step; 25 steps of (0.4, 0.2) add up to
    // (10, 5).
    const int gesture = m_document.newGesture();
    for (int step = 0; step < 25; ++step)
        ASSERT_TRUE(m_document.moveSelection(QPointF(0.4, 0.2), gesture));
    EXPECT_EQ(m_document.undoStack()->count(), 1);
    EXPECT_NEAR(rectOf(0).x(), start.x() + 10, 1e-9);
    EXPECT_NEAR(rectOf(0).y(), start.y() + 5, 1e-9);
    m_document.undoStack()->undo();
    // Undoing the merged step restores the layout byte for byte as it was saved.
    EXPECT_EQ(savedBytes(m_document), m_original);
    EXPECT_EQ(rectOf(0), start);
}

TEST_F(Merging, SeparateDragsAreSeparateSteps)
{
    m_document.moveSelection(QPointF(1, 0), m_document.newGesture());
    m_document.moveSelection(QPointF(1, 0), m_document.newGesture());
    EXPECT_EQ(m_document.undoStack()->count(), 2);
}

TEST_F(Merging, ArrowKeysInARowMergeUntilTheSelectionChanges)
{
    for (int i = 0; i < 4; ++i)
        m_document.nudgeSelection(QPointF(1, 0));
    EXPECT_EQ(m_document.undoStack()->count(), 1);
    // Changing the selection ends the merging, so the next two nudges form a second step.
    m_document.setSelection({{title, 2}});
    m_document.nudgeSelection(QPointF(0, -1));
    m_document.nudgeSelection(QPointF(0, -1));
    EXPECT_EQ(m_document.undoStack()->count(), 2);
    m_document.undoStack()->undo();
    m_document.undoStack()->undo();
    EXPECT_EQ(savedBytes(m_document), m_original);
}

TEST_F(Merging, ADragBackToWhereItStartedLeavesNoStep)
{
    const int gesture = m_document.newGesture();
    m_document.moveSelection(QPointF(3, 2), gesture);
    // The two moves cancel out, so the gesture leaves no step and the document stays unmodified.
    m_document.moveSelection(QPointF(-3, -2), gesture);
    EXPECT_EQ(m_document.undoStack()->count(), 0);
    EXPECT_FALSE(m_document.isModified());
}

TEST_F(Merging, NothingMergesIntoTheSavedState)
{
    QTemporaryDir folder;
    QString error;
    m_document.nudgeSelection(QPointF(1, 0));
    ASSERT_TRUE(m_document.saveAs(folder.filePath(QStringLiteral("5.fr3")), &error));
    // These nudges do not merge into the step made before the save, so one undo returns exactly to
    // the saved state.
    m_document.nudgeSelection(QPointF(1, 0));
    m_document.nudgeSelection(QPointF(1, 0));
    EXPECT_EQ(m_document.undoStack()->count(), 2);
    m_document.undoStack()->undo();
    EXPECT_FALSE(m_document.isModified());
}

TEST_F(Merging, BandEdgeDragIsOneStep)
{
    const int gesture = m_document.newGesture();
    // Each height in the drag shares the gesture, and the merged step keeps only the last one,
    // 80.5.
    for (double height : {75.0, 78.0, 80.5})
        ASSERT_TRUE(m_document.setBandHeight(title, height, gesture));
    EXPECT_EQ(m_document.undoStack()->count(), 1);
    EXPECT_EQ(LayoutTree::band(m_document.layout(), title)->height, 80.5);
    m_document.undoStack()->undo();
    EXPECT_EQ(savedBytes(m_document), m_original);
}

TEST_F(Merging, ADragIntoAnotherBandIsOneStepThatKeepsThePlaceOnPaper)
{
    m_document.setSelection({{title, 0}});
    const QRectF onPaper = m_document.designRect({title, 0});
    const int gesture = m_document.newGesture();
    m_document.moveSelection(QPointF(0, 40), gesture);
    m_document.moveSelection(QPointF(0, 40), gesture);
    // The drop belongs to the same gesture, so moving 80 mm down and changing band is undone in
    // one step; the object keeps its place on paper, and the title band then holds 24 objects.
    ASSERT_TRUE(m_document.dropSelection(gesture));
    EXPECT_EQ(m_document.undoStack()->count(), 1);
    ASSERT_EQ(m_document.selection().size(), 1);
    const ObjectAddress moved = m_document.selection().first();
    EXPECT_EQ(moved.band, (BandPath{2}));
    EXPECT_NEAR(m_document.designRect(moved).top(), onPaper.top() + 80, 1e-9);
    EXPECT_EQ(LayoutTree::objects(m_document.layout(), title)->size(), 24);
    m_document.undoStack()->undo();
    EXPECT_EQ(savedBytes(m_document), m_original);
}

} // namespace
} // namespace kovra::designer
