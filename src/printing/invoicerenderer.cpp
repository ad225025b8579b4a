#include "printing/invoicerenderer.h"

#include "printing/invoiceprinting.h"
#include "printing/layouterror.h"
#include "printing/printdata.h"
#include "printing/sellerlookup.h"

#include "data/databaseerror.h"
#include "store/companystore.h"
#include "store/systemstore.h"

#include <QDir>
#include <QFileInfo>

namespace kovra::printing {

namespace {

// A local store file is opened by the embedded engine, which checks no password.
const QString storeUser = QStringLiteral("SYSDBA");

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

report::PreparedReport InvoiceRenderer::render(const QString &storePath, int invoiceId,
                                               const QString &layoutPath, const Seller &seller)
{
    if (!QFileInfo(storePath).isFile())
        throw data::DatabaseError(
            QStringLiteral("Veri tabanı dosyası bulunamadı: %1").arg(shown(storePath)));
    if (!QFileInfo(layoutPath).isFile())
        throw LayoutError(QStringLiteral("Rapor tasarımı bulunamadı: %1").arg(shown(layoutPath)));

    store::CompanyStore company;
    try {
        company.open(storePath, storeUser, QString());
    } catch (const data::DatabaseError &error) {
        throw error.withContext(QStringLiteral("Veri tabanı açılamadı (%1)").arg(shown(storePath)));
    }
    company.invoiceHeaders().open();
    company.lines().open();
    company.settings().open();
    company.vatTotals().open();
    if (!company.invoiceHeaders().locate(QStringLiteral("ID"), invoiceId))
        throw data::DatabaseError(
            QStringLiteral("%1 numaralı (ID) fatura bulunamadı.").arg(invoiceId));

    store::SystemStore system;
    PrintData printData(company);
    QString note;
    if (const auto companyId =
            SellerLookup::find(system, storePath, seller.systemStore, seller.companyCode, &note))
        printData.setCompany(system, *companyId);
    InvoicePrinting(printData).prepare();
    printData.loadFromFile(layoutPath);
    report::PreparedReport prepared = printData.prepareReport();
    if (!note.isEmpty())
        prepared.warnings.prepend(note);
    return prepared;
}

} // namespace kovra::printing
