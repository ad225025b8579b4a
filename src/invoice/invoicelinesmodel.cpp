/*
 * Turns a lines-grid cell edit into one call to the cell writer with the row and column name, and
 * drops edits that would change nothing; the model itself never writes the dataset.
 */
#include "invoice/invoicelinesmodel.h"

#include "data/dataset.h"
#include "data/fieldvalue.h"

namespace kovra::invoice {

InvoiceLinesModel::InvoiceLinesModel(data::Dataset &lines, CellWriter writer, QObject *parent)
    : data::DatasetModel(lines, parent), m_writer(std::move(writer))
{
    setEditable(true);
}

bool InvoiceLinesModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const QVariant before = data(index, Qt::EditRole);
    const bool empty = value.isNull() || value.toString().isEmpty();
    // Empty input matches only a null or empty stored value, otherwise fieldvalue::equal decides;
    // a match still returns true, so the grid takes the edit as done without calling the writer.
    if (empty ? before.isNull() || before.toString().isEmpty()
              : data::fieldvalue::equal(before, value))
        return true;
    m_writer(index.row(), dataset().columnNames().value(index.column()), value);
    return true;
}

} // namespace kovra::invoice
