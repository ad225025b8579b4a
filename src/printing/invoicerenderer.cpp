/*
 * Renders one invoice outside the program. It checks that both files exist, opens the company
 * store and its four invoice datasets, and makes the invoice with the given ID current. It then
 * attaches the seller's company row when SellerLookup finds one, runs the same print preparation
 * as the program, loads the layout and prepares the pages. A note from the lookup becomes the
 * report's first warning.
 */
#include "printing/invoicerenderer.h"

#include "printing/invoiceprinting.h"
#include "printing/layouterror.h"
#include "printing/printdata.h"
#include "printing/sellerlookup.h"

#include "data/databaseerror.h"
#include "store/companystore.h"
#include "store/databasesettings.h"
#include "store/systemstore.h"

#include <QDir>
#include <QFileInfo>

namespace kovra::printing {

report::PreparedReport InvoiceRenderer::render(const QString &storePath, int invoiceId,
                                               const QString &layoutPath, const Seller &seller)
{
    // Both files are checked before anything is opened, so each missing file gets its own Turkish
    // message.
    if (!QFileInfo(storePath).isFile())
        throw data::DatabaseError(QStringLiteral("Veri tabanı dosyası bulunamadı: %1")
                                      .arg(QDir::toNativeSeparators(storePath)));
    if (!QFileInfo(layoutPath).isFile())
        throw LayoutError(QStringLiteral("Rapor tasarımı bulunamadı: %1")
                              .arg(QDir::toNativeSeparators(layoutPath)));

    store::CompanyStore company;
    try {
        // An open failure is rethrown as a DatabaseError with the store path added as context.
        company.open(storePath, store::DatabaseSettings::defaultUser(), QString());
    } catch (const data::DatabaseError &error) {
        throw error.withContext(
            QStringLiteral("Veri tabanı açılamadı (%1)").arg(QDir::toNativeSeparators(storePath)));
    }
    company.invoiceHeaders().open();
    company.lines().open();
    company.settings().open();
    company.vatTotals().open();
    // locate makes the invoice current; if no row has this ID, nothing is prepared and a
    // DatabaseError is thrown.
    if (!company.invoiceHeaders().locate(QStringLiteral("ID"), invoiceId))
        throw data::DatabaseError(
            QStringLiteral("%1 numaralı (ID) fatura bulunamadı.").arg(invoiceId));

    store::SystemStore system;
    PrintData printData(company);
    QString note;
    // The company row is set only when a company ID comes back; otherwise any text left in note is
    // passed on as a warning.
    if (const auto companyId =
            SellerLookup::find(system, storePath, seller.systemStore, seller.companyCode, &note))
        printData.setCompany(system, *companyId);
    InvoicePrinting(printData).prepare();
    // An unreadable layout throws LayoutError here, before any page is prepared.
    printData.loadFromFile(layoutPath);
    report::PreparedReport prepared = printData.prepareReport();
    if (!note.isEmpty())
        prepared.warnings.prepend(note);
    return prepared;
}

} // namespace kovra::printing
