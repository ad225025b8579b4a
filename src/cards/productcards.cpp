/*
 * New product cards take their defaults from the store's settings. pick re-reads every card and
 * adds an invoice line, then refreshes the lines and the VAT totals.
 */
#include "cards/productcards.h"

#include "data/dataset.h"
#include "store/companystore.h"

namespace kovra::cards {

ProductCards::ProductCards(store::CompanyStore &store, CardListHost &host)
    : CardList(store.products(), store.cardsTransaction(), host, QStringLiteral("STOK_KODU")),
      m_store(store)
{}

void ProductCards::fillNewCard(data::Dataset &card)
{
    // The settings are read for each new card, so a change to them applies to the next card added.
    card.setValue(QStringLiteral("KDV"), m_store.settingAsInt(QStringLiteral("VARSAYILAN_KDV")));
    card.setValue(QStringLiteral("KDV_DURUM"),
                  m_store.settingAsInt(QStringLiteral("VARSAYILAN_KDV_DURUM")));
}

bool ProductCards::pick()
{
    const int chosen = m_cards.asInt(QStringLiteral("ID"));
    // After this re-read, comparing the IDs checks that the cursor is still on the chosen card.
    m_cards.fullRefresh();
    if (m_cards.isEmpty() || m_cards.asInt(QStringLiteral("ID")) != chosen)
        return false;
    m_cards.applyUpdates();
    m_transaction.commitRetaining();

    data::Dataset &lines = m_store.lines();
    lines.fullRefresh();
    lines.last();
    lines.insert();
    // The new line belongs to the invoice header that is current at this moment.
    lines.setValue(QStringLiteral("FATURA_ID"),
                   m_store.invoiceHeaders().asInt(QStringLiteral("ID")));
    lines.setValue(QStringLiteral("STOK_KART_ID"), 0);
    // Posting STOK_KART_ID as 0 first means the second post changes it from 0 to the chosen ID.
    lines.post();
    lines.edit();
    lines.setValue(QStringLiteral("KDV_DURUM"), 1);
    lines.setValue(QStringLiteral("STOK_KART_ID"), chosen);
    lines.setValue(QStringLiteral("MIKTAR"), 1);
    lines.post();
    lines.fullRefresh();
    data::Dataset &vatTotals = m_store.vatTotals();
    // Closing and reopening re-reads the VAT totals once the new line has been posted.
    vatTotals.close();
    vatTotals.open();
    return true;
}

} // namespace kovra::cards
