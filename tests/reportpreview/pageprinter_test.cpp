/*
 * Checks how PagePrinter turns a prepared report and a configured QPrinter into printed pages.
 * pageOrder picks page indexes from the print range, the current page, the copy count and
 * collation. pageLayout maps a page size in millimetres to a named or custom paper, with an
 * orientation and no margins. print renders the pages onto the printer's paper. The printing tests
 * write PDF files, read them back with pdftotext or pdfinfo, and skip when those tools are not
 * installed.
 */
#include "reportpreview/pageprinter.h"

#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kovra::reportpreview {
namespace {

// Builds count pages of the given size. Each page holds one text box carrying its 1-based number,
// so a printed page can be told apart by its text alone.
report::PreparedReport numberedPages(int count, const QSizeF &size = QSizeF(210, 297))
{
    report::PreparedReport report;
    for (int i = 1; i <= count; ++i) {
        report::ReportObject text;
        text.rect = QRectF(10, 10, 100, 8);
        text.text = QStringLiteral("Sayfa %1 metni").arg(i);
        report::PreparedPage page;
        page.size = size;
        page.objects << report::PlacedObject{text, false};
        report.pages << page;
    }
    return report;
}

// A PDF printer makes no copies itself, so the pages are repeated as the dialog asked.
TEST(PagePrinter, RangeCurrentPageAndCopiesChooseThePagesInPrintOrder)
{
    // from and to are 1-based, as the dialog gives them, while expected lists 0-based indexes.
    // Range 2-3 yields {1, 2}, and 3-9 is cut to the four pages, yielding {2, 3}. Collated copies
    // repeat the whole run, while uncollated ones repeat each page in place.
    const struct
    {
        QPrinter::PrintRange range;
        int from;
        int to;
        int copies;
        bool collate;
        QList<int> expected;
    } cases[] = {
        {QPrinter::AllPages, 0, 0, 1, true, {0, 1, 2, 3}},
        {QPrinter::PageRange, 2, 3, 1, true, {1, 2}},
        {QPrinter::PageRange, 3, 9, 1, true, {2, 3}},
        {QPrinter::PageRange, 2, 3, 2, true, {1, 2, 1, 2}},
        {QPrinter::PageRange, 2, 3, 2, false, {1, 1, 2, 2}},
        {QPrinter::CurrentPage, 0, 0, 3, true, {2, 2, 2}},
        {QPrinter::AllPages, 0, 0, 2, false, {0, 0, 1, 1, 2, 2, 3, 3}},
    };
    const report::PreparedReport report = numberedPages(4);
    for (const auto &c : cases) {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPrintRange(c.range);
        printer.setFromTo(c.from, c.to);
        printer.setCopyCount(c.copies);
        printer.setCollateCopies(c.collate);
        // The expected lists contain the repeats only because this printer cannot make copies
        // itself; this assertion keeps that premise true.
        ASSERT_FALSE(printer.supportsMultipleCopies());
        // The second argument is the current page index, which the CurrentPage case repeats three
        // times as {2, 2, 2}.
        EXPECT_EQ(PagePrinter::pageOrder(report, 2, printer), c.expected)
            << int(c.range) << " " << c.from << "-" << c.to << " x" << c.copies;
    }
}

TEST(PagePrinter, PrintsTheChosenPagesToThePrinter)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    QTemporaryDir folder;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath(QStringLiteral("baski.pdf")));
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 3);
    printer.setCopyCount(2);
    // Pages 2 and 3 of four, in two copies, with collation left at the printer's default; the
    // expected text shows the whole range printed twice.
    PagePrinter::print(numberedPages(4), 0, printer);

    QProcess process;
    process.start(QStringLiteral("pdftotext"), {printer.outputFileName(), QStringLiteral("-")});
    process.waitForFinished(60000);
    // pdftotext ends each page with a form feed, so splitting on it gives one entry per printed
    // page, and trimming drops the line breaks around each page's text.
    const QStringList pages = QString::fromUtf8(process.readAllStandardOutput())
                                  .split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QStringList printed;
    for (const QString &page : pages)
        printed << page.trimmed();
    EXPECT_EQ(printed,
              (QStringList{"Sayfa 2 metni", "Sayfa 3 metni", "Sayfa 2 metni", "Sayfa 3 metni"}));
}

