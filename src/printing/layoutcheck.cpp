/*
 * Test-runs a layout against each kind of sample invoice and collects Turkish findings per run.
 * Each run uses its own engine with a fixed current time, and reports a missing page, the engine's
 * warnings, sample fields the layout names but the sample lacks, and problems PageCheck finds on
 * each page within the printable area.
 */
#include "printing/layoutcheck.h"

#include "report/pagecheck.h"
#include "report/reportengine.h"

namespace kovra::printing {

QList<LayoutCheck::Run> LayoutCheck::run(const report::ReportLayout &layout)
{
    const report::PageSetup &page = layout.page;
    const QSizeF paper = page.size();
    // The printable area is the paper less its four margins, in the page setup's units.
    const QRectF printable(page.marginLeft, page.marginTop,
                           paper.width() - page.marginLeft - page.marginRight,
                           paper.height() - page.marginTop - page.marginBottom);
    const report::TextMeasurer measurer;
    QList<Run> runs;
    for (const SampleInvoice::Kind kind : SampleInvoice::kinds()) {
        SampleInvoice invoice(kind);
        // A new engine per kind keeps one run's state out of the next.
        report::ReportEngine engine(layout);
        // A fixed current time makes printed dates the same on every run.
        engine.setNow(QDateTime(QDate(2026, 12, 13), QTime(10, 30)));
        invoice.attach(engine);
        Run run{kind, engine.prepare(), {}};
        if (run.report.pages.isEmpty())
            run.findings << QStringLiteral("hiç sayfa çıkmıyor");
        run.findings << run.report.warnings;
        for (const QString &field : invoice.unknownFields())
            run.findings << QStringLiteral("%1 alanı yok").arg(field);
        for (int i = 0; i < run.report.pages.size(); ++i) {
            for (const QString &finding :
                 report::PageCheck::check(run.report.pages[i], printable, measurer))
                run.findings << QStringLiteral("sayfa %1: %2").arg(i + 1).arg(finding);
        }
        runs << run;
    }
    return runs;
}

} // namespace kovra::printing
