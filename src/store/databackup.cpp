/*
 * Writes, checks and restores a zip archive of all the stores of a data folder. stores() lists
 * them from the system store. backup() writes a manifest entry and one engine backup entry per
 * store, through ZipWriter and ZipEntryDevice, into a ".yarim" file; it runs verify() on that file
 * and only then renames it to the archive. verify() and restore() read entries with readEntry(),
 * which streams an entry to a callback and checks its size and checksum. restore() builds the
 * databases in a hidden staging folder beside the target and renames that folder into place when
 * complete.
 */
#include "store/databackup.h"

#include "data/connection.h"
#include "data/databaseerror.h"
#include "data/servicebackup.h"
#include "data/statement.h"
#include "data/transaction.h"
#include "ini/inifile.h"
#include "store/databasesettings.h"
#include "store/storename.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QTemporaryFile>

#include <unzip.h>
#include <zip.h>

#include <stdexcept>

namespace kovra::store {

namespace {

const QString manifestName = QStringLiteral("KOVRA-YEDEK.txt");
const QByteArray manifestTitle = "Kovra Fatura yedeği";
// The template store's path relative to the data folder; it is also the name listed in the
// manifest.
const QString templateStore = QStringLiteral("Bos_Data/DATA.FDB");
// Each store's entry is its relative path plus this suffix, e.g. "FIRMA.FDB" is stored as
// "FIRMA.FDB.fbk".
const QString backupSuffix = QStringLiteral(".fbk");

[[noreturn]] void failBackup(const QString &text)
{
    throw std::runtime_error(text.toStdString());
}

[[noreturn]] void corrupt(const QString &archive, const QString &detail)
{
    failBackup(QStringLiteral("Yedek dosyası bozuk ya da bir Kovra Fatura yedeği değil: %1 (%2)")
                   .arg(QDir::toNativeSeparators(archive), detail));
}

// Writes into the entry of the zip file that is open.
class ZipEntryDevice : public QIODevice
{
public:
    // The device opens itself for writing at once and writes into whichever entry is currently
    // open on `zip`.
    explicit ZipEntryDevice(zipFile zip) : m_zip(zip) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        qint64 done = 0;
        while (done < size) {
            // zipWriteInFileInZip takes an unsigned length, so data goes in pieces of at most 1
            // MiB; 2.5 MiB becomes calls of 1, 1 and 0.5 MiB.
            const auto part = static_cast<unsigned>(std::min<qint64>(size - done, 1 << 20));
            if (zipWriteInFileInZip(m_zip, data + done, part) != ZIP_OK) {
                setErrorString(QStringLiteral("arşive yazılamadı"));
                // Returning -1 makes QIODevice::write report the failure to the writer callback.
                return -1;
            }
            done += part;
        }
        return done;
    }

private:
    zipFile m_zip;
};

struct ZipWriter
{
    zipFile zip = nullptr;
    // Closing the archive in the destructor writes its directory even when a failure throws out of
    // backup(), leaving a readable file that backup() then removes or verifies.
    ~ZipWriter()
    {
        if (zip)
            zipClose(zip, nullptr);
    }
    // Opens an entry, lets `write` fill it, records in `stopped` whether the callback returned
    // false, and closes the entry in either case so the archive stays well formed.
    void add(const QString &name, const std::function<bool(QIODevice &)> &write, bool &stopped)
    {
        zip_fileinfo info{};
        const QDateTime now = QDateTime::currentDateTime();
        // The fields run second, minute, hour, day, month, year; the month is zero-based here, so
        // March is stored as 2.
        info.tmz_date = {
            static_cast<uInt>(now.time().second()),    static_cast<uInt>(now.time().minute()),
            static_cast<uInt>(now.time().hour()),      static_cast<uInt>(now.date().day()),
            static_cast<uInt>(now.date().month() - 1), static_cast<uInt>(now.date().year())};
        // The trailing 1 makes the entry Zip64, so a store backup over 4 GiB fits; the data is
        // deflated at the fastest level.
        if (zipOpenNewFileInZip64(zip, name.toUtf8().constData(), &info, nullptr, 0, nullptr, 0,
                                  nullptr, Z_DEFLATED, Z_BEST_SPEED, 1) != ZIP_OK)
            failBackup(QStringLiteral("Yedek dosyasına yazılamadı: %1").arg(name));
        ZipEntryDevice device(zip);
        stopped = !write(device);
        if (zipCloseFileInZip(zip) != ZIP_OK)
            failBackup(QStringLiteral("Yedek dosyasına yazılamadı: %1").arg(name));
    }
};

struct ZipReader
{
    unzFile zip = nullptr;
    ~ZipReader()
    {
        if (zip)
            unzClose(zip);
    }
};

// Reads the entry `name` through `sink`; false when its checksum or size does not match.
bool readEntry(unzFile zip, const QString &name, const std::function<bool(const char *, int)> &sink)
{
    // The 1 asks for a case-sensitive name match.
    if (unzLocateFile(zip, name.toUtf8().constData(), 1) != UNZ_OK)
        return false;
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    if (unzOpenCurrentFile(zip) != UNZ_OK)
        return false;
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    int read = 0;
    quint64 total = 0;
    bool ok = true;
    // The loop ends on 0 (end of entry) or a negative error code; a sink returning false stops
    // early and marks the entry as bad.
    while ((read = unzReadCurrentFile(zip, buffer.data(), buffer.size())) > 0) {
        total += quint64(read);
        if (!sink(buffer.constData(), read)) {
            ok = false;
            break;
        }
    }
    // Damaged compressed data can end early as if the entry were complete; the checksum is only
    // compared once the whole recorded size has been read.
    if (read < 0 || total != info.uncompressed_size)
        ok = false;
    // minizip only reports a checksum mismatch when the current entry is closed, so both the close
    // result and `ok` must hold.
    return unzCloseCurrentFile(zip) == UNZ_OK && ok;
}

QString relativePath(const DatabaseSettings &settings, const QString &path)
{
    // Drops the folder and the slash after it: with folder "/data" (5 characters), "/data/A.Fdb"
    // becomes "A.Fdb".
    return path.mid(settings.folder().size() + 1);
}

} // namespace

