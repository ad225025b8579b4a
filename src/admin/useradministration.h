#pragma once

#include "admin/recordadministration.h"

namespace kovra::store {
class SystemStore;
}

namespace kovra::admin {

// The user administration ("Kullanıcı Bilgisi") without its window, over the system store's
// users (Tbl_Kullanici): a name and a password each.
//
// Passwords: the editor takes a new password, and "Tamam" stores only its hash
// (store::PasswordHash); the list and the editor never show what is stored. Without a typed
// password a user keeps the stored one, so a name can be changed alone. A new hash also ends
// the user's remembered sign-ins, whose digests are bound to it (store::RememberedSignIns).
//
// A deletion runs at once inside the transaction and stays uncommitted until the next commit;
// "İptal" (here or in the company administration) brings the user back until then. The window
// is not left while the list holds no user.
class UserAdministration : public RecordAdministration
{
public:
    using DeletionQuestion = std::function<bool()>;

    explicit UserAdministration(store::SystemStore &systemStore);

    // Typing into the editor's password row; nothing is stored before "Tamam".
    void setPassword(const QString &password);
    bool hasTypedChanges() const override;
    // "Kullanıcı Sil": deletes the current row once `confirm` ("Kullanıcı kaydını silmek
    // istiyor musunuz ?") says Yes; a row in the editor leaves it. A notice when the list is
    // empty.
    std::optional<Notice> remove(const DeletionQuestion &confirm);

    // The user table's (KULLANICI) name and password columns.
    static QString nameColumn() { return QStringLiteral("KULLANICI_ADI"); }
    static QString passwordColumn() { return QStringLiteral("SIFRE"); }

    // What the list shows in place of a stored password.
    static QString passwordMask() { return QStringLiteral("******"); }

    static QString nothingToChangeText()
    {
        return QStringLiteral("Değiştirilecek kullanici kaydı bulunamadı !");
    }
    static QString nothingToDeleteText()
    {
        return QStringLiteral("Silinecek kullanıcı kaydı bulunamadı !");
    }
    static QString deletionQuestionText()
    {
        return QStringLiteral("Kullanıcı kaydını silmek istiyor musunuz ?");
    }
    static QString missingNameText() { return QStringLiteral("Kullanıcı Adı boş bırakılamaz"); }
    static QString missingPasswordText() { return QStringLiteral("Şifre boş bırakılamaz"); }
    static QString noUserText() { return QStringLiteral("Kullanıcı Ekleyiniz"); }

protected:
    std::optional<Notice> prepareSave() override;
    std::optional<Notice> refuseLeaving() override;
    void forgetEditor() override { m_typedPassword.clear(); }

private:
    QString m_typedPassword;
};

} // namespace kovra::admin
