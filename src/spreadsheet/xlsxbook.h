#pragma once

#include "spreadsheet/cell.h"

#include <QHash>
#include <QString>
#include <QVector>

struct lxw_format;
struct lxw_workbook;
struct lxw_worksheet;

namespace kovra::spreadsheet {

// An .xlsx workbook written through libxlsxwriter in its constant-memory mode: each sheet's rows
// go to a temporary file as they are written, so rows must come in order, top to bottom.
// Texts longer than Excel's 32,767 characters are cut, as in the .xls writer; a date before 1900
// is written as its text.
class XlsxBook
{
public:
    static constexpr int maximumTextLength = 32767;

    // Writes to path when closed; the temporary files go into temporaryFolder.
    XlsxBook(const QString &path, const QString &temporaryFolder);
    ~XlsxBook();
    XlsxBook(const XlsxBook &) = delete;
    XlsxBook &operator=(const XlsxBook &) = delete;

    // False when libxlsxwriter could not start the workbook.
    bool isValid() const { return m_workbook != nullptr; }
    // Starts a sheet; the rows that follow go on it.
    bool addSheet(const QString &name);
    void setColumnWidth(int column, double characters);
    // format: the number format the cell is shown with (Sheet::effectiveFormat).
    bool write(int row, int column, const Cell &cell, const QString &format, bool bold);
    // Writes the file; false with libxlsxwriter's reason in cause.
    bool close(QString *cause);

private:
    // The format last used in a column, so that a column of one format costs no lookups.
    struct ColumnFormat
    {
        QString numberFormat;
        bool bold = false;
        lxw_format *format = nullptr;
        bool known = false;
    };

    lxw_format *formatFor(int column, const QString &numberFormat, bool bold);
    bool check(int error);

    lxw_workbook *m_workbook = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    QByteArray m_temporaryFolder;
    QHash<QString, lxw_format *> m_formats[2];
    QVector<ColumnFormat> m_columnFormats;
    int m_error = 0;
};

} // namespace kovra::spreadsheet
