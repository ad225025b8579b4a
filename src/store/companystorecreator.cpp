/*
 * Creates a new company's store and can remove it again. Locally it copies the template file; on a
 * server it asks the server to build the database. create() picks a free name through isTaken,
 * which combines the listed company names with fileExists(). Locally, fileExists() checks the
 * disk; on a server it tries to open the database. In the local case the copy goes into a
 * QTemporaryFile in the data folder and is flushed, synced, size-checked and opened before it is
 * renamed to its final path. Every failure goes through failCreation(), which throws.
 */
#include "store/companystorecreator.h"

#include "data/connection.h"
#include "data/databaseerror.h"
#include "store/storefactory.h"
#include "store/storefile.h"
#include "store/storename.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <unistd.h>
#include <utility>

namespace kovra::store {

namespace {

const QString templateFolder = QStringLiteral("Bos_Data");
const QString templateFile = QStringLiteral("DATA.FDB");
// The template is copied 1 MiB (1 << 20 bytes) at a time, so a large store is never held whole in
// memory.
constexpr qint64 copyChunk = 1 << 20;

// Every creation failure ends here: the detail goes on a new line after a fixed lead sentence, and
// the whole is thrown as UTF-8 std::runtime_error text.
[[noreturn]] void failCreation(const QString &detail)
{
    throw std::runtime_error(
        QStringLiteral("Firma veri tabanı oluşturulamadı; firma kaydedilmedi.\n%1")
            .arg(detail)
            .toStdString());
}

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

CompanyStoreCreator::CompanyStoreCreator(DatabaseSettings settings)
    : m_settings(std::move(settings))
{}

QString CompanyStoreCreator::storePath(const QString &storeName) const
{
    // Built by plain joining, without StoreFile::find, so it names where a new store goes even
    // when no file exists yet.
    return m_settings.folder() + u'/' + StoreName::fileName(storeName);
}

QString CompanyStoreCreator::templatePath() const
{
    // Looked up with StoreFile::find inside the template folder; create() then checks that the
    // result is a regular file before reading it.
    return StoreFile::find(m_settings.folder() + u'/' + templateFolder, templateFile);
}

bool CompanyStoreCreator::fileExists(const QString &storeName) const
{
    if (!m_settings.isServer())
        return QFileInfo::exists(
            StoreFile::find(m_settings.folder(), StoreName::fileName(storeName)));
    // The server's folder cannot be listed; a database that opens is there.
    try {
        // Any data::DatabaseError from this open makes the name count as absent.
        data::Connection probe;
        probe.open(storePath(storeName), m_settings.user(), m_settings.password());
        return true;
    } catch (const data::DatabaseError &) {
        return false;
    }
}

QString CompanyStoreCreator::create(const QDateTime &moment, const QStringList &listedNames) const
{
    // A name is taken when a listed company has it in any letter case or a store of that name is
    // found; firstFree keeps asking until a name passes.
    const auto isTaken = [&](const QString &name) {
        return listedNames.contains(name, Qt::CaseInsensitive) || fileExists(name);
    };
    const QString wanted = StoreName::at(moment);
    if (m_settings.isServer()) {
        // On a server the name is picked once and the database is made there; the failing call's
        // own text follows the path in the message.
        const QString name = StoreName::firstFree(wanted, isTaken);
        try {
            StoreFactory::createCompanyStore(storePath(name), m_settings.user(),
                                             m_settings.password());
        } catch (const std::exception &error) {
            failCreation(QStringLiteral("%1\n%2").arg(native(storePath(name)),
                                                      QString::fromUtf8(error.what())));
        }
        return name;
    }

    const QString source = templatePath();
    if (!QFileInfo(source).isFile())
        failCreation(QStringLiteral("Boş veri tabanı bulunamadı: %1").arg(native(source)));
    QFile from(source);
    if (!from.open(QIODevice::ReadOnly))
        failCreation(QStringLiteral("Boş veri tabanı okunamadı: %1\n%2")
                         .arg(native(source), from.errorString()));

    // The temporary file lies in the data folder itself, so the final rename stays within that
    // folder; the unique_ptr together with QTemporaryFile's auto-remove deletes it when any later
    // step throws.
    auto copy = std::make_unique<QTemporaryFile>(m_settings.folder() +
                                                 QStringLiteral("/.kovra-firma-XXXXXX"));
    if (!copy->open())
        failCreation(QStringLiteral("Veri tabanı klasörüne yazılamadı: %1\n%2")
                         .arg(native(m_settings.folder()), copy->errorString()));
    const auto writeFailed = [&] {
        failCreation(QStringLiteral("Firma veri tabanı yazılamadı: %1\n%2")
                         .arg(native(m_settings.folder()), copy->errorString()));
    };
    while (!from.atEnd()) {
        const QByteArray chunk = from.read(copyChunk);
        // read() gives an empty chunk both at the end and on error, so only an empty chunk with an
        // error set counts as a failure.
        if (chunk.isEmpty() && from.error() != QFileDevice::NoError)
            failCreation(QStringLiteral("Boş veri tabanı okunamadı: %1\n%2")
                             .arg(native(source), from.errorString()));
        if (copy->write(chunk) != chunk.size())
            writeFailed();
    }
    if (!copy->flush())
        writeFailed();
    // flush() only hands Qt's buffer to the file descriptor; fsync makes the bytes reach the disk
    // before the copy is judged, and errno supplies the system's reason.
    if (::fsync(copy->handle()) != 0)
        failCreation(
            QStringLiteral("Firma veri tabanı diske yazılamadı: %1\n%2")
                .arg(native(m_settings.folder()), QString::fromLocal8Bit(std::strerror(errno))));
    // A copy whose size differs from the template's is rejected even when every read and write
    // reported success.
    if (copy->size() != from.size())
        failCreation(QStringLiteral("Boş veri tabanı eksik kopyalandı: %1").arg(native(source)));
    copy->close();
    // QTemporaryFile creates its file for the owner only; the copy takes the template's
    // permissions, with owner read and write added.
    copy->setPermissions(from.permissions() | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    try {
        // Opening the copy as a database proves it is usable before it gets a real name; the
        // temporary file is still removed if this fails.
        data::Connection check;
        check.open(copy->fileName(), m_settings.user(), m_settings.password());
        check.close();
    } catch (const data::DatabaseError &error) {
        failCreation(QStringLiteral("Boş veri tabanının kopyası açılamadı: %1\n%2")
                         .arg(native(source), error.message()));
    }

    // Another workstation may take the name between the look and the rename; the rename never
    // replaces a file, and the next free name is tried.
    for (;;) {
        const QString name = StoreName::firstFree(wanted, isTaken);
        // When the rename fails because the name was taken meanwhile, fileExists now finds it and
        // the loop asks firstFree for the next name; a name that is still free means another
        // cause, and creation stops instead of looping forever.
        if (copy->rename(storePath(name))) {
            // Without this the QTemporaryFile destructor would delete the file under its new name.
            copy->setAutoRemove(false);
            return name;
        }
        if (!fileExists(name))
            failCreation(QStringLiteral("Firma veri tabanı yerine konamadı: %1\n%2")
                             .arg(native(storePath(name)), copy->errorString()));
    }
}

void CompanyStoreCreator::discard(const QString &storeName) const
{
    // A local store is just a file and is removed; a server store has to be opened and dropped
    // through the engine.
    if (!m_settings.isServer()) {
        QFile::remove(storePath(storeName));
        return;
    }
    data::Connection connection;
    connection.open(storePath(storeName), m_settings.user(), m_settings.password());
    connection.drop();
}

} // namespace kovra::store
