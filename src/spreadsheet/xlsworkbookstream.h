#pragma once

#include "spreadsheet/cellvalue.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVector>

namespace kovra::spreadsheet {

// The workbook stream of an Excel 97-2003 file (.xls, BIFF8), read beside FreeXL for what FreeXL
// leaves out or does slowly:
// - the results that the file keeps for its formula cells, which FreeXL leaves empty: numbers
//   (dates when the cell has a date format), texts, booleans and errors ("#N/A"), as Excel last
//   computed them;
// - what FreeXL must not be given: texts whose lengths run past their records (FreeXL copies
//   them without looking: a broken file would have it read memory that is not the file's), and
//   date cells that would keep it busy for hours (it walks each date day by day from 1900, some
//   45,000 steps for a date of today, three million for 31.12.9999).
// Opening reads the stream out of the file and walks its records once; the stream is kept only
// when it has formulas, and each formulaResults() walks the sheet's records again. Every length
// is checked against the record it is in.
class XlsWorkbookStream
{
public:
    // FreeXL's day-by-day steps for all date cells of a workbook beyond which it is not given
    // the file: some 20 seconds of work, 200,000 dates of today.
    static constexpr double maximumDateSteps = 1e10;

    // False with a Turkish cause when the file holds no readable workbook stream (BIFF5 or
    // BIFF8) or one that FreeXL must not be given.
    bool open(const QString &path, qint64 sizeLimit, QString *cause);

    static quint64 key(int row, int column) { return (quint64(row) << 16) | quint64(column); }
    // The results of the sheet's formula cells in rows first to last and columns below
    // columnCount, by key(row, column). The sheet counts as FreeXL counts, in the workbook's
    // order of sheets.
    QHash<quint64, CellValue> formulaResults(int sheet, int first, int last, int columnCount) const;

private:
    struct Format
    {
        QString text;
        bool date = false;
    };

    void readGlobal(quint16 type, QByteArrayView body);
    Format formatOf(quint16 cellFormat) const;
    void countDateSteps(quint16 type, QByteArrayView body);

    QByteArray m_stream;
    bool m_biff8 = false;
    QHash<quint32, int> m_sheetAt; // where each sheet's records start in the stream
    QHash<quint16, QString> m_formats;
    QVector<quint16> m_cellFormats;
    // Whether each cell format shows dates, made once the workbook's formats are all read.
    QVector<bool> m_dateCellFormats;
    bool m_date1904 = false;
    double m_dateSteps = 0;
};

} // namespace kovra::spreadsheet
