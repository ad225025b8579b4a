#pragma once

#include "spreadsheet/sheet.h"

#include <QByteArray>
#include <QLocale>
#include <QString>

namespace kovra::spreadsheet {

// Writes one sheet as a CSV file the way Turkish Excel reads it: ";" between fields, CRLF after
// each row, Windows code page 1254, numbers and dates as their formats show them in the locale.
// A field is quoted only when it holds ";", a quote or a line break; other control characters
// are left out. A text cell that a spreadsheet program would take for a formula (it starts with
// "=", "+", "-", "@" or a line break and is no plain number such as "-1.234,50") gets a leading
// apostrophe, as spreadsheet programs mark a text themselves; number and date cells are written
// as they show.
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
    // A text cell's field, guarded against formulas.
    static QString textField(const QString &value);

private:
    QLocale m_locale;
    QString m_errorString;
};

} // namespace kovra::spreadsheet
