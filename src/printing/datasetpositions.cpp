/*
 * Saves the current row of each dataset a report is about to walk and moves them back afterwards.
 * Each dataset is remembered by its ID value when it has an "ID" column, otherwise by row number,
 * together with its master depth. restore() puts back masters before details and then forgets
 * every entry.
 */
#include "printing/datasetpositions.h"

#include "data/dataset.h"
#include "data/fieldvalue.h"

#include <algorithm>

namespace kovra::printing {

namespace {

const QString keyColumn = QStringLiteral("ID");

bool hasKey(const data::Dataset &dataset)
{
    return dataset.columnNames().contains(keyColumn, Qt::CaseInsensitive);
}

int depthOf(const data::Dataset &dataset)
{
    int depth = 0;
    for (const data::Dataset *master = dataset.master(); master; master = master->master())
        ++depth;
    return depth;
}

} // namespace

void DatasetPositions::remember(data::Dataset *dataset)
{
    // Null, closed and end-of-data datasets are skipped; if the same dataset is remembered twice,
    // only the first entry counts.
    if (!dataset || !dataset->isOpen() || dataset->eof())
        return;
    for (const Position &position : m_positions) {
        if (position.dataset == dataset)
            return;
    }
    const bool keyed = hasKey(*dataset);
    // A keyed entry stores row -1, and an unkeyed entry stores an invalid QVariant, so restore()
    // takes exactly one of its two paths.
    m_positions.push_back({dataset, keyed ? dataset->value(keyColumn) : QVariant(),
                           keyed ? -1 : dataset->currentRow(), depthOf(*dataset)});
}

void DatasetPositions::restore()
{
    // The sort is stable, so datasets of equal depth keep the order they were remembered in, and
    // every master is positioned before the datasets that hang below it.
    std::stable_sort(m_positions.begin(), m_positions.end(),
                     [](const Position &a, const Position &b) { return a.depth < b.depth; });
    for (const Position &position : m_positions) {
        data::Dataset &dataset = *position.dataset;
        if (!dataset.isOpen())
            continue;
        if (position.key.isValid()) {
            // A dataset already on the remembered ID is left alone; only end-of-data or a
            // different current ID triggers a locate.
            if (dataset.eof() || !data::fieldvalue::equal(dataset.value(keyColumn), position.key))
                dataset.locate(keyColumn, position.key);
        } else if (position.row >= 0 && (dataset.eof() || dataset.currentRow() != position.row)) {
            // An unkeyed dataset that has moved goes back to its first row and then to the saved
            // row.
            dataset.first();
            dataset.moveTo(position.row);
        }
    }
    // Clearing means a second restore() does nothing, and the object can remember a fresh set.
    m_positions.clear();
}

} // namespace kovra::printing
