/*
 * Reads and builds the data-folder settings: where the stores lie and the user and password that
 * open them. The values come from Ayarlar/Db_Ayar.ini under the program folder, with built-in
 * fallbacks. A folder is either a local path or a server address. isServer() decides how
 * systemStore() and companyStore() form paths: plain joining on a server, StoreFile::find locally.
 */
#include "store/databasesettings.h"

#include "data/serveraddress.h"
#include "ini/inifile.h"
#include "store/storefile.h"
#include "store/storename.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace kovra::store {

namespace {

const QString defaultFolder = QStringLiteral("Veri");
const QString shippedFile = QStringLiteral(":/kovra/db/Db_Ayar.ini");
// What the shipped servers were set up with; a site that changes it writes its own in "Sifre".
const QString defaultPassword = QStringLiteral("plumtrees");

QString resolve(const QString &folder, const QString &programFolder)
{
    // Server addresses and absolute paths are kept; a relative folder is resolved against the
    // program folder, e.g. "Veri" with "/opt/kovra" becomes "/opt/kovra/Veri".
    if (folder.isEmpty() || data::ServerAddress::matches(folder) || QDir::isAbsolutePath(folder))
        return folder;
    return QDir::cleanPath(QDir(programFolder).absoluteFilePath(folder));
}

QString orDefault(const QString &value, const QString &fallback)
{
    return value.isEmpty() ? fallback : value;
}

} // namespace

QString DatabaseSettings::filePath(const QString &programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("Ayarlar/Db_Ayar.ini"));
}

DatabaseSettings DatabaseSettings::read(const QString &programFolder)
{
    const ini::IniFile file(filePath(programFolder));
    DatabaseSettings settings;
    QString folder = file.value(section(), folderKey());
    // Trailing separators are cut but one character is kept, so "/" stays the root and "C:\Veri\"
    // becomes "C:\Veri".
    while (folder.size() > 1 && (folder.endsWith(u'/') || folder.endsWith(u'\\')))
        folder.chop(1);
    settings.m_folder = resolve(orDefault(folder, defaultFolder), programFolder);
    settings.m_user = orDefault(file.value(section(), QStringLiteral("Kullanici")), defaultUser());
    settings.m_password =
        orDefault(file.value(section(), QStringLiteral("Sifre")), defaultPassword);
    return settings;
}

bool DatabaseSettings::writeShippedIfMissing(const QString &programFolder, QString *error)
{
    const QString path = filePath(programFolder);
    const QFileInfo info(path);
    // An existing file, or a symlink even when it points nowhere, is left as it is.
    if (info.exists() || info.isSymLink())
        return true;
    QFile shipped(shippedFile);
    QSaveFile file(path);
    // The chain stops at the first failed step; QSaveFile only replaces the target on commit(), so
    // a failed write leaves no partial settings file.
    const bool written = shipped.open(QIODevice::ReadOnly) && QDir().mkpath(info.path()) &&
                         file.open(QIODevice::WriteOnly) && file.write(shipped.readAll()) >= 0 &&
                         file.commit();
    if (!written && error) {
        *error = QStringLiteral("Ayar dosyası yazılamadı: %1\n%2")
                     .arg(QDir::toNativeSeparators(path), file.errorString());
    }
    return written;
}

DatabaseSettings DatabaseSettings::forFolder(const QString &folder)
{
    DatabaseSettings settings;
    // The folder is made absolute and clean, and the user and password take the built-in defaults.
    settings.m_folder = QDir::cleanPath(QDir(folder).absolutePath());
    settings.m_user = defaultUser();
    settings.m_password = defaultPassword;
    return settings;
}

bool DatabaseSettings::isServer() const
{
    return data::ServerAddress::matches(m_folder);
}

QString DatabaseSettings::systemStore() const
{
    const QString name = StoreName::systemStoreFileName();
    return isServer() ? m_folder + u'/' + name : StoreFile::find(m_folder, name);
}

QString DatabaseSettings::companyStore(const QString &storeName) const
{
    // A server path gets ".FDB" by plain joining; locally StoreFile::find looks for the name with
    // ".Fdb".
    if (isServer())
        return m_folder + u'/' + storeName + QStringLiteral(".FDB");
    return StoreFile::find(m_folder, storeName + QStringLiteral(".Fdb"));
}

} // namespace kovra::store
