/*
 * Builds the customer window: five text columns, then the commands from left to right. "Kaydet"
 * and "Vazgeç" always end with closeWindow; "<< Kayıt Seç" does so only when pick succeeds.
 */
#include "cards/customercardswindow.h"

#include "store/companystore.h"
#include "widgets/datagrid.h"
#include "widgets/gridexport.h"

namespace kovra::cards {

using Glyph = widgets::CommandIcons::Glyph;

CustomerCardsWindow::CustomerCardsWindow(store::CompanyStore &store, QWidget *parent)
    : CardWindow(QStringLiteral("Fatura Başlık Tanımları"), store.customers(), parent),
      m_list(store, *this)
{
    // The column's name must match the dataset's column name; its kind is left at the default.
    const auto text = [](const char *name, const char *caption, int width) {
        widgets::GridColumn column;
        column.name = QString::fromLatin1(name);
        column.caption = QString::fromUtf8(caption);
        column.width = width;
        return column;
    };
    setUpGrid({text("UNVANI", "Adı/Ünvanı", 260), text("ADRES_1", "Adres", 200),
               text("ADRES_2", "Adres Devamı", 160), text("VERGI_DAIRESI", "Vergi Dairesi", 120),
               text("VERGI_NO", "Vergi No", 100)});

    addCommand(Glyph::Add, QStringLiteral("Kayıt &Ekle"), [this] { m_list.add(); });
    addCommand(Glyph::Delete, QStringLiteral("Kayıt &Sil"), [this] { m_list.remove(); });
    addCommand(Glyph::Import, QStringLiteral("Excel'den Aktar"),
               [this, &store] { importCards(store, CardImport::Kind::Customers); });
    addCommand(Glyph::Delete, QStringLiteral("Tümünü Sil"),
               [this] { withGridPaused([this] { m_list.removeAll(); }); });
    addCommand(
        Glyph::Find, QStringLiteral("Kayıt Ara"),
        [this] { grid()->focusFilterCell(QStringLiteral("UNVANI")); }, QKeySequence::Find);
    addCommand(Glyph::Export, QStringLiteral("Excel'e Aktar"),
               [this] { widgets::GridExport::run(*grid(), this, QStringLiteral("Cariler")); });
    addDivider();
    addCommand(Glyph::Pick, QStringLiteral("<< Kayıt Seç"), [this] {
        // When pick returns false the window stays open and no message is shown.
        if (m_list.pick())
            closeWindow(m_list);
    });
    addDivider();
    addCommand(Glyph::Save, QStringLiteral("&Kaydet"), [this] {
        // If save throws, closeWindow is never reached: run shows the error and the window stays
        // open.
        m_list.save();
        closeWindow(m_list);
    });
    addCommand(Glyph::Cancel, QStringLiteral("&Vazgeç"), [this] {
        m_list.cancel();
        closeWindow(m_list);
    });
}

} // namespace kovra::cards
