#include "admin/useradmindialog.h"

#include "admin/recordeditor.h"
#include "admin/useradministration.h"
#include "messages/messages.h"
#include "widgets/commandicons.h"

namespace kovra::admin {

using widgets::CommandIcons;

namespace {

const QString nameColumn = QStringLiteral("KULLANICI_ADI");
const QString passwordColumn = QStringLiteral("SIFRE");

} // namespace

UserAdminDialog::UserAdminDialog(store::SystemStore &systemStore, QWidget *parent)
    : AdministrationDialog(
          std::make_unique<UserAdministration>(systemStore),
          {QStringLiteral("Kullanıcı Bilgisi"), QStringLiteral("Kullanıcı Listesi"),
           QStringLiteral("Kullanıcı Tanımları"), QStringLiteral("KULLANICI TANIMLARI "),
           QStringLiteral("Kullanıcı Ekle"), QStringLiteral("Kullanıcı Değiştir")},
          {{nameColumn, QStringLiteral("Kullanıcı Adı")},
           {passwordColumn, QStringLiteral("Şifre"), UserAdministration::passwordMask()}},
          CommandIcons::icon(CommandIcons::Glyph::User), parent),
      m_users(static_cast<UserAdministration &>(administration()))
{
    setObjectName(QStringLiteral("Frm_Kullanici"));
    editor()->addRow({nameColumn, QStringLiteral("Kullanıcı Adı"), 100});
    editor()->addRow({passwordColumn, QStringLiteral("Şifre"), 0, false, true});
    addListCommand(CommandIcons::Glyph::Delete, QStringLiteral("Kullanıcı Sil"),
                   [this] { removeRow(); });
    finish();
}

void UserAdminDialog::typed(const QString &column, const QString &text)
{
    if (column == passwordColumn)
        m_users.setPassword(text);
    else
        AdministrationDialog::typed(column, text);
}

void UserAdminDialog::removeRow()
{
    const auto notice = m_users.remove([this] {
        return messages::Messages::askDeletion(this, UserAdministration::deletionQuestionText(),
                                               messages::DeletionTitle::Information);
    });
    if (notice)
        tell(*notice);
    showList();
}

} // namespace kovra::admin
