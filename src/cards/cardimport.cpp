/*
 * Turns sheet rows into cards. run() resets the error text and the count, then opens the card
 * dataset when needed. It then lets SheetImport read the rows and hands each row's values to a
 * callback that appends and posts one card. Only when every row succeeds are the updates applied
 * and the cards' transaction committed with retaining.
 */
#include "cards/cardimport.h"

#include "data/dataset.h"
#include "data/transaction.h"
#include "store/companystore.h"

namespace kovra::cards {

using spreadsheet::SheetImport;

CardImport::CardImport(store::CompanyStore &store, Kind kind)
    : m_cards(kind == Kind::Products ? store.products() : store.customers()),
      m_transaction(store.cardsTransaction()),
      m_fields(kind == Kind::Products ? SheetImport::productFields()
                                      : SheetImport::customerFields())
{}

SheetImport::Result CardImport::run(spreadsheet::SheetReader &reader, const QVector<int> &columns,
                                    int firstRow, int lastRow,
                                    const SheetImport::Progress &progress)
{
    m_errorString.clear();
    m_importedCards = 0;
    try {
        // The open sits inside the try, so a database error becomes Failed with the database's
        // text.
        if (!m_cards.isOpen())
            m_cards.open();
    } catch (const std::exception &failure) {
        m_errorString = QString::fromUtf8(failure.what());
        return SheetImport::Result::Failed;
    }
    SheetImport import(reader, m_fields, columns);
    // The row number is not used; values[i] belongs to m_fields[i]. A refused append, set or post
    // stops the import with the store's text.
    const auto post = [this](int, const QVector<QVariant> &values, QString *error) {
        try {
            m_cards.append();
            for (qsizetype i = 0; i < m_fields.size(); ++i)
                m_cards.setValue(m_fields[i].column, values[i]);
            m_cards.post();
        } catch (const std::exception &failure) {
            *error = QString::fromUtf8(failure.what());
            return false;
        }
        // Counted only after post succeeds, so importedCards() gives the cards actually posted.
        ++m_importedCards;
        return true;
    };
    const SheetImport::Result result = import.run(firstRow, lastRow, post, progress);
    if (result != SheetImport::Result::Done) {
        m_errorString = import.errorString();
        return result;
    }
    try {
        // Reached only after every row has been posted. A failure here still leaves the posted
        // cards pending.
        m_cards.applyUpdates();
        m_transaction.commitRetaining();
    } catch (const std::exception &failure) {
        m_errorString = QString::fromUtf8(failure.what());
        return SheetImport::Result::Failed;
    }
    return result;
}

} // namespace kovra::cards
