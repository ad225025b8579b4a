// Editor speed on a store of 100,000 invoices of 10 lines against one of 100 invoices: save,
// cancel, new invoice and a line pass should cost about the same on both. Prints
// "BENCH editor_scale_<operation> <big/small> goal 1.5" and the time of a line pass on an invoice
// of 200 lines on a line of its own starting with "#". The stores are built once under the build
// folder and kept for later runs.

#include "data/connection.h"
#include "data/transaction.h"
#include "invoice/invoiceeditor.h"
#include "invoice/invoiceeditorhost.h"
#include "store/companystore.h"
#include "store/storefactory.h"
#include "store/storescripts.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace kovra;

namespace {

const QString kUser = QStringLiteral("SYSDBA");
const QString kPassword = QStringLiteral("masterkey");
constexpr int kLinesPerInvoice = 10;
constexpr int kLongInvoiceLines = 200;

// Answers every question with Yes and shows nothing.
class SilentHost : public invoice::InvoiceEditorHost
{
public:
    messages::MessageAnswer present(const messages::Message &message) override
    {
        return message.buttons == messages::MessageButtons::Ok ? messages::MessageAnswer::Ok
                                                               : messages::MessageAnswer::Yes;
    }
    void endLineEditing() override {}
    void focusCustomerName() override {}
    void focusLineCode() override {}
};

// Fills a new company store in one go: the lines first, with the store's per-line header
// recomputation switched off for the transaction, then the headers, whose insert computes each
// invoice's totals from its lines once. Numbers are given, so the store does not look for the
// next one per invoice. Invoice `invoices + 1` has 200 lines.
QString fillBlock(int invoices)
{
    return QStringLiteral(R"(
execute block as
    declare i integer = 1;
    declare j integer;
    declare k bigint;
    declare n integer;
begin
    rdb$set_context('USER_TRANSACTION', 'KOVRA_FATURA_HESAP', '1');
    while (i <= %1 + 1) do
    begin
        n = iif(i = %1 + 1, %3, %2);
        j = 1;
        while (j <= n) do
        begin
            insert into satis_faturasi_alt (id, fatura_id, stok_kart_id, stok_kodu, stok_adi,
                miktar, birim, birim_fiyat, iskonto_orani, alt_isk, alt_isk_tutar, kdv_durum,
                kdv_orani)
            values (iif(:i = %1 + 1, %1 * %2 + :j, (:i - 1) * %2 + :j), :i, 0, 'URN-' || :j,
                'Ürün ' || :j, :j, 'Adet', 12.5 * :j, iif(mod(:j, 3) = 0, 5, 0), 0, 0, 1,
                iif(mod(:j, 2) = 0, 20, 10));
            j = j + 1;
        end
        i = i + 1;
    end
    rdb$set_context('USER_TRANSACTION', 'KOVRA_FATURA_HESAP', null);
    i = 1;
    while (i <= %1 + 1) do
    begin
        insert into satis_faturasi_ust (id, cari_kart_id, tarih, saat, seri, evrak_no, unvani,
            alt_isk_oran, islem, tevkifat_pay, tevkifat_payda)
        values (:i, 0, dateadd(mod(:i, 365) day to date '2025-01-01'), '10:00', 'A',
            lpad(:i, 6, '0'), 'Müşteri ' || :i, 0, 0, 0, 0);
        i = i + 1;
    end
    k = gen_id(gen_satis_faturasi_ust_id, %1 + 1);
    k = gen_id(gen_satis_faturasi_alt_id, %1 * %2 + %3);
end)")
        .arg(invoices)
        .arg(kLinesPerInvoice)
        .arg(kLongInvoiceLines);
}

void fill(data::Connection &connection, int invoices)
{
    data::Transaction transaction(connection);
    connection.executeImmediate(transaction, fillBlock(invoices));
    transaction.commit();
    connection.executeImmediate(
        transaction, QStringLiteral("set statistics index SATIS_FATURASI_ALT_FATURA_ID"));
    transaction.commit();
}

// Kept stores live in a folder named after the store script and the fill, so a store built by
// an earlier script is never measured; stores of earlier scripts are removed.
QString storeFolder()
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(store::StoreScripts::companyStore().toUtf8());
    hash.addData(fillBlock(0).toUtf8());
    const QString name =
        QStringLiteral("editor-") + QString::fromLatin1(hash.result().toHex().left(16));
    QDir keep(QCoreApplication::applicationDirPath() + QStringLiteral("/../bench-data"));
    keep.mkpath(name);
    for (const QFileInfo &stale : keep.entryInfoList(
             {QStringLiteral("editor*")}, QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot)) {
        if (stale.fileName() == name)
            continue;
        if (stale.isDir())
            QDir(stale.filePath()).removeRecursively();
        else
            QFile::remove(stale.filePath());
    }
    return keep.filePath(name);
}

