#pragma once

#include "data/connection.h"
#include "data/dataset.h"
#include "data/transaction.h"

#include <QString>

namespace kovra::app {

// The system store's data module: the connection to FIRMA.FDB, its one transaction and the four
// datasets over the companies and the users. It lives for the whole run; destroying it closes
// the connection, which commits the work still pending in the transaction.
//
//   Tbl_Firmalar, Tbl_Kullanicilar   read-only, for the sign-in;
//   Tbl_Firma_Tanim, Tbl_Kullanici   editable, for the company and user administration; new
//                                    rows of both draw their key from GEN_FIRMA_TANIM_ID.
class Frm_DataModule_Firma
{
public:
    Frm_DataModule_Firma();
    ~Frm_DataModule_Firma();
    Frm_DataModule_Firma(const Frm_DataModule_Firma &) = delete;
    Frm_DataModule_Firma &operator=(const Frm_DataModule_Firma &) = delete;

    // Closes the datasets and the connection, then opens the connection on `database`. Throws
    // data::DatabaseError with the database's text.
    void openDatabase(const QString &database, const QString &user, const QString &password);
    void closeDatabase();

    data::Connection &IBDatabase() { return m_ibDatabase; }
    data::Transaction &IBTransaction() { return m_ibTransaction; }
    data::Dataset &Tbl_Firmalar() { return m_tblFirmalar; }
    data::Dataset &Tbl_Kullanicilar() { return m_tblKullanicilar; }
    data::Dataset &Tbl_Firma_Tanim() { return m_tblFirmaTanim; }
    data::Dataset &Tbl_Kullanici() { return m_tblKullanici; }

private:
    void closeDatasets();

    data::Connection m_ibDatabase;
    data::Transaction m_ibTransaction;
    data::Dataset m_tblFirmalar;
    data::Dataset m_tblKullanicilar;
    data::Dataset m_tblFirmaTanim;
    data::Dataset m_tblKullanici;
};

} // namespace kovra::app