// Printer drivers know named papers upright with an orientation; a landscape page sent as a
// custom portrait paper of its turned size lands on the wrong tray or is cut.
TEST(PagePrinter, AsksForNamedPaperWithItsOrientation)
{
    // upright is the paper as the driver knows it, shorter side first, and a page wider than tall
    // becomes that paper in landscape. 210.4 x 296.6 still counts as A4, so near sizes snap to the
    // named paper, while 240 x 280 matches none and stays custom.
    const struct
    {
        QSizeF page;
        QPageSize::PageSizeId paper;
        QPageLayout::Orientation orientation;
        QSizeF upright;
    } cases[] = {
        {{210, 297}, QPageSize::A4, QPageLayout::Portrait, {210, 297}},
        {{297, 210}, QPageSize::A4, QPageLayout::Landscape, {210, 297}},
        {{210, 148}, QPageSize::A5, QPageLayout::Landscape, {148, 210}},
        {{210.4, 296.6}, QPageSize::A4, QPageLayout::Portrait, {210, 297}},
        {{240, 280}, QPageSize::Custom, QPageLayout::Portrait, {240, 280}},
        {{280, 240}, QPageSize::Custom, QPageLayout::Landscape, {240, 280}},
    };
    for (const auto &c : cases) {
        const QPageLayout layout = PagePrinter::pageLayout(c.page);
        SCOPED_TRACE(
            QStringLiteral("%1 x %2").arg(c.page.width()).arg(c.page.height()).toStdString());
        EXPECT_EQ(layout.pageSize().id(), c.paper);
        EXPECT_EQ(layout.orientation(), c.orientation);
        EXPECT_EQ(layout.pageSize().size(QPageSize::Millimeter), c.upright);
        // Zero margins are expected, so none of the printer's default margins is added around the
        // page.
        EXPECT_EQ(layout.margins(), QMarginsF());
    }
}

// Returns what pdfinfo reports after "Page size:", a label 10 characters long. It returns an empty
// string when that line is missing, for instance when the tool fails.
QString pdfPageSize(const QString &pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {pdf});
    process.waitForFinished(60000);
    for (const QString &line : QString::fromUtf8(process.readAllStandardOutput()).split('\n')) {
        if (line.startsWith(QLatin1String("Page size:")))
            return line.mid(10).trimmed();
    }
    return {};
}

// The paper the printer is set to, in the dialog or before, is what the pages go on: a landscape
// A5 page on landscape A5, and the same page on portrait A4 when A4 was chosen.
TEST(PagePrinter, PrintsOnThePaperThePrinterIsSetTo)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_SKIP() << "pdfinfo is not installed";
    QTemporaryDir folder;
    const report::PreparedReport landscape = numberedPages(2, QSizeF(210, 148));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath(QStringLiteral("yatay.pdf")));
    // The printer is first set to the page's own paper; 210 x 148 is landscape A5, hence 595 x 420
    // points.
    printer.setPageLayout(PagePrinter::pageLayout(landscape.pages.first().size));
    PagePrinter::print(landscape, 0, printer);
    EXPECT_EQ(pdfPageSize(printer.outputFileName()), QStringLiteral("595 x 420 pts (A5)"));

    QPrinter chosen(QPrinter::HighResolution);
    chosen.setOutputFormat(QPrinter::PdfFormat);
    chosen.setOutputFileName(folder.filePath(QStringLiteral("secilen.pdf")));
    // Here the printer is set to portrait A4 while the report keeps its landscape A5 pages, and
    // the PDF takes the printer's paper.
    chosen.setPageLayout(PagePrinter::pageLayout(QSizeF(210, 297)));
    PagePrinter::print(landscape, 0, chosen);
    EXPECT_EQ(pdfPageSize(chosen.outputFileName()), QStringLiteral("595 x 842 pts (A4)"));
}

} // namespace
} // namespace kovra::reportpreview
