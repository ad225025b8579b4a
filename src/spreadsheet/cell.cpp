/*
 * Builds Cell values through named constructors, each setting the kind and only the fields that
 * kind reads, leaving the rest at their defaults for the defaulted equality.
 */
#include "spreadsheet/cell.h"

namespace kovra::spreadsheet {

Cell Cell::number(double value, const QString &format)
{
    Cell cell;
    cell.m_kind = Kind::Number;
    cell.m_number = value;
    cell.m_format = format;
    return cell;
}

Cell Cell::text(const QString &value)
{
    Cell cell;
    cell.m_kind = Kind::Text;
    cell.m_text = value;
    return cell;
}

Cell Cell::date(const QDate &value, const QString &format)
{
    // A date becomes a date and time at midnight, with hasTime cleared so its default format
    // leaves out the time of day.
    Cell cell = dateTime(QDateTime(value, QTime(0, 0)), format);
    cell.m_hasTime = false;
    return cell;
}

Cell Cell::dateTime(const QDateTime &value, const QString &format)
{
    // An invalid value gives an Empty cell, so an invalid QDate passed to date also ends up Empty.
    if (!value.isValid())
        return Cell();
    Cell cell;
    cell.m_kind = Kind::Date;
    cell.m_dateTime = value;
    cell.m_hasTime = true;
    cell.m_format = format;
    return cell;
}

// Returns the cell so a call can be chained, as in Cell::text(value).setBold(true).
Cell &Cell::setBold(bool bold)
{
    m_bold = bold;
    return *this;
}

} // namespace kovra::spreadsheet
