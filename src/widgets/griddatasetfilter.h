#pragma once

#include "data/columnorder.h"
#include "data/filtercondition.h"

#include <QObject>

#include <functional>

namespace kovra::data {
class Dataset;
}

namespace kovra::widgets {

class DataGrid;

// Applies what a DataGrid's filter row and sorting ask for to the rows of a dataset itself, so
// that every walker of the dataset (a deletion of all rows, a print, an export) sees exactly the
// rows the grid shows, in its order. The grid leaves filtering and sorting to this binding
// (DataGrid::setFilterAndSortByOwner). By default the conditions become the dataset's row filter
// and the dataset keeps its own order; an owner whose store can answer them sets an applier (a
// store::ListQuery). Each change is applied at once through `run`, which reports a failure.
//
//     GridDatasetFilter filter(grid, dataset, run);
//     filter.setApplier([&](const auto &filters, const auto &order) { query.apply(filters, order);
//     });
class GridDatasetFilter : public QObject
{
    Q_OBJECT

public:
    using Runner = std::function<void(const std::function<void()> &)>;
    using Applier =
        std::function<void(const QList<data::ColumnFilter> &, const data::ColumnOrder &)>;

    GridDatasetFilter(DataGrid *grid, data::Dataset &dataset, Runner run,
                      QObject *parent = nullptr);

    void setApplier(Applier applier) { m_applier = std::move(applier); }
    // Applies the grid's conditions and sorting as they are now.
    void apply();
    // The grid's sorting as an order on the dataset's columns.
    data::ColumnOrder order() const;

signals:
    // The dataset's rows were read or filtered afresh.
    void applied();

private:
    DataGrid *m_grid;
    data::Dataset &m_dataset;
    Runner m_run;
    Applier m_applier;
};

} // namespace kovra::widgets
