/*
 * Builds the sample invoices that the e-document tests share. documentCases holds each document as
 * text figures: its lines, seven totals and an optional withholding and levy. invoiceOf turns one
 * case into an EInvoice. It parses each figure through decimal and adds the fixed seller, the
 * company buyer with the case's tax number and title, a fixed date and time, and a note. The
 * figures are copied as given and never recomputed, so every case's totals must already agree with
 * its lines for InvoiceCheck to pass. validSale is the first case built at position 1.
 */
#include "invoicesamples.h"

namespace kovra::edocument::test {

// A literal that does not parse stops the run through qFatal, which names the text, so a typo in
// the table cannot pass quietly.
data::Decimal decimal(const char *text)
{
    const auto value = data::Decimal::fromText(QString::fromUtf8(text));
    if (!value)
        qFatal("not a decimal: %s", text);
    return *value;
}

// The seller carries a ten-digit VKN and sets the tax office and district, both of which the
// refusal tests show are required.
Party sampleSeller()
{
    Party seller;
    seller.taxNumber = QStringLiteral("1234567803");
    seller.title = QStringLiteral("Kovra Örnek Hırdavat Sanayi ve Ticaret Ltd. Şti.");
    seller.taxOffice = QStringLiteral("Kadıköy");
    seller.addressLine1 = QStringLiteral("Caferağa Mah. Moda Cad. No: 12");
    seller.addressLine2 = QStringLiteral("Kat 2");
    seller.district = QStringLiteral("Kadıköy");
    seller.city = QStringLiteral("İstanbul");
    seller.postalCode = QStringLiteral("34710");
    seller.phone = QStringLiteral("0216 555 01 02");
    seller.email = QStringLiteral("muhasebe@example.com");
    seller.website = QStringLiteral("https://www.example.com");
    return seller;
}

// invoiceOf overwrites this buyer's tax number and title for each case. It also clears the tax
// office when the number has eleven digits.
Party sampleCompanyBuyer()
{
    Party buyer;
    buyer.taxNumber = QStringLiteral("9876543210");
    buyer.title = QStringLiteral("Çağlayan İnşaat Taahhüt A.Ş.");
    buyer.taxOffice = QStringLiteral("Çankaya");
    buyer.addressLine1 = QStringLiteral("Kızılay Mah. Atatürk Bulvarı No: 101/7");
    buyer.district = QStringLiteral("Çankaya");
    buyer.city = QStringLiteral("Ankara");
    return buyer;
}

// Line rows list the name, quantity, unit, price, VAT-inclusive flag, VAT rate and discount rate,
// then amount, discount, sub-discount share, VAT base and VAT. The seven totals are the sum of
// amounts, discounts, sub-discounts, base, VAT, rounding and grand total. Withholding cases add
// numerator, denominator, code and withheld amount; levy cases add amount and code.
const QList<DocumentCase> &documentCases()
{
    // Built once on first call and returned by reference. In several_rates, 2 × 450 = 900.00 less
    // the 10% discount of 90.00 gives 810.00, with 162.00 VAT at 20%, and 1960.00 + 187.00 =
    // 2147.00. In the first withholding case, 9/10 of 2919.46 is 2627.51, so 14597.32 + 2919.46 -
    // 2627.51 = 14889.27. In case D, 185.47 + 37.10 - 18.55 + 2.50 - 0.04 = 206.48.
    static const QList<DocumentCase> cases = {
        {"sale",
         Profile::EArchive,
         "9876543210",
         "Çağlayan İnşaat Taahhüt A.Ş.",
         {{"Vida 4x40", "100", "Adet", "0.45", false, 20, "0", "45.00", "0", "0", "45.00", "9.00"},
          {"Kablo NYM 3x2,5", "12.5", "m", "18.20", false, 20, "0", "227.50", "0", "0", "227.50",
           "45.50"}},
         {"272.50", "0", "0", "272.50", "54.50", "0", "327.00"}},
        {"vat_inclusive_lines",
         Profile::EArchive,
         "9876543210",
         "Çağlayan İnşaat Taahhüt A.Ş.",
         {{"Matkap ucu seti", "3", "ADET", "59.90", true, 20, "0", "149.75", "0", "0", "149.75",
           "29.95"},
          {"Un", "2", "kg", "12.35", true, 1, "0", "24.46", "0", "0", "24.46", "0.24"}},
         {"174.21", "0", "0", "174.21", "30.19", "0", "204.40"}},
        {"several_rates",
         Profile::EArchive,
         "9876543210",
         "Çağlayan İnşaat Taahhüt A.Ş.",
         {{"Ekmek", "1", "Adet", "1000", false, 1, "0", "1000.00", "0", "0", "1000.00", "10.00"},
          {"Kitap", "4", "Paket", "37.5", false, 10, "0", "150.00", "0", "0", "150.00", "15.00"},
          {"Montaj işçiliği", "2", "Saat", "450", false, 20, "10", "900.00", "90.00", "0", "810.00",
           "162.00"}},
         {"2050.00", "90.00", "0", "1960.00", "187.00", "0", "2147.00"}},
        {"withholding_with_code",
         Profile::EArchive,
         "9876543210",
         "Çağlayan İnşaat Taahhüt A.Ş.",
         {{"Danışmanlık hizmeti", "1", "Adet", "12345.67", false, 20, "0", "12345.67", "0", "0",
           "12345.67", "2469.13"},
          {"Proje denetimi", "3", "Saat", "750.55", false, 20, "0", "2251.65", "0", "0", "2251.65",
           "450.33"}},
         {"14597.32", "0", "0", "14597.32", "2919.46", "0", "14889.27"},
         9,
         10,
         "602",
         "2627.51"},
        {"levy",
         Profile::EArchive,
         "9876543210",
         "Çağlayan İnşaat Taahhüt A.Ş.",
         {{"Konaklama, çift kişilik oda", "2", "Gün", "1500", false, 10, "0", "3000.00", "0", "0",
           "3000.00", "300.00"}},
         {"3000.00", "0", "0", "3000.00", "300.00", "0", "3360.00"},
         0,
         0,
         "",
         "0",
         "60.00",
         "0059"},
        {"tckn_buyer",
         Profile::EArchive,
         "10000000146",
         "Ayşe Nur Yılmaz",
         {{"Boya 2,5 lt", "2", "Kutu", "385.00", true, 20, "0", "641.67", "0", "0", "641.67",
           "128.33"}},
         {"641.67", "0", "0", "641.67", "128.33", "0", "770.00"}},
        {"efatura_basic",
         Profile::BasicInvoice,
         "9876543210",
         "Çağlayan İnşaat Taahhüt A.Ş.",
         {{"Çimento", "1.5", "Ton", "3200", false, 20, "5", "4800.00", "240.00", "0", "4560.00",
           "912.00"}},
         {"4800.00", "240.00", "0", "4560.00", "912.00", "0", "5472.00"}},
        {"efatura_commercial_withholding",
         Profile::CommercialInvoice,
         "9876543210",
         "Çağlayan İnşaat Taahhüt A.Ş.",
         {{"Demir inşaat çeliği", "2.350", "TON", "24500", false, 20, "0", "57575.00", "0", "0",
           "57575.00", "11515.00"}},
         {"57575.00", "0", "0", "57575.00", "11515.00", "0", "63332.50"},
         5,
         10,
         "627",
         "5757.50"},
        {"worked_example_A",
         Profile::EArchive,
         "9876543210",
         "Çağlayan İnşaat Taahhüt A.Ş.",
         {{"Ürün A1", "3", "ADET", "12.50", false, 20, "0", "37.50", "0.00", "0.00", "37.50",
           "7.50"},
          {"Ürün A2", "2.5", "ADET", "8.40", false, 10, "10", "21.00", "2.10", "0.00", "18.90",
           "1.89"}},
         {"58.50", "2.10", "0.00", "56.40", "9.39", "0", "65.79"}},
        {"worked_example_B",
         Profile::EArchive,
         "9876543210",
         "Çağlayan İnşaat Taahhüt A.Ş.",
         {{"Ürün B1", "7", "ADET", "9.99", true, 20, "0", "58.28", "0.00", "0.00", "58.28",
           "11.65"},
          {"Ürün B2", "1", "ADET", "118", true, 18, "0", "100.00", "0.00", "0.00", "100.00",
           "18.00"}},
         {"158.28", "0.00", "0.00", "158.28", "29.65", "0", "187.93"}},
        {"worked_example_C_sub_discount",
         Profile::EArchive,
         "9876543210",
         "Çağlayan İnşaat Taahhüt A.Ş.",
         {{"Ürün C1", "1", "ADET", "10.01", false, 20, "0", "10.01", "0.00", "0.50", "9.51",
           "1.90"},
          {"Ürün C2", "1", "ADET", "10.01", false, 20, "0", "10.01", "0.00", "0.50", "9.51",
           "1.90"},
          {"Ürün C3", "1", "ADET", "10.01", false, 10, "0", "10.01", "0.00", "0.50", "9.51",
           "0.95"}},
         {"30.03", "1.50", "1.50", "28.53", "4.75", "0", "33.28"}},
        {"worked_example_D_withholding_rounding_levy",
         Profile::EArchive,
         "9876543210",
         "Çağlayan İnşaat Taahhüt A.Ş.",
         {{"Ürün D1", "4", "ADET", "25.125", false, 20, "5", "100.50", "5.03", "4.88", "90.59",
           "18.12"},
          {"Ürün D2", "3", "ADET", "33.333333", false, 20, "0", "100.00", "0.00", "5.12", "94.88",
           "18.98"}},
         {"200.50", "15.03", "10.00", "185.47", "37.10", "-0.04", "206.48"},
         5,
         10,
         "604",
         "18.55",
         "2.50",
         "8001"},
    };
    return cases;
}

EInvoice invoiceOf(const DocumentCase &documentCase, int position)
{
    EInvoice invoice;
    invoice.profile = documentCase.profile;
    // The last 12-digit group is the position, zero padded, so position 3 ends in 000000000003.
    // Each case thus gets a distinct ETTN with '4' in the version place.
    invoice.uuid =
        QStringLiteral("5B1E0C7A-3F2D-4C1B-9A8E-%1").arg(position, 12, 10, QLatin1Char('0'));
    // KVR and 2026 match the issue date's year, followed by a nine-digit sequence from the
    // position. Position 0 would give sequence 0, which DocumentNumber refuses, so positions start
    // at 1.
    invoice.number = QStringLiteral("KVR2026%1").arg(position, 9, 10, QLatin1Char('0'));
    invoice.issueDate = QDate(2026, 3, 2);
    invoice.issueTime = QTime(14, 35);
    invoice.seller = sampleSeller();
    invoice.buyer = sampleCompanyBuyer();
    invoice.buyer.taxNumber = QString::fromUtf8(documentCase.buyerTaxNumber);
    invoice.buyer.title = QString::fromUtf8(documentCase.buyerTitle);
    // An eleven-digit number marks a TCKN person, so the company buyer's tax office is dropped.
    if (invoice.buyer.taxNumber.size() == 11)
        invoice.buyer.taxOffice.clear();
    for (const LineFigures &figures : documentCase.lines) {
        InvoiceLine line;
        // Codes follow the order of appending: URN-001, then URN-002.
        line.code = QStringLiteral("URN-%1").arg(invoice.lines.size() + 1, 3, 10, QLatin1Char('0'));
        line.name = QString::fromUtf8(figures.name);
        line.quantity = decimal(figures.quantity);
        line.unit = QString::fromUtf8(figures.unit);
        line.unitPrice = decimal(figures.price);
        line.priceIncludesVat = figures.priceIncludesVat;
        line.vatRate = figures.vatRate;
        line.discountRate = decimal(figures.discountRate);
        line.amount = decimal(figures.amount);
        line.discount = decimal(figures.discount);
        line.subDiscountShare = decimal(figures.subDiscountShare);
        line.vatBase = decimal(figures.vatBase);
        line.vat = decimal(figures.vat);
        invoice.lines.append(line);
    }
    const QList<const char *> &totals = documentCase.totals;
    // The totals are read by index without a size check, so every case must list all seven in this
    // order.
    invoice.totals = {decimal(totals[0]), decimal(totals[1]), decimal(totals[2]),
                      decimal(totals[3]), decimal(totals[4]), decimal(totals[5]),
                      decimal(totals[6])};
    // Cases with no withholding keep the defaults: an empty code, a 0/0 ratio and 0 withheld.
    invoice.withholding = {QString::fromUtf8(documentCase.withholdingCode),
                           documentCase.withholdingNumerator, documentCase.withholdingDenominator,
                           decimal(documentCase.withheld)};
    invoice.levy = {decimal(documentCase.levy), QString::fromUtf8(documentCase.levyCode)};
    invoice.notes = {QStringLiteral("Ödeme havale ile yapılacaktır.")};
    return invoice;
}

EInvoice validSale()
{
    // Uses the default position of 1, so the sale is numbered KVR2026000000001.
    return invoiceOf(documentCases().constFirst());
}

} // namespace kovra::edocument::test
