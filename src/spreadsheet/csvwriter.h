#pragma once

#include "spreadsheet/sheet.h"

#include <QByteArray>
#include <QLocale>
#include <QString>

namespace kovra::spreadsheet {

// Writes one sheet as a CSV file the way Turkish Excel reads it: ";" between fields, CRLF after
// each row, Windows code page 1254, numbers and dates as their formats show them in the locale.
// A field is quoted only when it holds ";", a quote or a line break; other control characters
// are left out.
class CsvWriter
{
public:
    static constexpr QChar separator = u';';

    explicit CsvWriter(const QLocale &locale = QLocale(QLocale::Turkish, QLocale::Turkey));

    // Replaces the file without asking.
    bool write(const Sheet &sheet, const QString &path);
    // The Turkish reason of the last failed write, naming the file.
    const QString &errorString() const { return m_errorString; }

    QByteArray encoded(const Sheet &sheet) const;
    // One field as it stands in the file, before encoding.
    static QString field(const QString &value);

private:
    QLocale m_locale;
    QString m_errorString;
};

} // namespace kovra::spreadsheet
