#pragma once

#include "admin/recordadministration.h"
#include "store/companystorecreator.h"

#include <QDateTime>
#include <QStringList>

#include <functional>

namespace kovra::store {
class SystemStore;
}

namespace kovra::admin {

// The company administration ("Firma Bilgisi") without its window, over the system store's
// companies (Tbl_Firma_Tanim): code, title, the seller's data, and the store name DATA_YOL,
// which only "Tamam" after "Firma Ekle" sets. Companies are not deleted here.
//
// "Tamam" on a new company first makes its store (store::CompanyStoreCreator: a checked copy of
// the template, or a new database through the server) and then writes the row with its name.
// When the store cannot be made, the error names the cause and no row is written; when the row
// cannot be written, the new store is removed again.
class CompanyAdministration : public RecordAdministration
{
public:
    using Clock = std::function<QDateTime()>;

    // `settings`: the database folder whose FIRMA.FDB the store is open on.
    CompanyAdministration(store::SystemStore &systemStore, store::DatabaseSettings settings,
                          Clock clock = &QDateTime::currentDateTime);

    static QString nothingToChangeText()
    {
        return QStringLiteral("Değiştirilecek firma kaydı bulunamadı !");
    }
    static QString missingCodeText() { return QStringLiteral("Firma Kodu boş bırakılamaz"); }

protected:
    std::optional<Notice> prepareSave() override;
    void save() override;

private:
    // DATA_YOL of every company the transaction sees, its own new rows included.
    QStringList listedStoreNames();

    store::CompanyStoreCreator m_creator;
    Clock m_clock;
};

} // namespace kovra::admin
