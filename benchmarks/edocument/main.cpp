// Exporting 1,000 invoices of 10 lines each as e-documents, checked and validated against the
// administration's schema, over only writing the same documents. Prints
// "BENCH ubl_export_1000 <export/write> goal 2" and the times per invoice on a line starting
// with "#". The two passes take turns five times; the fastest CPU time of each counts.

#include "edocument/schemavalidator.h"
#include "edocument/ublexport.h"
#include "edocument/ublwriter.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

using namespace kovra;
using namespace kovra::edocument;

namespace {

constexpr int invoiceCount = 1000;
constexpr int linesPerInvoice = 10;
// Exporting may take at most twice as long as writing; main returns 1 above this.
constexpr double goal = 2.0;

// Amounts are kept as whole kuruş in qint64 and passed to Decimal with 2 as its second argument.
// All the arithmetic in invoice() therefore stays in integers.
data::Decimal money(qint64 kurus)
{
    return data::Decimal(kurus, 2);
}

// An e-Arşiv sale whose lines carry quantities, prices and discounts of varying size, with
// totals that add up as the store computes them.
EInvoice invoice(int number)
{
    EInvoice result;
    // Padding the invoice number into the uuid (12 digits) and the invoice number (9 digits) makes
    // each invoice distinct: number 7 gives "KVR2026000000007".
    result.uuid =
        QStringLiteral("5B1E0C7A-3F2D-4C1B-9A8E-%1").arg(number, 12, 10, QLatin1Char('0'));
    result.number = QStringLiteral("KVR2026%1").arg(number, 9, 10, QLatin1Char('0'));
    result.issueDate = QDate(2026, 3, 2);
    result.issueTime = QTime(9, 30);
    Party &seller = result.seller;
    seller.taxNumber = QStringLiteral("1234567803");
    seller.title = QStringLiteral("Kovra Örnek Hırdavat Sanayi ve Ticaret Ltd. Şti.");
    seller.taxOffice = QStringLiteral("Kadıköy");
    seller.addressLine1 = QStringLiteral("Caferağa Mah. Moda Cad. No: 12");
    seller.district = QStringLiteral("Kadıköy");
    seller.city = QStringLiteral("İstanbul");
    Party &buyer = result.buyer;
    buyer.taxNumber = QStringLiteral("9876543210");
    buyer.title = QStringLiteral("Çağlayan İnşaat Taahhüt A.Ş. %1").arg(number);
    buyer.taxOffice = QStringLiteral("Çankaya");
    buyer.addressLine1 = QStringLiteral("Kızılay Mah. Atatürk Bulvarı No: 101/7");
    buyer.district = QStringLiteral("Çankaya");
    buyer.city = QStringLiteral("Ankara");

    const QStringList units = {QStringLiteral("Adet"), QStringLiteral("KG"), QStringLiteral("m"),
                               QStringLiteral("Paket"), QStringLiteral("Saat")};
    InvoiceTotals &totals = result.totals;
    qint64 lineTotal = 0;
    qint64 discountTotal = 0;
    qint64 vatTotal = 0;
    for (int i = 0; i < linesPerInvoice; ++i) {
        InvoiceLine line;
        line.code = QStringLiteral("URN-%1").arg(i + 1, 4, 10, QLatin1Char('0'));
        line.name = QStringLiteral("Ürün ya da hizmet adı %1").arg(number * 10 + i);
        // The quantity runs from 1 to 9, and the price from 1999 up to 1999 + 137 × 49 = 8712
        // kuruş.
        const qint64 quantity = 1 + (number + i) % 9;
        const qint64 priceKurus = 1999 + 137 * ((number * 7 + i) % 50);
        const int discountPercent = i % 3 == 0 ? 5 : 0;
        line.quantity = data::Decimal(quantity, 0);
        line.unit = units[i % units.size()];
        line.unitPrice = money(priceKurus);
        line.vatRate = i % 4 == 0 ? 10 : 20;
        line.discountRate = data::Decimal(discountPercent, 0);
        const qint64 amount = quantity * priceKurus;
        const qint64 discount = (amount * discountPercent + 50) / 100;
        const qint64 base = amount - discount;
        const qint64 vat = (base * line.vatRate + 50) / 100;
        line.amount = money(amount);
        line.discount = money(discount);
        line.subDiscountShare = money(0);
        line.vatBase = money(base);
        line.vat = money(vat);
        result.lines.append(line);
        lineTotal += amount;
        discountTotal += discount;
        vatTotal += vat;
    }
    totals.lineTotal = money(lineTotal);
    totals.discountTotal = money(discountTotal);
    totals.subDiscount = money(0);
    // The sum of the line bases equals lineTotal − discountTotal, because each base is its amount
    // minus its discount. The grand total is that base plus VAT.
    totals.vatBase = money(lineTotal - discountTotal);
    totals.vatTotal = money(vatTotal);
    totals.rounding = money(0);
    totals.grandTotal = money(lineTotal - discountTotal + vatTotal);
    return result;
}

// CPU time of this process in nanoseconds: other work on the machine does not count.
qint64 cpuNanoseconds()
{
    timespec now{};
    // CLOCK_PROCESS_CPUTIME_ID counts only CPU time spent by this process.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Runs the passes in turn `rounds` times and keeps the fastest time of each.
QList<qint64> fastest(const QList<std::function<void()>> &passes, int rounds)
{
    // −1 marks a pass with no sample yet, so its first time is taken as it is.
    QList<qint64> best(passes.size(), -1);
    for (int round = 0; round < rounds; ++round) {
        for (qsizetype i = 0; i < passes.size(); ++i) {
            const qint64 start = cpuNanoseconds();
            passes[i]();
            const qint64 elapsed = cpuNanoseconds() - start;
            best[i] = best[i] < 0 ? elapsed : std::min(best[i], elapsed);
        }
    }
    return best;
}

} // namespace

int main()
{
    const QString schema = SchemaValidator::invoiceSchemaIn(QStringLiteral(KOVRA_SOURCE_DIR) +
                                                            QStringLiteral("/third_party/ubl-tr"));
    const UblExport exporter(schema);
    // If the schema fails to load, the program stops before any timing.
    if (!exporter.schemaError().isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(exporter.schemaError()));
        return 1;
    }
    QList<EInvoice> invoices;
    for (int number = 1; number <= invoiceCount; ++number)
        invoices.append(invoice(number));

