#pragma once

#include "data/filtercondition.h"

#include <QHash>
#include <QSet>
#include <QSortFilterProxyModel>

namespace kovra::widgets {

// Between a DataGrid and its model: the captions of the grid's columns, sorting, and the filter
// row's conditions, all of which must hold for a row to be shown. Passing through, it shows the
// model's rows as they come, in the model's order, and only keeps the sorting the grid asks for
// (sortColumn, sortOrder, sortRequested) for the model's owner to apply.
class GridProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit GridProxyModel(QObject *parent = nullptr);

    void setCaption(int field, const QString &caption);
    void setColumnReadOnly(int field, bool readOnly);
    void setCondition(int field, const data::FilterCondition &condition);
    void clearConditions();
    // Switched off, the conditions stay but every row is shown.
    void setConditionsActive(bool active);
    bool conditionsActive() const { return m_active; }
    void setPassThrough(bool passThrough);
    bool passesThrough() const { return m_passThrough; }

    // The sorting asked for: sorted here, or kept for the owner when passing through.
    int orderColumn() const;
    Qt::SortOrder orderDirection() const;

    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    // Passing through: the grid asked for another sorting.
    void sortRequested();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QHash<int, QString> m_captions;
    QSet<int> m_readOnly;
    QHash<int, data::FilterCondition> m_conditions;
    bool m_active = true;
    bool m_passThrough = false;
    int m_ownerSortColumn = -1;
    Qt::SortOrder m_ownerSortOrder = Qt::AscendingOrder;
};

} // namespace kovra::widgets
