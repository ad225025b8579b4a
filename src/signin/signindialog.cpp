#include "signin/signindialog.h"

#include "messages/messages.h"
#include "signin/firstsetupdialog.h"
#include "signin/makercontact.h"
#include "signin/openingsettings.h"
#include "signin/passwordcodec.h"
#include "signin/signinpicture.h"
#include "store/passwordhash.h"
#include "store/rememberedsignins.h"
#include "store/remembertoken.h"
#include "store/systemstore.h"
#include "version.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kovra::signin {

using messages::Messages;
using store::DatabaseSettings;
using store::RememberedSignIns;
using store::RememberToken;

namespace {

// What the password field shows, masked, while it stands for a remembered token.
const QString tokenStandIn(8, u'*');

QLabel *linkLabel(const QString &text, const QUrl &url)
{
    auto *label = new QLabel(
        QStringLiteral("<a href=\"%1\" style=\"color:#0000ff; "
                       "font-weight:bold; text-decoration:none\">%2</a>")
            .arg(url.toString(QUrl::FullyEncoded).toHtmlEscaped(), text.toHtmlEscaped()));
    label->setTextFormat(Qt::RichText);
    label->setCursor(Qt::PointingHandCursor);
    QObject::connect(label, &QLabel::linkActivated,
                     [url](const QString &) { QDesktopServices::openUrl(url); });
    return label;
}

bool isEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// A key that changes the text of a line edit.
bool editsText(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete ||
           event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut) ||
           (!event->text().isEmpty() && event->text().at(0).isPrint());
}

} // namespace

SignInDialog::SignInDialog(store::SystemStore &systemStore, QString programFolder,
                           SignInHooks hooks, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_systemStore(systemStore), m_programFolder(std::move(programFolder)),
      m_hooks(std::move(hooks))
{
    setWindowTitle(QStringLiteral("Kovra Yazılım - Fatura Yazdırma Programı ") + programVersion());
    buildControls();
}

void SignInDialog::buildControls()
{
    m_okButton = new QPushButton(QStringLiteral("&Tamam"));
    m_okButton->setObjectName(QStringLiteral("Btn_Tamam"));
    m_cancelButton = new QPushButton(QStringLiteral("İ&ptal"));
    m_cancelButton->setObjectName(QStringLiteral("Btn_Iptal"));
    m_firstSetupButton = new QPushButton(QStringLiteral("İlk Kurulum"));
    m_firstSetupButton->setObjectName(QStringLiteral("Btn_Ilk_Kurulum"));
    m_firstSetupNote = new QLabel;
    m_firstSetupNote->setObjectName(QStringLiteral("Lbl_Ilk_Kurulum"));
    m_firstSetupNote->setWordWrap(true);
    for (QPushButton *button : {m_okButton, m_cancelButton, m_firstSetupButton}) {
        button->setAutoDefault(false);
        button->installEventFilter(this);
    }
    connect(m_okButton, &QPushButton::clicked, this, &SignInDialog::signIn);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_firstSetupButton, &QPushButton::clicked, this, &SignInDialog::runFirstSetup);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_firstSetupButton);
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);

    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(buildSignInGroup());
    layout->addWidget(buildInformationBlock());
    layout->addWidget(m_firstSetupNote);
    layout->addLayout(buttons);
    showFirstSetupOffer(false);

    setTabOrder(m_companyField, m_userField);
    setTabOrder(m_userField, m_passwordField);
    setTabOrder(m_passwordField, m_rememberBox);
    setTabOrder(m_rememberBox, m_okButton);
    setTabOrder(m_okButton, m_cancelButton);
    setTabOrder(m_cancelButton, m_firstSetupButton);
    m_companyField->setFocus();
}

