#pragma once

#include <QString>

#include <exception>

namespace kovra::data {
class Dataset;
class Transaction;
} // namespace kovra::data

namespace kovra::cards {

class CardListHost;

// The keeping of one kind of card (customers or products) without a window: adding, deleting,
// deleting every card that passes the filter, saving and cancelling, over the card dataset and
// the transaction of the cards (`cardsTransaction`). That transaction also carries the other
// kind of card and the print templates: a save or a cancel here ends their uncommitted work
// too. Every change is written to the store at once and stays uncommitted until a save, a pick
// or an import commits it. No command catches a database error: it stops where it was raised.
class CardList
{
public:
    CardList(data::Dataset &cards, data::Transaction &transaction, CardListHost &host,
             QString firstColumn);
    virtual ~CardList() = default;
    CardList(const CardList &) = delete;
    CardList &operator=(const CardList &) = delete;

    data::Dataset &cards() const { return m_cards; }

    // "Kayıt Ekle": after the last card, a new card with its key from the generator (and the
    // defaults of its kind), stored at once; the focus goes to its first cell.
    void add();
    // "Kayıt Sil" after its question; "Silinecek kayıt bulunamadı !" when there is no card.
    void remove();
    // "Tümünü Sil" after its question: every card the dataset shows, from the first on.
    void removeAll();
    // "Kaydet": a pending edit posted, then committed.
    void save();
    // "Vazgeç": a pending edit dropped, then every uncommitted change rolled back.
    void cancel();
    // The window closing, after it cleared its filter: the current card re-read (a pending edit
    // posted first), the cards closed.
    void close();

    // What the window tells the user of an error: for a row another workstation holds (with the
    // database's own text) or has changed since it was read, a Turkish explanation; else the
    // error's own text.
    static QString explain(const std::exception &error);

protected:
    // Puts the defaults of a new card into it, before it is stored.
    virtual void fillNewCard(data::Dataset &card);
    bool ask(const QString &text);
    void tellNothingToDelete();

    data::Dataset &m_cards;
    data::Transaction &m_transaction;
    CardListHost &m_host;
    QString m_firstColumn;
};

} // namespace kovra::cards
