#pragma once

#include "spreadsheet/sheetreader.h"
#include "spreadsheet/ziparchive.h"

namespace kovra::spreadsheet {

class BoundedXmlReader;

// An OpenDocument spreadsheet (.ods, as LibreOffice writes it) read straight from the
// content.xml part of its zip file, streamed from the top on each read. Cells keep the value the
// file stores for them and the text it shows; repeated rows and cells (LibreOffice writes a
// sheet's empty tail as one row repeated a million times) cost one row each.
class OdsReader : public SheetReader
{
public:
    OdsReader(const QString &path, const Limits &limits);

    // On failure errorString() tells why.
    bool open();

    // Found by reading content.xml through once, on the first call.
    QStringList sheetNames() override;
    bool readRows(int sheet, int first, int last, int columnCount,
                  const RowVisitor &visit) override;

private:
    bool readTable(BoundedXmlReader &xml, int first, int last, int columnCount,
                   const RowVisitor &visit);
    bool readRow(BoundedXmlReader &xml, int columnCount, QVector<CellValue> *cells);
    bool readCell(BoundedXmlReader &xml, CellValue *value);
    bool failContent(const QString &cause);

    ZipArchive m_zip;
    bool m_sheetNamesRead = false;
    QStringList m_sheetNames;
};

} // namespace kovra::spreadsheet
