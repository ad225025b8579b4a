/*
 * Drives the administration windows through their commands, keys and typed text, then checks
 * titles, tab captions, list contents, focus, enabled states, saved data and the messages the
 * fixture records. The helpers find actions by caption, read list cells through the model, and
 * show a window and wait until it is active so that key clicks reach it. Recorded messages are
 * compared without parent and kind, so the expected lists describe only what the user sees.
 */
#include "adminfixture.h"

#include "admin/aboutdialog.h"
#include "admin/companyadmindialog.h"
#include "admin/recordeditor.h"
#include "admin/useradmindialog.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace kovra::admin::test {
namespace {

using messages::Message;
using messages::MessageAnswer;
using messages::MessageButtons;
using messages::MessageIcon;
using messages::MessageKind;

// Types text the way a keyboard does, Turkish letters included.
void type(QWidget *widget, const QString &text)
{
    // Each character is sent as Key_unknown carrying its text, so characters without a Qt key code
    // still arrive as typed input.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

class AdminDialogs : public AdminFixture
{
protected:
    static void trigger(AdministrationDialog &window, const char *caption)
    {
        // A missing caption is reported by name, and the helper returns before it can trigger a
        // null action.
        QAction *action = window.command(QString::fromUtf8(caption));
        ASSERT_NE(action, nullptr) << caption;
        action->trigger();
    }

    static QStringList headers(QTableView *list)
    {
        QStringList texts;
        // Headers are read from the model rather than from the header view, so hidden columns are
        // counted too.
        for (int column = 0; column < list->model()->columnCount(); ++column)
            texts << list->model()->headerData(column, Qt::Horizontal).toString();
        return texts;
    }

    static QString cell(QTableView *list, int row, int column)
    {
        // Reads the model's display data, not what a delegate might paint.
        return list->model()->index(row, column).data().toString();
    }

    static QLineEdit *field(AdministrationDialog &window, const char *column)
    {
        return window.editor()->field(QString::fromLatin1(column));
    }

    void show(QDialog &window)
    {
        window.show();
        // Making the window active and waiting for it lets focus checks and key clicks behave as
        // they do for a user.
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    Message plain(const QString &text) const
    {
        // The message expected for a validation failure: no icon, the application name as title,
        // and Ok as the only button and answer.
        return {nullptr,
                MessageKind::Error,
                MessageIcon::None,
                QGuiApplication::applicationDisplayName(),
                text,
                MessageButtons::Ok,
                MessageAnswer::Ok};
    }

    // The recorded messages without the window that owned them.
    QList<Message> messages() const
    {
        QList<Message> recorded = m_messages.messages();
        // What the user sees: the kind behind it is the window's business.
        for (Message &message : recorded) {
            // Parent and kind are erased in the copies so that they compare equal to expectations
            // built with nullptr and Error.
            message.parent = nullptr;
            message.kind = MessageKind::Error;
        }
        return recorded;
    }
};

// Opening shows the list, editor and "Tamam"/"İptal" disabled; "Firma Ekle" shows the editor
// with the code's row focused; Enter walks the rows past the read-only store name; "Tamam"
// saves and comes back to the list.
TEST_F(AdminDialogs, CompanyWindowFromOpeningToASavedCompany)
{
    CompanyAdminDialog window(m_systemStore, m_settings);
    show(window);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Firma Bilgisi"));
    EXPECT_EQ(window.pages()->tabText(0), QStringLiteral("Firma Listesi"));
    EXPECT_EQ(window.pages()->tabText(1), QStringLiteral("Firma Tanımları"));
    EXPECT_EQ(window.pages()->currentIndex(), 0);
    EXPECT_EQ(headers(window.list()),
              (QStringList{"", "Firma Kodu", "Firma Ünvanı", "Veri Tabanı Adı"}));
    EXPECT_EQ(cell(window.list(), 0, 1), QString::fromUtf8(company));
    EXPECT_EQ(cell(window.list(), 0, 3), QString::fromLatin1(companyStoreName));
    // On opening, the list has the focus while the editor and both confirming commands are
    // disabled.
    EXPECT_TRUE(window.list()->hasFocus());
    EXPECT_FALSE(window.editor()->isEnabled());
    EXPECT_FALSE(window.command("Tamam")->isEnabled());
    EXPECT_FALSE(window.command("İptal")->isEnabled());
    EXPECT_FALSE(window.windowFlags() & Qt::WindowCloseButtonHint);
    // Enter in the list runs no command.
    QTest::keyClick(window.list(), Qt::Key_Return);
    EXPECT_EQ(window.pages()->currentIndex(), 0);
    EXPECT_FALSE(window.editor()->isEnabled());

    trigger(window, "Firma Ekle");
    EXPECT_EQ(window.pages()->currentIndex(), 1);
    EXPECT_TRUE(window.editor()->isEnabled());
    EXPECT_TRUE(window.command("Tamam")->isEnabled());
    EXPECT_FALSE(window.list()->isEnabled());
    EXPECT_TRUE(field(window, "FIRMA_KODU")->hasFocus());
    EXPECT_TRUE(field(window, "DATA_YOL")->isReadOnly());

    // Saving with an empty code keeps the editor page open and records exactly one message.
    trigger(window, "Tamam");
    EXPECT_EQ(messages(), QList<Message>{plain(QStringLiteral("Firma Kodu boş bırakılamaz"))});
    EXPECT_EQ(window.pages()->currentIndex(), 1);

    type(field(window, "FIRMA_KODU"), QStringLiteral("ŞUBE"));
    // Return in one field moves the focus on to the next field.
    QTest::keyClick(field(window, "FIRMA_KODU"), Qt::Key_Return);
    EXPECT_TRUE(field(window, "UNVANI")->hasFocus());
    type(field(window, "UNVANI"), QStringLiteral("Şube Ticaret"));
    // The keypad's Enter is sent with KeypadModifier, as a real keypad sends it, and moves on the
    // same way.
    QTest::keyClick(field(window, "UNVANI"), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(field(window, "ADRES_1")->hasFocus());
    type(field(window, "ADRES_1"), QStringLiteral("Cumhuriyet Mah."));

    trigger(window, "Tamam");
    // Still a single message, because the successful save adds none.
    EXPECT_EQ(m_messages.messages().size(), 1);
    EXPECT_EQ(window.pages()->currentIndex(), 0);
    EXPECT_FALSE(window.editor()->isEnabled());
    EXPECT_TRUE(window.list()->isEnabled());
    ASSERT_EQ(window.list()->model()->rowCount(), 2);
    EXPECT_EQ(cell(window.list(), 1, 1), QStringLiteral("ŞUBE"));
    // The generated store name is checked only by its length against a literal of the expected
    // shape.
    EXPECT_EQ(cell(window.list(), 1, 3).size(), QStringLiteral("2024_09_07_03").size());
    // The editor shows the current row, the first.
    EXPECT_EQ(field(window, "FIRMA_KODU")->text(), QString::fromUtf8(company));
}

TEST_F(AdminDialogs, CompanyWindowKapatAsksAboutTypingAndEscapeIsKapat)
{
    CompanyAdminDialog window(m_systemStore, m_settings);
    show(window);
    trigger(window, "Firma Değiştir");
    type(field(window, "UNVANI"), QStringLiteral(" A.Ş."));
    // Escape with unsaved typing asks the question; answering No closes the window and leaves the
    // stored title unchanged.
    m_messages.answerNext(MessageAnswer::No);
    QTest::keyClick(field(window, "UNVANI"), Qt::Key_Escape);
    EXPECT_EQ(messages(),
              (QList<Message>{
                  {nullptr, MessageKind::Error, MessageIcon::Information, QStringLiteral("Onay"),
                   QStringLiteral("Yaptığınız değişiklikleri kaydetmek istiyor musunuz?"),
                   MessageButtons::YesNo, MessageAnswer::Yes}}));
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(committed(QStringLiteral("SELECT UNVANI FROM FIRMA_TANIM")),
              (QList<QStringList>{{"Merkez Ticaret"}}));
}

TEST_F(AdminDialogs, ChangeOnAnEmptyCompanyListSaysSo)
{
    // The table is emptied before the window is built, so its list starts with no rows.
    executeOnSystemStore({QStringLiteral("DELETE FROM FIRMA_TANIM")});
    CompanyAdminDialog window(m_systemStore, m_settings);
    show(window);
    trigger(window, "Firma Değiştir");
    EXPECT_EQ(messages(),
              (QList<Message>{{nullptr, MessageKind::Error, MessageIcon::Information,
                               QStringLiteral("Bilgi"),
                               QStringLiteral("Değiştirilecek firma kaydı bulunamadı !"),
                               MessageButtons::Ok, MessageAnswer::Ok}}));
    EXPECT_EQ(window.pages()->currentIndex(), 0);
    EXPECT_FALSE(window.editor()->isEnabled());
    // With no company the window closes all the same.
    trigger(window, "Kapat");
    EXPECT_FALSE(window.isVisible());
}

// Passwords: masked in the list, typed masked in the editor, never shown; deleting asks under
// "Bilgi" with the warning icon; the last user cannot be left behind.
TEST_F(AdminDialogs, UserWindowMasksPasswordsAndKeepsAUser)
{
    UserAdminDialog window(m_systemStore);
    show(window);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Kullanıcı Bilgisi"));
    EXPECT_EQ(window.pages()->tabText(0), QStringLiteral("Kullanıcı Listesi"));
    EXPECT_EQ(window.pages()->tabText(1), QStringLiteral("Kullanıcı Tanımları"));
    EXPECT_EQ(headers(window.list()), (QStringList{"", "Kullanıcı Adı", "Şifre"}));
    EXPECT_EQ(cell(window.list(), 0, 1), QString::fromUtf8(user));
    // The list shows a fixed mask in the password column, whatever the stored password is.
    EXPECT_EQ(cell(window.list(), 0, 2), QStringLiteral("******"));

    trigger(window, "Kullanıcı Değiştir");
    QLineEdit *passwordField = field(window, "SIFRE");
    EXPECT_EQ(passwordField->echoMode(), QLineEdit::Password);
    // The editor never fills in the stored password; only a placeholder is shown.
    EXPECT_TRUE(passwordField->text().isEmpty());
    EXPECT_FALSE(passwordField->placeholderText().isEmpty());
    trigger(window, "İptal");
    EXPECT_EQ(window.pages()->currentIndex(), 0);

    // Yes is queued before the delete so the confirmation removes the only user.
    m_messages.answerNext(MessageAnswer::Yes);
    trigger(window, "Kullanıcı Sil");
    EXPECT_EQ(
        messages(),
        (QList<Message>{{nullptr, MessageKind::Error, MessageIcon::Warning, QStringLiteral("Bilgi"),
                         QStringLiteral("Kullanıcı kaydını silmek istiyor musunuz ?"),
                         MessageButtons::YesNo, MessageAnswer::Yes}}));
    EXPECT_EQ(window.list()->model()->rowCount(), 0);
    m_messages.clear();
    trigger(window, "Kapat");
    // Closing with no user left is refused with a message, and the window stays open.
    EXPECT_EQ(messages(), QList<Message>{plain(QStringLiteral("Kullanıcı Ekleyiniz"))});
    EXPECT_TRUE(window.isVisible());

    trigger(window, "Kullanıcı Ekle");
    type(field(window, "KULLANICI_ADI"), QStringLiteral("Yeni"));
    QTest::keyClick(field(window, "KULLANICI_ADI"), Qt::Key_Return);
    EXPECT_TRUE(passwordField->hasFocus());
    type(passwordField, QStringLiteral("Gizli"));
    // Enter on the last row goes on to "Tamam", and Enter there saves.
    QTest::keyClick(passwordField, Qt::Key_Return);
    // After Enter in the last field the focus has moved on to another widget, and the next Enter
    // is sent to that widget.
    ASSERT_TRUE(QApplication::focusWidget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(window.pages()->currentIndex(), 0);
    EXPECT_EQ(cell(window.list(), 0, 2), QStringLiteral("******"));
    trigger(window, "Kapat");
    EXPECT_FALSE(window.isVisible());
}

// Escape closes the about window wherever the focus is; the texts are the product's.
TEST(AboutDialogTest, ShowsTheProductAndClosesOnEscape)
{
    AboutDialog window;
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Hakkında"));
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    // The button and the labels are found by object name, so renaming them breaks this test.
    auto *closeButton = window.findChild<QPushButton *>(QStringLiteral("Btn_Kapat"));
    ASSERT_NE(closeButton, nullptr);
    EXPECT_EQ(closeButton->text(), QStringLiteral("&Kapat"));
    EXPECT_TRUE(closeButton->hasFocus());
    const QString values[] = {": Kovra Fatura Yazdırma Programı", ": 2.0.8"};
    for (int row = 0; row < 2; ++row) {
        auto *value = window.findChild<QLabel *>(QStringLiteral("Lbl_%1").arg(row));
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->text(), values[row]);
        // The value labels take no focus, so the focus stays on the close button.
        EXPECT_EQ(value->focusPolicy(), Qt::NoFocus);
    }
    EXPECT_EQ(AboutDialog::rows().first().first, QStringLiteral("Ürün Adı"));
    EXPECT_EQ(AboutDialog::rows().last().first, QStringLiteral("Telefon"));

    // Enter and other keys on the focused button do nothing but what "&Kapat" does.
    QTest::keyClick(closeButton, Qt::Key_A);
    EXPECT_TRUE(window.isVisible());
    QTest::keyClick(closeButton, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());

    // The window is shown again to check that Escape also closes it when sent to a label that
    // takes no focus.
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(window.findChild<QLabel *>(QStringLiteral("Lbl_Logo")), Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

} // namespace
} // namespace kovra::admin::test
