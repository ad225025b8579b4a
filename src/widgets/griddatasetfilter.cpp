/*
 * Connects a DataGrid's filter and sort signals to apply. apply collects the grid's conditions and
 * order and hands them through the runner to either the applier or the dataset's row filter, then
 * emits applied.
 */
#include "widgets/griddatasetfilter.h"

#include "data/dataset.h"
#include "widgets/datagrid.h"

namespace kovra::widgets {

GridDatasetFilter::GridDatasetFilter(DataGrid *grid, data::Dataset &dataset, Runner run,
                                     QObject *parent)
    : QObject(parent), m_grid(grid), m_dataset(dataset), m_run(std::move(run))
{
    // Set before the connections, so the grid leaves its rows to this binding from the start.
    m_grid->setFilterAndSortByOwner(true);
    connect(m_grid, &DataGrid::filterChanged, this, &GridDatasetFilter::apply);
    connect(m_grid, &DataGrid::sortChanged, this, &GridDatasetFilter::apply);
}

data::ColumnOrder GridDatasetFilter::order() const
{
    const QString column = m_grid->sortColumn();
    if (column.isEmpty())
        return {};
    data::ColumnOrder order;
    order.column = column;
    order.kind = m_grid->valueKind(column);
    order.descending = m_grid->sortOrder() == Qt::DescendingOrder;
    return order;
}

void GridDatasetFilter::apply()
{
    const QList<data::ColumnFilter> filters = m_grid->filterConditions();
    const data::ColumnOrder order = this->order();
    m_run([&] {
        if (m_applier)
            m_applier(filters, order);
        else
            m_dataset.setFilter(data::ColumnFilter::allOf(filters));
    });
    // Emitted once run returns.
    emit applied();
}

} // namespace kovra::widgets
