#pragma once

#include "admin/administrationdialog.h"

namespace kovra::store {
class DatabaseSettings;
class SystemStore;
} // namespace kovra::store

namespace kovra::admin {

// "Firma Bilgisi": the companies of the system store on the page "Firma Listesi" ("Firma Ekle",
// "Firma Değiştir", "Kapat") and the record editor "Firma Tanımları" (code, title, store name,
// the seller's data; "Tamam", "İptal"). The rules are CompanyAdministration's.
class CompanyAdminDialog : public AdministrationDialog
{
    Q_OBJECT

public:
    // `settings`: the database folder whose FIRMA.FDB the system store is open on.
    CompanyAdminDialog(store::SystemStore &systemStore, const store::DatabaseSettings &settings,
                       QWidget *parent = nullptr);
};

} // namespace kovra::admin
