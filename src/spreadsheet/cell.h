#pragma once

#include <QDateTime>
#include <QString>

namespace kovra::spreadsheet {

// One value of an exported table. The format is an Excel number format such as "#,##0.00" or
// "dd.mm.yyyy"; when empty, the column's format or the kind's default applies.
class Cell
{
public:
    enum class Kind { Empty, Number, Text, Date };

    Cell() = default;
    static Cell number(double value, const QString &format = {});
    static Cell text(const QString &value);
    static Cell date(const QDate &value, const QString &format = {});
    static Cell dateTime(const QDateTime &value, const QString &format = {});

    Kind kind() const { return m_kind; }
    bool isEmpty() const { return m_kind == Kind::Empty; }
    double number() const { return m_number; }
    const QString &text() const { return m_text; }
    const QDateTime &dateTime() const { return m_dateTime; }
    // A date whose time of day matters ("dd.mm.yyyy hh:mm:ss" by default instead of "dd.mm.yyyy").
    bool hasTime() const { return m_hasTime; }
    const QString &format() const { return m_format; }
    bool isBold() const { return m_bold; }
    Cell &setBold(bool bold);

    bool operator==(const Cell &other) const = default;

private:
    Kind m_kind = Kind::Empty;
    double m_number = 0;
    QString m_text;
    QDateTime m_dateTime;
    bool m_hasTime = false;
    QString m_format;
    bool m_bold = false;
};

} // namespace kovra::spreadsheet
