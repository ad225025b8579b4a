#pragma once

#include "data/connection.h"
#include "data/dataset.h"
#include "data/transaction.h"

#include <QObject>
#include <QString>

namespace kovra::store {

// The company data module: the one connection to the company store, its two transactions and
// every dataset the windows read and write through. `Transaction` carries the invoices, their
// lines and VAT totals, the settings row and the invoice lists; `Transaction1` the customer and
// product cards and the print templates. Both are committed when the connection closes.
class Frm_DataModule : public QObject
{
    Q_OBJECT

public:
    explicit Frm_DataModule(QObject *parent = nullptr);
    ~Frm_DataModule() override;

    // Opens the company store; the datasets stay closed until their windows open them.
    void open(const QString &database, const QString &user, const QString &password);
    // Closes every dataset (dropping pending edits) and then the connection, which commits what
    // both transactions still hold.
    void close();

    data::Connection &Database() { return m_database; }
    data::Transaction &Transaction() { return m_transaction; }
    data::Transaction &Transaction1() { return m_transaction1; }

    data::Dataset &Tbl_Fatura_Ust() { return m_faturaUst; }
    data::Dataset &Tbl_Fatura_Alt() { return m_faturaAlt; }
    data::Dataset &Tbl_Kdv_Toplam() { return m_kdvToplam; }
    data::Dataset &Tbl_Tanimlar() { return m_tanimlar; }
    data::Dataset &Tbl_Cari_Kart() { return m_cariKart; }
    data::Dataset &Tbl_Stok_Kart() { return m_stokKart; }
    data::Dataset &Tbl_Sablon() { return m_sablon; }
    data::Dataset &Tbl_Rapor_Ust() { return m_raporUst; }
    data::Dataset &Tbl_Rapor_Alt() { return m_raporAlt; }
    data::Dataset &Tbl_Kopya() { return m_kopya; }
    data::Dataset &Tbl_Rapor() { return m_rapor; }

    // Set whenever the current header or a line enters editing; cleared by the invoice editor's
    // save and cancel.
    bool unsavedChanges() const { return m_unsavedChanges; }
    void setUnsavedChanges(bool on) { m_unsavedChanges = on; }

    // A value of the settings row read as a whole number: 0 when the row or the value is missing.
    int settingAsInt(const QString &column);

    // The template window's list: the templates of one place of use (1 = invoice printing).
    void prepareSablonForPlace(int place);
    // The invoice line list: every line with the texts of its invoice.
    void prepareRaporLines();

    // Handlers of the invoice datasets.
    void Tbl_Fatura_UstBeforeEdit(data::Dataset &dataset);
    void Tbl_Fatura_AltBeforeEdit(data::Dataset &dataset);
    void Tbl_Fatura_AltNewRecord(data::Dataset &dataset);

private:
    data::Connection m_database;
    data::Transaction m_transaction;
    data::Transaction m_transaction1;
    data::Dataset m_faturaUst;
    data::Dataset m_faturaAlt;
    data::Dataset m_kdvToplam;
    data::Dataset m_tanimlar;
    data::Dataset m_cariKart;
    data::Dataset m_stokKart;
    data::Dataset m_sablon;
    data::Dataset m_raporUst;
    data::Dataset m_raporAlt;
    data::Dataset m_kopya;
    data::Dataset m_rapor;
    bool m_unsavedChanges = false;
};

} // namespace kovra::store
