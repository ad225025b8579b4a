#pragma once

#include "spreadsheet/sheetreader.h"
#include "spreadsheet/ziparchive.h"

#include <QHash>
#include <QStringList>
#include <QVector>

namespace kovra::spreadsheet {

class BoundedXmlReader;

// An Office Open XML workbook (.xlsx, as Excel 2007 and later write it) read straight from its
// zip parts. Opening reads the list of sheets and the cell formats; the table of shared strings
// is read whole before the first rows (within Limits); each read then streams the sheet's XML
// from its top up to the last row asked for. A cell's kept value is the one last computed for
// it: a formula gives its result.
class XlsxReader : public SheetReader
{
public:
    XlsxReader(const QString &path, const Limits &limits);

    // On failure errorString() tells why.
    bool open();

    QStringList sheetNames() override { return m_sheetNames; }
    bool readRows(int sheet, int first, int last, int columnCount,
                  const RowVisitor &visit) override;

private:
    struct Relationship
    {
        QString type;
        QString target;
    };
    struct Style
    {
        QString format;
        bool date = false;
    };

    bool readRelationships(const QString &part, QHash<QString, Relationship> *relationships);
    bool readWorkbook(const QString &part);
    bool readStyles(const QString &part);
    bool readSharedStrings();
    bool readRow(BoundedXmlReader &xml, int columnCount, QVector<CellValue> *cells);
    bool readCell(BoundedXmlReader &xml, CellValue *value);
    bool readRichText(BoundedXmlReader &xml, QString *text);
    bool failPart(const QString &part, const QString &cause);

    ZipArchive m_zip;
    QStringList m_sheetNames;
    QStringList m_sheetParts;
    QString m_sharedStringsPart;
    QString m_stylesPart;
    bool m_sharedStringsRead = false;
    QStringList m_sharedStrings;
    QVector<Style> m_styles;
    bool m_date1904 = false;
};

} // namespace kovra::spreadsheet
