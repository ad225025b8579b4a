#pragma once

#include <QAbstractTableModel>

namespace kovra::data {

class Dataset;

// A table model over a dataset for the grids: one row per visible row, one column per select
// column (headed by its name). NUMERIC values are offered as double. Editable models write
// through the dataset: a cell edit puts the current row into editing and sets the field; the
// row is posted by the dataset's own rules (moving to another row posts it).
//
// Rows come as the dataset fetches them: the model starts with the rows the select read at
// once and asks for more (canFetchMore, fetchMore) as a view scrolls down to them, so a grid
// over 100,000 rows shows its first rows at once. Rows the dataset reads for its own walkers
// join the model when the dataset next reports a move or a change, or when a view asks for more.
class DatasetModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // Rows read per fetchMore().
    static constexpr int kFetchBatch = 256;

    explicit DatasetModel(Dataset &dataset, QObject *parent = nullptr);

    Dataset &dataset() const { return m_dataset; }
    void setEditable(bool editable) { m_editable = editable; }
    bool isEditable() const { return m_editable; }

    // Takes in the rows the dataset has fetched since the model last looked.
    void catchUp();
    // While paused the model stands still whatever the dataset does (for an operation that
    // changes many rows one by one); resuming resets it once.
    void pause();
    void resume();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

private:
    void datasetValuesChanged();

    Dataset &m_dataset;
    bool m_editable = false;
    int m_rowCount = 0;
    int m_columnCount = 0;
    bool m_insertingRows = false;
    bool m_paused = false;
};

} // namespace kovra::data
