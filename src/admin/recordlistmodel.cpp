/*
 * Serves the dataset's records to item views as a flat table. Column 0 carries only the row icon,
 * and each later column n reads the dataset field named by m_columns[n-1]. A reset of the
 * dataset's rows resets the whole model, while a change of the current record's values repaints
 * only that row, so views follow the dataset without keeping their own copy.
 */
#include "admin/recordlistmodel.h"

#include "data/dataset.h"
#include "data/fieldvalue.h"

#include <utility>

namespace kovra::admin {

RecordListModel::RecordListModel(data::Dataset &dataset, QList<Column> columns, QIcon rowIcon,
                                 QObject *parent)
    : QAbstractTableModel(parent), m_dataset(dataset), m_columns(std::move(columns)),
      m_rowIcon(std::move(rowIcon))
{
    // Begin and end come back to back because the dataset has already replaced its rows; views
    // then ask again for the row count and every cell.
    connect(&dataset, &data::Dataset::rowsReset, this, [this] {
        beginResetModel();
        endResetModel();
    });
    connect(&dataset, &data::Dataset::currentValuesChanged, this,
            &RecordListModel::currentValuesChanged);
}

int RecordListModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_dataset.isOpen())
        return 0;
    return m_dataset.recordCount();
}

int RecordListModel::columnCount(const QModelIndex &parent) const
{
    // One more than the configured columns, for the icon column: two configured columns give 3.
    return parent.isValid() ? 0 : int(m_columns.size()) + 1;
}

QVariant RecordListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (index.column() == 0)
        return role == Qt::DecorationRole ? QVariant(m_rowIcon) : QVariant();
    if (role != Qt::DisplayRole)
        return {};
    const Column &column = m_columns[index.column() - 1];
    // The field is looked up by name on each call, so the column list need not follow the
    // dataset's column order.
    const int field = int(m_dataset.columnNames().indexOf(column.field));
    const QVariant value = m_dataset.valueAt(index.row(), field);
    // A masked column only tells whether a value is stored: null gives empty text, and any other
    // value gives the mask.
    if (!column.mask.isEmpty())
        return value.isNull() ? QString() : column.mask;
    return data::fieldvalue::toText(value);
}

QVariant RecordListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section == 0)
        return {};
    return m_columns.value(section - 1).caption;
}

void RecordListModel::currentValuesChanged()
{
    const int row = m_dataset.currentRow();
    if (row >= 0)
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

} // namespace kovra::admin