QString storePath(int invoices)
{
    static const QString folder = storeFolder();
    const QString path = folder + QStringLiteral("/editor_%1.fdb").arg(invoices);
    if (QFile::exists(path))
        return path;
    const QString partial = path + QStringLiteral(".part");
    QFile::remove(partial);
    std::fprintf(stderr, "building a store of %d invoices at %s ...\n", invoices, qPrintable(path));
    QElapsedTimer timer;
    timer.start();
    store::StoreFactory::createCompanyStore(partial, kUser, kPassword);
    {
        data::Connection connection;
        connection.open(partial, kUser, kPassword);
        fill(connection, invoices);
    }
    QFile::rename(partial, path);
    std::fprintf(stderr, "built in %.1f s\n", timer.elapsed() / 1000.0);
    return path;
}

// Median time of `runs` runs of `operation` in milliseconds; `between` runs untimed after each.
double median(int runs, const std::function<void()> &operation,
              const std::function<void()> &between)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        operation();
        times.push_back(timer.nsecsElapsed() / 1e6);
        between();
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

struct Times
{
    double save = 0;
    double cancel = 0;
    double newInvoice = 0;
    double linePass = 0;
    double headerFullRefresh = 0;
    double longLinePass = 0;
};

Times measure(int invoices)
{
    const QString path = storePath(invoices);
    store::CompanyStore module;
    module.open(path, kUser, kPassword);
    SilentHost host;
    invoice::InvoiceEditor editor(module, host);
    editor.showFirstInvoice();
    data::Dataset &header = module.invoiceHeaders();
    data::Dataset &lines = module.lines();
    const int current = invoices / 2;
    editor.showInvoice(current);

    constexpr int runs = 31;
    int round = 0;
    auto changeHeader = [&] {
        header.edit();
        header.setValue(QStringLiteral("TESLIM_EDEN"), QStringLiteral("Kişi %1").arg(++round));
    };
    auto rollBack = [&] {
        editor.cancel();
        editor.showInvoice(current);
    };
    auto nothing = [] {};

    Times times;
    times.save = median(
        runs, [&] { editor.save(); }, changeHeader);
    times.cancel = median(
        runs, [&] { editor.cancel(); },
        [&] {
            editor.showInvoice(current);
            changeHeader();
        });
    times.newInvoice = median(
        runs, [&] { editor.newInvoice(); }, rollBack);
    times.linePass = median(
        runs, [&] { editor.changeLineValue(QStringLiteral("MIKTAR"), 1.0 + round++ % 7); },
        nothing);
    rollBack();
    times.headerFullRefresh = median(
        runs, [&] { header.fullRefresh(); }, nothing);

    editor.showInvoice(invoices + 1);
    lines.last();
    times.longLinePass = median(
        11, [&] { editor.changeLineValue(QStringLiteral("MIKTAR"), 1.0 + round++ % 7); }, nothing);
    rollBack();
    return times;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const Times small = measure(100);
    const Times big = measure(100000);
    auto report = [](const char *name, double bigTime, double smallTime) {
        std::printf("BENCH %s %.2f goal 1.5\n", name, bigTime / smallTime);
        std::fprintf(stderr, "  %s: %.3f ms at 100,000 invoices, %.3f ms at 100\n", name, bigTime,
                     smallTime);
    };
    report("editor_scale_save", big.save, small.save);
    report("editor_scale_cancel", big.cancel, small.cancel);
    report("editor_scale_new", big.newInvoice, small.newInvoice);
    report("editor_scale_linepass", big.linePass, small.linePass);
    std::fprintf(stderr, "  header full refresh: %.3f ms at 100,000 invoices, %.3f ms at 100\n",
                 big.headerFullRefresh, small.headerFullRefresh);
    std::printf("# editor line pass on a 200-line invoice: %.2f ms\n", big.longLinePass);
    return 0;
}
