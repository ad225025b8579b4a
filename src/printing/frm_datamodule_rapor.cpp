/*
 * Prepares and previews a report for the invoice data module. loadFromFile keeps the parsed
 * layout, and showReport hands the viewer a callback into prepareReport. prepareReport runs a
 * fresh engine over a copy of the layout with every report dataset as a source, fills the
 * amount-in-words variables through frxReport1GetValue, and afterwards puts each walked dataset
 * back on the row it started on.
 */
#include "printing/frm_datamodule_rapor.h"

#include "printing/amountinwords.h"
#include "printing/datasetpositions.h"
#include "printing/layouterror.h"

#include "report/layoutreader.h"
#include "report/reportengine.h"
#include "store/frm_datamodule.h"

#include <QDir>
#include <QFileInfo>

namespace kovra::printing {

// Only these three sources are bound by the constructor; m_fa uses the invoice header table, and
// m_ft and m_fk both use the line table.
Frm_DataModule_Rapor::Frm_DataModule_Rapor(store::Frm_DataModule &dataModule, QObject *parent)
    : QObject(parent), m_dataModule(dataModule)
{
    m_fa.bind(&dataModule.Tbl_Fatura_Ust());
    m_ft.bind(&dataModule.Tbl_Fatura_Alt());
    m_fk.bind(&dataModule.Tbl_Fatura_Alt());
}

void Frm_DataModule_Rapor::loadFromFile(const QString &path)
{
    // The layout is dropped first, so a missing file leaves none, and the preview then prepares an
    // empty report.
    m_layout.reset();
    if (!QFileInfo(path).isFile())
        return;
    report::LayoutReader reader;
    m_layout = reader.readFile(path);
    // A file that exists but cannot be read throws LayoutError with the native path and the
    // reader's message, and the layout stays empty.
    if (!m_layout)
        throw LayoutError(
            QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), reader.errorMessage()));
}

void Frm_DataModule_Rapor::showReport()
{
    // Without a viewer nothing happens.
    if (!m_viewer)
        return;
    // The viewer calls back with the page it wants; the starting page is the layout's own page
    // setup, or a default one when no layout is loaded.
    m_viewer->showReport([this](const report::PageSetup &page,
                                const PageSink &sink) { return prepareReport(page, sink); },
                         m_layout ? m_layout->page : report::PageSetup());
}

report::PreparedReport
Frm_DataModule_Rapor::prepareReport(const std::optional<report::PageSetup> &page,
                                    const PageSink &sink)
{
    if (!m_layout)
        return {};
    // A page from the viewer overrides only this copy, so the loaded layout keeps its own page
    // setup.
    report::ReportLayout layout = *m_layout;
    if (page)
        layout.page = *page;
    report::ReportEngine engine(std::move(layout));
    DatasetPositions positions;
    for (ReportDataset *source : {&m_fu, &m_fa, &m_ft, &m_fk, &m_raporUst, &m_raporAlt}) {
        engine.addDataSource(source);
        // Positions are taken before the engine moves anything; a source with no bound dataset, or
        // a closed one, is skipped by remember().
        positions.remember(source->boundDataset());
    }
    engine.setValueHandler(
        [this](const QString &name, QVariant &value) { frxReport1GetValue(name, value); });
    if (sink)
        engine.setPageHandler([&sink](const report::PreparedPage &ready, int) { sink(ready); });
    report::PreparedReport prepared = engine.prepare();
    positions.restore();
    return prepared;
}

// Names match without regard to case; any other name leaves value as it was.
void Frm_DataModule_Rapor::frxReport1GetValue(const QString &name, QVariant &value) const
{
    auto is = [&name](const char *variable) {
        return name.compare(QLatin1String(variable), Qt::CaseInsensitive) == 0;
    };
    if (is("Fatura_Yazi"))
        value = Tutar_Yazi_TL(headerAmount(QStringLiteral("GENEL_TOPLAM")));
    else if (is("Fatura_Yazi1"))
        value = Tutar_Yazi_TL(headerAmount(QStringLiteral("TOPLAM")) +
                              headerAmount(QStringLiteral("KDV_TOPLAM")));
    else if (is("Fatura_Yazi_DVZ"))
        value = Tutar_Yazi_DVZ(headerAmount(QStringLiteral("GENEL_TOPLAM")));
    else if (is("Fatura_Yazi_Doviz"))
        value = Tutar_Yazi_EN(headerAmount(QStringLiteral("GENEL_TOPLAM")), 2);
}

double Frm_DataModule_Rapor::headerAmount(const QString &column) const
{
    const data::Dataset &header = m_dataModule.Tbl_Fatura_Ust();
    const data::Record record = header.record();
    // A header without the column counts as 0.
    return record.hasField(column) ? record.asDouble(column) : 0.0;
}

} // namespace kovra::printing
