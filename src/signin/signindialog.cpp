/*
 * Builds the sign-in window and drives SignInService from it. On the first show, prepare reads the
 * settings and opens the system store, or shows the first-setup offer when the store is missing.
 * It then lists the companies and applies the remembered sign-in. A remembered token is held in
 * m_rememberedToken while the password field shows eight asterisks, and editing that field drops
 * the token so the typed password is used. signIn passes an Attempt to the service. On success it
 * runs the hooks, writes the remember data and accepts; the event filter adds Enter and arrow-key
 * movement.
 */
#include "signin/signindialog.h"

#include "data/terminationsignals.h"
#include "messages/messages.h"
#include "signin/firstsetupdialog.h"
#include "signin/makercontact.h"
#include "signin/signinpicture.h"
#include "version.h"
#include "widgets/enternavigation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDesktopServices>
#include <QDir>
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

namespace {

// What the password field shows, masked, while it stands for a remembered token.
const QString tokenStandIn(8, u'*');

QLabel *linkLabel(const QString &text, const QUrl &url)
{
    // Both the URL and the text are HTML-escaped so quotes or ampersands cannot break the anchor
    // markup.
    auto *label = new QLabel(
        QStringLiteral("<a href=\"%1\" style=\"color:#0000ff; "
                       "font-weight:bold; text-decoration:none\">%2</a>")
            .arg(url.toString(QUrl::FullyEncoded).toHtmlEscaped(), text.toHtmlEscaped()));
    label->setTextFormat(Qt::RichText);
    label->setCursor(Qt::PointingHandCursor);
    QObject::connect(label, &QLabel::linkActivated, [url](const QString &) {
        // The browser must stay one that logout and `kill` can end.
        const data::TerminationSignals::ChildProcessScope scope;
        QDesktopServices::openUrl(url);
    });
    return label;
}

bool isEnter(const QKeyEvent *event)
{
    // Both the main Return key and the keypad Enter count.
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// A key that changes the text of a line edit.
bool editsText(const QKeyEvent *event)
{
    // Backspace, Delete, Paste, Cut and printable text count. Arrows, Tab and shortcuts such as
    // Ctrl+C do not, because their text is empty or not printable.
    return event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete ||
           event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut) ||
           (!event->text().isEmpty() && event->text().at(0).isPrint());
}

} // namespace

SignInDialog::SignInDialog(store::SystemStore &systemStore, QString programFolder,
                           SignInHooks hooks, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_service(systemStore, std::move(programFolder)), m_hooks(std::move(hooks))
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
    // With autoDefault off and no default button, QDialog does not act on Enter. The event filter
    // clicks whichever button has focus instead.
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
    // The offer stays hidden until openSystemStore finds the store missing.
    showFirstSetupOffer(false);

    setTabOrder(m_companyField, m_userField);
    setTabOrder(m_userField, m_passwordField);
    setTabOrder(m_passwordField, m_rememberBox);
    setTabOrder(m_rememberBox, m_okButton);
    setTabOrder(m_okButton, m_cancelButton);
    setTabOrder(m_cancelButton, m_firstSetupButton);
    // Enter in the company and user fields moves on; in the password field it signs in.
    auto *enter = new widgets::EnterNavigation(this);
    enter->setOrder({m_companyField, m_userField, m_passwordField});
    enter->jump(m_companyField, m_userField);
    enter->jump(m_userField, m_passwordField);
    m_companyField->setFocus();
}

QWidget *SignInDialog::buildSignInGroup()
{
    m_companyField = new QComboBox;
    m_companyField->setObjectName(QStringLiteral("Cmb_Firma_Kodu"));
    m_companyField->setEditable(true);
    m_companyField->setInsertPolicy(QComboBox::NoInsert);
    // Inline completion does not turn a typed code into one that differs only in letter case.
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

// prepare runs only on the first show. Later shows keep the fields as they are.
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
    m_service.readSettings();
    // The remembered values are applied only when the store opened and the companies were listed.
    // Otherwise the fields stay empty.
    if (openSystemStore() && Messages::runCommand(this, [this] { listCompanies(); }))
        applyRememberedSignIn();
    // With "remember" checked the fields are already filled, so focus goes to Tamam and Enter
    // signs in at once.
    if (m_rememberBox->isChecked())
        m_okButton->setFocus();
    else
        m_companyField->setFocus();
}

bool SignInDialog::openSystemStore()
{
    // When the store is missing, the note names its path, the offer is shown, and false stops
    // prepare before it lists companies.
    if (m_service.systemStoreMissing()) {
        m_firstSetupNote->setText(
            QStringLiteral("Sistem veri tabanı bulunamadı:\n%1\n\nProgramı ilk kez kullanıyorsanız "
                           "\"İlk Kurulum\" ile ilk firmanızı ve kullanıcınızı oluşturun.")
                .arg(QDir::toNativeSeparators(m_service.settings().systemStore())));
        showFirstSetupOffer(true);
        return false;
    }
    showFirstSetupOffer(false);
    // Returns false when opening the store fails. runCommand reports the error.
    return Messages::runCommand(this, [this] { m_service.openSystemStore(); });
}

