/*
 * Links a DataGrid and a Dataset's current row in both directions. m_following tells the grid
 * moves the link makes itself, or a model reset makes, apart from moves the user makes, so that
 * neither side sends a change back to the other.
 */
#include "widgets/currentrowlink.h"

#include "data/dataset.h"
#include "data/datasetmodel.h"
#include "widgets/datagrid.h"

namespace kovra::widgets {

CurrentRowLink::CurrentRowLink(DataGrid *grid, data::DatasetModel *model, Runner run,
                               QObject *parent)
    : QObject(parent), m_grid(grid), m_model(model), m_dataset(model->dataset()),
      m_run(std::move(run))
{
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { m_following = true; });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        m_following = false;
        showDatasetRow();
    });
    connect(m_grid, &DataGrid::currentRowChanged, this, &CurrentRowLink::gridMoved);
    connect(&m_dataset, &data::Dataset::currentMoved, this, &CurrentRowLink::showDatasetRow);
}

// If the posting that m_run wraps fails and the dataset stays on its row, the grid is moved back
// to that row.
void CurrentRowLink::gridMoved(int sourceRow)
{
    if (m_following || sourceRow < 0 || !m_dataset.isOpen() || m_dataset.currentRow() == sourceRow)
        return;
    m_run([&] { m_dataset.moveTo(sourceRow); });
    if (m_dataset.currentRow() != sourceRow)
        showDatasetRow();
}

void CurrentRowLink::showDatasetRow()
{
    // Sets m_following around showRow() so that the grid's currentRowChanged, which it raises, is
    // ignored by gridMoved().
    m_model->catchUp();
    const int row = m_dataset.isOpen() ? m_dataset.currentRow() : -1;
    if (row < 0 || m_grid->currentSourceRow() == row)
        return;
    m_following = true;
    m_grid->showRow(row);
    m_following = false;
}

} // namespace kovra::widgets