QWidget *SignInDialog::buildSignInGroup()
{
    m_companyField = new QComboBox;
    m_companyField->setObjectName(QStringLiteral("Cmb_Firma_Kodu"));
    m_companyField->setEditable(true);
    m_companyField->setInsertPolicy(QComboBox::NoInsert);
    m_companyField->completer()->setCaseSensitivity(Qt::CaseSensitive);
    m_companyField->setMinimumWidth(220);
    // Keys typed into an editable combo box reach the box itself, which hands them to its line
    // edit directly; a test may send them to the line edit. Watch both.
    m_companyField->installEventFilter(this);
    m_companyField->lineEdit()->installEventFilter(this);
    m_userField = new QLineEdit;
    m_userField->setObjectName(QStringLiteral("Edt_Kullanici_Adi"));
    m_userField->installEventFilter(this);
    m_passwordField = new QLineEdit;
    m_passwordField->setObjectName(QStringLiteral("Edt_Sifre"));
    m_passwordField->setEchoMode(QLineEdit::Password);
    m_passwordField->installEventFilter(this);
    // Whatever else changes the text (pasting from the context menu) also ends the stand-in.
    connect(m_passwordField, &QLineEdit::textEdited, this, [this] { m_rememberedToken.clear(); });
    m_rememberBox = new QCheckBox(QStringLiteral("Kullanıcı Bilgilerini Anımsa "));
    m_rememberBox->setObjectName(QStringLiteral("Chk_Animsa"));

    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Firma Kodu :")), 0, 0);
    fields->addWidget(m_companyField, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Kullanıcı Adı:")), 1, 0);
    fields->addWidget(m_userField, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Şifre           :")), 2, 0);
    fields->addWidget(m_passwordField, 2, 1);
    fields->addWidget(m_rememberBox, 3, 1);

    auto *picture = new QLabel;
    picture->setPixmap(signInPicture(96));
    picture->setAlignment(Qt::AlignCenter);

    auto *group = new QGroupBox(QStringLiteral(" Kullanıcı Girişi "));
    auto *layout = new QHBoxLayout(group);
    layout->addWidget(picture);
    layout->addSpacing(8);
    layout->addLayout(fields);
    return group;
}

QWidget *SignInDialog::buildInformationBlock()
{
    auto *block = new QWidget;
    auto *layout = new QGridLayout(block);
    layout->setContentsMargins(12, 4, 12, 4);
    auto *maker = new QLabel(MakerContact::name());
    QFont bold = maker->font();
    bold.setBold(true);
    maker->setFont(bold);
    layout->addWidget(maker, 0, 0, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Telefon : ")), 1, 0);
    layout->addWidget(new QLabel(MakerContact::telephone()), 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("Gsm No : ")), 2, 0);
    layout->addWidget(new QLabel(MakerContact::mobile()), 2, 1);
    layout->addWidget(new QLabel(QStringLiteral("Web Sitemiz :")), 3, 0);
    layout->addWidget(linkLabel(MakerContact::webAddress(), MakerContact::webUrl()), 3, 1);
    layout->addWidget(new QLabel(QStringLiteral("E-Mail  :")), 4, 0);
    layout->addWidget(linkLabel(MakerContact::emailAddress(), MakerContact::mailUrl()), 4, 1);
    layout->setColumnStretch(1, 1);
    return block;
}

void SignInDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_prepared)
        return;
    m_prepared = true;
    prepare();
}

void SignInDialog::prepare()
{
    m_settings = DatabaseSettings::read(m_programFolder);
    if (openSystemStore() && Messages::runCommand(this, [this] { listCompanies(); }))
        applyRememberedSignIn();
    if (m_rememberBox->isChecked())
        m_okButton->setFocus();
    else
        m_companyField->setFocus();
}

bool SignInDialog::openSystemStore()
{
    const QString systemStore = m_settings.systemStore();
    if (!m_settings.isServer() && !QFileInfo::exists(systemStore)) {
        m_systemStore.close();
        m_firstSetupNote->setText(
            QStringLiteral("Sistem veri tabanı bulunamadı:\n%1\n\nProgramı ilk kez kullanıyorsanız "
                           "\"İlk Kurulum\" ile ilk firmanızı ve kullanıcınızı oluşturun.")
                .arg(QDir::toNativeSeparators(systemStore)));
        showFirstSetupOffer(true);
        return false;
    }
    showFirstSetupOffer(false);
    return Messages::runCommand(
        this, [&] { m_systemStore.open(systemStore, m_settings.user(), m_settings.password()); });
}

void SignInDialog::listCompanies()
{
    data::Dataset &companies = m_systemStore.signInCompanies();
    companies.close();
    companies.open();
    m_companyField->clear();
    for (companies.first(); !companies.eof(); companies.next())
        m_companyField->addItem(companies.asText(QStringLiteral("FIRMA_KODU")));
    m_companyField->setCurrentIndex(-1);
}

void SignInDialog::applyRememberedSignIn()
{
    const OpeningSettings::Values values = OpeningSettings::read(m_programFolder);
    if (values.animsa == QLatin1String("True"))
        m_rememberBox->setChecked(true);
    else if (values.animsa == QLatin1String("False"))
        m_rememberBox->setChecked(false);
    m_companyField->setEditText(values.firma);
    m_userField->setText(values.kullanici);
    setRememberedToken(PasswordCodec::decode(values.sifre));
}

void SignInDialog::setRememberedToken(const QString &token)
{
    m_rememberedToken = token;
    m_passwordField->setText(token.isEmpty() ? QString() : tokenStandIn);
}