void SignInDialog::listCompanies()
{
    const QStringList codes = m_service.companyCodes();
    m_companyField->clear();
    m_companyField->addItems(codes);
    // No company is preselected. The remembered or newly created code is written into the edit
    // text afterwards.
    m_companyField->setCurrentIndex(-1);
}

void SignInDialog::applyRememberedSignIn()
{
    const SignInService::Remembered remembered = m_service.remembered();
    // Only the exact texts "True" and "False" change the box. Any other value leaves it as it is.
    if (remembered.rememberFlag == QLatin1String("True"))
        m_rememberBox->setChecked(true);
    else if (remembered.rememberFlag == QLatin1String("False"))
        m_rememberBox->setChecked(false);
    m_companyField->setEditText(remembered.companyCode);
    m_userField->setText(remembered.userName);
    setRememberedToken(remembered.token);
}

void SignInDialog::setRememberedToken(const QString &token)
{
    m_rememberedToken = token;
    // A token fills the field with eight asterisks, not with the token, so its length and content
    // are never shown.
    m_passwordField->setText(token.isEmpty() ? QString() : tokenStandIn);
}

void SignInDialog::signIn()
{
    Messages::runCommand(this, [this] {
        // While a token is held, the password sent is empty and the token is sent instead. Once
        // the user edits the field, the token is empty and the typed text is sent.
        const SignInService::Attempt attempt{
            m_companyField->currentText(), m_userField->text(),
            m_rememberedToken.isEmpty() ? m_passwordField->text() : QString(), m_rememberedToken};
        switch (m_service.check(attempt)) {
        // These results return without a message or a focus change here.
        case SignInService::Result::UnknownCompany:
        case SignInService::Result::MissingInput:
            return;
        case SignInService::Result::WrongUser:
            Messages::showSignInError(this, QStringLiteral("Yanlış Kullanıcı Adı"));
            m_userField->setFocus();
            return;
        case SignInService::Result::WrongPassword:
            Messages::showSignInError(this, QStringLiteral("Yanlış Şifre"));
            m_passwordField->setFocus();
            return;
        case SignInService::Result::SignedIn:
            break;
        }
        // The hooks run in a fixed order. First the company store is opened with the database user
        // and password from the settings. Then the optional companySignedIn is called, which is
        // skipped when unset. Then the main window is created. Only after that are the remember
        // data written and the dialog accepted.
        const store::DatabaseSettings &settings = m_service.settings();
        m_hooks.openCompanyStore(m_service.companyStore(), settings.user(), settings.password());
        if (m_hooks.companySignedIn)
            m_hooks.companySignedIn(m_service.companyId());
        m_hooks.createMainWindow();
        rememberSignIn(attempt);
        accept();
    });
}

void SignInDialog::rememberSignIn(const SignInService::Attempt &attempt)
{
    // A token is renewed even when "remember" is off. If renewal fails, encodedToken stays empty
    // and the write still happens.
    const bool remember = m_rememberBox->isChecked();
    QString encodedToken;
    Messages::runCommand(this, [&] { encodedToken = m_service.renewToken(remember); });
    QString warning;
    // A failed write only warns. Sign-in still goes on to accept.
    if (!m_service.writeRemembered(attempt, remember, encodedToken, &warning))
        Messages::showNotice(this, messages::NoticeTitle::Warning, warning);
}

void SignInDialog::runFirstSetup()
{
    // The setup dialog creates its databases in the folder the settings name.
    FirstSetupDialog setup(m_service.settings().folder(), this);
    if (setup.exec() != QDialog::Accepted)
        return;
    QString warning;
    // Settings not yet written are stored now. A failure only warns, and the store is still
    // reopened.
    if (!m_service.writeMissingSettings(&warning))
        Messages::showNotice(this, messages::NoticeTitle::Warning, warning);
    // After a successful reopen, the new company and user are filled in and any old token is
    // dropped. Focus then goes to the password field, which still has to be typed.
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
        // Escape is swallowed here, so QDialog never turns it into reject.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool SignInDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses are handled. Every other event goes to QDialog as usual.
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool enter = isEnter(key);
    // Down and Up move between the fields, and the key is consumed so the line edit does not see
    // it.
    if (watched == m_userField) {
        if (key->key() == Qt::Key_Down) {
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
        // Enter in the password field signs in directly.
        if (enter) {
            signIn();
            return true;
        }
        // With a token held, the first editing key empties the field before the key reaches the
        // line edit. For example, typing "x" over the eight asterisks leaves just "x". setText
        // does not emit textEdited, so this check is needed alongside that connection.
        if (!m_rememberedToken.isEmpty() && editsText(key))
            setRememberedToken(QString());
    }
    if (enter) {
        // Enter on a focused button clicks it. The company and user fields are not buttons, so
        // their Enter goes on to QDialog.
        if (auto *button = qobject_cast<QPushButton *>(watched)) {
            button->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kovra::signin
