#pragma once

#include "spreadsheet/sheetreader.h"
#include "spreadsheet/xlsreader.h"

namespace kovra::spreadsheet {

// An Excel 97-2003 workbook (.xls) read through XlsReader. FreeXL loads the whole workbook when it
// opens (it refuses sheets over 256 MB of cells and tables of over a million strings), so rows
// then cost nothing to read. FreeXL gives no number formats (numbers show as "General") and no
// formula results: those come from the workbook stream, so that a computed price is read as
// Excel shows it rather than as an empty cell.
class XlsSheetReader : public SheetReader
{
public:
    XlsSheetReader(const QString &path, const Limits &limits);

    // On failure errorString() tells why.
    bool open();

    QStringList sheetNames() override;
    bool readRows(int sheet, int first, int last, int columnCount,
                  const RowVisitor &visit) override;

private:
    XlsReader m_reader;
};

} // namespace kovra::spreadsheet
