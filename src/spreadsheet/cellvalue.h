#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace kovra::spreadsheet {

// One cell as a workbook or a CSV file holds it: its kind, its value and how it is shown.
// Texts of CSV files are always Text; a date is a date-formatted number of the workbook (a time of
// day alone lies on ExcelDate::dayZero()).
class CellValue
{
public:
    enum class Kind { Empty, Text, Number, Date, Boolean };

    CellValue() = default;
    static CellValue text(QString value);
    // The format is the cell's Excel number format; shown, when given, is the text the file
    // itself stores for the cell (OpenDocument does).
    static CellValue number(double value, QString format = {}, QString shown = {});
    static CellValue date(const QDateTime &value, QString format = {}, QString shown = {});
    static CellValue boolean(bool value, QString shown = {});

    Kind kind() const { return m_kind; }
    bool isEmpty() const { return m_kind == Kind::Empty; }
    double number() const { return m_number; }
    QDateTime dateTime() const;
    bool boolean() const { return m_number != 0; }
    const QString &format() const { return m_format; }

    // The text a spreadsheet program shows for the cell in the locale: a text as it is, a number
    // or date through its number format ("General" for none), a boolean as "DOĞRU" or "YANLIŞ".
    // Numbers and dates are formatted when asked, not when read; without a locale, in Turkish.
    QString displayText() const;
    QString displayText(const QLocale &locale) const;

    bool operator==(const CellValue &other) const = default;

private:
    // A date as its day and its milliseconds since midnight, so that cells cost no QDateTime
    // until one is asked for.
    Kind m_kind = Kind::Empty;
    double m_number = 0;
    qint64 m_day = 0;
    int m_msecs = 0;
    QString m_format;
    QString m_text;
};

} // namespace kovra::spreadsheet
