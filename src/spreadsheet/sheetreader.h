#pragma once

#include "spreadsheet/cellvalue.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

namespace kovra::spreadsheet {

// Reads the rows of a workbook's sheets or of a CSV file, row by row, for a preview of the first
// rows or for an import of a row range. Made by SheetFile::open. Rows and columns count from 0.
//
// Every read starts from the top of the sheet and stops after the last row asked for, so reading
// the first 20 rows of a sheet with a million costs what 20 rows cost; only the cells of the
// asked columns are kept. Memory and work are bounded by Limits: a file over a limit is refused
// with a Turkish message naming the file, never read without end.
class SheetReader
{
public:
    // The bounds a hostile or broken file meets. The defaults take any file Excel or LibreOffice
    // writes.
    struct Limits
    {
        // Uncompressed bytes of one part of a zipped workbook (a sheet, the shared strings).
        qint64 partBytes = qint64(1) << 30;
        // Bytes of one XML token (a text, a tag with its attributes, a comment).
        qint64 tokenBytes = qint64(8) << 20;
        // Characters of one cell.
        int cellCharacters = 1 << 20;
        // Entries and characters of a workbook's table of shared strings.
        int sharedStrings = 1 << 22;
        qint64 sharedStringCharacters = qint64(1) << 27;
        // The last row and column a read may ask for: Excel's own sheet size.
        int rows = 1 << 20;
        int columns = 1 << 14;
    };

    // Called for each row in order with its cells from column 0; cells past the end of the
    // vector are empty. Returning false stops the read (a cancel), which is then no failure.
    using RowVisitor = std::function<bool(int row, const QVector<CellValue> &cells)>;

    virtual ~SheetReader() = default;

    // The file as it was opened, for messages.
    const QString &path() const { return m_path; }
    // The Turkish reason of the last failure, naming the file.
    const QString &errorString() const { return m_errorString; }

    // The names of the sheets in order; empty with errorString() set when the file cannot tell
    // them.
    virtual QStringList sheetNames() = 0;

    // Visits every row from first to last of the sheet, rows without cells and rows below the
    // sheet's last filled row included (as empty rows), with the cells of columns 0 to
    // columnCount - 1. Returns false with errorString() set when the file is broken or a limit
    // is met; rows visited before stay visited.
    virtual bool readRows(int sheet, int first, int last, int columnCount,
                          const RowVisitor &visit) = 0;

protected:
    SheetReader(const QString &path, const Limits &limits);

    const Limits &limits() const { return m_limits; }
    // Checks the asked range against the limits and the sheet index against the sheets.
    bool checkRange(int sheet, int sheetCount, int first, int last, int columnCount);
    // Records the failure: "... açılamadı: cause." until opened() is called, "... okunamadı:
    // cause." afterwards. Returns false.
    bool fail(const QString &cause);
    void opened() { m_opened = true; }
    // Records a whole message that already names the file. Returns false.
    bool failWithMessage(const QString &message);
    // Visits the empty rows from first to last until the visitor stops.
    static void visitEmptyRows(int first, int last, const RowVisitor &visit);

private:
    QString m_path;
    Limits m_limits;
    QString m_errorString;
    bool m_opened = false;
};

} // namespace kovra::spreadsheet