    const UblWriter writer;
    qint64 bytes = 0;
    int failures = 0;
    // Pass 0 only writes and pass 1 runs the full export, both over the same 1000 invoices. They
    // take turns for 5 rounds.
    const QList<qint64> times = fastest(
        {[&] {
             // bytes and failures are reset on each pass, so they hold the figures from the last
             // round.
             bytes = 0;
             for (const EInvoice &one : invoices)
                 bytes += writer.write(one).size();
         },
         [&] {
             failures = 0;
             for (const EInvoice &one : invoices) {
                 const UblExport::Result result = exporter.run(one);
                 // failures++ == 0 prints only the first problem of the first refused invoice,
                 // while still counting every refusal.
                 if (!result.succeeded() && failures++ == 0)
                     std::fprintf(stderr, "%s\n", qPrintable(result.problems.constFirst().message));
             }
         }},
        5);
    const qint64 writing = times[0];
    const qint64 exporting = times[1];
    // Any refused invoice ends the run with 1 before a ratio is printed.
    if (failures > 0) {
        std::fprintf(stderr, "%d of %d invoices were refused\n", failures, invoiceCount);
        return 1;
    }
    const double ratio = double(exporting) / double(writing);
    // Nanoseconds divided by 1000 and then by the invoice count give microseconds per invoice.
    std::printf("# ubl_export_1000: writing %.0f us, export with check and schema %.0f us per "
                "invoice of %d lines (%lld bytes)\n",
                writing / 1000.0 / invoiceCount, exporting / 1000.0 / invoiceCount, linesPerInvoice,
                static_cast<long long>(bytes / invoiceCount));
    std::printf("BENCH ubl_export_1000 %.2f goal %.0f\n", ratio, goal);
    return ratio <= goal ? 0 : 1;
}