void SignInDialog::signIn()
{
    Messages::runCommand(this, [this] {
        data::Dataset &users = m_systemStore.signInUsers();
        data::Dataset &companies = m_systemStore.signInCompanies();
        users.close();
        users.open();
        companies.close();
        companies.open();
        if (!companies.locate(QStringLiteral("FIRMA_KODU"), m_companyField->currentText()))
            return;
        if (m_userField->text().isEmpty() || m_passwordField->text().isEmpty())
            return;
        if (!users.locate(QStringLiteral("KULLANICI_ADI"), m_userField->text())) {
            Messages::showSignInError(this, QStringLiteral("Yanlış Kullanıcı Adı"));
            m_userField->setFocus();
            return;
        }
        if (!passwordMatches()) {
            Messages::showSignInError(this, QStringLiteral("Yanlış Şifre"));
            m_passwordField->setFocus();
            return;
        }
        m_hooks.openCompanyStore(
            m_settings.companyStore(companies.asText(QStringLiteral("DATA_YOL"))),
            m_settings.user(), m_settings.password());
        m_hooks.createMainWindow();
        rememberSignIn();
        accept();
    });
}

bool SignInDialog::passwordMatches()
{
    data::Dataset &users = m_systemStore.signInUsers();
    const QString storedPassword = users.asText(QStringLiteral("SIFRE"));
    if (!m_rememberedToken.isEmpty()) {
        RememberedSignIns remembered(m_systemStore.connection());
        return remembered.matches(users.asInt(QStringLiteral("ID")), storedPassword,
                                  m_rememberedToken);
    }
    return store::PasswordHash::verify(storedPassword, m_passwordField->text());
}

void SignInDialog::rememberSignIn()
{
    const bool remember = m_rememberBox->isChecked();
    OpeningSettings::Values values{QStringLiteral("False"), {}, {}, {}};
    if (remember)
        values = {QStringLiteral("True"), m_companyField->currentText(), m_userField->text(), {}};

    // The token just used is spent either way; a ticked box gets a fresh one.
    data::Dataset &users = m_systemStore.signInUsers();
    const int userId = users.asInt(QStringLiteral("ID"));
    const QString storedPassword = users.asText(QStringLiteral("SIFRE"));
    Messages::runCommand(this, [&] {
        RememberedSignIns remembered(m_systemStore.connection());
        remembered.forget(userId, storedPassword, m_rememberedToken);
        if (remember) {
            const QString token = RememberToken::generate();
            remembered.remember(userId, storedPassword, token);
            values.sifre = PasswordCodec::encode(token);
        }
    });

    QString reason;
    if (!OpeningSettings::write(m_programFolder, values, &reason))
        Messages::showNotice(
            this, messages::NoticeTitle::Warning,
            QStringLiteral("Giriş bilgileri kaydedilemedi: %1\n%2")
                .arg(QDir::toNativeSeparators(OpeningSettings::filePath(m_programFolder)), reason));
}

void SignInDialog::runFirstSetup()
{
    FirstSetupDialog setup(m_settings.folder(), this);
    if (setup.exec() != QDialog::Accepted)
        return;
    if (openSystemStore() && Messages::runCommand(this, [this] { listCompanies(); })) {
        m_companyField->setEditText(setup.companyCode());
        m_userField->setText(setup.userName());
        setRememberedToken(QString());
        m_passwordField->setFocus();
    }
}

void SignInDialog::showFirstSetupOffer(bool show)
{
    m_firstSetupNote->setVisible(show);
    m_firstSetupButton->setVisible(show);
}

void SignInDialog::keyPressEvent(QKeyEvent *event)
{
    // Only "İ&ptal" closes the window.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool SignInDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool enter = isEnter(key);
    if ((watched == m_companyField || watched == m_companyField->lineEdit()) && enter) {
        m_userField->setFocus();
        return true;
    }
    if (watched == m_userField) {
        if (enter || key->key() == Qt::Key_Down) {
            m_passwordField->setFocus();
            return true;
        }
        if (key->key() == Qt::Key_Up) {
            m_companyField->setFocus();
            return true;
        }
    }
    if (watched == m_passwordField) {
        if (key->key() == Qt::Key_Up) {
            m_userField->setFocus();
            return true;
        }
        if (enter) {
            signIn();
            return true;
        }
        if (!m_rememberedToken.isEmpty() && editsText(key))
            setRememberedToken(QString());
    }
    if (enter) {
        if (auto *button = qobject_cast<QPushButton *>(watched)) {
            button->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kovra::signin
