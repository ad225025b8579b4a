/*
 * Adapts a data::Dataset to the engine's DataSource interface, passing every walk step and read
 * straight through to the bound dataset.
 */
#include "printing/reportdataset.h"

#include "data/dataset.h"
#include "data/decimal.h"

namespace kovra::printing {

ReportDataset::ReportDataset(const QString &name) : m_name(name) {}

data::Dataset *ReportDataset::openDataset() const
{
    // Opens lazily on first use and never closes it again.
    if (m_dataset && !m_dataset->isOpen())
        m_dataset->open();
    return m_dataset;
}

void ReportDataset::first()
{
    if (data::Dataset *dataset = openDataset())
        dataset->first();
}

void ReportDataset::next()
{
    if (data::Dataset *dataset = openDataset())
        dataset->next();
}

bool ReportDataset::eof() const
{
    data::Dataset *dataset = openDataset();
    // An unbound source is at its end at once, so a band over it prints no rows.
    return !dataset || dataset->eof();
}

QVariant ReportDataset::value(const QString &field) const
{
    data::Dataset *dataset = openDataset();
    if (!dataset)
        return {};
    // After a walk the last row stays current, as footers and summaries expect.
    const data::Record record = dataset->record();
    if (!record.hasField(field))
        return {};
    const QVariant value = record.value(field);
    // Decimals become double because the engine computes only with floating-point numbers.
    if (value.metaType() == QMetaType::fromType<data::Decimal>())
        return value.value<data::Decimal>().toDouble();
    return value;
}

QStringList ReportDataset::fieldNames() const
{
    data::Dataset *dataset = openDataset();
    return dataset ? dataset->columnNames() : QStringList();
}

} // namespace kovra::printing