QStringList DataBackup::stores(const DatabaseSettings &settings)
{
    // The system store always comes first; verify() rejects an archive that does not list it.
    QStringList result = {StoreName::systemStoreFileName()};
    const QString templatePath = settings.folder() + u'/' + templateStore;
    // A server folder cannot be checked on disk, so there the template store is listed without
    // looking.
    if (settings.isServer() || QFileInfo::exists(templatePath))
        result.append(templateStore);
    data::Connection connection;
    connection.open(settings.systemStore(), settings.user(), settings.password());
    data::Transaction transaction(connection);
    data::Statement statement(
        transaction,
        QStringLiteral("SELECT DISTINCT DATA_YOL FROM FIRMA_TANIM WHERE DATA_YOL > '' ORDER BY 1"));
    statement.execute();
    while (statement.next()) {
        const QString path =
            relativePath(settings, settings.companyStore(statement.value(0).toString().trimmed()));
        // Companies whose names differ only in letter case share one entry.
        if (!result.contains(path, Qt::CaseInsensitive))
            result.append(path);
    }
    transaction.commit();
    return result;
}

bool DataBackup::backup(const DatabaseSettings &settings, const QString &archive,
                        const Progress &progress)
{
    const QStringList names = stores(settings);
    const QString partial = archive + QStringLiteral(".yarim");
    // A partial file left over from an interrupted run is removed before writing starts.
    QFile::remove(partial);
    bool stopped = false;
    {
        // The writer lives in this block so the archive is closed before verify() reads it or the
        // file is removed.
        ZipWriter writer;
        writer.zip = zipOpen64(QFile::encodeName(partial).constData(), APPEND_STATUS_CREATE);
        if (!writer.zip)
            failBackup(QStringLiteral("Yedek dosyası oluşturulamadı: %1")
                           .arg(QDir::toNativeSeparators(archive)));
        writer.add(
            manifestName,
            [&](QIODevice &device) {
                // The manifest holds the title line, then one relative store path per line.
                device.write(manifestTitle + '\n' + names.join(u'\n').toUtf8() + '\n');
                return true;
            },
            stopped);
        const data::ServiceBackup service(settings.user(), settings.password());
        for (int index = 0; index < names.size() && !stopped; ++index) {
            // Progress is asked before each store and again for every chunk the service backup
            // reports; a false answer stops the whole backup.
            if (progress && !progress(names[index], index, names.size())) {
                stopped = true;
                break;
            }
            writer.add(
                names[index] + backupSuffix,
                [&](QIODevice &device) {
                    return service.backup(
                        settings.folder() + u'/' + names[index], device, [&](qint64) {
                            return !progress || progress(names[index], index, names.size());
                        });
                },
                stopped);
        }
    }
    if (stopped) {
        QFile::remove(partial);
        return false;
    }
    try {
        // Any failure of the check removes the partial file and passes the same exception on.
        verify(partial);
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
    // QFile::rename does not overwrite, so an older archive of the same name is removed first.
    QFile::remove(archive);
    if (!QFile::rename(partial, archive))
        failBackup(
            QStringLiteral("Yedek dosyası yazılamadı: %1").arg(QDir::toNativeSeparators(archive)));
    return true;
}

QStringList DataBackup::verify(const QString &archive)
{
    ZipReader reader;
    reader.zip = unzOpen64(QFile::encodeName(archive).constData());
    if (!reader.zip)
        corrupt(archive, QStringLiteral("arşiv açılamadı"));
    QByteArray manifest;
    if (!readEntry(reader.zip, manifestName, [&](const char *data, int size) {
            manifest.append(data, size);
            // The sink refuses more once the manifest reaches 1 MiB, which makes readEntry fail
            // and the archive count as corrupt.
            return manifest.size() < (1 << 20);
        }))
        corrupt(archive, QStringLiteral("içindekiler listesi okunamadı"));
    // Empty lines are skipped, so the trailing newline yields no empty store name.
    QStringList lines = QString::fromUtf8(manifest).split(u'\n', Qt::SkipEmptyParts);
    if (lines.isEmpty() || lines.takeFirst().toUtf8() != manifestTitle ||
        !lines.contains(StoreName::systemStoreFileName()))
        corrupt(archive, QStringLiteral("içindekiler listesi tanınmadı"));
    for (const QString &name : lines) {
        // Names are later joined under the staging folder, so a name with ".." or an absolute path
        // is refused.
        if (name.contains(QStringLiteral("..")) || QDir::isAbsolutePath(name))
            corrupt(archive, name);
        // Every store entry is read in full and thrown away, only so that its size and checksum
        // are checked.
        if (!readEntry(reader.zip, name + backupSuffix, [](const char *, int) { return true; }))
            corrupt(archive, QStringLiteral("%1 okunamadı ya da sağlama toplamı tutmuyor")
                                 .arg(name + backupSuffix));
    }
    // The title line has already been taken off, so only the store paths are returned.
    return lines;
}

void DataBackup::restore(const QString &archive, const QString &folder, const Progress &progress)
{
    const QStringList names = verify(archive);
    const QDir target(folder);
    if (target.exists() && !target.isEmpty())
        failBackup(QStringLiteral("Geri yükleme klasörü boş değil: %1")
                       .arg(QDir::toNativeSeparators(folder)));
    // The parent of the target is made first so the staging folder can lie beside it: target
    // "/srv/veri" gives staging "/srv/.veri.geri-yukleniyor".
    const QString parent = QFileInfo(QDir::cleanPath(target.absolutePath())).absolutePath();
    if (!QDir().mkpath(parent))
        failBackup(
            QStringLiteral("Klasör oluşturulamadı: %1").arg(QDir::toNativeSeparators(parent)));
    const QString staging = parent + QStringLiteral("/.") +
                            QFileInfo(target.absolutePath()).fileName() +
                            QStringLiteral(".geri-yukleniyor");
    // A staging folder left by an earlier broken restore is removed before reuse.
    QDir(staging).removeRecursively();
    if (!QDir().mkpath(staging))
        failBackup(
            QStringLiteral("Klasör oluşturulamadı: %1").arg(QDir::toNativeSeparators(staging)));
    try {
        ZipReader reader;
        reader.zip = unzOpen64(QFile::encodeName(archive).constData());
        const data::ServiceBackup service(DatabaseSettings::defaultUser(), QString());
        for (int index = 0; index < names.size(); ++index) {
            // Stopping throws, so the handlers below delete the staging folder.
            if (progress && !progress(names[index], index, names.size()))
                failBackup(QStringLiteral("Geri yükleme durduruldu."));
            const QString database = staging + u'/' + names[index];
            // Creates subfolders such as Bos_Data for stores listed with a path.
            QDir().mkpath(QFileInfo(database).absolutePath());
            const QString backupFile = database + backupSuffix;
            {
                QFile file(backupFile);
                if (!file.open(QIODevice::WriteOnly) ||
                    !readEntry(
                        reader.zip, names[index] + backupSuffix,
                        [&](const char *data, int size) { return file.write(data, size) == size; }))
                    failBackup(QStringLiteral("Yedek açılamadı: %1").arg(names[index]));
            }
            service.restore(backupFile, database);
            // Only the restored database stays; its extracted backup file is deleted.
            QFile::remove(backupFile);
        }
        // At this point the target can only exist empty; it is removed so the rename can take its
        // place.
        if (target.exists() && !QDir().rmdir(target.absolutePath()))
            failBackup(
                QStringLiteral("Klasör kullanılamadı: %1").arg(QDir::toNativeSeparators(folder)));
        if (!QDir().rename(staging, target.absolutePath()))
            failBackup(QStringLiteral("Geri yüklenen veriler yerine taşınamadı: %1")
                           .arg(QDir::toNativeSeparators(folder)));
    } catch (const data::DatabaseError &error) {
        QDir(staging).removeRecursively();
        failBackup(QStringLiteral("Geri yükleme yapılamadı: %1").arg(error.message()));
    } catch (...) {
        QDir(staging).removeRecursively();
        throw;
    }
}

void DataBackup::useFolder(const QString &settingsBase, const QString &folder)
{
    ini::IniFile file(DatabaseSettings::filePath(settingsBase));
    // The folder is written as a clean absolute path, so the setting does not depend on the
    // program folder; the ini file's own error text goes into the message.
    if (!file.setValue(DatabaseSettings::section(), DatabaseSettings::folderKey(),
                       QDir::cleanPath(QDir(folder).absolutePath())))
        failBackup(QStringLiteral("Ayar dosyası yazılamadı: %1 (%2)")
                       .arg(QDir::toNativeSeparators(file.path()), file.errorString()));
}

} // namespace kovra::store
