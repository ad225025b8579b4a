/*
 * Turns a print dialog's choices into a list of page indexes and prints those pages, each on a
 * borderless layout of its own millimetre size. pageOrder picks the pages and repeats them for
 * copies. print copies the chosen pages into a new report, hands it to printPages, which drives
 * one QPainter across them, and shows an error box if the printer ends in the error state.
 */
#include "reportpreview/pageprinter.h"

#include "messages/messages.h"
#include "report/pagepainter.h"

#include <QApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

namespace kovra::reportpreview {

namespace {

QPageLayout pageLayout(const report::PreparedPage &page)
{
    // Zero margins, together with full-page mode in printPages, so page coordinates start at the
    // paper's corner.
    return QPageLayout(QPageSize(page.size, QPageSize::Millimeter), QPageLayout::Portrait,
                       QMarginsF());
}

void printPages(const report::PreparedReport &report, QPrinter &printer)
{
    if (report.pages.isEmpty())
        return;
    printer.setFullPage(true);
    // The first page's layout is set before begin(); later pages set theirs before newPage().
    printer.setPageLayout(pageLayout(report.pages.first()));
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    // Device pixels per mm: at 1200 dpi this is about 47.24.
    const double pixelsPerMm = printer.resolution() / 25.4;
    for (int i = 0; i < report.pages.size(); ++i) {
        if (i > 0) {
            printer.setPageLayout(pageLayout(report.pages[i]));
            printer.newPage();
        }
        report::PagePainter::paint(painter, report.pages[i], pixelsPerMm, false);
    }
    painter.end();
}

} // namespace

QList<int> PagePrinter::pageOrder(const report::PreparedReport &report, int currentPage,
                                  const QPrinter &printer)
{
    const int count = int(report.pages.size());
    QList<int> pages;
    switch (printer.printRange()) {
    case QPrinter::PageRange: {
        // The dialog counts pages from 1; a range of 2 to 5 on a 4-page report gives indexes 1, 2
        // and 3. A toPage of 0 means up to the last page.
        const int from = std::max(1, printer.fromPage());
        const int to = printer.toPage() > 0 ? std::min(count, printer.toPage()) : count;
        for (int page = from; page <= to; ++page)
            pages << page - 1;
        break;
    }
    case QPrinter::CurrentPage:
        if (currentPage >= 0 && currentPage < count)
            pages << currentPage;
        break;
    case QPrinter::AllPages:
    case QPrinter::Selection:
        for (int page = 0; page < count; ++page)
            pages << page;
        break;
    }
    // A printer that makes its own copies gets each page once. Otherwise two copies of pages 0 and
    // 1 give 0, 1, 0, 1 when collated and 0, 0, 1, 1 when not.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    QList<int> order;
    if (printer.collateCopies()) {
        for (int copy = 0; copy < copies; ++copy)
            order << pages;
    } else {
        for (int page : pages)
            order << QList<int>(copies, page);
    }
    return order;
}

void PagePrinter::print(const report::PreparedReport &report, int currentPage, QPrinter &printer)
{
    report::PreparedReport selection;
    // Every index from pageOrder lies inside the report, since ranges are clamped to the page
    // count and the current page is checked.
    for (int page : pageOrder(report, currentPage, printer))
        selection.pages << report.pages[page];
    printPages(selection, printer);
    // A printer that refuses to begin, or fails on the way, is left in the error state.
    if (printer.printerState() != QPrinter::Error)
        return;
    const QString text =
        printer.outputFormat() == QPrinter::PdfFormat
            ? QStringLiteral("Yazdırılamadı: \"%1\" dosyası yazılamadı.")
                  .arg(printer.outputFileName())
            : QStringLiteral("Yazdırılamadı: \"%1\" yazıcısı baskıyı kabul etmedi.")
                  .arg(printer.printerName());
    messages::Messages::showError(QApplication::activeWindow(), text);
}

} // namespace kovra::reportpreview
