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
    // Index into names() of `name` (any case); -1 when the text has no such parameter.
    int indexOf(const QString &name) const;
    // Positions (0-based) of the name at `index` in names().
    const QList<int> &positions(int index) const { return m_positions[index]; }
    int positionCount() const { return m_positionCount; }

private:
    QString m_original;
    QString m_positional;
    QStringList m_names;
    QHash<QString, int> m_index;
    QList<QList<int>> m_positions;
    int m_positionCount = 0;
};

} // namespace kovra::data
