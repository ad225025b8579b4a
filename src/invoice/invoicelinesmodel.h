#pragma once

#include "data/datasetmodel.h"

#include <functional>

namespace kovra::invoice {

// The lines grid's model: a cell the user edits is not written by the model itself but handed
// to the cell writer with the line's row, which makes that line current, writes the value and
// has the store recompute the line (the invoice editor's line pass).
class InvoiceLinesModel : public data::DatasetModel
{
    Q_OBJECT

public:
    using CellWriter = std::function<void(int row, const QString &column, const QVariant &value)>;

    InvoiceLinesModel(data::Dataset &lines, CellWriter writer, QObject *parent = nullptr);

    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    CellWriter m_writer;
};

} // namespace kovra::invoice
