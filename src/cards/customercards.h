#pragma once

#include "cards/cardlist.h"

namespace kovra::store {
class CompanyStore;
}

namespace kovra::cards {

// The customer cards (`customers`) without a window, and taking the chosen card into the
// invoice open in the editor.
class CustomerCards : public CardList
{
public:
    CustomerCards(store::CompanyStore &store, CardListHost &host);

    // "<< Kayıt Seç", in this order: the card re-read (a pending edit posted first); with no card,
    // or when the chosen card is gone meanwhile, nothing more and false; the cards committed, so
    // that the invoice's own transaction sees them; the invoice header re-read (its pending edit
    // posted); CARI_KART_ID written 0 and posted, then the card's ID written and the header
    // refreshed, which posts it and reads back the customer's texts that the store filled in.
    // True when the window is to close.
    bool pick();

private:
    store::CompanyStore &m_store;
};

} // namespace kovra::cards
