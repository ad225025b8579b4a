#pragma once

#include "spreadsheet/cell.h"
#include "spreadsheet/cellvalue.h"
#include "spreadsheet/xlsworkbookstream.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

namespace kovra::spreadsheet {

// Reads the cell values of an Excel 97-2003 workbook (.xls) through FreeXL. Rows and columns
// count from 0; a cell outside the used area of the sheet is empty. The file's workbook stream is
// read first (XlsWorkbookStream): a file FreeXL must not be given is refused before FreeXL sees
// it, and the results of formula cells, which FreeXL leaves empty, are there to be had.
//
//     XlsReader reader;
//     if (!reader.open(path))
//         return showError(reader.errorString());
//     const QString code = reader.text(row, column);
class XlsReader
{
public:
    XlsReader() = default;
    ~XlsReader();
    XlsReader(const XlsReader &) = delete;
    XlsReader &operator=(const XlsReader &) = delete;

    // Files larger than this are not read.
    static constexpr qint64 defaultSizeLimit = qint64(1) << 30;

    // Opens the workbook and selects its first sheet; on failure errorString() tells why, in
    // Turkish, naming the file.
    bool open(const QString &path, qint64 sizeLimit = defaultSizeLimit);
    void close();
    bool isOpen() const { return m_handle != nullptr; }
    const QString &errorString() const { return m_errorString; }

    QStringList sheetNames() const { return m_sheetNames; }
    bool selectSheet(int index);
    int currentSheet() const { return m_currentSheet; }
    // The used area of the current sheet: rows and columns up to its last filled cell.
    int rowCount() const { return m_rowCount; }
    int columnCount() const { return m_columnCount; }

    // Numbers come as numbers, texts as texts, cells with a date format as dates; a time of day
    // alone comes on ExcelDate::dayZero().
    Cell cell(int row, int column) const;
    // The same as a SheetReader gives it, without the detour through Cell.
    CellValue value(int row, int column) const;
    // The value as the user sees it without formatting: an empty cell gives empty text, a number
    // its usual text in the locale without thousands separators (1001 stays "1001"), a date the
    // locale's short date (and time).
    QString text(int row, int column, const QLocale &locale = QLocale()) const;
    // The workbook stream read beside FreeXL, for the results of formula cells.
    const XlsWorkbookStream &workbookStream() const { return m_stream; }
    // The number of a number or date cell (a date as Excel's day number).
    std::optional<double> number(int row, int column) const;

private:
    bool fail(const QString &cause);

    const void *m_handle = nullptr;
    XlsWorkbookStream m_stream;
    QString m_path;
    QString m_errorString;
    QStringList m_sheetNames;
    int m_currentSheet = -1;
    int m_rowCount = 0;
    int m_columnCount = 0;
};

} // namespace kovra::spreadsheet
