/*
 * Writes and reads a DataGrid's column layout through an IniFile, with one "Column <name>" section
 * per column plus a "Sort" section. save writes the sections in the grid's column order and stops
 * at the first failing write. restore applies width and visibility per column as it reads them,
 * gathers the positions and moves the columns only after the loop. It then sets or clears sorting.
 */
#include "widgets/gridcolumnlayout.h"

#include "ini/inifile.h"
#include "widgets/datagrid.h"

#include <QMap>

namespace kovra::widgets {

namespace {

const QString kSortSection = QStringLiteral("Sort");
const QString kAscending = QStringLiteral("Ascending");
const QString kDescending = QStringLiteral("Descending");

QString columnSection(const QString &name)
{
    return QStringLiteral("Column ") + name;
}

} // namespace

bool GridColumnLayout::save(const DataGrid &grid, ini::IniFile &file)
{
    for (const GridColumn &column : grid.columns()) {
        const QString section = columnSection(column.name);
        const bool saved = file.setValues(
            section,
            {{QStringLiteral("Position"), QString::number(grid.visualPosition(column.name))},
             {QStringLiteral("Width"), QString::number(grid.columnWidth(column.name))},
             {QStringLiteral("Visible"),
              grid.isColumnVisible(column.name) ? QStringLiteral("1") : QStringLiteral("0")}});
        // When a column write fails, the Sort section is not written.
        if (!saved)
            return false;
    }
    return file.setValues(kSortSection,
                          {{QStringLiteral("Column"), grid.sortColumn()},
                           {QStringLiteral("Order"),
                            grid.sortOrder() == Qt::DescendingOrder ? kDescending : kAscending}});
}

bool GridColumnLayout::restore(DataGrid &grid, const ini::IniFile &file)
{
    const QStringList sections = file.sections();
    bool found = false;
    // QMap keeps positions sorted ascending, so the moves run from the leftmost. Of two columns
    // saved with the same position, only the later is kept, and the other is not moved.
    QMap<int, QString> byPosition;
    for (const GridColumn &column : grid.columns()) {
        const QString section = columnSection(column.name);
        // Section names are matched regardless of case; a column with no section keeps its current
        // layout.
        if (!sections.contains(section, Qt::CaseInsensitive))
            continue;
        found = true;
        bool ok = false;
        const int position = file.value(section, QStringLiteral("Position")).toInt(&ok);
        if (ok)
            byPosition.insert(position, column.name);
        const int width = file.value(section, QStringLiteral("Width")).toInt(&ok);
        // A zero, negative or unreadable width is ignored.
        if (ok && width > 0)
            grid.setColumnWidth(column.name, width);
        const QString visible = file.value(section, QStringLiteral("Visible"));
        if (visible == u"0" || visible == u"1")
            grid.setColumnVisible(column.name, visible == u"1");
    }
    // Placing the columns from the leftmost on leaves each at its saved position.
    for (auto it = byPosition.cbegin(); it != byPosition.cend(); ++it)
        grid.moveColumn(it.value(), it.key());

    if (sections.contains(kSortSection, Qt::CaseInsensitive)) {
        found = true;
        const QString sortColumn = file.value(kSortSection, QStringLiteral("Column"));
        // Any order other than exactly "Descending", including a missing one, restores ascending.
        const Qt::SortOrder order = file.value(kSortSection, QStringLiteral("Order")) == kDescending
                                        ? Qt::DescendingOrder
                                        : Qt::AscendingOrder;
        // A Sort section with an empty column means the grid was saved unsorted, so sorting is
        // cleared.
        if (sortColumn.isEmpty())
            grid.clearSorting();
        else
            grid.sortBy(sortColumn, order);
    }
    // True if any column section or the Sort section was present, even if none of its values could
    // be used.
    return found;
}

} // namespace kovra::widgets
