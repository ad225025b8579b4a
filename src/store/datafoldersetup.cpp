/*
 * Builds a new data folder in a hidden staging folder beside its destination and moves the result
 * into place only once all of it is built. create checks the request and refuses to overwrite any
 * of the three entries. It then makes missing parent folders, takes the per-folder lock and clears
 * staging folders left by earlier runs. buildInto creates the system store, the template store and
 * its copy, and registerCompanyAndUser records the company and user in one transaction. Every
 * failure leaves as std::runtime_error; parents made by this run are removed, and QTemporaryDir
 * deletes the staging folder.
 */
#include "store/datafoldersetup.h"

#include "data/connection.h"
#include "data/databaseerror.h"
#include "data/statement.h"
#include "data/transaction.h"
#include "store/databasesettings.h"
#include "store/passwordhash.h"
#include "store/storefactory.h"
#include "store/storename.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStringList>
#include <QTemporaryDir>

#include <stdexcept>

namespace kovra::store {

namespace {

const QString templateFolderName = QStringLiteral("Bos_Data");
const QString templateStoreName = QStringLiteral("DATA.FDB");

// Every failure in this file goes through here, so callers see a single exception type whose text
// is the Turkish message in UTF-8.
[[noreturn]] void failSetup(const QString &message)
{
    throw std::runtime_error(message.toStdString());
}

void requireText(const QString &value, const QString &what)
{
    // Blanks alone count as empty; the password is checked separately with isEmpty, so a password
    // of spaces is accepted.
    if (value.trimmed().isEmpty())
        failSetup(QStringLiteral("%1 boş bırakılamaz.").arg(what));
}

// Creates `path` and its missing parents; returns the topmost folder it created (empty when
// the folder was there already), so that a failure can take them away again.
QString makeFolder(const QString &path)
{
    QString topmostMissing;
    // Walks upwards while the folder is missing, keeping the last missing one: for /a/b/c where
    // only /a exists, it visits /a/b/c, then /a/b, stops at /a and returns /a/b. The root check
    // ends the walk on a drive that does not exist.
    for (QFileInfo info(path); !info.exists(); info = QFileInfo(info.absolutePath())) {
        topmostMissing = info.absoluteFilePath();
        if (info.isRoot())
            break;
    }
    if (!QDir().mkpath(path)) {
        // mkpath may have made some of the levels before failing, so the topmost missing folder is
        // removed with everything below it.
        if (!topmostMissing.isEmpty())
            QDir(topmostMissing).removeRecursively();
        failSetup(QStringLiteral("Klasör oluşturulamadı: %1").arg(QDir::toNativeSeparators(path)));
    }
    return topmostMissing;
}

void registerCompanyAndUser(const QString &systemStore, const DataFolderSetup::Request &request,
                            const QString &storeName, const QString &passwordHash)
{
    data::Connection connection;
    // The fresh system store is local and opened by the embedded engine, so the default user with
    // an empty password is enough.
    connection.open(systemStore, DatabaseSettings::defaultUser(), QString());
    data::Transaction transaction(connection);
    QStringList columns = {QStringLiteral("FIRMA_KODU"), QStringLiteral("UNVANI"),
                           QStringLiteral("DATA_YOL")};
    for (const SellerDetails::Field &field : SellerDetails::fields())
        columns.append(field.column);
    // With the three fixed columns this reads "(ID, FIRMA_KODU, UNVANI, DATA_YOL, …) VALUES (NEXT
    // VALUE FOR GEN_FIRMA_TANIM_ID, :FIRMA_KODU, :UNVANI, :DATA_YOL, …)": the second join puts a
    // colon before every name after the first, and the format string supplies the first colon.
    data::Statement company(transaction, QStringLiteral("INSERT INTO FIRMA_TANIM (ID, %1) VALUES "
                                                        "(NEXT VALUE FOR GEN_FIRMA_TANIM_ID, :%2)")
                                             .arg(columns.join(QStringLiteral(", ")),
                                                  columns.join(QStringLiteral(", :"))));
    company.setParameter(QStringLiteral("FIRMA_KODU"), request.companyCode.trimmed());
    company.setParameter(QStringLiteral("UNVANI"), request.companyTitle.trimmed());
    company.setParameter(QStringLiteral("DATA_YOL"), storeName);
    for (const SellerDetails::Field &field : SellerDetails::fields()) {
        const QString value = request.seller.value(field.column).trimmed();
        // A seller field left blank is stored as NULL, not as an empty text.
        company.setParameter(field.column, value.isEmpty() ? QVariant() : QVariant(value));
    }
    company.execute();
    data::Statement user(transaction,
                         QStringLiteral("INSERT INTO KULLANICI (ID, KULLANICI_ADI, SIFRE) "
                                        "VALUES (NEXT VALUE FOR GEN_FIRMA_TANIM_ID, "
                                        ":KULLANICI_ADI, :SIFRE)"));
    // The user name is stored as typed; only the check in create trims it.
    user.setParameter(QStringLiteral("KULLANICI_ADI"), request.userName);
    user.setParameter(QStringLiteral("SIFRE"), passwordHash);
    user.execute();
    // Company and user are committed together, so the system store never holds one without the
    // other.
    transaction.commit();
    connection.close();
}

void buildInto(const QString &staging, const DataFolderSetup::Request &request,
               const QString &storeName)
{
    const QString systemStore = staging + u'/' + StoreName::systemStoreFileName();
    const QString templateFolder = staging + u'/' + templateFolderName;
    const QString templateStore = templateFolder + u'/' + templateStoreName;
    const QString companyStore = staging + u'/' + StoreName::fileName(storeName);

    // The system store is created first because registerCompanyAndUser writes into it last, after
    // the company store it names exists.
    store::StoreFactory::createSystemStore(systemStore, DatabaseSettings::defaultUser(), QString());
    if (!QDir().mkdir(templateFolder))
        failSetup(QStringLiteral("Klasör oluşturulamadı: %1")
                      .arg(QDir::toNativeSeparators(templateFolder)));
    store::StoreFactory::createCompanyStore(templateStore, DatabaseSettings::defaultUser(),
                                            QString());
    // The company store is a byte copy of the freshly made template, so both start with the same
    // structure.
    if (!QFile::copy(templateStore, companyStore))
        failSetup(QStringLiteral("Boş veri tabanı kopyalanamadı: %1")
                      .arg(QDir::toNativeSeparators(companyStore)));
    registerCompanyAndUser(systemStore, request, storeName, PasswordHash::hash(request.password));
}

// Moves the finished entries from the staging folder into an existing folder, all or none.
void moveEntries(const QString &staging, const QString &folder, const QStringList &entries)
{
    QStringList moved;
    for (const QString &entry : entries) {
        // Each entry is renamed within the same parent folder, so a move never copies data; on the
        // first failure the entries already moved go back to staging before the error is raised.
        if (!QDir().rename(staging + u'/' + entry, folder + u'/' + entry)) {
            for (const QString &back : moved)
                QDir().rename(folder + u'/' + back, staging + u'/' + back);
            failSetup(QStringLiteral("Dosya yerine taşınamadı: %1")
                          .arg(QDir::toNativeSeparators(folder + u'/' + entry)));
        }
        moved.append(entry);
    }
}

// A set-up killed half-way leaves its staging folder behind, with a system store holding a
// password hash. Each run holds this lock beside its staging folder, so the folders found while
// holding it are left by runs that ended, and are removed. A lock left by a killed run belongs
// to no running process and is taken over.
const QString stagingPrefix = QStringLiteral(".kovra-kurulum-");
const QString stagingLock = QStringLiteral(".kovra-kurulum.lock");

void removeStaleStaging(const QString &parent)
{
    const QDir dir(parent);
    // Hidden is needed because the staging names begin with a dot, which hides them on Unix.
    const QStringList stale =
        dir.entryList({stagingPrefix + u'*'}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &name : stale)
        QDir(dir.filePath(name)).removeRecursively();
}

} // namespace

QString DataFolderSetup::create(const Request &request)
{
    requireText(request.folder, QStringLiteral("Veri klasörü"));
    requireText(request.companyCode, QStringLiteral("Firma Kodu"));
    requireText(request.companyTitle, QStringLiteral("Firma Ünvanı"));
    requireText(request.userName, QStringLiteral("Kullanıcı adı"));
    if (request.password.isEmpty())
        failSetup(QStringLiteral("Parola boş bırakılamaz."));

    const QFileInfo folderInfo(request.folder);
    const QString folder = folderInfo.absoluteFilePath();
    // The same name is used for the company store file and for DATA_YOL, and it is returned to the
    // caller.
    const QString storeName = StoreName::at(request.moment);
    const QStringList entries = {StoreName::systemStoreFileName(), templateFolderName,
                                 StoreName::fileName(storeName)};
    const bool folderExists = folderInfo.exists();
    if (folderExists && !folderInfo.isDir())
        failSetup(QStringLiteral("%1 bir klasör değil.").arg(QDir::toNativeSeparators(folder)));
    // All three entries are checked before anything is written, so a clash is reported without
    // creating a folder or taking the lock.
    if (folderExists) {
        for (const QString &entry : entries) {
            if (QFileInfo::exists(folder + u'/' + entry))
                failSetup(QStringLiteral("Var olan dosyanın üzerine yazılmaz: %1")
                              .arg(QDir::toNativeSeparators(folder + u'/' + entry)));
        }
    }

    // An existing folder receives its staging folder and lock inside itself; a new one gets them
    // in its parent, and the staging folder later becomes the data folder by a single rename.
    const QString parent = folderExists ? folder : folderInfo.absolutePath();
    // Only the parent is created here; the data folder itself appears only when the staging folder
    // is renamed to it.
    const QString createdParents = folderExists ? QString() : makeFolder(parent);
    try {
        QLockFile lock(parent + u'/' + stagingLock);
        // Waits up to five seconds for another run in the same folder.
        if (!lock.tryLock(5000))
            failSetup(QStringLiteral("Bu klasörde başka bir kurulum sürüyor: %1")
                          .arg(QDir::toNativeSeparators(parent)));
        removeStaleStaging(parent);
        // Declared after the lock, so on leaving the try block the staging folder is deleted while
        // the lock is still held.
        QTemporaryDir staging(parent + u'/' + stagingPrefix + QStringLiteral("XXXXXX"));
        if (!staging.isValid())
            failSetup(QStringLiteral("Geçici klasör oluşturulamadı: %1")
                          .arg(QDir::toNativeSeparators(parent)));
        buildInto(staging.path(), request, storeName);
        // Asked only after the build, before anything is moved; the failure unwinds the block and
        // QTemporaryDir removes the staging folder.
        if (request.stopRequested && request.stopRequested())
            failSetup(QStringLiteral("Kurulum durduruldu; veri klasörüne bir şey yazılmadı."));
        if (folderExists) {
            moveEntries(staging.path(), folder, entries);
        } else {
            if (!QDir().rename(staging.path(), folder))
                failSetup(QStringLiteral("Veri klasörü yerine taşınamadı: %1")
                              .arg(QDir::toNativeSeparators(folder)));
            // The renamed folder is now the data folder, so QTemporaryDir must not try to remove
            // its old path.
            staging.setAutoRemove(false);
            // QTemporaryDir makes its folder for the owner alone; as the data folder it also gets
            // read and enter rights for group and others.
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                              QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                              QFileDevice::ExeOther);
        }
    } catch (const data::DatabaseError &error) {
        if (!createdParents.isEmpty())
            QDir(createdParents).removeRecursively();
        // Database errors are turned into the file's runtime_error with their message; failSetup's
        // own errors go to the catch below and are rethrown unchanged.
        failSetup(QStringLiteral("Veri tabanı hatası: %1").arg(error.message()));
    } catch (...) {
        if (!createdParents.isEmpty())
            QDir(createdParents).removeRecursively();
        throw;
    }
    return storeName;
}

} // namespace kovra::store
