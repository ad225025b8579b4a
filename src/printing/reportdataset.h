#pragma once

#include "report/datasource.h"

namespace kovra::data {
class Dataset;
}

namespace kovra::printing {

// A report dataset ("Fr_FU", "Fr_FA" ...): offers the dataset it is bound to under its own name,
// every column under the column's name. Walking it moves that dataset itself, so details that
// follow it as their master follow a walked report dataset too. A closed dataset is opened on
// first use and left open. Exact decimals reach the engine as floating-point numbers, the only
// numbers it computes with.
class ReportDataset : public report::DataSource
{
public:
    explicit ReportDataset(const QString &name);

    void bind(data::Dataset *dataset) { m_dataset = dataset; }
    data::Dataset *boundDataset() const { return m_dataset; }

    QString name() const override { return m_name; }
    void first() override;
    void next() override;
    bool eof() const override;
    QVariant value(const QString &field) const override;
    QStringList fieldNames() const override;

private:
    // The bound dataset, opened when it is closed; nullptr when nothing is bound.
    data::Dataset *openDataset() const;

    QString m_name;
    data::Dataset *m_dataset = nullptr;
};

} // namespace kovra::printing
