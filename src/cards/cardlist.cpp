/*
 * Implements the card commands over the dataset and transaction the constructor receives, with
 * every question and notice going through the host. A deletion runs only when the host answers
 * Yes. Save and cancel each take two steps: first the dataset's pending updates are applied or
 * dropped, then the shared transaction is committed or rolled back in its retaining form, so the
 * datasets stay open afterwards.
 */
#include "cards/cardlist.h"

#include "cards/cardlisthost.h"
#include "data/databaseerror.h"
#include "data/dataset.h"
#include "data/transaction.h"

namespace kovra::cards {

namespace {

// Shown by explain for an UpdateConflictError, with the database's own text appended after it.
const QString kLockConflict = QStringLiteral(
    "Bu kayıt şu anda başka bir kullanıcının kaydedilmemiş bir değişikliğinde (kilit "
    "çakışması). O kullanıcı kaydedene ya da vazgeçene kadar kayıt değiştirilemez ve silinemez. "
    "Değişikliğiniz yazılmadı; ekranda duruyor.");
// Shown alone for a RowConflictError; the database's text is not added.
const QString kChangedMeanwhile = QStringLiteral(
    "Bu kayıt, siz düzenlerken başka bir kullanıcı tarafından değiştirildi ya da silindi. "
    "Değişikliğiniz onunkinin üzerine yazılmadı; ekranda duruyor. Kaydın son hâlini görmek için "
    "pencereyi \"Vazgeç\" ile kapatıp yeniden açın.");

} // namespace

CardList::CardList(data::Dataset &cards, data::Transaction &transaction, CardListHost &host,
                   QString firstColumn)
    : m_cards(cards), m_transaction(transaction), m_host(host),
      m_firstColumn(std::move(firstColumn))
{}

void CardList::add()
{
    m_cards.last();
    m_cards.append();
    // fillNewCard runs between append and post, so a subclass's defaults are in the card before it
    // is stored; the base version leaves the card unchanged.
    fillNewCard(m_cards);
    m_cards.post();
    m_host.focusCell(m_firstColumn);
}

void CardList::fillNewCard(data::Dataset &) {}

void CardList::remove()
{
    if (m_cards.isEmpty()) {
        tellNothingToDelete();
        return;
    }
    // ask is true only for a Yes answer; any other answer leaves the card in place.
    if (ask(QStringLiteral("Bu kaydı silmek istiyor musunuz?")))
        m_cards.remove();
}

void CardList::removeAll()
{
    if (m_cards.isEmpty()) {
        tellNothingToDelete();
        return;
    }
    if (!ask(QStringLiteral("Tüm kayıtları silmek istiyor musunuz?")))
        return;
    // Each pass removes the current card and the loop stops at eof, so the cards are deleted from
    // the first one on.
    m_cards.first();
    while (!m_cards.eof())
        m_cards.remove();
}

void CardList::save()
{
    // The pending updates are applied before the commit, so the commit includes them.
    m_cards.applyUpdates();
    m_transaction.commitRetaining();
}

void CardList::cancel()
{
    m_cards.cancelUpdates();
    m_transaction.rollbackRetaining();
}

void CardList::close()
{
    // Only an open dataset has its current card re-read; a closed one goes straight to close.
    if (m_cards.isOpen())
        m_cards.refreshRecord();
    m_cards.close();
}

QString CardList::explain(const std::exception &error)
{
    const QString text = QString::fromUtf8(error.what());
    // A lock conflict keeps the database's text after the explanation, and a row conflict replaces
    // it. Any other exception shows its own what() text unchanged.
    if (dynamic_cast<const data::UpdateConflictError *>(&error))
        return kLockConflict + QStringLiteral("\n\nVeritabanının iletisi: ") + text;
    if (dynamic_cast<const data::RowConflictError *>(&error))
        return kChangedMeanwhile;
    return text;
}

bool CardList::ask(const QString &text)
{
    messages::Message message;
    message.icon = messages::MessageIcon::Warning;
    message.title = QStringLiteral("Dikkat");
    message.text = text;
    message.buttons = messages::MessageButtons::YesNo;
    message.defaultAnswer = messages::MessageAnswer::Yes;
    return m_host.present(message) == messages::MessageAnswer::Yes;
}

void CardList::tellNothingToDelete()
{
    messages::Message message;
    message.icon = messages::MessageIcon::Warning;
    message.title = QStringLiteral("Uyarı");
    message.text = QStringLiteral("Silinecek kayıt bulunamadı !");
    // The answer is not read, since this notice only informs.
    m_host.present(message);
}

} // namespace kovra::cards
