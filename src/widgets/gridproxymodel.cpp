#include "widgets/gridproxymodel.h"

namespace kovra::widgets {

GridProxyModel::GridProxyModel(QObject *parent) : QSortFilterProxyModel(parent)
{
    setSortRole(Qt::EditRole);
    setSortLocaleAware(true);
}

void GridProxyModel::setCaption(int field, const QString &caption)
{
    m_captions.insert(field, caption);
    emit headerDataChanged(Qt::Horizontal, field, field);
}

void GridProxyModel::setColumnReadOnly(int field, bool readOnly)
{
    if (readOnly)
        m_readOnly.insert(field);
    else
        m_readOnly.remove(field);
}

void GridProxyModel::setCondition(int field, const FilterCondition &condition)
{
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

QVariant GridProxyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && m_captions.contains(section))
        return m_captions.value(section);
    return QSortFilterProxyModel::headerData(section, orientation, role);
}

Qt::ItemFlags GridProxyModel::flags(const QModelIndex &index) const
{
    const Qt::ItemFlags flags = QSortFilterProxyModel::flags(index);
    return m_readOnly.contains(index.column()) ? flags & ~Qt::ItemIsEditable : flags;
}

bool GridProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (!m_active)
        return true;
    for (auto it = m_conditions.cbegin(); it != m_conditions.cend(); ++it) {
        const QModelIndex index = sourceModel()->index(sourceRow, it.key(), sourceParent);
        if (!it.value().accepts(index.data(Qt::EditRole)))
            return false;
    }
    return true;
}

} // namespace kovra::widgets
