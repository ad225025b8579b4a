#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace kovra::data {

// A statement text with named parameters (":NAME") turned into the positional form the
// database takes. Names are case-insensitive and may repeat; text in quotes and comments is
// left alone.
class ParsedSql
{
public:
    explicit ParsedSql(const QString &sql);

    const QString &original() const { return m_original; }
    const QString &positional() const { return m_positional; }
    // Upper-case names in order of first appearance.
    const QStringList &names() const { return m_names; }
    // Positions (0-based) of each upper-case name.
    const QList<int> positions(const QString &upperName) const
    {
        return m_positions.value(upperName);
    }
    int positionCount() const { return m_positionCount; }

private:
    QString m_original;
    QString m_positional;
    QStringList m_names;
    QHash<QString, QList<int>> m_positions;
    int m_positionCount = 0;
};

} // namespace kovra::data
