/*
 * Decides once, in the constructor, whether the program folder is portable and where the shipped
 * files lie. Every other folder is derived from those two results and from the config and data
 * roots. The layout helpers send reads and writes of a shipped layout to the user's layout folder.
 * prepareSettings() is the only part that writes: it creates Db_Ayar.ini under settingsBase() from
 * the shipped one.
 */
#include "store/programlocations.h"

#include "ini/inifile.h"
#include "store/databasesettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace kovra::store {

namespace {

const QString programName = QStringLiteral("kovra-fatura");
const QString settingsFolderName = QStringLiteral("Ayarlar");
const QString layoutFolderName = QStringLiteral("Rapor");
const QString dataFolderName = QStringLiteral("Veri");

QString cleaned(const QString &path)
{
    // Paths are made absolute and cleaned so that the comparisons in isShippedLayout() do not
    // depend on ".." or on relative forms.
    return QDir::cleanPath(QDir(path).absolutePath());
}

bool holdsFolder(const QString &parent, const QString &name)
{
    return QFileInfo(QDir(parent).filePath(name)).isDir();
}

// An empty folder counts as relative, so prepareSettings() replaces it with the default data
// folder.
bool isRelativeFolder(const QString &folder)
{
    // "host:path" names a server; an absolute path stays as written.
    return folder.isEmpty() || (!QDir::isAbsolutePath(folder) && !folder.contains(u':'));
}

} // namespace

ProgramLocations::ProgramLocations(QString programFolder, QString configRoot, QString dataRoot)
    : m_programFolder(cleaned(programFolder)), m_configRoot(std::move(configRoot)),
      m_dataRoot(std::move(dataRoot))
{
    // A portable copy needs all three conditions: an Ayarlar folder in the program folder, and
    // both the program folder and Ayarlar writable. A read-only install falls back to the user's
    // folders.
    m_portable = holdsFolder(m_programFolder, settingsFolderName) &&
                 QFileInfo(m_programFolder).isWritable() &&
                 QFileInfo(QDir(m_programFolder).filePath(settingsFolderName)).isWritable();
    const QString installed =
        cleaned(QDir(m_programFolder).filePath(QStringLiteral("../share/") + programName));
    // The share folder is used only when the program folder has no Rapor of its own and the
    // installed path has one. For example, /usr/bin gives /usr/bin/../share/kovra-fatura, which
    // cleans to /usr/share/kovra-fatura.
    m_shippedFolder =
        !holdsFolder(m_programFolder, layoutFolderName) && holdsFolder(installed, layoutFolderName)
            ? installed
            : m_programFolder;
}

ProgramLocations ProgramLocations::forRunningProgram()
{
    return ProgramLocations(QCoreApplication::applicationDirPath(),
                            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
                            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

QString ProgramLocations::shippedFolder() const
{
    return m_shippedFolder;
}

QString ProgramLocations::settingsBase() const
{
    return m_portable ? m_programFolder : QDir(m_configRoot).filePath(programName);
}

QString ProgramLocations::defaultDataFolder() const
{
    return QDir(m_portable ? m_programFolder : QDir(m_dataRoot).filePath(programName))
        .filePath(dataFolderName);
}

QString ProgramLocations::shippedLayoutFolder() const
{
    return QDir(m_shippedFolder).filePath(layoutFolderName);
}

QString ProgramLocations::userLayoutFolder() const
{
    return QDir(m_portable ? m_programFolder : QDir(m_dataRoot).filePath(programName))
        .filePath(layoutFolderName);
}

bool ProgramLocations::isShippedLayout(const QString &path) const
{
    // A path counts as shipped only when it lies directly in the shipped layout folder and the
    // user's layout folder is a different folder. When both resolve to the same folder, as in a
    // portable copy that carries its own Rapor, every layout is read and written in place.
    return !path.isEmpty() &&
           cleaned(QFileInfo(path).absolutePath()) == cleaned(shippedLayoutFolder()) &&
           cleaned(userLayoutFolder()) != cleaned(shippedLayoutFolder());
}

QString ProgramLocations::layoutToRead(const QString &path) const
{
    if (!isShippedLayout(path))
        return path;
    const QString own = QDir(userLayoutFolder()).filePath(QFileInfo(path).fileName());
    // The user's copy wins only if it exists; otherwise the shipped file is read.
    return QFileInfo::exists(own) ? own : path;
}

QString ProgramLocations::layoutToWrite(const QString &path) const
{
    return isShippedLayout(path) ? QDir(userLayoutFolder()).filePath(QFileInfo(path).fileName())
                                 : path;
}

bool ProgramLocations::prepareSettings(QString *error) const
{
    const QString target = DatabaseSettings::filePath(settingsBase());
    // A settings file that already exists is left as it is, so the user's edits survive later
    // starts.
    if (QFileInfo::exists(target))
        return true;
    const auto fail = [&](const QString &reason) {
        if (error)
            *error = QStringLiteral("Ayar dosyası yazılamadı: %1 (%2)")
                         .arg(QDir::toNativeSeparators(target), reason);
        return false;
    };
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        return fail(QStringLiteral("klasör oluşturulamadı"));
    const QString shipped = DatabaseSettings::filePath(m_shippedFolder);
    if (QFileInfo::exists(shipped)) {
        QFile source(shipped);
        if (!source.copy(target))
            return fail(source.errorString());
        // Write access for the owner is set on the copy so that the folder key can be changed just
        // after.
        QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                     QFile::ReadOther);
    }
    ini::IniFile file(target);
    // Outside a portable copy, a relative or empty data folder is made absolute under
    // <data>/kovra-fatura. For example, Veri becomes <data>/kovra-fatura/Veri, and an empty value
    // becomes defaultDataFolder().
    if (!m_portable &&
        isRelativeFolder(file.value(DatabaseSettings::section(), DatabaseSettings::folderKey()))) {
        const QString relative =
            file.value(DatabaseSettings::section(), DatabaseSettings::folderKey());
        const QString folder =
            relative.isEmpty() ? defaultDataFolder()
                               : QDir(QDir(m_dataRoot).filePath(programName)).filePath(relative);
        if (!file.setValue(DatabaseSettings::section(), DatabaseSettings::folderKey(),
                           QDir::cleanPath(folder)))
            return fail(file.errorString());
    } else if (!QFileInfo::exists(target) &&
               !file.setValue(DatabaseSettings::section(), DatabaseSettings::folderKey(),
                              dataFolderName)) {
        return fail(file.errorString());
    }
    return true;
}

} // namespace kovra::store
