// A 500-line invoice through the slowest of the shipped layouts to PDF, against drawing the same
// texts at the same places straight onto a QPdfWriter. Every layout in Rapor/ is timed once to
// find the slowest; that one is then timed again and the ratio of the two times (median of runs)
// printed.
#include "printing/sampleinvoice.h"
#include "report/layoutreader.h"
#include "report/reportengine.h"
#include "report/textmeasurer.h"
#include "reportexport/reportexport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace kovra::report;
using kovra::printing::SampleInvoice;

namespace {

// Each run fills the sample invoice with this many lines, so every layout is measured on the same
// multi-page report.
constexpr int lineCount = 500;
constexpr int runs = 7;
// The process exits with 1 when the engine's median time is more than this many times the direct
// drawing's; for example 140 ms against 70 ms gives 2.00 and still passes.
constexpr double goal = 2.0;

// Exits the whole process when the layout can't be read or the PDF can't be written. The timed
// span therefore includes parsing the layout, preparing the report and writing it. The prepared
// report is returned so the direct drawing can reuse its pages and texts.
PreparedReport renderWithEngine(const QString &layoutPath, const QString &pdfPath)
{
    LayoutReader reader;
    const auto layout = reader.readFile(layoutPath);
    if (!layout) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(layoutPath), qPrintable(reader.errorMessage()));
        std::exit(1);
    }
    SampleInvoice invoice(lineCount);
    ReportEngine engine(*layout);
    invoice.attach(engine);
    PreparedReport report = engine.prepare();
    QString error;
    if (!kovra::reportexport::ReportExport::write(report, pdfPath, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        std::exit(1);
    }
    return report;
}

// Layout rectangles are in millimetres and are scaled by the writer's resolution over 25.4; at
// 1200 dpi, for example, 1 mm becomes about 47.24 device pixels.
void drawTextsDirectly(const PreparedReport &report, const QString &pdfPath)
{
    QPdfWriter writer(pdfPath);
    // The page size is taken once from the first page and used for every page, so the report must
    // have at least one page.
    writer.setPageSize(QPageSize(report.pages.first().size, QPageSize::Millimeter));
    writer.setPageMargins(QMarginsF());
    QPainter painter(&writer);
    const double pixelsPerMm = writer.resolution() / 25.4;
    for (int i = 0; i < report.pages.size(); ++i) {
        // The writer already has its first page open, so a new page is started only before the
        // second and later pages.
        if (i > 0)
            writer.newPage();
        for (const PlacedObject &placed : report.pages[i].objects) {
            const ReportObject &object = placed.object;
            // Only non-empty texts are drawn; every other object kind is skipped on this side.
            if (object.kind != ObjectKind::Text || object.text.isEmpty())
                continue;
            QFont font(object.style.fontFamily);
            font.setPointSizeF(object.style.fontSize);
            font.setBold(object.style.bold);
            painter.setFont(font);
            const QRectF &r = object.rect;
            painter.drawText(QRectF(r.x() * pixelsPerMm, r.y() * pixelsPerMm,
                                    r.width() * pixelsPerMm, r.height() * pixelsPerMm),
                             TextMeasurer::alignmentFlags(object.style), object.text);
        }
    }
}

// The vector is taken by value, so the caller's run order is kept. The result is the middle
// element after sorting, which is index 3 for the 7 runs; the vector must not be empty.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The layout of Rapor/ that takes longest to prepare and write.
QString slowestLayout(const QString &pdfPath)
{
    const QDir folder(QStringLiteral(KOVRA_SOURCE_DIR "/Rapor"));
    QString slowest;
    // Starting at -1 makes the first layout always the slowest so far. With no .fr3 file in the
    // folder the result is an empty path.
    qint64 longest = -1;
    QElapsedTimer timer;
    // Each layout is timed once, and every run overwrites the same PDF file.
    for (const QString &name : folder.entryList({QStringLiteral("*.fr3")}, QDir::Files)) {
        timer.start();
        renderWithEngine(folder.filePath(name), pdfPath);
        if (timer.nsecsElapsed() > longest) {
            longest = timer.nsecsElapsed();
            slowest = folder.filePath(name);
        }
    }
    return slowest;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    QTemporaryDir folder;
    const QString enginePdf = folder.filePath(QStringLiteral("engine.pdf"));
    const QString directPdf = folder.filePath(QStringLiteral("direct.pdf"));
    // A layout named on the command line is measured instead, to compare one layout with another.
    const QString layoutPath =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : slowestLayout(enginePdf);

    // This untimed run warms the engine up and gives the prepared report that the direct drawing
    // copies.
    const PreparedReport report = renderWithEngine(layoutPath, enginePdf);
    drawTextsDirectly(report, directPdf);

    std::vector<double> engineTimes;
    std::vector<double> directTimes;
    QElapsedTimer timer;
    // The two sides take turns within each run rather than running as two separate blocks.
    for (int run = 0; run < runs; ++run) {
        timer.start();
        renderWithEngine(layoutPath, enginePdf);
        // Times are kept in nanoseconds; only their ratio is printed, so the unit cancels out.
        engineTimes.push_back(double(timer.nsecsElapsed()));
        timer.start();
        drawTextsDirectly(report, directPdf);
        directTimes.push_back(double(timer.nsecsElapsed()));
    }
    const double ratio = median(engineTimes) / median(directTimes);
    std::printf("# layout: %s, %lld pages\n", qPrintable(QFileInfo(layoutPath).fileName()),
                static_cast<long long>(report.pages.size()));
    std::printf("BENCH report_pdf_500 %.2f goal %.0f\n", ratio, goal);
    return ratio <= goal ? 0 : 1;
}
