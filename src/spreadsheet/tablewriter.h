#pragma once

#include "spreadsheet/cell.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <optional>

namespace kovra::spreadsheet {

// Writes a table (a caption row and typed rows, as a list window shows them) to an .xls, .xlsx or
// .csv file: numbers stay numbers with the column's number format, dates stay dates, texts stay
// texts. The rows are asked for one by one in order, so a grid of any size is written without a
// copy of it in memory (.xls, whose sheets are built whole, keeps one sheet's cells).
//
// A sheet holds at most 65,536 rows in .xls and 1,048,576 in .xlsx; more rows go on further
// sheets, each starting with the caption row, and notice() says so. A .csv file is ";" separated
// in code page 1254, as Turkish Excel reads it, with texts guarded against formulas.
//
// The file appears whole or not at all: a failure or a cancel leaves an existing file as it was.
//
//     TableWriter writer(QStringLiteral("Faturalar"), columns);
//     if (!writer.write(path, rows.size(), [&](int row, QVector<Cell> &cells) { ... }))
//         return showError(writer.errorString());
//     if (!writer.notice().isEmpty())
//         showInformation(writer.notice());
class TableWriter
{
public:
    enum class Format { Xls, Xlsx, Csv };

    // The caption of the header row, the number format for the column's number cells that have
    // none of their own (such as "#,##0.00") and the width in characters (0: from the caption).
    struct Column
    {
        QString caption;
        QString numberFormat;
        double width = 0;
    };

    // Fills cells (one per column, handed over empty) with the row's values.
    using RowSource = std::function<void(int row, QVector<Cell> &cells)>;
    // Called after each row with the rows written and all rows; false cancels.
    using Progress = std::function<bool(int done, int total)>;

    static constexpr int xlsRowsPerSheet = 65536;
    static constexpr int xlsxRowsPerSheet = 1048576;

    // The format that the file name's extension asks for; nullopt for any other extension.
    static std::optional<Format> formatFor(const QString &path);
    // The save dialog's filters, the .xls one first.
    static QStringList saveFilters();

    TableWriter(const QString &sheetName, QVector<Column> columns);

    // Writes in the format of the path's extension.
    bool write(const QString &path, int rowCount, const RowSource &rowAt,
               const Progress &progress = {});
    bool write(const QString &path, Format format, int rowCount, const RowSource &rowAt,
               const Progress &progress = {});

    // The Turkish reason of the last failed write, naming the file; empty after a cancel.
    const QString &errorString() const { return m_errorString; }
    bool wasCancelled() const { return m_cancelled; }
    // The sheets of the last write; more than one when the rows did not fit on one.
    int sheetCount() const { return m_sheetCount; }
    // A Turkish note for the user after a write spread over several sheets; empty otherwise.
    QString notice() const;

private:
    bool writeXls(const QString &path, int rowCount, const RowSource &rowAt,
                  const Progress &progress);
    bool writeXlsx(const QString &path, int rowCount, const RowSource &rowAt,
                   const Progress &progress);
    bool writeCsv(const QString &path, int rowCount, const RowSource &rowAt,
                  const Progress &progress);
    bool fail(const QString &path, const QString &cause);

    QString m_sheetName;
    QVector<Column> m_columns;
    QString m_errorString;
    bool m_cancelled = false;
    Format m_format = Format::Xls;
    int m_rowCount = 0;
    int m_sheetCount = 0;
};

} // namespace kovra::spreadsheet
