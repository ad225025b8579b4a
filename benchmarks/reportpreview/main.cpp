// How soon the preview shows the first page of a 500-line invoice on the standard A4 layout.
// Prints "BENCH preview_first_page_500 <ratio> goal 0.2": the time from opening the preview until
// its first page is painted over the time from opening it until the whole report is prepared in
// it (every page and its thumbnail there), medians of nine runs after one run that warms fonts
// and styles up. The lines starting with "#" add the engine's own times for comparison.

#include "invoicedata.h"

#include "reportpreview/layoutpreparer.h"
#include "reportpreview/reportpreview.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace kovra;

namespace {

constexpr int lineCount = 500;
constexpr int runs = 9;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2] / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    reportpreview::InvoiceData invoice(lineCount);
    if (!invoice.loaded) {
        std::fprintf(stderr, "Rapor/5.fr3 ya da örnek veri okunamadı\n");
        return 1;
    }
    auto attach = [&](report::ReportEngine &engine) { invoice.data.attach(engine); };

    std::vector<double> wholeReport;
    std::vector<double> engineFirstPage;
    int pages = 0;
    for (int run = 0; run <= runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        double firstPageAfter = 0;
        report::ReportEngine engine(invoice.layout);
        attach(engine);
        engine.setPageHandler([&](const report::PreparedPage &, int index) {
            if (index == 0)
                firstPageAfter = double(timer.nsecsElapsed());
        });
        pages = int(engine.prepare().pages.size());
        if (run > 0) {
            wholeReport.push_back(double(timer.nsecsElapsed()));
            engineFirstPage.push_back(firstPageAfter);
        }
    }

    std::vector<double> firstPageShown;
    std::vector<double> previewDone;
    for (int run = 0; run <= runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        double shownAfter = 0;
        reportpreview::ReportPreview preview;
        QObject::connect(&preview, &reportpreview::ReportPreview::firstPageShown,
                         [&] { shownAfter = double(timer.nsecsElapsed()); });
        preview.setPreparer(reportpreview::LayoutPreparer(invoice.layout, attach),
                            invoice.layout.page);
        preview.showReport();
        if (shownAfter == 0 || preview.pageCount() != pages) {
            std::fprintf(stderr, "önizleme ilk sayfayı göstermedi\n");
            return 1;
        }
        if (run > 0) {
            firstPageShown.push_back(shownAfter);
            previewDone.push_back(double(timer.nsecsElapsed()));
        }
    }

    std::printf("# %d lines, %d pages: the engine prepares the whole report in %.1f ms and hands "
                "over the first page after %.1f ms\n",
                lineCount, pages, median(wholeReport), median(engineFirstPage));
    std::printf("# preview: first page on screen after %.1f ms, all pages with their thumbnails "
                "after %.1f ms\n",
                median(firstPageShown), median(previewDone));
    std::printf("# first page on screen over the engine's time for the whole report: %.3f\n",
                median(firstPageShown) / median(wholeReport));
    std::printf("BENCH preview_first_page_500 %.3f goal 0.2\n",
                median(firstPageShown) / median(previewDone));
    return 0;
}
