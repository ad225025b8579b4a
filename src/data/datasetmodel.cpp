/*
 * Presents a Dataset as a flat Qt table whose row count trails the dataset's fetched rows and
 * catches up in steps. Row and column counts live in the model and change only inside reset or
 * insert notifications. A dataset reset or a resume resets them, catchUp appends newly fetched
 * rows, and value changes repaint the current row. fetchMore reads batches and then calls catchUp,
 * while pause freezes the counts and hides all data until resume.
 */
#include "data/datasetmodel.h"

#include "data/dataset.h"
#include "data/decimal.h"

namespace kovra::data {

DatasetModel::DatasetModel(Dataset &dataset, QObject *parent)
    : QAbstractTableModel(parent), m_dataset(dataset)
{
    // A reset re-reads both counts; a closed dataset shows no rows, but its column names still set
    // the column count.
    connect(&m_dataset, &Dataset::rowsReset, this, [this] {
        if (m_paused)
            return;
        beginResetModel();
        m_rowCount = m_dataset.isOpen() ? m_dataset.fetchedRowCount() : 0;
        m_columnCount = int(m_dataset.columnNames().size());
        endResetModel();
    });
    connect(&m_dataset, &Dataset::currentMoved, this, &DatasetModel::catchUp);
    connect(&m_dataset, &Dataset::currentValuesChanged, this, &DatasetModel::datasetValuesChanged);
    if (m_dataset.isOpen()) {
        m_rowCount = m_dataset.fetchedRowCount();
        m_columnCount = int(m_dataset.columnNames().size());
    }
}

void DatasetModel::catchUp()
{
    // A view may ask for more rows while it hears of the last ones: those wait for the next call.
    if (m_insertingRows || m_paused || !m_dataset.isOpen())
        return;
    const int fetched = m_dataset.fetchedRowCount();
    if (fetched <= m_rowCount)
        return;
    // The flag stays set while views react to beginInsertRows, so a fetchMore they call back into
    // stops at the early return instead of nesting a second insert.
    m_insertingRows = true;
    // Only the new tail is announced: with 256 rows shown and 300 fetched, rows 256 to 299 are
    // inserted.
    beginInsertRows({}, m_rowCount, fetched - 1);
    m_rowCount = fetched;
    endInsertRows();
    m_insertingRows = false;
}

void DatasetModel::pause()
{
    m_paused = true;
}

void DatasetModel::resume()
{
    if (!m_paused)
        return;
    m_paused = false;
    beginResetModel();
    m_rowCount = m_dataset.isOpen() ? m_dataset.fetchedRowCount() : 0;
    m_columnCount = int(m_dataset.columnNames().size());
    endResetModel();
}

void DatasetModel::datasetValuesChanged()
{
    if (m_paused)
        return;
    // Catching up first lets a current row that the dataset has just read past the model's rows be
    // repainted.
    catchUp();
    const int row = m_dataset.currentRow();
    if (row >= 0 && row < m_rowCount)
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

int DatasetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rowCount;
}

int DatasetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columnCount;
}

QVariant DatasetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rowCount || m_paused ||
        (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const QVariant value = m_dataset.valueAt(index.row(), index.column());
    // Decimal values become doubles so views can show and edit them as numbers.
    if (value.metaType() == QMetaType::fromType<Decimal>())
        return value.value<Decimal>().toDouble();
    return value;
}

bool DatasetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!m_editable || !index.isValid() || role != Qt::EditRole)
        return false;
    // Moving to the row comes first because edit and setValue work on the dataset's current row;
    // the result is true whatever the dataset then does with the value.
    m_dataset.moveTo(index.row());
    m_dataset.edit();
    m_dataset.setValue(m_dataset.columnNames()[index.column()], value);
    return true;
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (m_editable && index.isValid())
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    const QStringList names = m_dataset.columnNames();
    return section >= 0 && section < names.size() ? QVariant(names[section]) : QVariant();
}

bool DatasetModel::canFetchMore(const QModelIndex &parent) const
{
    // Rows the dataset already holds beyond the model's count also count as more, so a view's
    // fetchMore can take them in without reading.
    return !parent.isValid() && !m_paused && m_dataset.isOpen() &&
           (m_dataset.canFetchMore() || m_dataset.fetchedRowCount() > m_rowCount);
}

void DatasetModel::fetchMore(const QModelIndex &parent)
{
    if (parent.isValid() || !m_dataset.isOpen())
        return;
    // A filter may pass few of the rows read: read on until a batch of them is shown.
    while (m_dataset.fetchedRowCount() < m_rowCount + kFetchBatch && m_dataset.canFetchMore())
        m_dataset.fetchMore(kFetchBatch);
    catchUp();
}

} // namespace kovra::data
