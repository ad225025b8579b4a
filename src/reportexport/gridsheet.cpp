/*
 * Fills one spreadsheet sheet from a PageGrid in two passes. The first merges the texts and
 * boldness of all items that fall in the same grid cell. The second emits one row of cells per
 * grid row and can turn texts into number cells.
 */
#include "reportexport/gridsheet.h"

#include "reportexport/turkishnumber.h"

namespace kovra::reportexport {

namespace {

// Millimetres per character of the default spreadsheet font (Arial 10).
constexpr double millimetresPerCharacter = 1.9;

} // namespace

spreadsheet::Sheet GridSheet::build(const PageGrid &grid, Values values, const QString &name)
{
    spreadsheet::Sheet sheet(name);
    for (int column = 0; column < grid.columnWidths().size(); ++column)
        sheet.setColumnWidth(column, grid.columnWidths()[column] / millimetresPerCharacter);

    QList<QList<QString>> texts(grid.rows().size(), QList<QString>(grid.columnLefts().size()));
    QList<QList<bool>> bold(grid.rows().size(), QList<bool>(grid.columnLefts().size()));
    for (const PageGrid::Item &item : grid.items()) {
        QString &text = texts[item.row][item.column];
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += item.object->text;
        // A cell is bold when any one of its objects is bold.
        bold[item.row][item.column] = bold[item.row][item.column] || item.object->style.bold;
    }

    for (int row = 0; row < texts.size(); ++row) {
        QVector<spreadsheet::Cell> cells;
        for (int column = 0; column < texts[row].size(); ++column) {
            const QString &text = texts[row][column];
            spreadsheet::Cell cell;
            // Empty grid cells stay default cells, so later cells keep their column positions.
            if (!text.isEmpty()) {
                const std::optional<TurkishNumber> number =
                    values == Values::NumbersAsNumbers ? TurkishNumber::parse(text) : std::nullopt;
                cell = number ? spreadsheet::Cell::number(number->value, number->format)
                              : spreadsheet::Cell::text(text);
                cell.setBold(bold[row][column]);
            }
            cells << cell;
        }
        sheet.appendRow(cells);
    }
    return sheet;
}

} // namespace kovra::reportexport
