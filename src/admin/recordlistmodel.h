#pragma once

#include <QAbstractTableModel>
#include <QIcon>
#include <QList>
#include <QString>

namespace kovra::data {
class Dataset;
}

namespace kovra::admin {

// The read-only list of an administration window over its dataset: an icon column, then the
// given columns. A masked column shows a fixed mask for any stored value, never the value.
class RecordListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    struct Column
    {
        QString field;
        QString caption;
        QString mask = {};
    };

    RecordListModel(data::Dataset &dataset, QList<Column> columns, QIcon rowIcon,
                    QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    void currentValuesChanged();

    data::Dataset &m_dataset;
    QList<Column> m_columns;
    QIcon m_rowIcon;
};

} // namespace kovra::admin
