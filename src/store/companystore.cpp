/*
 * Owns the company store's connection, two transactions over it and the datasets bound to those
 * transactions. The constructor gives each dataset its statements, ID generator, master, callbacks
 * and Turkish row name. open() connects and then adapts the store in a fixed order: row version
 * columns, StoreUpgrade, then the computing rules. close() closes every dataset, details before
 * their masters, and then the connection.
 */
#include "store/companystore.h"

#include "data/databaseerror.h"
#include "data/statement.h"
#include "store/companyrules.h"
#include "store/companystatements.h"
#include "store/settingsrow.h"
#include "store/storeupgrade.h"

namespace kovra::store {

namespace {

// A generator is set only when one is given; datasets without one (VAT totals, issued invoices,
// issued invoice lines) never get one.
void configure(data::Dataset &dataset, const DatasetStatements &statements,
               const QString &generator = {})
{
    dataset.setSelectSql(statements.select);
    dataset.setInsertSql(statements.insert);
    dataset.setUpdateSql(statements.update);
    dataset.setDeleteSql(statements.remove);
    dataset.setRefreshSql(statements.refresh);
    if (!generator.isEmpty())
        dataset.setGenerator(generator);
}

} // namespace

// The invoice datasets share m_editingTransaction, while customers, products and templates share
// m_cardsTransaction.
CompanyStore::CompanyStore(QObject *parent)
    : QObject(parent), m_editingTransaction(m_connection), m_cardsTransaction(m_connection),
      m_invoiceHeaders(m_editingTransaction), m_lines(m_editingTransaction),
      m_vatTotals(m_editingTransaction), m_settings(m_editingTransaction),
      m_customers(m_cardsTransaction), m_products(m_cardsTransaction),
      m_templates(m_cardsTransaction), m_issuedInvoices(m_editingTransaction),
      m_issuedInvoiceLines(m_editingTransaction), m_lineCopies(m_editingTransaction),
      m_lineList(m_editingTransaction)
{
    configure(m_invoiceHeaders, CompanyStatements::invoiceHeaders(),
              QStringLiteral("GEN_SATIS_FATURASI_UST_ID"));
    m_invoiceHeaders.setBeforeEdit([this](data::Dataset &dataset) { beforeHeaderEdit(dataset); });

    configure(m_lines, CompanyStatements::lines(), QStringLiteral("GEN_SATIS_FATURASI_ALT_ID"));
    // Lines and VAT totals follow the current invoice header; issued invoice lines follow issued
    // invoices below.
    m_lines.setMaster(&m_invoiceHeaders);
    m_lines.setRereadMasterAfterPost(true);
    m_lines.setBeforeEdit([this](data::Dataset &dataset) { beforeLineEdit(dataset); });
    m_lines.setOnNewRecord([this](data::Dataset &dataset) { onNewLine(dataset); });

    configure(m_vatTotals, CompanyStatements::vatTotals());
    m_vatTotals.setMaster(&m_invoiceHeaders);

    configure(m_settings, CompanyStatements::settings(), QStringLiteral("GEN_TANIMLAR_ID"));
    configure(m_customers, CompanyStatements::customers(), QStringLiteral("GEN_CARI_KART_ID"));
    configure(m_products, CompanyStatements::products(), QStringLiteral("GEN_STOK_KARTI_ID"));
    configure(m_templates, CompanyStatements::templates(), QStringLiteral("GEN_SABLON_ID"));
    configure(m_issuedInvoices, CompanyStatements::issuedInvoices());
    configure(m_issuedInvoiceLines, CompanyStatements::issuedInvoiceLines());
    m_issuedInvoiceLines.setMaster(&m_issuedInvoices);
    configure(m_lineCopies, CompanyStatements::lineCopies(),
              QStringLiteral("GEN_SATIS_FATURASI_ALT_ID"));

    m_invoiceHeaders.setRowName(QStringLiteral("fatura"));
    m_lines.setRowName(QStringLiteral("fatura satırı"));
    m_lineCopies.setRowName(QStringLiteral("fatura satırı"));
    m_settings.setRowName(QStringLiteral("ayar kaydı"));
    m_customers.setRowName(QStringLiteral("müşteri kartı"));
    m_products.setRowName(QStringLiteral("ürün/hizmet kartı"));
    m_templates.setRowName(QStringLiteral("şablon"));
}

CompanyStore::~CompanyStore()
{
    try {
        close();
    } catch (const data::DatabaseError &) {
        // A destructor cannot report; close() is the place to see the error.
    }
}

void CompanyStore::open(const QString &database, const QString &user, const QString &password)
{
    m_connection.open(database, user, password);
    // Any failure while adapting the store closes the connection again before rethrowing, so the
    // store is never left open half adapted.
    try {
        addRowVersions();
        StoreUpgrade::run(m_connection);
        CompanyRules::bringUpToDate(m_connection);
    } catch (const data::DatabaseError &) {
        m_connection.close();
        throw;
    }
}

void CompanyStore::addRowVersions()
{
    const QString column = CompanyStatements::rowVersionColumn();
    // The column check and every ALTER share this one transaction.
    data::Transaction transaction(m_connection);
    QStringList missing = CompanyStatements::versionedTables();
    {
        // Firebird's system name columns are blank-padded CHAR, so the names are trimmed to
        // compare equal to the list entries.
        data::Statement present(transaction,
                                QStringLiteral("select trim(rdb$relation_name) from "
                                               "rdb$relation_fields where rdb$field_name = :name"));
        present.setTraced(false);
        present.setParameter(QStringLiteral("name"), column);
        present.execute();
        // Each table that already has the column leaves the list. When only CARI_KART and
        // STOK_KARTI have SURUM, the other four remain. Tables outside the list that have the
        // column change nothing.
        while (present.next())
            missing.removeAll(present.value(0).toString());
    }
    // The transaction is committed even when nothing is missing.
    if (missing.isEmpty()) {
        transaction.commit();
        return;
    }
    try {
        for (const QString &table : std::as_const(missing))
            m_connection.executeImmediate(
                transaction, QStringLiteral("ALTER TABLE %1 ADD %2 INTEGER").arg(table, column));
        transaction.commit();
    } catch (const data::DatabaseError &error) {
        // The rollback undoes every ALTER of this run, so the tables are changed all together or
        // not at all.
        transaction.rollback();
        throw error.withContext(QStringLiteral(
            "Firma veri tabanı bu program sürümüne uyarlanamadı (kayıt sürümü sütunu eklenemedi)"));
    }
}

void CompanyStore::close()
{
    // Details before their masters, so that no detail re-opens on a master closing under it.
    for (data::Dataset *dataset :
         {&m_lineList, &m_lineCopies, &m_issuedInvoiceLines, &m_issuedInvoices, &m_templates,
          &m_products, &m_customers, &m_vatTotals, &m_settings, &m_lines, &m_invoiceHeaders})
        dataset->close();
    m_connection.close();
}

int CompanyStore::settingAsInt(const QString &column)
{
    return SettingsRow::asInt(m_settings, column);
}

QString CompanyStore::settingAsText(const QString &column)
{
    return SettingsRow::asText(m_settings, column);
}

void CompanyStore::prepareTemplatesForPlace(int place)
{
    // The dataset is closed before its select text is replaced by the place-filtered one, which
    // takes the place of the text configure() set.
    m_templates.close();
    m_templates.prepareSelect(CompanyStatements::templatesByPlace());
    m_templates.setParameter(QStringLiteral("p1"), place);
    m_templates.open();
}

void CompanyStore::prepareLineList()
{
    m_lineList.close();
    // The constructor gives m_lineList no statements; this call sets its only select text.
    m_lineList.prepareSelect(CompanyStatements::lineList());
    m_lineList.open();
}

void CompanyStore::beforeHeaderEdit(data::Dataset &)
{
    m_unsavedChanges = true;
}

void CompanyStore::beforeLineEdit(data::Dataset &)
{
    m_unsavedChanges = true;
}

void CompanyStore::onNewLine(data::Dataset &line)
{
    // The new line takes the current header's ID, and product card 0, and is posted before the
    // defaults are filled in.
    line.setValue(QStringLiteral("FATURA_ID"), m_invoiceHeaders.asInt(QStringLiteral("ID")));
    line.setValue(QStringLiteral("STOK_KART_ID"), 0);
    line.post();
    line.edit();
    line.setValue(QStringLiteral("KDV_DURUM"), 1);
    line.setValue(QStringLiteral("MIKTAR"), 1);
    // The default VAT rate and VAT state come from the current row of the settings dataset.
    line.setValue(QStringLiteral("KDV_ORANI"), settingAsInt(QStringLiteral("VARSAYILAN_KDV")));
    line.setValue(QStringLiteral("KDV_DURUM"),
                  settingAsInt(QStringLiteral("VARSAYILAN_KDV_DURUM")));
    line.post();
    // Ends with the line posted again and back in edit state.
    line.edit();
}

} // namespace kovra::store
