/*
 * Reads an INI file into a list of parsed lines, lets callers read and change entries by section
 * and key, and writes the lines back. load() notes a byte order mark and CRLF line ends, then
 * splits the rest into lines. parseLine() sorts each line into section header, entry or other
 * while keeping its raw bytes, and save() joins those bytes with the recorded line end. Every
 * lookup goes through sectionRange(), which finds the first section of a name. setValue() replaces
 * or inserts single lines in place, so lines it does not touch keep their exact bytes.
 */
#include "ini/inidocument.h"

#include <QFile>
#include <QSaveFile>

namespace kovra::ini {

namespace {

const QByteArray kByteOrderMark("\xEF\xBB\xBF");

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString unquoted(const QString &value)
{
    if (value.size() >= 2 &&
        (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
        value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

} // namespace

std::optional<IniDocument> IniDocument::load(const QString &path, QString *error)
{
    IniDocument document;
    QFile file(path);
    // A file that is not there is no error: an empty document comes back and error is left alone.
    if (!file.exists())
        return document;
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Ayar dosyası okunamadı: %1 (%2)").arg(path, file.errorString());
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (bytes.startsWith(kByteOrderMark)) {
        document.m_byteOrderMark = true;
        bytes.remove(0, kByteOrderMark.size());
    }
    // One CRLF anywhere makes CRLF the line end of the whole file, so a file with mixed line ends
    // is written back with CRLF throughout.
    if (bytes.contains("\r\n"))
        document.m_lineEnd = QStringLiteral("\r\n");
    QList<QByteArray> lines = bytes.split('\n');
    // split() gives an empty last piece after a final newline; dropping it keeps save() from
    // adding a blank line, e.g. "a\nb\n" splits to "a", "b", "" and saves back as "a\nb\n".
    if (bytes.endsWith('\n'))
        lines.removeLast();
    for (QByteArray &line : lines) {
        // Chopped in every file, not only CRLF ones, so a stray CR before a LF never becomes part
        // of a name or value.
        if (line.endsWith('\r'))
            line.chop(1);
        document.m_lines.append(parseLine(line));
    }
    return document;
}

bool IniDocument::save(const QString &path, QString *error,
                       QFileDevice::Permissions permissions) const
{
    // Every line gets the line end, the last one too, so a file that had no final newline gains
    // one.
    QByteArray bytes = m_byteOrderMark ? kByteOrderMark : QByteArray();
    const QByteArray lineEnd = m_lineEnd.toLatin1();
    for (const Line &line : m_lines)
        bytes += line.bytes + lineEnd;
    QSaveFile file(path);
    // The permissions go on the temporary file before anything is written into it, so that the
    // contents are never readable by others, not even for a moment.
    const bool opened =
        file.open(QIODevice::WriteOnly) &&
        (permissions == QFileDevice::Permissions() || file.setPermissions(permissions));
    // The buffer is written out and checked before commit(), which does not report a failed
    // write of what it still buffers (a small file on a full disk).
    if (!opened || file.write(bytes) != bytes.size() || !file.flush() || !file.commit()) {
        *error = QStringLiteral("Ayar dosyası yazılamadı: %1 (%2)").arg(path, file.errorString());
        return false;
    }
    return true;
}

// Lines are kept as bytes so that a line the program does not change is written back exactly,
// even when it is not valid UTF-8.
IniDocument::Line IniDocument::parseLine(const QByteArray &bytes)
{
    Line line = parseLine(QString::fromUtf8(bytes));
    line.bytes = bytes;
    return line;
}

IniDocument::Line IniDocument::parseLine(const QString &text)
{
    Line line;
    line.bytes = text.toUtf8();
    const QString trimmed = text.trimmed();
    // Comment lines stay Kind::Other, so no lookup ever matches them as a section or key.
    if (trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#')))
        return line;
    if (trimmed.startsWith(QLatin1Char('['))) {
        // A header with no ']' stays Other; text after the first ']' is ignored, so "[A] x" is
        // section "A", and "[]" gives a section with an empty name.
        const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
        if (close > 0) {
            line.kind = Line::Kind::Section;
            line.name = trimmed.mid(1, close - 1).trimmed();
        }
        return line;
    }
    // The '=' is searched in the untrimmed text, so a line like " =x" passes this test but trims
    // to an empty name and stays Other; "Ad = 'Ali'" gives name "Ad" and value Ali.
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    if (equals > 0) {
        line.name = text.left(equals).trimmed();
        if (!line.name.isEmpty()) {
            line.kind = Line::Kind::Entry;
            line.value = unquoted(text.mid(equals + 1).trimmed());
        }
    }
    return line;
}

std::optional<std::pair<qsizetype, qsizetype>>
IniDocument::sectionRange(const QString &section) const
{
    qsizetype first = 0;
    while (first < m_lines.size() &&
           !(m_lines[first].kind == Line::Kind::Section && sameName(m_lines[first].name, section)))
        ++first;
    if (first == m_lines.size())
        return std::nullopt;
    qsizetype end = first + 1;
    // A section runs up to the next header of any name or the end of the file.
    while (end < m_lines.size() && m_lines[end].kind != Line::Kind::Section)
        ++end;
    return std::pair{first, end};
}

std::optional<QString> IniDocument::value(const QString &section, const QString &key) const
{
    const auto range = sectionRange(section);
    if (!range)
        return std::nullopt;
    for (qsizetype i = range->first + 1; i < range->second; ++i) {
        if (m_lines[i].kind == Line::Kind::Entry && sameName(m_lines[i].name, key))
            return m_lines[i].value;
    }
    return std::nullopt;
}

void IniDocument::setValue(const QString &section, const QString &key, const QString &value)
{
    const QString entryText = key + QLatin1Char('=') + value;
    const auto range = sectionRange(section);
    if (!range) {
        // A missing section is appended at the end of the file with its one entry.
        m_lines.append(parseLine(QLatin1Char('[') + section + QLatin1Char(']')));
        m_lines.append(parseLine(entryText));
        return;
    }
    // A new key goes right after the section's last entry, or right after the header when it has
    // none, e.g. in "[A]", "x=1", "", "[B]" the line "y=2" lands before the blank line.
    qsizetype insertAt = range->first + 1;
    for (qsizetype i = range->first + 1; i < range->second; ++i) {
        Line &line = m_lines[i];
        if (line.kind != Line::Kind::Entry)
            continue;
        if (sameName(line.name, key)) {
            // Keep the key as it is spelled in the file.
            line = parseLine(line.name + QLatin1Char('=') + value);
            return;
        }
        insertAt = i + 1;
    }
    m_lines.insert(insertAt, parseLine(entryText));
}

QStringList IniDocument::sections() const
{
    QStringList names;
    for (const Line &line : m_lines) {
        // Names repeating in another case are dropped, so the first spelling is the one listed.
        if (line.kind == Line::Kind::Section && !names.contains(line.name, Qt::CaseInsensitive))
            names.append(line.name);
    }
    return names;
}

QStringList IniDocument::keys(const QString &section) const
{
    QStringList names;
    const auto range = sectionRange(section);
    if (!range)
        return names;
    for (qsizetype i = range->first + 1; i < range->second; ++i) {
        const Line &line = m_lines[i];
        if (line.kind == Line::Kind::Entry && !names.contains(line.name, Qt::CaseInsensitive))
            names.append(line.name);
    }
    return names;
}

bool IniDocument::removeSection(const QString &section)
{
    bool removed = false;
    // sectionRange() finds only the first occurrence, so each pass removes one block until no
    // header of that name is left.
    while (const auto range = sectionRange(section)) {
        m_lines.remove(range->first, range->second - range->first);
        removed = true;
    }
    return removed;
}

} // namespace kovra::ini
