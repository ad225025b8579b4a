/*
 * Sets up the invoice editor tests: the constructor advances the invoice key generators and then
 * opens the module on the temporary store; storeInvoice commits test invoices; traced and writesOf
 * record the statements an operation sends through the module's connection.
 */
#include "invoice/editorfixture.h"

namespace kovra::invoicetest {

EditorFixture::EditorFixture()
{
    // Keys the editor draws stay clear of those the tests give their invoices.
    store.execute({"execute block as declare k bigint; begin "
                   "k = gen_id(gen_satis_faturasi_ust_id, 1000); "
                   "k = gen_id(gen_satis_faturasi_alt_id, 100000); end"});
    module.open(store.path(), store.user(), store.password());
}

void EditorFixture::storeInvoice(int id, int lines)
{
    QStringList statements{
        QString("insert into satis_faturasi_ust (id, tarih, evrak_no) values (%1, '2024-03-05', "
                "'%2')")
            .arg(id)
            .arg(id, 6, 10, QLatin1Char('0'))};
    for (int line = 1; line <= lines; ++line)
        statements << QString("insert into satis_faturasi_alt (id, fatura_id, miktar, "
                              "birim_fiyat, kdv_orani, kdv_durum) values (%1, %2, 1, 100, 20, 1)")
                          .arg(id * 100 + line)
                          .arg(id);
    store.execute(statements);
}

QStringList EditorFixture::traced(const std::function<void()> &operation)
{
    module.connection().clearTrace();
    module.connection().setTracing(true);
    operation();
    module.connection().setTracing(false);
    return testsupport::describe(module.connection().trace());
}

QStringList EditorFixture::writesOf(const std::function<void()> &operation)
{
    return testsupport::writesOf(traced(operation));
}

} // namespace kovra::invoicetest
