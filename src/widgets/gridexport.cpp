/*
 * Writes what a DataGrid shows to a spreadsheet file through spreadsheet::TableWriter. write first
 * makes the model read all remaining rows. It then gathers the shown columns in their shown order,
 * turns each into a writer column, and fills the cells row by row through cellOf as the writer
 * asks for them. run wraps write in a save dialog, a busy cursor and a progress window whose
 * cancel button stops the writer, then shows the error or notice write returns.
 */
#include "widgets/gridexport.h"

#include "messages/messages.h"
#include "widgets/datagrid.h"
#include "widgets/numberformatdefinition.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QFileDialog>
#include <QProgressDialog>

namespace kovra::widgets {

namespace {

using spreadsheet::Cell;
using spreadsheet::TableWriter;

// The Excel number format for a column's decimals; General for a column without fixed decimals.
QString numberFormatOf(const GridColumn &column)
{
    // The format definition, when set, wins over the column's own number format.
    const int decimals =
        column.definition ? column.definition->format().decimals : column.number.decimals;
    // Negative decimals mean no fixed decimals, and the empty format string leaves the cell in
    // General.
    if (decimals < 0)
        return {};
    // For example, 0 decimals gives "#,##0" and 2 gives "#,##0.00".
    return decimals == 0 ? QStringLiteral("#,##0")
                         : QStringLiteral("#,##0.") + QString(decimals, QLatin1Char('0'));
}

Cell cellOf(const DataGrid &grid, const GridColumn &column, int row)
{
    // Values are taken by column name as the grid shows them.
    const QVariant value = grid.shownValue(row, column.name);
    // Null values become empty cells.
    if (value.isNull())
        return {};
    switch (column.kind) {
    case GridColumn::Kind::Number: {
        bool isNumber = false;
        const double number = value.toDouble(&isNumber);
        // A value that does not convert to a number is written as the grid's shown text.
        return isNumber ? Cell::number(number) : Cell::text(grid.shownText(row, column.name));
    }
    case GridColumn::Kind::Date: {
        const QDate date = value.toDate();
        // A value that yields no valid date becomes an empty cell.
        return date.isValid() ? Cell::date(date) : Cell();
    }
    case GridColumn::Kind::Text:
        return Cell::text(value.toString());
    case GridColumn::Kind::Time:
    case GridColumn::Kind::Choice:
        break;
    }
    // Time and choice cells are written as the grid shows them.
    return Cell::text(grid.shownText(row, column.name));
}

} // namespace

bool GridExport::write(DataGrid &grid, const QString &path, const QString &sheetName,
                       QString *error, QString *notice, const TableWriter::Progress &progress)
{
    if (QAbstractItemModel *model = grid.model()) {
        // Reads every row the model has not fetched yet, so the row count given to the writer
        // covers them.
        while (model->canFetchMore({}))
            model->fetchMore({});
    }
    QList<GridColumn> shown;
    // The outer loop keeps the shown order; every column with a matching name is appended.
    for (const QString &name : grid.shownColumns()) {
        for (const GridColumn &column : grid.columns()) {
            if (column.name == name)
                shown.append(column);
        }
    }
    QVector<TableWriter::Column> columns;
    for (const GridColumn &column : shown)
        columns.append({column.caption.trimmed(), numberFormatOf(column), column.width / 7.0});

    TableWriter writer(sheetName, columns);
    const bool written = writer.write(
        path, grid.shownRowCount(),
        [&](int row, QVector<Cell> &cells) {
            // Relies on the writer handing a vector with one slot per column, in the order of
            // `columns`.
            for (qsizetype i = 0; i < shown.size(); ++i)
                cells[i] = cellOf(grid, shown[i], row);
        },
        progress);
    // The error text is copied whether or not the write succeeded; the notice is kept only on
    // success.
    if (error)
        *error = writer.errorString();
    if (notice)
        *notice = written ? writer.notice() : QString();
    return written;
}

void GridExport::run(DataGrid &grid, QWidget *parent, const QString &sheetName)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters(TableWriter::saveFilters());
    dialog.setDefaultSuffix(QStringLiteral("xls"));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString &filter) {
                         // Takes the suffix after the last "*." and drops the final character; for
                         // example, "Excel (*.xlsx)" gives "xlsx".
                         const qsizetype star = filter.lastIndexOf(QStringLiteral("*."));
                         if (star >= 0)
                             dialog.setDefaultSuffix(filter.mid(star + 2).chopped(1));
                     });
    // Cancelling the dialog ends the command with no further action.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();

    QProgressDialog progressWindow(QStringLiteral("Dışa aktarılıyor..."), QStringLiteral("İptal"),
                                   0, 100, parent);
    progressWindow.setWindowTitle(QStringLiteral("Excel'e Aktar"));
    progressWindow.setWindowModality(Qt::WindowModal);
    // The window appears only after 700 ms, so short exports show no window.
    progressWindow.setMinimumDuration(700);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    QString notice;
    const bool written = write(grid, path, sheetName, &error, &notice, [&](int done, int total) {
        // A modal progress window handles the events (its cancel button) as its value is set.
        if (total > 0 && done % 256 == 0)
            progressWindow.setValue(int(qint64(done) * 100 / total));
        // Returning false asks the writer to stop.
        return !progressWindow.wasCanceled();
    });
    // The progress window and busy cursor are cleared before any message is shown.
    progressWindow.reset();
    QApplication::restoreOverrideCursor();
    // A failure with an empty error text shows no message.
    if (!written && !error.isEmpty())
        messages::Messages::showError(parent, error);
    else if (!notice.isEmpty())
        messages::Messages::showNotice(parent, messages::NoticeTitle::Information, notice);
}

} // namespace kovra::widgets
