#pragma once

#include "cards/cardlist.h"

namespace kovra::store {
class CompanyStore;
}

namespace kovra::cards {

// The product and service cards (`products`) without a window, and adding the chosen card as a
// line of the invoice open in the editor. A new card takes the default VAT rate and status of
// the settings row.
class ProductCards : public CardList
{
public:
    ProductCards(store::CompanyStore &store, CardListHost &host);

    // "<< Kayıt Seç", in this order: every card read again (a pending edit posted first, the
    // chosen card stays current); with no card, or when the chosen card is gone meanwhile,
    // nothing more and false; the cards committed, so that the invoice's own transaction sees
    // them; the invoice's lines read again and a new line begun after the last (the lines'
    // new-line steps store it with the settings' defaults); FATURA_ID and STOK_KART_ID 0 posted;
    // KDV_DURUM 1, the card's ID in STOK_KART_ID and MIKTAR 1 written in this order and posted,
    // so that the store fills in the product's texts, price and amounts; the lines read again;
    // the VAT totals closed and opened. The window stays open: true when a line was added.
    bool pick();

protected:
    void fillNewCard(data::Dataset &card) override;

private:
    store::CompanyStore &m_store;
};

} // namespace kovra::cards
