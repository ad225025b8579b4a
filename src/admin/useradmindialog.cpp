/*
 * Builds the user window on the shared administration dialog. It passes the window's texts, the
 * two list columns (the password one masked) and a UserAdministration over the system store, then
 * adds the editor's name and password rows and a delete command before calling finish(). Text
 * typed into the password row goes to UserAdministration rather than the dataset.
 */
#include "admin/useradmindialog.h"

#include "admin/recordeditor.h"
#include "admin/useradministration.h"
#include "messages/messages.h"
#include "widgets/commandicons.h"

namespace kovra::admin {

using widgets::CommandIcons;

// m_users is the object the base holds as administration(), cast back to its own type to reach the
// user-only methods; the cast matches the type created in the base initializer.
UserAdminDialog::UserAdminDialog(store::SystemStore &systemStore, QWidget *parent)
    : AdministrationDialog(
          std::make_unique<UserAdministration>(systemStore),
          {QStringLiteral("Kullanıcı Bilgisi"), QStringLiteral("Kullanıcı Listesi"),
           QStringLiteral("Kullanıcı Tanımları"), QStringLiteral("KULLANICI TANIMLARI "),
           QStringLiteral("Kullanıcı Ekle"), QStringLiteral("Kullanıcı Değiştir")},
          {{UserAdministration::nameColumn(), QStringLiteral("Kullanıcı Adı")},
           {UserAdministration::passwordColumn(), QStringLiteral("Şifre"),
            UserAdministration::passwordMask()}},
          CommandIcons::icon(CommandIcons::Glyph::User), parent),
      m_users(static_cast<UserAdministration &>(administration()))
{
    setObjectName(QStringLiteral("Frm_Kullanici"));
    editor()->addRow({UserAdministration::nameColumn(), QStringLiteral("Kullanıcı Adı"), 100});
    // A maximum length of 0 means no limit, and the final true makes this a password row, typed
    // masked.
    editor()->addRow(
        {UserAdministration::passwordColumn(), QStringLiteral("Şifre"), 0, false, true});
    addListCommand(CommandIcons::Glyph::Delete, QStringLiteral("Kullanıcı Sil"),
                   [this] { removeRow(); });
    finish();
}

void UserAdminDialog::typed(const QString &column, const QString &text)
{
    // The password text never reaches the dataset column, which holds the stored hash.
    if (column == UserAdministration::passwordColumn())
        m_users.setPassword(text);
    else
        AdministrationDialog::typed(column, text);
}

void UserAdminDialog::removeRow()
{
    // The question is asked only when the dataset has a row; a refusal gives no notice.
    const auto notice = m_users.remove([this] {
        return messages::Messages::askDeletion(this, UserAdministration::deletionQuestionText(),
                                               messages::DeletionTitle::Information);
    });
    if (notice)
        tell(*notice);
    // The list is shown again after every attempt, including a refused or empty deletion.
    showList();
}

} // namespace kovra::admin
