/*
 * Scans a statement once, copying quoted text, line comments and block comments unchanged into the
 * positional text and turning each :NAME into a question mark. Each name is upper-cased and gets
 * an index on first sight. Every occurrence appends the next positional number to that name's
 * list. So ":a = :b or :A" yields names A and B, with A at positions 0 and 2 and B at position 1.
 */
#include "data/parsedsql.h"

namespace kovra::data {

namespace {

bool isNameStart(QChar c)
{
    return c.isLetter() || c == '_';
}

bool isNamePart(QChar c)
{
    return c.isLetterOrNumber() || c == '_' || c == '$';
}

} // namespace

ParsedSql::ParsedSql(const QString &sql) : m_original(sql)
{
    m_positional.reserve(sql.size());
    const int size = sql.size();
    // The index moves by the length of whatever was copied, so every branch either consumes at
    // least one character or finishes at size.
    for (int i = 0; i < size;) {
        const QChar c = sql[i];
        if (c == '\'' || c == '"') {
            // Quoted text or identifier; a doubled quote stays inside.
            int end = i + 1;
            while (end < size) {
                if (sql[end] == c) {
                    if (end + 1 < size && sql[end + 1] == c) {
                        end += 2;
                        continue;
                    }
                    break;
                }
                ++end;
            }
            m_positional += sql.mid(i, end + 1 - i);
            i = end + 1;
        } else if (c == '-' && i + 1 < size && sql[i + 1] == '-') {
            // A line comment with no newline after it runs to the end of the text. The newline
            // itself is copied by the plain-character branch.
            const int end = sql.indexOf('\n', i);
            const int stop = end < 0 ? size : end;
            m_positional += sql.mid(i, stop - i);
            i = stop;
        } else if (c == '/' && i + 1 < size && sql[i + 1] == '*') {
            const int end = sql.indexOf(QLatin1String("*/"), i + 2);
            const int stop = end < 0 ? size : end + 2;
            m_positional += sql.mid(i, stop - i);
            i = stop;
        } else if (c == ':' && i + 1 < size && isNameStart(sql[i + 1])) {
            int end = i + 1;
            while (end < size && isNamePart(sql[end]))
                ++end;
            const QString name = sql.mid(i + 1, end - i - 1).toUpper();
            auto found = m_index.constFind(name);
            if (found == m_index.cend()) {
                found = m_index.insert(name, int(m_names.size()));
                m_names.append(name);
                m_positions.append(QList<int>());
            }
            m_positions[*found].append(m_positionCount++);
            m_positional += '?';
            i = end;
        } else {
            m_positional += c;
            ++i;
        }
    }
}

int ParsedSql::indexOf(const QString &name) const
{
    // An exact match is tried first, so a caller passing an upper-case name skips the conversion.
    const auto exact = m_index.constFind(name);
    if (exact != m_index.cend())
        return *exact;
    return m_index.value(name.toUpper(), -1);
}

} // namespace kovra::data
