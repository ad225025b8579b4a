#include "reportpreview/pageprinter.h"

#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kovra::reportpreview {
namespace {

report::PreparedReport numberedPages(int count)
{
    report::PreparedReport report;
    for (int i = 1; i <= count; ++i) {
        report::ReportObject text;
        text.rect = QRectF(10, 10, 100, 8);
        text.text = QStringLiteral("Sayfa %1 metni").arg(i);
        report::PreparedPage page;
        page.size = QSizeF(210, 297);
        page.objects << report::PlacedObject{text, false};
        report.pages << page;
    }
    return report;
}

// A PDF printer makes no copies itself, so the pages are repeated as the dialog asked.
TEST(PagePrinter, RangeCurrentPageAndCopiesChooseThePagesInPrintOrder)
{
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
        ASSERT_FALSE(printer.supportsMultipleCopies());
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
    PagePrinter::print(numberedPages(4), 0, printer);

    QProcess process;
    process.start(QStringLiteral("pdftotext"), {printer.outputFileName(), QStringLiteral("-")});
    process.waitForFinished(60000);
    const QStringList pages = QString::fromUtf8(process.readAllStandardOutput())
                                  .split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QStringList printed;
    for (const QString &page : pages)
        printed << page.trimmed();
    EXPECT_EQ(printed,
              (QStringList{"Sayfa 2 metni", "Sayfa 3 metni", "Sayfa 2 metni", "Sayfa 3 metni"}));
}

} // namespace
} // namespace kovra::reportpreview
