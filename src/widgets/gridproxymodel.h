#pragma once

#include "widgets/filtercondition.h"

#include <QHash>
#include <QSet>
#include <QSortFilterProxyModel>

namespace kovra::widgets {

// Between a DataGrid and its model: the captions of the grid's columns, sorting, and the filter
// row's conditions, all of which must hold for a row to be shown.
class GridProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit GridProxyModel(QObject *parent = nullptr);

    void setCaption(int field, const QString &caption);
    void setColumnReadOnly(int field, bool readOnly);
    void setCondition(int field, const FilterCondition &condition);
    void clearConditions();
    // Switched off, the conditions stay but every row is shown.
    void setConditionsActive(bool active);

    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QHash<int, QString> m_captions;
    QSet<int> m_readOnly;
    QHash<int, FilterCondition> m_conditions;
    bool m_active = true;
};

} // namespace kovra::widgets
