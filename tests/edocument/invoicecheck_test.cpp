// Invoices the e-document must refuse, each with a Turkish message that names the field.

#include "invoicesamples.h"
#include "support/qstringprinter.h"

#include "edocument/invoicecheck.h"

#include <gtest/gtest.h>

#include <functional>

namespace kovra::edocument::test {
namespace {

// One way to break the valid sale. change edits the sale, and the check must then report exactly
// one problem with this rule, field label, line and cause text.
struct RefusalCase
{
    const char *name;
    std::function<void(EInvoice &)> change;
    const char *rule;
    const char *field;
    int line;
    // A part of the message that shows the cause.
    const char *cause;
};

// Sets the grand total a change of the other totals leads to.
void addToGrandTotal(EInvoice &invoice, const char *amount)
{
    // Replaces the grand total only. The cases that change VAT, withholding or levy pass the total
    // those changes lead to, so the Totals rule does not add a second problem.
    invoice.totals.grandTotal = decimal(amount);
}

const QList<RefusalCase> refusalCases = {
    {"missing_buyer_tax_number", [](EInvoice &i) { i.buyer.taxNumber.clear(); }, "BuyerTaxNumber",
     "Vergi No", 0, "alanı boş"},
    {"buyer_tax_number_of_nine_digits",
     [](EInvoice &i) { i.buyer.taxNumber = QStringLiteral("123456789"); }, "BuyerTaxNumber",
     "Vergi No", 0, "(123456789) geçersiz"},
    {"tckn_buyer_with_one_word_name",
     [](EInvoice &i) {
         // Eleven digits make the buyer a TCKN person, and a one-word title cannot be split into
         // first and family names.
         i.buyer.taxNumber = QStringLiteral("10000000146");
         i.buyer.title = QStringLiteral("Ayşe");
     },
     "BuyerName", "Adı/Ünvanı", 0, "ad ve soyad olarak ayrılamıyor"},
    {"buyer_without_title", [](EInvoice &i) { i.buyer.title = QStringLiteral("  "); }, "BuyerName",
     "Adı/Ünvanı", 0, "alanı boş"},
    {"buyer_without_city", [](EInvoice &i) { i.buyer.city.clear(); }, "BuyerAddress", "İl", 0,
     "ili ister"},
    {"seller_without_district", [](EInvoice &i) { i.seller.district.clear(); }, "SellerAddress",
     "Firma İlçe", 0, "ilçeyi ister"},
    {"seller_without_tax_office", [](EInvoice &i) { i.seller.taxOffice.clear(); },
     "SellerTaxOffice", "Firma Vergi Dairesi", 0, "alanı boş"},
    {"seller_tax_number_with_letters",
     [](EInvoice &i) { i.seller.taxNumber = QStringLiteral("12345678AB"); }, "SellerTaxNumber",
     "Firma Vergi No", 0, "geçersiz"},
    {"unknown_unit", [](EInvoice &i) { i.lines[1].unit = QStringLiteral("Kangal"); }, "LineUnit",
     "Birim", 2, "\"Kangal\" e-belge birim tablosunda yok"},
    {"empty_unit", [](EInvoice &i) { i.lines[0].unit.clear(); }, "LineUnit", "Birim", 1,
     "alanı boş"},
    {"empty_line_name", [](EInvoice &i) { i.lines[0].name.clear(); }, "LineName", "Ürün/Hizmet Adı",
     1, "alanı boş"},
    {"zero_quantity", [](EInvoice &i) { i.lines[1].quantity = decimal("0"); }, "LineQuantity",
     "Miktar", 2, "sıfırdan büyük olmalı"},
    {"amount_below_the_kurus", [](EInvoice &i) { i.lines[0].amount = decimal("45.005"); },
     "LineAmounts", "Tutar", 1, "kuruştan küçük basamak"},
    {"line_figures_not_adding_up", [](EInvoice &i) { i.lines[0].discount = decimal("1.00"); },
     "LineAmounts", "Matrah", 1, "Tutar 45,00 - İskonto 1,00 - Alt İskonto payı 0,00 = 44,00"},
    {"zero_vat_without_exemption",
     [](EInvoice &i) {
         i.lines[0].vatRate = 0;
         i.lines[0].vat = decimal("0");
         i.totals.vatTotal = decimal("45.50");
         addToGrandTotal(i, "318.00");
     },
     "ZeroVatExemption", "İstisna Kodu", 1, "\"İstisna Kodu\" seçilmemiş"},
    {"withholding_ratio_without_code",
     [](EInvoice &i) {
         // Fields in the order invoiceOf fills them: code, numerator, denominator and withheld
         // amount.
         i.withholding = {QString(), 5, 10, decimal("27.25")};
         addToGrandTotal(i, "299.75");
     },
     "WithholdingCode", "Tevkifat Kodu", 0, "5/10 KDV tevkifatı var"},
    {"withholding_code_with_another_ratio",
     [](EInvoice &i) {
         // Code 602 is expected to require 9/10, so the 5/10 ratio is refused under
         // WithholdingRatio, not under WithholdingCode.
         i.withholding = {QStringLiteral("602"), 5, 10, decimal("27.25")};
         addToGrandTotal(i, "299.75");
     },
     "WithholdingRatio", "Tevkifat Oranı", 0, "9/10 olmalı"},
    {"withholding_code_650_the_rules_refuse",
     [](EInvoice &i) {
         i.withholding = {QStringLiteral("650"), 5, 10, decimal("27.25")};
         addToGrandTotal(i, "299.75");
     },
     "WithholdingCode", "Tevkifat Kodu", 0, "(650) GİB tevkifat kodları arasında yok"},
    {"withheld_amount_not_the_ratio_of_the_vat",
     [](EInvoice &i) {
         // 27.26 is one kuruş over 5/10 of 54.50. The grand total is lowered by the same kuruş so
         // that only the withheld amount disagrees.
         i.withholding = {QStringLiteral("604"), 5, 10, decimal("27.26")};
         addToGrandTotal(i, "299.74");
     },
     "Totals", "Tevkifat", 0, "KDV toplamının 5/10'i 27,25, \"Tevkifat\" ise 27,26"},
    {"levy_without_tax_type",
     [](EInvoice &i) {
         // Levy fields are the amount, then the tax-type code; here the code is empty.
         i.levy = {decimal("10"), QString()};
         addToGrandTotal(i, "337.00");
     },
     "Levy", "Alan Vergisi", 0, "GİB vergi türü kodunu seçin"},
    {"levy_written_as_vat",
     [](EInvoice &i) {
         i.levy = {decimal("10"), QStringLiteral("0015")};
         addToGrandTotal(i, "337.00");
     },
     "Levy", "Alan Vergisi", 0, "yazılabilecek türlerden değil"},
    {"grand_total_a_kurus_off", [](EInvoice &i) { addToGrandTotal(i, "327.01"); }, "Totals",
     "Genel Toplam", 0, "327,00, \"Genel Toplam\" ise 327,01"},
    {"vat_total_not_the_lines_vat",
     [](EInvoice &i) {
         // The VAT total and the grand total both rise by one kuruş, so they still agree with each
         // other. Only their gap from the lines' 54.50 VAT is reported.
         i.totals.vatTotal = decimal("54.51");
         addToGrandTotal(i, "327.01");
     },
     "Totals", "Kdv Toplam", 0, "satırların KDV'leri toplamı 54,50"},
    {"vat_subtotals_not_the_lines",
     [](EInvoice &i) {
         // A single 20% subtotal whose VAT of 54.49 is one kuruş below the lines' VAT.
         i.vatSubtotals = {{20, decimal("272.50"), decimal("54.49")}};
     },
     "VatSubtotals", "Kdv Toplam", 0, "tutmuyor"},
    {"negative_grand_total", [](EInvoice &i) { addToGrandTotal(i, "-1.00"); }, "Totals",
     "Genel Toplam", 0, "eksi"},
    {"future_issue_date",
     [](EInvoice &i) {
         // Tomorrow by the clock when the test runs. The number is rebuilt with that year so the
         // DocumentNumber year rule does not fire as well.
         i.issueDate = QDate::currentDate().addDays(1);
         i.number = QStringLiteral("KVR") + QString::number(i.issueDate.year()) +
                    QStringLiteral("000000001");
     },
     "IssueDate", "Düzenleme Tarihi", 0, "ileri bir tarih"},
    {"number_of_another_year", [](EInvoice &i) { i.number = QStringLiteral("KVR2025000000007"); },
     "DocumentNumber", "e-Belge No", 0, "2025 yılına ait"},
    {"malformed_number", [](EInvoice &i) { i.number = QStringLiteral("KV-2026-1"); },
     "DocumentNumber", "e-Belge No", 0, "geçersiz"},
    {"missing_number", [](EInvoice &i) { i.number.clear(); }, "DocumentNumber", "e-Belge No", 0,
     "numarası verilmemiş"},
    {"malformed_ettn", [](EInvoice &i) { i.uuid = QStringLiteral("5B1E0C7A-3F2D"); }, "Ettn",
     "ETTN", 0, "geçersiz"},
    {"foreign_currency", [](EInvoice &i) { i.currency = QStringLiteral("EUR"); }, "Currency",
     "Para Birimi", 0, "yalnız Türk lirası"},
    {"no_lines",
     [](EInvoice &i) {
         // The totals are cleared along with the lines so that only the missing lines are
         // reported. The field is empty, so the quoting check in the test body is skipped.
         i.lines.clear();
         i.totals = {};
     },
     "Lines", "", 0, "en az bir satırı olmalı"},
};

class RefusedInvoices : public ::testing::TestWithParam<RefusalCase>
{};

// Each case starts from a fresh valid sale, so only its own change is under test. The first
// problem must match the case, quote its field in double quotes and name a non-empty element. It
// must also be the only problem; the last message is printed when more appear.
TEST_P(RefusedInvoices, NameTheFieldInTurkish)
{
    const RefusalCase &refusal = GetParam();
    EInvoice invoice = validSale();
    refusal.change(invoice);
    const ValidationProblems problems = InvoiceCheck().check(invoice);
    ASSERT_FALSE(problems.isEmpty());
    const ValidationProblem &problem = problems.constFirst();
    EXPECT_EQ(problem.rule, QString::fromUtf8(refusal.rule));
    EXPECT_EQ(problem.field, QString::fromUtf8(refusal.field));
    EXPECT_EQ(problem.line, refusal.line);
    EXPECT_TRUE(problem.message.contains(QString::fromUtf8(refusal.cause)))
        << problem.message.toStdString();
    if (!problem.field.isEmpty()) {
        EXPECT_TRUE(problem.message.contains(QLatin1Char('"') + problem.field + QLatin1Char('"')))
            << problem.message.toStdString();
    }
    EXPECT_FALSE(problem.element.isEmpty());
    EXPECT_EQ(problems.size(), 1) << problems.constLast().message.toStdString();
}

// The lambda uses each case's name as its gtest parameter name, so names must be unique and made
// only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Check, RefusedInvoices, ::testing::ValuesIn(refusalCases),
                         [](const auto &info) { return std::string(info.param.name); });

// position gives every sample its own number and ETTN through invoiceOf. Every sample in
// documentCases must pass with no problem.
TEST(InvoiceCheck, PassesEverySampleDocument)
{
    int position = 1;
    for (const DocumentCase &documentCase : documentCases()) {
        const ValidationProblems problems =
            InvoiceCheck().check(invoiceOf(documentCase, position++));
        EXPECT_TRUE(problems.isEmpty())
            << documentCase.name << ": " << problems.value(0).message.toStdString();
    }
}

// The shipped unit table does not know lower-case "kangal". A new InvoiceCheck built after the
// mapping is added under KANGAL accepts the same lower-case unit.
TEST(InvoiceCheck, TakesTheUsersUnitMappings)
{
    EInvoice invoice = validSale();
    invoice.lines[1].unit = QStringLiteral("kangal");
    UnitCodes units = UnitCodes::shipped();
    ASSERT_FALSE(InvoiceCheck(units).check(invoice).isEmpty());
    ASSERT_TRUE(units.addMapping(QStringLiteral("KANGAL"), QStringLiteral("RO")));
    EXPECT_TRUE(InvoiceCheck(units).check(invoice).isEmpty());
}

// These are the same zero-rate figures as the refusal case. Exemption 351 keeps the type SATIS and
// 325 makes it ISTISNA. Codes 555, 701 and 151 each yield exactly one problem on İstisna Kodu
// whose message names the code.
TEST(InvoiceCheck, TakesAZeroRateWithItsExemption)
{
    EInvoice invoice = validSale();
    invoice.lines[0].vatRate = 0;
    invoice.lines[0].vat = decimal("0");
    invoice.totals.vatTotal = decimal("45.50");
    invoice.totals.grandTotal = decimal("318.00");
    invoice.zeroVatExemption = {QStringLiteral("351"),
                                QStringLiteral("KDV - İstisna olmayan diğer")};
    EXPECT_TRUE(InvoiceCheck().check(invoice).isEmpty());
    EXPECT_EQ(invoiceTypeCode(invoice), QStringLiteral("SATIS"));
    // A full exemption makes an exemption invoice; 555 (VAT charged in spite of an exemption)
    // and the export codes are not for this invoice.
    invoice.zeroVatExemption = {QStringLiteral("325"), QStringLiteral("13/ı Yem teslimleri")};
    EXPECT_TRUE(InvoiceCheck().check(invoice).isEmpty());
    EXPECT_EQ(invoiceTypeCode(invoice), QStringLiteral("ISTISNA"));
    for (const char *code : {"555", "701", "151"}) {
        invoice.zeroVatExemption.code = QString::fromLatin1(code);
        const ValidationProblems problems = InvoiceCheck().check(invoice);
        ASSERT_EQ(problems.size(), 1) << code;
        EXPECT_EQ(problems[0].field, QStringLiteral("İstisna Kodu"));
        EXPECT_TRUE(problems[0].message.contains(QString::fromLatin1(code)))
            << problems[0].message.toStdString();
    }
}

// validSale has numerator and denominator 0. A code with no ratio is not reported and does not
// change the type from SATIS.
TEST(InvoiceCheck, IgnoresAWithholdingCodeWithoutARatio)
{
    EInvoice invoice = validSale();
    invoice.withholding.code = QStringLiteral("602");
    EXPECT_TRUE(InvoiceCheck().check(invoice).isEmpty());
    EXPECT_EQ(invoiceTypeCode(invoice), QStringLiteral("SATIS"));
}

// The spaced TCKN counts as eleven digits. A one-word title then passes because the first and
// family names are given separately.
TEST(InvoiceCheck, TakesAPersonsNamesGivenApart)
{
    EInvoice invoice = validSale();
    invoice.buyer.taxNumber = QStringLiteral("100 000 001 46");
    invoice.buyer.title = QStringLiteral("Yılmaz");
    invoice.buyer.firstName = QStringLiteral("Ayşe");
    invoice.buyer.familyName = QStringLiteral("Yılmaz");
    EXPECT_TRUE(InvoiceCheck().check(invoice).isEmpty());
}

} // namespace
} // namespace kovra::edocument::test
