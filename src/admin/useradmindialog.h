#pragma once

#include "admin/administrationdialog.h"

namespace kovra::store {
class SystemStore;
}

namespace kovra::admin {

class UserAdministration;

// "Kullanıcı Bilgisi": the users of the system store on the page "Kullanıcı Listesi"
// ("Kullanıcı Ekle", "Kullanıcı Değiştir", "Kullanıcı Sil", "Kapat"; passwords masked) and the
// record editor "Kullanıcı Tanımları" (name, password typed masked; "Tamam", "İptal"). The
// window is not left while no user exists. The rules are UserAdministration's.
class UserAdminDialog : public AdministrationDialog
{
    Q_OBJECT

public:
    explicit UserAdminDialog(store::SystemStore &systemStore, QWidget *parent = nullptr);

protected:
    void typed(const QString &column, const QString &text) override;

private:
    void removeRow();

    UserAdministration &m_users;
};

} // namespace kovra::admin
