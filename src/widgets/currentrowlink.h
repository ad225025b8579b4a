#pragma once

#include <QObject>

#include <functional>

namespace kovra::data {
class Dataset;
class DatasetModel;
} // namespace kovra::data

namespace kovra::widgets {

class DataGrid;

// Keeps a DataGrid's current row and its dataset's current row together: a row the user moves
// to in the grid becomes the dataset's current row (a pending edit of the row left is posted
// first, through `run`, which reports a failure and leaves the grid on the dataset's row), and
// when the dataset moves by itself (a refresh, an insert, a deletion, a pick) the grid follows
// without taking the focus. The grid's model is the DatasetModel over the dataset.
class CurrentRowLink : public QObject
{
    Q_OBJECT

public:
    using Runner = std::function<void(const std::function<void()> &)>;

    CurrentRowLink(DataGrid *grid, data::DatasetModel *model, Runner run,
                   QObject *parent = nullptr);

    // Moves the grid to the dataset's current row.
    void showDatasetRow();

private:
    void gridMoved(int sourceRow);

    DataGrid *m_grid;
    data::DatasetModel *m_model;
    data::Dataset &m_dataset;
    Runner m_run;
    // The grid moves because the dataset did, or the model is being reset: not the user.
    bool m_following = false;
};

} // namespace kovra::widgets
