/*
 * Finds the key of the seller company for a company store file, so its data can be printed outside
 * the program. The system store is either the path given or the system store file found in the
 * company store's folder. When neither that path nor a company code was given, a missing system
 * store or an unmatched store only fills note and returns nothing; otherwise those cases throw.
 * After opening the store, the company is chosen by FIRMA_KODU, or else by the first row whose
 * DATA_YOL resolves to the same file as the company store.
 */
#include "printing/sellerlookup.h"

#include "data/databaseerror.h"
#include "store/databasesettings.h"
#include "store/storefile.h"
#include "store/storename.h"
#include "store/systemstore.h"

#include <QDir>
#include <QFileInfo>

namespace kovra::printing {

namespace {

// canonicalFilePath is empty for a file that does not exist, so the absolute path stands in and
// paths can still be compared.
QString canonical(const QString &path)
{
    const QString resolved = QFileInfo(path).canonicalFilePath();
    return resolved.isEmpty() ? QFileInfo(path).absoluteFilePath() : resolved;
}

} // namespace

std::optional<int> SellerLookup::find(store::SystemStore &systemStore, const QString &companyStore,
                                      const QString &systemStorePath, const QString &companyCode,
                                      QString *note)
{
    const QString folder = QFileInfo(companyStore).absolutePath();
    const QString path =
        systemStorePath.isEmpty()
            ? store::StoreFile::find(folder, store::StoreName::systemStoreFileName())
            : systemStorePath;
    // An explicit path or code means the caller expects a seller, so failures below throw instead
    // of leaving the seller's data empty.
    const bool named = !systemStorePath.isEmpty() || !companyCode.isEmpty();
    if (!QFileInfo(path).isFile()) {
        const QString text =
            QStringLiteral("Sistem veri tabanı bulunamadı: %1").arg(QDir::toNativeSeparators(path));
        if (named)
            throw data::DatabaseError(text);
        if (note)
            *note = text + QStringLiteral("; satıcı bilgileri boş kalır.");
        return std::nullopt;
    }
    try {
        // Open failures are thrown again with the system store's path added to the message.
        systemStore.open(path, store::DatabaseSettings::defaultUser(), QString());
    } catch (const data::DatabaseError &error) {
        throw data::DatabaseError(QStringLiteral("Sistem veri tabanı açılamadı (%1): %2")
                                      .arg(QDir::toNativeSeparators(path), error.message()));
    }
    data::Dataset &companies = systemStore.signInCompanies();
    // The companies dataset is closed and opened again so that it is read after the store opened
    // above.
    companies.close();
    companies.open();
    if (!companyCode.isEmpty()) {
        if (!companies.locate(QStringLiteral("FIRMA_KODU"), companyCode))
            throw data::DatabaseError(QStringLiteral("%1 kodlu firma %2 içinde yok.")
                                          .arg(companyCode, QDir::toNativeSeparators(path)));
        return companies.asInt(QStringLiteral("ID"));
    }
    // Comparing canonical forms makes a relative path, a symbolic link and the resolved file all
    // count as the same store.
    const QString target = canonical(companyStore);
    for (companies.first(); !companies.eof(); companies.next()) {
        const QString dataPath = companies.asText(QStringLiteral("DATA_YOL"));
        if (dataPath.isEmpty())
            continue;
        // DATA_YOL holds a file name without its extension, looked up in the company store's
        // folder; for example "ABC" is searched for as ABC.Fdb there.
        const QString candidate = store::StoreFile::find(folder, dataPath + QStringLiteral(".Fdb"));
        if (canonical(candidate) == target)
            return companies.asInt(QStringLiteral("ID"));
    }
    if (note) {
        *note = QStringLiteral("%1 içinde %2 dosyasının firması yok; satıcı bilgileri boş kalır.")
                    .arg(QDir::toNativeSeparators(path), QFileInfo(companyStore).fileName());
    }
    return std::nullopt;
}

} // namespace kovra::printing
