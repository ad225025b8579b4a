#pragma once

#include <QFileDevice>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kovra::ini {

// The lines of one INI file held in memory, each kept as written so that a change touches only
// the lines it has to. Used by IniFile for one read or one read-change-write.
class IniDocument
{
public:
    // A missing file gives an empty document; an unreadable one gives nothing and sets error.
    static std::optional<IniDocument> load(const QString &path, QString *error);
    // Writes the whole file or leaves it as it was. Permissions, when given, are those of the
    // file written; otherwise a new file gets the usual ones and a replaced file keeps its own.
    bool save(const QString &path, QString *error, QFileDevice::Permissions permissions = {}) const;

    std::optional<QString> value(const QString &section, const QString &key) const;
    void setValue(const QString &section, const QString &key, const QString &value);
    QStringList sections() const;
    QStringList keys(const QString &section) const;
    // Whether there was anything to remove.
    bool removeSection(const QString &section);

private:
    struct Line
    {
        enum class Kind { Other, Section, Entry };
        Kind kind = Kind::Other;
        QByteArray bytes; // the whole line as it stands in the file, without its line end
        QString name;     // section or key name, trimmed
        QString value;
    };

    static Line parseLine(const QString &text);
    static Line parseLine(const QByteArray &bytes);
    // Lines [first, end) of the first occurrence of the section, header included; nothing when
    // the section is missing.
    std::optional<std::pair<qsizetype, qsizetype>> sectionRange(const QString &section) const;

    QList<Line> m_lines;
    QString m_lineEnd = QStringLiteral("\n");
    bool m_byteOrderMark = false;
};

} // namespace kovra::ini
