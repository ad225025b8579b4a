#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace kovra::ini {

class IniDocument;

// A settings file in the usual INI form: "[Section]" lines open sections, "Key=Value" lines hold
// values, lines starting with ";" or "#" are comments. Section and key names match without regard
// to case and are kept exactly as written, blanks included. Every read looks at the file afresh,
// so two objects on one file always agree; every write goes to disk at once, atomically, and
// leaves all other lines, comments and their order as they were. Files are UTF-8; an existing
// byte order mark and CRLF line ends are kept.
//
// As with the classic Windows INI calls, a value reads without its surrounding blanks and without
// one pair of enclosing quotes, and where a section or key occurs twice the first one counts.
class IniFile
{
public:
    explicit IniFile(QString path);

    QString path() const { return m_path; }

    // "" when the file, the section or the key is missing.
    QString value(const QString &section, const QString &key) const;
    // Creates the file, the section and the key as needed; an empty value is written, not
    // removed. Refuses names and values that would break the line structure (line breaks, "="
    // in a key, "]" in a section name) and leaves the file untouched then.
    bool setValue(const QString &section, const QString &key, const QString &value);
    // Sets several keys of one section, in this order, in one write: all of them or none.
    bool setValues(const QString &section, const QList<std::pair<QString, QString>> &values);
    // The file holds a secret: from now on every write leaves it readable and writable by its
    // owner only.
    void setOwnerOnly() { m_ownerOnly = true; }
    // In file order, each name once (as first written).
    QStringList sections() const;
    QStringList keys(const QString &section) const;
    // Removes every occurrence of the section with its lines; true when nothing was there.
    bool removeSection(const QString &section);

    // Why the last failed call failed; "" after a successful one.
    QString errorString() const { return m_errorString; }

private:
    bool save(const IniDocument &document);

    QString m_path;
    bool m_ownerOnly = false;
    mutable QString m_errorString;
};

} // namespace kovra::ini
