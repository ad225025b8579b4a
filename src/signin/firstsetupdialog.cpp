/*
 * Collects the first company's code and title, the first user's name and password, and optional
 * seller fields, then prepares the database folder with them. Tamam runs create. create validates
 * the fields first, gathers the seller values keyed by column and calls DataFolderSetup::create
 * inside Messages::runCommand. The dialog is accepted only when that call succeeds, so after a
 * failure it stays open with every field intact. companyCode and userName can still be read after
 * exec, so the caller can fill in its own fields.
 */
#include "signin/firstsetupdialog.h"

#include "messages/messages.h"
#include "store/datafoldersetup.h"

#include <QDateTime>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace kovra::signin {

using messages::Messages;

namespace {

// The edit is created without a parent; the layout it is added to takes it over.
QLineEdit *field(const QString &objectName, QLineEdit::EchoMode echo = QLineEdit::Normal)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(objectName);
    edit->setEchoMode(echo);
    edit->setMinimumWidth(240);
    return edit;
}

} // namespace

FirstSetupDialog::FirstSetupDialog(QString databaseFolder, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_databaseFolder(std::move(databaseFolder))
{
    setWindowTitle(QStringLiteral("İlk Kurulum"));
    m_companyCode = field(QStringLiteral("Edt_Firma_Kodu"));
    m_companyTitle = field(QStringLiteral("Edt_Firma_Unvani"));
    m_userName = field(QStringLiteral("Edt_Kullanici_Adi"));
    m_password = field(QStringLiteral("Edt_Sifre"), QLineEdit::Password);
    m_passwordAgain = field(QStringLiteral("Edt_Sifre_Tekrar"), QLineEdit::Password);

    auto *note = new QLabel(QStringLiteral("Veri tabanları şu klasörde oluşturulacak:\n%1")
                                .arg(QDir::toNativeSeparators(m_databaseFolder)));
    note->setWordWrap(true);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Firma Kodu :"), m_companyCode);
    form->addRow(QStringLiteral("Firma Ünvanı :"), m_companyTitle);
    form->addRow(QStringLiteral("Kullanıcı Adı :"), m_userName);
    form->addRow(QStringLiteral("Şifre :"), m_password);
    form->addRow(QStringLiteral("Şifre (Tekrar) :"), m_passwordAgain);

    auto *seller = new QGroupBox(QStringLiteral("Faturada Yazacak Firma Bilgileri (isteğe bağlı)"));
    auto *sellerForm = new QFormLayout(seller);
    // Makes one edit per seller field, named "Edt_" plus the column and limited to that field's
    // maxLength. m_seller keys the edits by column so create can read them back.
    for (const store::SellerDetails::Field &detail : store::SellerDetails::fields()) {
        QLineEdit *edit = field(QStringLiteral("Edt_") + detail.column);
        edit->setMaxLength(detail.maxLength);
        sellerForm->addRow(detail.caption + QStringLiteral(" :"), edit);
        m_seller.insert(detail.column, edit);
    }
    auto *columns = new QHBoxLayout;
    columns->addLayout(form);
    columns->addWidget(seller);

    auto *ok = new QPushButton(QStringLiteral("&Tamam"));
    ok->setObjectName(QStringLiteral("Btn_Tamam"));
    // Enter presses Tamam from any field. Cancel's autoDefault is off so it does not become the
    // default button when it gets focus.
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("İ&ptal"));
    cancel->setObjectName(QStringLiteral("Btn_Iptal"));
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &FirstSetupDialog::create);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    // The dialog is fixed to the size its layout asks for and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(note);
    layout->addLayout(columns);
    layout->addLayout(buttons);
}

QString FirstSetupDialog::companyCode() const
{
    // The code is trimmed here, and create trims the title too. The user name and password are
    // passed exactly as typed.
    return m_companyCode->text().trimmed();
}

QString FirstSetupDialog::userName() const
{
    return m_userName->text();
}

bool FirstSetupDialog::validate()
{
    // The array order sets which message comes first. The first field that is empty after trimming
    // gets the message and the focus, so "  " counts as empty.
    const std::pair<QLineEdit *, QString> required[] = {
        {m_companyCode, QStringLiteral("Firma Kodu boş bırakılamaz")},
        {m_companyTitle, QStringLiteral("Firma Ünvanı boş bırakılamaz")},
        {m_userName, QStringLiteral("Kullanıcı Adı boş bırakılamaz")},
    };
    for (const auto &[edit, message] : required) {
        if (edit->text().trimmed().isEmpty()) {
            Messages::showValidation(this, message);
            edit->setFocus();
            return false;
        }
    }
    // The password is tested untrimmed, so a password made only of spaces passes this check.
    if (m_password->text().isEmpty()) {
        Messages::showValidation(this, QStringLiteral("Şifre boş bırakılamaz"));
        m_password->setFocus();
        return false;
    }
    // On a mismatch, focus goes to the repeat field, the one to retype.
    if (m_password->text() != m_passwordAgain->text()) {
        Messages::showValidation(this, QStringLiteral("Girilen şifreler aynı değil"));
        m_passwordAgain->setFocus();
        return false;
    }
    return true;
}

void FirstSetupDialog::create()
{
    if (!validate())
        return;
    // Every seller field is put into the values, including empty ones, keyed by its column.
    store::SellerValues seller;
    for (auto it = m_seller.cbegin(); it != m_seller.cend(); ++it)
        seller.insert(it.key(), it.value()->text());
    const bool created = Messages::runCommand(this, [&] {
        // The current date-time is passed as the setup moment, together with the trimmed code and
        // title.
        store::DataFolderSetup::create({m_databaseFolder, companyCode(),
                                        m_companyTitle->text().trimmed(), userName(),
                                        m_password->text(), QDateTime::currentDateTime(), seller});
    });
    // runCommand returns true only when create finished, so a failed setup leaves the dialog open.
    if (created)
        accept();
}

} // namespace kovra::signin
