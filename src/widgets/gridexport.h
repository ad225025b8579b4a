#pragma once

#include "spreadsheet/tablewriter.h"

#include <QString>

class QWidget;

namespace kovra::widgets {

class DataGrid;

// "Excel'e Aktar" of a list window: what a grid shows written to a spreadsheet file. The visible
// columns in their order, captions as the header row; every row that passes the filter, in the
// shown order (rows the model has not read yet are read first); numbers as numbers with the
// column's decimals, dates as dates, choices and other values as the grid shows them.
//
//     GridExport::run(*grid, this, QStringLiteral("Faturalar"));
class GridExport
{
public:
    // Writes the grid to `path` in the format of its extension (.xls, .xlsx or .csv). False with
    // a Turkish reason naming the file in `error` when it fails; `notice` (when given) receives
    // the note of a table spread over several sheets.
    static bool write(DataGrid &grid, const QString &path, const QString &sheetName, QString *error,
                      QString *notice = nullptr,
                      const spreadsheet::TableWriter::Progress &progress = {});

    // The command, in this order: the save dialog (.xls first and by default, .xlsx, .csv); on a
    // cancel nothing more; the rows read and written under a busy cursor, with a progress window
    // that can cancel a long run (an existing file is then left as it was); a failure shown with
    // its cause; a table spread over several sheets said so. No message after a plain success.
    static void run(DataGrid &grid, QWidget *parent, const QString &sheetName);
};

} // namespace kovra::widgets
