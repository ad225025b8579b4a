/*
 * Implements the cards fixture. A recording host logs every message and focus move and hands out
 * queued answers. The fixture constructor seeds a company store with fixed committed rows, then
 * opens the module and the datasets the editor uses. Two helpers capture the statements an
 * operation sends, one as short descriptions and one as full texts.
 */
#include "cardsfixture.h"

#include "data/dataset.h"

namespace kovra::cardstest {

messages::MessageAnswer RecordingCardHost::present(const messages::Message &message)
{
    m_messages.append(message);
    m_events.append(message.title + QStringLiteral(": ") + message.text);
    // A message offering only Ok is answered Ok without taking an answer from the queue.
    if (message.buttons == messages::MessageButtons::Ok)
        return messages::MessageAnswer::Ok;
    // Any other question takes queued answers first in, first out, and falls back to Yes when the
    // queue is empty.
    return m_answers.isEmpty() ? messages::MessageAnswer::Yes : m_answers.takeFirst();
}

void RecordingCardHost::focusCell(const QString &column)
{
    m_events.append(QStringLiteral("focus ") + column);
}

CardsFixture::CardsFixture()
{
    // The rows use explicit IDs 1 and 2. The execute block then moves each generator ahead by 100,
    // so keys generated later cannot clash with these IDs.
    store.execute(
        {"insert into satis_faturasi_ust (id, tarih, evrak_no) values (1, '2025-03-05', '000001')",
         "insert into cari_kart (id, unvani, adres_1, adres_2, vergi_dairesi, vergi_no) values "
         "(1, 'IŞIK TİCARET', 'Atatürk Bulvarı 12', 'Çankaya / ANKARA', 'Kavaklıdere', "
         "'4560012345')",
         "insert into cari_kart (id, unvani, vergi_no) values (2, 'İSTANBUL GIDA', '9870011223')",
         "insert into stok_karti (id, stok_kodu, stok_adi, kdv, birim, birim_fiyat, kdv_durum) "
         "values (1, 'VDA-01', 'Vida M8', 20, 'Adet', 10, 1)",
         "insert into stok_karti (id, stok_kodu, stok_adi, kdv, birim, birim_fiyat, kdv_durum) "
         "values (2, 'SOM-02', 'Somun M8', 10, 'Kutu', 118, 2)",
         "execute block as declare k bigint; begin "
         "k = gen_id(gen_satis_faturasi_ust_id, 100); k = gen_id(gen_cari_kart_id, 100); "
         "k = gen_id(gen_stok_karti_id, 100); end"});
    // The module opens only after the seed rows exist, so its datasets read them.
    module.open(store.path(), store.user(), store.password());
    header().open();
    lines().open();
    module.settings().open();
    module.vatTotals().open();
}

QStringList CardsFixture::traced(const std::function<void()> &operation)
{
    // Clearing the trace before switching tracing on, and switching it off afterwards, limits the
    // result to the operation's statements.
    module.connection().clearTrace();
    module.connection().setTracing(true);
    operation();
    module.connection().setTracing(false);
    return testsupport::describe(module.connection().trace());
}

QStringList CardsFixture::tracedTexts(const std::function<void()> &operation)
{
    module.connection().clearTrace();
    module.connection().setTracing(true);
    operation();
    module.connection().setTracing(false);
    QStringList texts;
    for (const data::TraceEntry &entry : module.connection().trace())
        texts.append(entry.toString());
    return texts;
}

} // namespace kovra::cardstest
