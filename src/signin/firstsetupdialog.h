#pragma once

#include <QDialog>
#include <QMap>
#include <QString>

class QLineEdit;

namespace kovra::signin {

// "İlk Kurulum": the first-time set-up offered by the sign-in when the system store is missing.
// Asks for the first company's code and title, optionally its seller's data for the invoices
// (store::SellerDetails), and the first user's name and password (typed twice), and prepares
// the database folder with them exactly as the set-up tool does (store::DataFolderSetup).
// Accepted once the folder is ready.
//
// Fields, by object name: Edt_Firma_Kodu, Edt_Firma_Unvani, Edt_Kullanici_Adi, Edt_Sifre,
// Edt_Sifre_Tekrar, and Edt_ + the column of each seller's field (Edt_ADRES_1, ...); commands
// Btn_Tamam, Btn_Iptal.
class FirstSetupDialog : public QDialog
{
    Q_OBJECT

public:
    explicit FirstSetupDialog(QString databaseFolder, QWidget *parent = nullptr);

    QString companyCode() const;
    QString userName() const;

private:
    void create();
    bool validate();

    QString m_databaseFolder;
    QLineEdit *m_companyCode = nullptr;
    QLineEdit *m_companyTitle = nullptr;
    QLineEdit *m_userName = nullptr;
    QLineEdit *m_password = nullptr;
    QLineEdit *m_passwordAgain = nullptr;
    QMap<QString, QLineEdit *> m_seller;
};

} // namespace kovra::signin
