#include "printing/printdata.h"

#include "printing/amountinwords.h"
#include "printing/datasetpositions.h"
#include "printing/layouterror.h"

#include "report/layoutreader.h"
#include "report/reportengine.h"
#include "store/companystore.h"

#include <QDir>
#include <QFileInfo>

namespace kovra::printing {

PrintData::PrintData(store::CompanyStore &companyStore, QObject *parent)
    : QObject(parent), m_companyStore(companyStore)
{
    m_lines.bind(&companyStore.invoiceHeaders());
    m_settings.bind(&companyStore.lines());
    m_vatTotals.bind(&companyStore.lines());
}

void PrintData::loadFromFile(const QString &path)
{
    m_layout.reset();
    if (!QFileInfo(path).isFile())
        return;
    report::LayoutReader reader;
    m_layout = reader.readFile(path);
    if (!m_layout)
        throw LayoutError(
            QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), reader.errorMessage()));
}

void PrintData::showReport()
{
    if (!m_viewer)
        return;
    m_viewer->showReport([this](const report::PageSetup &page,
                                const report::PageSink &sink) { return prepareReport(page, sink); },
                         m_layout ? m_layout->page : report::PageSetup());
}

report::PreparedReport PrintData::prepareReport(const std::optional<report::PageSetup> &page,
                                                const report::PageSink &sink)
{
    if (!m_layout)
        return {};
    report::ReportLayout layout = *m_layout;
    if (page)
        layout.page = *page;
    report::ReportEngine engine(std::move(layout));
    DatasetPositions positions;
    for (ReportDataset *source :
         {&m_header, &m_lines, &m_settings, &m_vatTotals, &m_listHeaders, &m_listLines}) {
        engine.addDataSource(source);
        positions.remember(source->boundDataset());
    }
    engine.setValueHandler(
        [this](const QString &name, QVariant &value) { variableValue(name, value); });
    if (sink)
        engine.setPageHandler([&sink](const report::PreparedPage &ready, int) { sink(ready); });
    report::PreparedReport prepared = engine.prepare();
    positions.restore();
    return prepared;
}

void PrintData::variableValue(const QString &name, QVariant &value) const
{
    auto is = [&name](const char *variable) {
        return name.compare(QLatin1String(variable), Qt::CaseInsensitive) == 0;
    };
    if (is("Fatura_Yazi"))
        value = liraInWords(headerAmount(QStringLiteral("GENEL_TOPLAM")));
    else if (is("Fatura_Yazi1"))
        value = liraInWords(headerAmount(QStringLiteral("TOPLAM")) +
                            headerAmount(QStringLiteral("KDV_TOPLAM")));
    else if (is("Fatura_Yazi_DVZ"))
        value = foreignAmountInWords(headerAmount(QStringLiteral("GENEL_TOPLAM")));
    else if (is("Fatura_Yazi_Doviz"))
        value = englishAmountInWords(headerAmount(QStringLiteral("GENEL_TOPLAM")), 2);
}

double PrintData::headerAmount(const QString &column) const
{
    const data::Dataset &header = m_companyStore.invoiceHeaders();
    const data::Record record = header.record();
    return record.hasField(column) ? record.asDouble(column) : 0.0;
}

} // namespace kovra::printing
