// [TotalPages] comes from a first pass that only measures; both passes must break pages alike.
#include "report/layoutreader.h"
#include "report/memorydatasource.h"
#include "report/reportengine.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace kovra::report;

namespace {

// One band setup. The description names the test instance, bandAttributes go into the data band's
// start tag, and rowObjects become the band's children.
struct PageCountCase
{
    const char *description;
    const char *bandAttributes;
    const char *rowObjects;
};

class TotalPagesAgreement : public ::testing::TestWithParam<PageCountCase>
{};

TEST_P(TotalPagesAgreement, EveryPageNamesTheRealPageCount)
{
    const PageCountCase &c = GetParam();
    const QByteArray xml =
        QByteArray("<report version=\"1\"><page paper=\"A5\">"
                   "<data dataset=\"Liste\" ") +
        c.bandAttributes + ">" + c.rowObjects +
        "</data><pageFooter height=\"6\"><text x=\"0\" y=\"0\" width=\"100\" height=\"6\" "
        "text=\"[Page]/[TotalPages]\"/></pageFooter></page></report>";
    LayoutReader reader;
    const auto layout = reader.read(xml, QDir::tempPath());
    ASSERT_TRUE(layout) << reader.errorMessage().toStdString();
    MemoryDataSource rows(QStringLiteral("Liste"), {QStringLiteral("AD")});
    // Forty rows whose text repeats 1 to 5 times (i % 5). Growing texts therefore differ in height
    // and break pages at uneven points.
    for (int i = 0; i < 40; ++i)
        rows.addRow({QStringLiteral("Satır %1 ").arg(i).repeated(1 + i % 5)});
    ReportEngine engine(*layout);
    engine.addDataSource(&rows);
    const PreparedReport report = engine.prepare();
    ASSERT_GT(report.pages.size(), 1) << c.description;
    // The footer text is the last object placed on each page. Page i + 1 must read "i+1/N", where
    // N is the final page count, which holds only if the measuring pass breaks pages exactly as
    // the real one does.
    for (int i = 0; i < report.pages.size(); ++i)
        EXPECT_EQ(report.pages[i].objects.last().object.text,
                  QStringLiteral("%1/%2").arg(i + 1).arg(report.pages.size()))
            << c.description;
}

// The cases are: a fixed band; a band and text that both grow; an 11 mm object that cannot grow
// inside a 5 mm growing band; and a 20 mm shrinking band whose 15 mm text prints only on every
// third line.
INSTANTIATE_TEST_SUITE_P(
    Bands, TotalPagesAgreement,
    ::testing::Values(
        PageCountCase{"fixed height", "height=\"9\"",
                      "<text x=\"0\" y=\"0\" width=\"30\" height=\"5\" text=\"[Liste.AD]\"/>"},
        PageCountCase{"growing text", "height=\"5\" canGrow=\"true\"",
                      "<text x=\"0\" y=\"0\" width=\"30\" height=\"5\" canGrow=\"true\" "
                      "text=\"[Liste.AD]\"/>"},
        PageCountCase{"plain object below the band's height", "height=\"5\" canGrow=\"true\"",
                      "<text x=\"0\" y=\"0\" width=\"30\" height=\"11\" text=\"[Liste.AD]\"/>"},
        PageCountCase{"shrinking band with a condition", "height=\"20\" canShrink=\"true\"",
                      "<text x=\"0\" y=\"0\" width=\"30\" height=\"5\" text=\"[Liste.AD]\"/>"
                      "<text x=\"0\" y=\"5\" width=\"30\" height=\"15\" text=\"uzun\" "
                      "printWhen=\"Line MOD 3 = 0\"/>"}),
    [](const auto &info) {
        // Spaces and apostrophes become underscores, because gtest accepts only identifier
        // characters in parameter names.
        std::string name = info.param.description;
        std::replace(name.begin(), name.end(), ' ', '_');
        std::replace(name.begin(), name.end(), '\'', '_');
        return name;
    });

} // namespace
