#pragma once

#include "cards/cardwindow.h"
#include "cards/productcards.h"

namespace kovra::store {
class CompanyStore;
}

namespace kovra::cards {

// "Ürün/Hizmet Tanımları": the product and service cards, kept in place; each "<< Kayıt Seç"
// adds the chosen card as a new line of the invoice open in the editor and leaves the window
// open for the next. Opened modally by "Ürün/Hizmet Seç" (Insert), "Ürün/Hizmet Tanımla",
// "Satır Ekle >>" and the buttons in the code and name cells of the lines grid.
class ProductCardsWindow : public CardWindow
{
    Q_OBJECT

public:
    ProductCardsWindow(store::CompanyStore &store, QWidget *parent = nullptr);

    ProductCards &cardList() { return m_list; }

private:
    ProductCards m_list;
};

} // namespace kovra::cards
