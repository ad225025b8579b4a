/*
 * Builds the system store's five datasets over one connection and one transaction, fixing their
 * statements once in the constructor. The two administration datasets also get insert, update,
 * delete and refresh statements and the shared key generator. The sign-in and company datasets get
 * a select only. close shuts the datasets before the connection, and open closes first, so
 * reopening on another file leaves no dataset reading the old one.
 */
#include "store/systemstore.h"

#include "data/databaseerror.h"

namespace kovra::store {

namespace {

// The sign-in and administration datasets share these selects, so each of them reads the whole
// table.
const QString companySelect = QStringLiteral("SELECT * FROM FIRMA_TANIM");
const QString userSelect = QStringLiteral("select * from kullanici");
// Companies and users draw their new keys from this one generator.
const QString generator = QStringLiteral("GEN_FIRMA_TANIM_ID");

void setUpCompanyWrites(data::Dataset &dataset)
{
    dataset.setInsertSql(QStringLiteral(
        "INSERT INTO FIRMA_TANIM (ID, FIRMA_KODU, UNVANI, ADRES_1, ADRES_2, POSTA_KODU, ILCE, IL, "
        "TELEFON_1, TELEFON_2, FAKS, GSM, VERGI_DAIRESI, VERGI_NO, WEB_ADRESI, EMAIL_ADRESI, "
        "OZEL_ALAN_1, OZEL_ALAN_2, OZEL_ALAN_3, OZEL_ALAN_4, DATA_YOL, NOTLAR) "
        "VALUES (:ID, :FIRMA_KODU, :UNVANI, :ADRES_1, :ADRES_2, :POSTA_KODU, :ILCE, :IL, "
        ":TELEFON_1, :TELEFON_2, :FAKS, :GSM, :VERGI_DAIRESI, :VERGI_NO, :WEB_ADRESI, "
        ":EMAIL_ADRESI, :OZEL_ALAN_1, :OZEL_ALAN_2, :OZEL_ALAN_3, :OZEL_ALAN_4, :DATA_YOL, "
        ":NOTLAR)"));
    // ID is absent from the SET list, so an update never rewrites a row's key; the row is found by
    // :OLD_ID.
    dataset.setUpdateSql(QStringLiteral(
        "UPDATE FIRMA_TANIM SET FIRMA_KODU = :FIRMA_KODU, UNVANI = :UNVANI, ADRES_1 = :ADRES_1, "
        "ADRES_2 = :ADRES_2, POSTA_KODU = :POSTA_KODU, ILCE = :ILCE, IL = :IL, "
        "TELEFON_1 = :TELEFON_1, TELEFON_2 = :TELEFON_2, FAKS = :FAKS, GSM = :GSM, "
        "VERGI_DAIRESI = :VERGI_DAIRESI, VERGI_NO = :VERGI_NO, WEB_ADRESI = :WEB_ADRESI, "
        "EMAIL_ADRESI = :EMAIL_ADRESI, OZEL_ALAN_1 = :OZEL_ALAN_1, OZEL_ALAN_2 = :OZEL_ALAN_2, "
        "OZEL_ALAN_3 = :OZEL_ALAN_3, OZEL_ALAN_4 = :OZEL_ALAN_4, DATA_YOL = :DATA_YOL, "
        "NOTLAR = :NOTLAR WHERE ID = :OLD_ID"));
    dataset.setDeleteSql(QStringLiteral("DELETE FROM FIRMA_TANIM WHERE ID = :OLD_ID"));
    dataset.setRefreshSql(
        QStringLiteral("SELECT * FROM FIRMA_TANIM WHERE FIRMA_TANIM.ID = :OLD_ID"));
    dataset.setGenerator(generator);
}

void setUpUserWrites(data::Dataset &dataset)
{
    // SIFRE is written as the dataset holds it; nothing here turns it into a hash.
    dataset.setInsertSql(QStringLiteral(
        "INSERT INTO KULLANICI (ID, KULLANICI_ADI, SIFRE, EKLE, SIL, DEGISTIR, INCELE, YONETICI) "
        "VALUES (:ID, :KULLANICI_ADI, :SIFRE, :EKLE, :SIL, :DEGISTIR, :INCELE, :YONETICI)"));
    dataset.setUpdateSql(QStringLiteral(
        "UPDATE KULLANICI SET KULLANICI_ADI = :KULLANICI_ADI, SIFRE = :SIFRE, EKLE = :EKLE, "
        "SIL = :SIL, DEGISTIR = :DEGISTIR, INCELE = :INCELE, YONETICI = :YONETICI "
        "WHERE ID = :OLD_ID"));
    dataset.setDeleteSql(QStringLiteral("DELETE FROM KULLANICI WHERE ID = :OLD_ID"));
    dataset.setRefreshSql(QStringLiteral("select * from kullanici where KULLANICI.ID = :OLD_ID"));
    dataset.setGenerator(generator);
}

} // namespace

// Members are built in declaration order, connection first, so the transaction and every dataset
// receive objects that already exist.
SystemStore::SystemStore()
    : m_transaction(m_connection), m_signInCompanies(m_transaction), m_signInUsers(m_transaction),
      m_companies(m_transaction), m_users(m_transaction), m_company(m_transaction)
{
    m_signInCompanies.setSelectSql(companySelect);
    m_signInUsers.setSelectSql(userSelect);
    m_companies.setSelectSql(companySelect);
    setUpCompanyWrites(m_companies);
    m_users.setSelectSql(userSelect);
    setUpUserWrites(m_users);
    m_company.setSelectSql(QStringLiteral("SELECT * FROM FIRMA_TANIM WHERE ID = :ID"));
    // The parameter starts at 0 until setCompany chooses a row.
    m_company.setParameter(QStringLiteral("ID"), 0);
}

void SystemStore::setCompany(int companyId)
{
    m_company.setParameter(QStringLiteral("ID"), companyId);
}

SystemStore::~SystemStore()
{
    // close can throw DatabaseError, and it is caught here so that no exception leaves the
    // destructor.
    try {
        close();
    } catch (const data::DatabaseError &) {
        // Nothing is left to report to at the end of the run.
    }
}

void SystemStore::open(const QString &database, const QString &user, const QString &password)
{
    close();
    m_connection.open(database, user, password);
}

void SystemStore::close()
{
    // The datasets are closed before the connection they read through.
    closeDatasets();
    m_connection.close();
}

void SystemStore::closeDatasets()
{
    for (data::Dataset *dataset :
         {&m_signInCompanies, &m_signInUsers, &m_companies, &m_users, &m_company})
        dataset->close();
}

} // namespace kovra::store
