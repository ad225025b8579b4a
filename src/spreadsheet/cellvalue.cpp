/*
 * Builds a CellValue through each kind's factory and turns it back into shown text. A date is kept
 * as a Julian day and milliseconds and becomes a QDateTime only in dateTime(); a boolean reuses
 * the number field as 0 or 1. displayText prefers the text the file stored and formats through
 * DisplayText or the locale only when there is none.
 */
#include "spreadsheet/cellvalue.h"

#include "spreadsheet/displaytext.h"
#include "spreadsheet/exceldate.h"

namespace kovra::spreadsheet {

CellValue CellValue::text(QString value)
{
    CellValue cell;
    cell.m_kind = Kind::Text;
    cell.m_text = std::move(value);
    return cell;
}

CellValue CellValue::number(double value, QString format, QString shown)
{
    CellValue cell;
    cell.m_kind = Kind::Number;
    cell.m_number = value;
    cell.m_format = std::move(format);
    cell.m_text = std::move(shown);
    return cell;
}

CellValue CellValue::date(const QDateTime &value, QString format, QString shown)
{
    // An invalid date and time gives an Empty cell rather than a Date with a meaningless day.
    if (!value.isValid())
        return CellValue();
    CellValue cell;
    cell.m_kind = Kind::Date;
    cell.m_day = value.date().toJulianDay();
    // A date whose time is invalid is stored as midnight.
    cell.m_msecs = value.time().isValid() ? value.time().msecsSinceStartOfDay() : 0;
    cell.m_format = std::move(format);
    cell.m_text = std::move(shown);
    return cell;
}

CellValue CellValue::boolean(bool value, QString shown)
{
    CellValue cell;
    cell.m_kind = Kind::Boolean;
    cell.m_number = value ? 1 : 0;
    cell.m_text = std::move(shown);
    return cell;
}

QDateTime CellValue::dateTime() const
{
    // Every other kind gives a null QDateTime.
    if (m_kind != Kind::Date)
        return {};
    return QDateTime(QDate::fromJulianDay(m_day), QTime::fromMSecsSinceStartOfDay(m_msecs));
}

QString CellValue::displayText() const
{
    if (m_kind == Kind::Text)
        return m_text;
    // The Turkish locale is built once, on the first call, and reused afterwards.
    static const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    return displayText(turkish);
}

QString CellValue::displayText(const QLocale &locale) const
{
    // Stored shown text wins even for numbers and dates, so the file's own rendering is kept over
    // formatting.
    if (m_kind == Kind::Text || !m_text.isEmpty())
        return m_text;
    switch (m_kind) {
    case Kind::Number:
        return DisplayText::number(m_number, m_format, locale);
    case Kind::Date: {
        const QDateTime value = dateTime();
        if (!m_format.isEmpty())
            return DisplayText::dateTime(value, m_format, locale);
        // Without a format, a value on dayZero shows only its time, a value at midnight shows only
        // its date, and any other value shows both.
        if (value.date() == ExcelDate::dayZero())
            return locale.toString(value.time(), QLocale::ShortFormat);
        if (value.time() == QTime(0, 0))
            return locale.toString(value.date(), QLocale::ShortFormat);
        return locale.toString(value, QLocale::ShortFormat);
    }
    case Kind::Boolean:
        // Only a Turkish locale gets the Turkish words; every other language gets English.
        if (locale.language() == QLocale::Turkish)
            return boolean() ? QStringLiteral("DOĞRU") : QStringLiteral("YANLIŞ");
        return boolean() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case Kind::Text:
    case Kind::Empty:
        break;
    }
    return {};
}

} // namespace kovra::spreadsheet
