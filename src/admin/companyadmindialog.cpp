/*
 * Builds the company window on the shared administration frame. A CompanyAdministration works over
 * the system store. The list shows code, title and store name, and the editor gets those same
 * three rows followed by one row per seller detail field and a bold warning below. finish() comes
 * last, after every row and widget is added.
 */
#include "admin/companyadmindialog.h"

#include "admin/companyadministration.h"
#include "admin/recordeditor.h"
#include "store/sellerdetails.h"
#include "widgets/commandicons.h"

#include <QLabel>

namespace kovra::admin {

using widgets::CommandIcons;

CompanyAdminDialog::CompanyAdminDialog(store::SystemStore &systemStore,
                                       const store::DatabaseSettings &settings, QWidget *parent)
    : AdministrationDialog(std::make_unique<CompanyAdministration>(systemStore, settings),
                           {QStringLiteral("Firma Bilgisi"), QStringLiteral("Firma Listesi"),
                            QStringLiteral("Firma Tanımları"), QStringLiteral("FİRMA BİLGİLERİ "),
                            QStringLiteral("Firma Ekle"), QStringLiteral("Firma Değiştir")},
                           {{QStringLiteral("FIRMA_KODU"), QStringLiteral("Firma Kodu")},
                            {QStringLiteral("UNVANI"), QStringLiteral("Firma Ünvanı")},
                            {QStringLiteral("DATA_YOL"), QStringLiteral("Veri Tabanı Adı")}},
                           CommandIcons::icon(CommandIcons::Glyph::Company), parent)
{
    setObjectName(QStringLiteral("Frm_Firma_Tanimlari"));
    // A length of 50 or 250 caps typing. addRow applies only lengths above 0, so 0 means no cap.
    editor()->addRow({QStringLiteral("FIRMA_KODU"), QStringLiteral("Firma Kodu"), 50});
    editor()->addRow({QStringLiteral("UNVANI"), QStringLiteral("Firma Ünvanı"), 250});
    // The store-name row is read-only: only CompanyAdministration::save fills DATA_YOL, after
    // "Firma Ekle".
    editor()->addRow({QStringLiteral("DATA_YOL"), QStringLiteral("Veri Tabanı Adı"), 0, true});
    // The seller rows follow in the order that SellerDetails::fields() returns them, each with its
    // own length cap.
    for (const store::SellerDetails::Field &field : store::SellerDetails::fields())
        editor()->addRow({field.column, field.caption, field.maxLength});

    auto *note = new QLabel(QStringLiteral("Uyarı : Firma Kodunu boş bırakmayınız."));
    QFont bold = note->font();
    bold.setBold(true);
    note->setFont(bold);
    addBelowEditor(note);
    finish();
}

} // namespace kovra::admin
