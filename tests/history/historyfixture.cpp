/*
 * Prepares a temporary company store for history tests. The constructor advances two id generators
 * and opens the store module on the database. storeInvoices writes header and line rows as one
 * batch of SQL, openEditor opens the four datasets the editor uses, and traced records the
 * statements a single operation sends. HistoryWindows calls storeInvoices and then openEditor.
 */
#include "historyfixture.h"

#include "data/dataset.h"

namespace kovra::historytest {

HistoryFixture::HistoryFixture()
{
    // The block bumps the header generator by 1000 and the line generator by 100000, keeping ids
    // made later away from the explicit ids storeInvoices writes (up to count for headers,
    // count*10+3 for lines).
    store.execute({"execute block as declare k bigint; begin "
                   "k = gen_id(gen_satis_faturasi_ust_id, 1000); "
                   "k = gen_id(gen_satis_faturasi_alt_id, 100000); end"});
    module.open(store.path(), store.user(), store.password());
}

void HistoryFixture::storeInvoices(int count, const QDate &first, const QList<int> &withoutLines)
{
    QStringList statements;
    // Invoice 4, for example, gets number 996, the date first + 3 days, the title "İSTANBUL GIDA",
    // tax number 1234560004, and 4 % 3 + 1 = 2 lines with ids 41 and 42. Every header carries a
    // 2/10 withholding.
    for (int id = 1; id <= count; ++id) {
        statements.append(
            QString("insert into satis_faturasi_ust (id, tarih, saat, seri, evrak_no, unvani, "
                    "vergi_no, aciklama, ozel_alan_1, tevkifat_pay, tevkifat_payda) values (%1, "
                    "'%2', '09:15', 'A', '%3', '%4', '%5', 'Not %1', 'Özel %1', 2, 10)")
                .arg(id)
                .arg(first.addDays(id - 1).toString(Qt::ISODate))
                .arg(1000 - id)
                .arg(id % 2 ? "IŞIK TİCARET" : "İSTANBUL GIDA")
                .arg(1234560000 + id));
        // An invoice listed in withoutLines keeps its header and only loses its lines.
        if (withoutLines.contains(id))
            continue;
        for (int line = 1; line <= id % 3 + 1; ++line)
            statements.append(QString("insert into satis_faturasi_alt (id, fatura_id, stok_kodu, "
                                      "stok_adi, miktar, birim_fiyat, kdv_orani, kdv_durum) "
                                      "values (%1, %2, 'URN-%3', 'Ürün %3', 1, 100, 20, 1)")
                                  .arg(id * 10 + line)
                                  .arg(id)
                                  .arg(line));
    }
    store.execute(statements);
}

void HistoryFixture::openEditor()
{
    header().open();
    lines().open();
    module.settings().open();
    module.vatTotals().open();
}

QStringList HistoryFixture::traced(const std::function<void()> &operation)
{
    // The trace is cleared before the operation and tracing is switched off after it, so the
    // result holds only what the operation sent.
    module.connection().clearTrace();
    module.connection().setTracing(true);
    operation();
    module.connection().setTracing(false);
    return testsupport::describe(module.connection().trace());
}

} // namespace kovra::historytest
