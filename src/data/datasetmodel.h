#pragma once

#include <QAbstractTableModel>

namespace kovra::data {

class Dataset;

// A table model over a dataset for the grids: one row per visible row, one column per select
// column (headed by its name). NUMERIC values are offered as double. Editable models write
// through the dataset: a cell edit puts the current row into editing and sets the field; the
// row is posted by the dataset's own rules (moving to another row posts it). A grid shows every
// row, so the model reads the whole select when it is first asked for its size.
class DatasetModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit DatasetModel(Dataset &dataset, QObject *parent = nullptr);

    Dataset &dataset() const { return m_dataset; }
    void setEditable(bool editable) { m_editable = editable; }
    bool isEditable() const { return m_editable; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    void datasetValuesChanged();

    Dataset &m_dataset;
    bool m_editable = false;
};

} // namespace kovra::data
