// A 500-line invoice through the standard A4 layout to PDF, against drawing the same texts at the
// same places straight onto a QPdfWriter. Prints the ratio of the two times (median of runs).
#include "report/layoutreader.h"
#include "report/reportengine.h"
#include "report/textmeasurer.h"
#include "reportexport/reportexport.h"
#include "sampleinvoice.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace kovra::report;

namespace {

constexpr int lineCount = 500;
constexpr int runs = 7;
constexpr double goal = 2.0;

PreparedReport renderWithEngine(const QString &layoutPath, const QString &pdfPath)
{
    LayoutReader reader;
    const auto layout = reader.readFile(layoutPath);
    if (!layout) {
        std::fprintf(stderr, "%s\n", qPrintable(reader.errorMessage()));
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

void drawTextsDirectly(const PreparedReport &report, const QString &pdfPath)
{
    QPdfWriter writer(pdfPath);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF());
    QPainter painter(&writer);
    const double pixelsPerMm = writer.resolution() / 25.4;
    for (int i = 0; i < report.pages.size(); ++i) {
        if (i > 0)
            writer.newPage();
        for (const PlacedObject &placed : report.pages[i].objects) {
            const ReportObject &object = placed.object;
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

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    QTemporaryDir folder;
    const QString layoutPath = QStringLiteral(KOVRA_SOURCE_DIR "/Rapor/5.fr3");
    const QString enginePdf = folder.filePath(QStringLiteral("engine.pdf"));
    const QString directPdf = folder.filePath(QStringLiteral("direct.pdf"));

    const PreparedReport report = renderWithEngine(layoutPath, enginePdf);
    drawTextsDirectly(report, directPdf);

    std::vector<double> engineTimes;
    std::vector<double> directTimes;
    QElapsedTimer timer;
    for (int run = 0; run < runs; ++run) {
        timer.start();
        renderWithEngine(layoutPath, enginePdf);
        engineTimes.push_back(double(timer.nsecsElapsed()));
        timer.start();
        drawTextsDirectly(report, directPdf);
        directTimes.push_back(double(timer.nsecsElapsed()));
    }
    const double ratio = median(engineTimes) / median(directTimes);
    std::printf("BENCH report_pdf_500 %.2f goal %.0f\n", ratio, goal);
    return ratio <= goal ? 0 : 1;
}
