/*
 * pick reads the chosen ID before the refresh and compares it with the ID afterwards to see
 * whether that card is still there. Only then does it commit the cards and write the invoice
 * header through the store's invoiceHeaders dataset.
 */
#include "cards/customercards.h"

#include "data/dataset.h"
#include "store/companystore.h"

namespace kovra::cards {

namespace {
const QString kCustomerKey = QStringLiteral("CARI_KART_ID");
}

CustomerCards::CustomerCards(store::CompanyStore &store, CardListHost &host)
    : CardList(store.customers(), store.cardsTransaction(), host, QStringLiteral("UNVANI")),
      m_store(store)
{}

bool CustomerCards::pick()
{
    // The ID is read before refreshRecord, because the refresh can leave the cursor on another
    // card.
    const int chosen = m_cards.asInt(QStringLiteral("ID"));
    m_cards.refreshRecord();
    // A card another workstation deleted meanwhile leaves the refresh on another card.
    if (m_cards.isEmpty() || m_cards.asInt(QStringLiteral("ID")) != chosen)
        return false;
    m_cards.applyUpdates();
    m_transaction.commitRetaining();

    data::Dataset &header = m_store.invoiceHeaders();
    header.refreshRecord();
    header.edit();
    // Because 0 is posted first, the second write changes the stored value even when the header
    // already names this customer, unless the chosen ID is itself 0.
    header.setValue(kCustomerKey, 0);
    header.post();
    header.edit();
    header.setValue(kCustomerKey, chosen);
    header.refreshRecord();
    return true;
}

} // namespace kovra::cards
