/*
 * Owns the company store's connection, its two transactions and every dataset the windows use, and
 * wires the datasets to their statements, ID generators, masters and handlers when it is built.
 * The invoice lines and VAT totals follow the invoice header as their master, and the report lines
 * follow the report header. The handlers keep the unsaved-changes flag and fill new invoice lines
 * with defaults from the settings row.
 */
#include "store/frm_datamodule.h"

#include "data/databaseerror.h"
#include "store/companystatements.h"
#include "store/settingsrow.h"

namespace kovra::store {

namespace {

// Gives a dataset its five statements; the generator is set only for datasets that take new IDs
// from one.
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

// Members are built in declaration order, so the connection exists before the transactions, and
// both transactions exist before the datasets built on them.
Frm_DataModule::Frm_DataModule(QObject *parent)
    : QObject(parent), m_transaction(m_database), m_transaction1(m_database),
      m_faturaUst(m_transaction), m_faturaAlt(m_transaction), m_kdvToplam(m_transaction),
      m_tanimlar(m_transaction), m_cariKart(m_transaction1), m_stokKart(m_transaction1),
      m_sablon(m_transaction1), m_raporUst(m_transaction), m_raporAlt(m_transaction),
      m_kopya(m_transaction), m_rapor(m_transaction)
{
    configure(m_faturaUst, CompanyStatements::faturaUst(),
              QStringLiteral("GEN_SATIS_FATURASI_UST_ID"));
    m_faturaUst.setBeforeEdit(
        [this](data::Dataset &dataset) { Tbl_Fatura_UstBeforeEdit(dataset); });

    configure(m_faturaAlt, CompanyStatements::faturaAlt(),
              QStringLiteral("GEN_SATIS_FATURASI_ALT_ID"));
    // The lines follow the current header, and after each line is posted the header is read again.
    m_faturaAlt.setMaster(&m_faturaUst);
    m_faturaAlt.setRereadMasterAfterPost(true);
    m_faturaAlt.setBeforeEdit(
        [this](data::Dataset &dataset) { Tbl_Fatura_AltBeforeEdit(dataset); });
    m_faturaAlt.setOnNewRecord(
        [this](data::Dataset &dataset) { Tbl_Fatura_AltNewRecord(dataset); });

    configure(m_kdvToplam, CompanyStatements::kdvToplam());
    m_kdvToplam.setMaster(&m_faturaUst);

    configure(m_tanimlar, CompanyStatements::tanimlar(), QStringLiteral("GEN_TANIMLAR_ID"));
    configure(m_cariKart, CompanyStatements::cariKart(), QStringLiteral("GEN_CARI_KART_ID"));
    configure(m_stokKart, CompanyStatements::stokKart(), QStringLiteral("GEN_STOK_KARTI_ID"));
    configure(m_sablon, CompanyStatements::sablon(), QStringLiteral("GEN_SABLON_ID"));
    configure(m_raporUst, CompanyStatements::raporUst());
    configure(m_raporAlt, CompanyStatements::raporAlt());
    m_raporAlt.setMaster(&m_raporUst);
    // Copied lines take their IDs from the invoice line generator, the same one as Tbl_Fatura_Alt.
    configure(m_kopya, CompanyStatements::kopya(), QStringLiteral("GEN_SATIS_FATURASI_ALT_ID"));
}

// Errors from the datasets and the connection are swallowed here, so a caller who needs them
// should call close() before destruction.
Frm_DataModule::~Frm_DataModule()
{
    try {
        close();
    } catch (const data::DatabaseError &) {
        // A destructor cannot report; close() is the place to see the error.
    }
}

void Frm_DataModule::open(const QString &database, const QString &user, const QString &password)
{
    m_database.open(database, user, password);
}

void Frm_DataModule::close()
{
    // Details before their masters, so that no detail re-opens on a master closing under it.
    for (data::Dataset *dataset :
         {&m_rapor, &m_kopya, &m_raporAlt, &m_raporUst, &m_sablon, &m_stokKart, &m_cariKart,
          &m_kdvToplam, &m_tanimlar, &m_faturaAlt, &m_faturaUst})
        dataset->close();
    m_database.close();
}

int Frm_DataModule::settingAsInt(const QString &column)
{
    return SettingsRow::asInt(m_tanimlar, column);
}

// The dataset is closed before its select is replaced, and :p1 is then filled with the place.
void Frm_DataModule::prepareSablonForPlace(int place)
{
    m_sablon.close();
    m_sablon.prepareSelect(CompanyStatements::sablonByPlace());
    m_sablon.setParameter(QStringLiteral("p1"), place);
    m_sablon.open();
}

void Frm_DataModule::prepareRaporLines()
{
    m_rapor.close();
    m_rapor.prepareSelect(CompanyStatements::raporLines());
    m_rapor.open();
}

void Frm_DataModule::Tbl_Fatura_UstBeforeEdit(data::Dataset &)
{
    m_unsavedChanges = true;
}

void Frm_DataModule::Tbl_Fatura_AltBeforeEdit(data::Dataset &)
{
    m_unsavedChanges = true;
}

// The new line is posted first with only its invoice ID and a zero product, then edited again to
// receive its defaults, posted a second time and left in editing for the user.
void Frm_DataModule::Tbl_Fatura_AltNewRecord(data::Dataset &line)
{
    line.setValue(QStringLiteral("FATURA_ID"), m_faturaUst.asInt(QStringLiteral("ID")));
    line.setValue(QStringLiteral("STOK_KART_ID"), 0);
    line.post();
    line.edit();
    line.setValue(QStringLiteral("KDV_DURUM"), 1);
    line.setValue(QStringLiteral("MIKTAR"), 1);
    line.setValue(QStringLiteral("KDV_ORANI"), settingAsInt(QStringLiteral("VARSAYILAN_KDV")));
    // This replaces the 1 set above; with no VARSAYILAN_KDV_DURUM in the settings row,
    // settingAsInt gives 0.
    line.setValue(QStringLiteral("KDV_DURUM"),
                  settingAsInt(QStringLiteral("VARSAYILAN_KDV_DURUM")));
    line.post();
    line.edit();
}

} // namespace kovra::store
