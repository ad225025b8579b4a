/*
 * A sort and filter proxy that adds column captions, read-only columns and per-field filter
 * conditions that all must accept a row. In pass-through mode it neither sorts nor filters; sort
 * requests are kept in the owner sort fields and announced through sortRequested, and orderColumn
 * and orderDirection report whichever sorting applies. Condition changes and mode switches re-run
 * the row filter.
 */
#include "widgets/gridproxymodel.h"

namespace kovra::widgets {

GridProxyModel::GridProxyModel(QObject *parent) : QSortFilterProxyModel(parent)
{
    // Sorting by the edit value compares numbers and dates as values rather than as text.
    setSortRole(Qt::EditRole);
    setSortLocaleAware(true);
}

void GridProxyModel::setCaption(int field, const QString &caption)
{
    m_captions.insert(field, caption);
    // Only that section is reported changed, so the view refreshes just its caption.
    emit headerDataChanged(Qt::Horizontal, field, field);
}

void GridProxyModel::setColumnReadOnly(int field, bool readOnly)
{
    if (readOnly)
        m_readOnly.insert(field);
    else
        m_readOnly.remove(field);
}

void GridProxyModel::setCondition(int field, const data::FilterCondition &condition)
{
    // An empty condition removes the field's entry, so each field holds at most one condition.
    if (condition.isEmpty())
        m_conditions.remove(field);
    else
        m_conditions.insert(field, condition);
    invalidateRowsFilter();
}

void GridProxyModel::clearConditions()
{
    m_conditions.clear();
    invalidateRowsFilter();
}

void GridProxyModel::setConditionsActive(bool active)
{
    m_active = active;
    invalidateRowsFilter();
}

void GridProxyModel::setPassThrough(bool passThrough)
{
    if (passThrough == m_passThrough)
        return;
    // On entering pass-through, the proxy's sorting is remembered and then dropped, which restores
    // the source order; on leaving, the remembered or later requested sorting is applied again.
    if (passThrough) {
        m_ownerSortColumn = QSortFilterProxyModel::sortColumn();
        m_ownerSortOrder = QSortFilterProxyModel::sortOrder();
        QSortFilterProxyModel::sort(-1);
    } else {
        QSortFilterProxyModel::sort(m_ownerSortColumn, m_ownerSortOrder);
    }
    // Set before the filter is invalidated, so filterAcceptsRow sees the new mode.
    m_passThrough = passThrough;
    invalidateRowsFilter();
}

int GridProxyModel::orderColumn() const
{
    return m_passThrough ? m_ownerSortColumn : sortColumn();
}

Qt::SortOrder GridProxyModel::orderDirection() const
{
    return m_passThrough ? m_ownerSortOrder : sortOrder();
}

void GridProxyModel::sort(int column, Qt::SortOrder order)
{
    if (!m_passThrough) {
        QSortFilterProxyModel::sort(column, order);
        return;
    }
    // With no sort column, the order is normalized, so two unsorted requests compare equal.
    if (column < 0)
        order = Qt::AscendingOrder;
    // Repeating the current request emits nothing.
    if (column == m_ownerSortColumn && order == m_ownerSortOrder)
        return;
    m_ownerSortColumn = column;
    m_ownerSortOrder = order;
    emit sortRequested();
}

QVariant GridProxyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && m_captions.contains(section))
        return m_captions.value(section);
    return QSortFilterProxyModel::headerData(section, orientation, role);
}

Qt::ItemFlags GridProxyModel::flags(const QModelIndex &index) const
{
    const Qt::ItemFlags flags = QSortFilterProxyModel::flags(index);
    // Read-only columns lose only the editable flag.
    return m_readOnly.contains(index.column()) ? flags & ~Qt::ItemIsEditable : flags;
}

bool GridProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    // When conditions are inactive or the proxy passes through, every row is accepted.
    if (!m_active || m_passThrough)
        return true;
    for (auto it = m_conditions.cbegin(); it != m_conditions.cend(); ++it) {
        // Each condition's key is used as the source column, and it is checked against that cell's
        // edit value; with no conditions every row passes.
        const QModelIndex index = sourceModel()->index(sourceRow, it.key(), sourceParent);
        if (!it.value().accepts(index.data(Qt::EditRole)))
            return false;
    }
    return true;
}

} // namespace kovra::widgets
