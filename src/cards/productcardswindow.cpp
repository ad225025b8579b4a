/*
 * Builds the product window: its columns include a choice column for VAT status and a four-decimal
 * price column. "<< Kayıt Seç" leaves the window open, so several products can be added as invoice
 * lines one after another. "Kaydet" and "Vazgeç" are the only commands that close it.
 */
#include "cards/productcardswindow.h"

#include "store/companystore.h"
#include "widgets/choicelist.h"
#include "widgets/datagrid.h"

namespace kovra::cards {

using Glyph = widgets::CommandIcons::Glyph;
using Kind = widgets::GridColumn::Kind;

namespace {

// The kind defaults to text; the name must match the dataset's column name.
widgets::GridColumn column(const char *name, const char *caption, int width, Kind kind = Kind::Text)
{
    widgets::GridColumn column;
    column.name = QString::fromLatin1(name);
    column.caption = QString::fromUtf8(caption);
    column.width = width;
    column.kind = kind;
    return column;
}

} // namespace

ProductCardsWindow::ProductCardsWindow(store::CompanyStore &store, QWidget *parent)
    : CardWindow(QStringLiteral("Ürün/Hizmet Tanımları"), store.products(), parent),
      m_list(store, *this)
{
    widgets::GridColumn status = column("KDV_DURUM", "Kdv Durum", 80, Kind::Choice);
    // The allowed values for the VAT status column come from ChoiceList::vatStatus.
    status.choices = widgets::ChoiceList::vatStatus();
    widgets::GridColumn price = column("BIRIM_FIYAT", "Birim Fiyat", 110, Kind::Number);
    // The pattern shows four decimal places with a trailing space, and it is passed for both
    // places that NumberFormat takes after the 4.
    const QString pricePattern = QStringLiteral(",0.0000 ;-,0.0000 ");
    price.number = format::NumberFormat{4, pricePattern, pricePattern};
    setUpGrid({column("STOK_KODU", "Ürün/Hizmet Kodu", 120),
               column("STOK_ADI", "Ürün/Hizmet Adı", 230), column("OZEL_ALAN", "Özel Alan", 120),
               column("BIRIM", "Birim", 60), column("KDV", "Kdv %", 50, Kind::Number), status,
               price});

    addCommand(Glyph::Add, QStringLiteral("Kayıt &Ekle"), [this] { m_list.add(); });
    addCommand(Glyph::Delete, QStringLiteral("Kayıt &Sil"), [this] { m_list.remove(); });
    addCommand(Glyph::Import, QStringLiteral("Excel'den Aktar"),
               [this, &store] { importCards(store, CardImport::Kind::Products); });
    // Unlike the customer window, this caption has a mnemonic, so Alt+T also runs it.
    addCommand(Glyph::Delete, QStringLiteral("&Tümünü Sil"),
               [this] { withGridPaused([this] { m_list.removeAll(); }); });
    addCommand(
        Glyph::Find, QStringLiteral("Kayıt Ara"),
        [this] { grid()->focusFilterCell(QStringLiteral("STOK_KODU")); }, QKeySequence::Find);
    addDivider();
    // pick's result is not used; the window stays open whether or not a line was added.
    addCommand(Glyph::Pick, QStringLiteral("<< Kayıt Seç"), [this] { m_list.pick(); });
    addDivider();
    // If save throws, closeWindow is never reached and the window stays open with the error shown.
    addCommand(Glyph::Save, QStringLiteral("&Kaydet"), [this] {
        m_list.save();
        closeWindow(m_list);
    });
    addCommand(Glyph::Cancel, QStringLiteral("&Vazgeç"), [this] {
        m_list.cancel();
        closeWindow(m_list);
    });
}

} // namespace kovra::cards
