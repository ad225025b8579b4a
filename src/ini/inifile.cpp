/*
 * Wraps IniDocument so that each read loads the file afresh and each change loads, edits and saves
 * it in one go, keeping the text of the last failure in m_errorString. Names and values are
 * checked before the file is read, so a rejected write never touches it.
 */
#include "ini/inifile.h"

#include "ini/inidocument.h"

namespace kovra::ini {

namespace {

bool breaksLine(const QString &text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

// Names the file could not give back: empty, spread over lines, or read as another kind of line.
bool validSection(const QString &section)
{
    // ']' is refused because parseLine ends a header at its first ']'; an inner '[' is allowed.
    return !section.trimmed().isEmpty() && !breaksLine(section) &&
           !section.contains(QLatin1Char(']'));
}

bool validKey(const QString &key)
{
    const QString trimmed = key.trimmed();
    // A '=' would split the key, and a leading '[', ';' or '#' would make the line read back as a
    // header or a comment, e.g. key ";x" would come back as a comment.
    return !trimmed.isEmpty() && !breaksLine(key) && !key.contains(QLatin1Char('=')) &&
           !trimmed.startsWith(QLatin1Char('[')) && !trimmed.startsWith(QLatin1Char(';')) &&
           !trimmed.startsWith(QLatin1Char('#'));
}

} // namespace

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

QString IniFile::value(const QString &section, const QString &key) const
{
    m_errorString.clear();
    const auto document = IniDocument::load(m_path, &m_errorString);
    if (!document)
        return QString();
    return document->value(section, key).value_or(QString());
}

bool IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    return setValues(section, {{key, value}});
}

bool IniFile::setValues(const QString &section, const QList<std::pair<QString, QString>> &values)
{
    m_errorString.clear();
    for (const auto &[key, value] : values) {
        // Every pair is checked before anything is loaded, so one bad key rejects the whole list;
        // with an empty list the file is still loaded and written back.
        if (!validSection(section) || !validKey(key) || breaksLine(value)) {
            m_errorString = QStringLiteral("Geçersiz ayar: [%1] %2").arg(section, key);
            return false;
        }
    }
    auto document = IniDocument::load(m_path, &m_errorString);
    if (!document)
        return false;
    for (const auto &[key, value] : values)
        document->setValue(section.trimmed(), key.trimmed(), value);
    return save(*document);
}

bool IniFile::save(const IniDocument &document)
{
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    return document.save(m_path, &m_errorString,
                         m_ownerOnly ? ownerOnly : QFileDevice::Permissions());
}

QStringList IniFile::sections() const
{
    m_errorString.clear();
    const auto document = IniDocument::load(m_path, &m_errorString);
    return document ? document->sections() : QStringList();
}

QStringList IniFile::keys(const QString &section) const
{
    m_errorString.clear();
    const auto document = IniDocument::load(m_path, &m_errorString);
    return document ? document->keys(section) : QStringList();
}

bool IniFile::removeSection(const QString &section)
{
    m_errorString.clear();
    auto document = IniDocument::load(m_path, &m_errorString);
    if (!document)
        return false;
    // When the section was not there, the call counts as a success and the file is not rewritten.
    if (!document->removeSection(section))
        return true;
    return save(*document);
}

} // namespace kovra::ini
