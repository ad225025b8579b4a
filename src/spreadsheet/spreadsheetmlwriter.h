#pragma once

#include "spreadsheet/sheet.h"

#include <QByteArray>
#include <QString>
#include <QVector>

namespace kovra::spreadsheet {

// Writes an XML Spreadsheet 2003 (SpreadsheetML) workbook, UTF-8 encoded, with the same
// numbers, texts, dates, bold rows, number formats and column widths as the .xls writer.
class SpreadsheetMlWriter
{
public:
    // Replaces the file without asking; with no sheets an empty one is written.
    bool write(const QVector<Sheet> &sheets, const QString &path);
    // The Turkish reason of the last failed write, naming the file.
    const QString &errorString() const { return m_errorString; }

    static QByteArray encoded(const QVector<Sheet> &sheets);

private:
    QString m_errorString;
};

} // namespace kovra::spreadsheet
