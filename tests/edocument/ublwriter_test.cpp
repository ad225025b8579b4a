// What the writer puts into the document beyond the totals: the administration's frame, the
// parties, units, prices, withholding, levy, notes, and the QR code content.

#include "invoicesamples.h"
#include "support/qstringprinter.h"
#include "xmldocument.h"

#include "edocument/qrcontent.h"
#include "edocument/ublwriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kovra::edocument::test {
namespace {

// Returns the first case in documentCases() whose name matches exactly. An unknown name stops the
// run through qFatal instead of returning, so a misspelt name cannot quietly test some other
// invoice.
const DocumentCase &documentCase(const char *name)
{
    for (const DocumentCase &candidate : documentCases())
        if (qstrcmp(candidate.name, name) == 0)
            return candidate;
    qFatal("no document case %s", name);
}

// Writes with a fresh UblWriter and parses the bytes back. If the output does not parse, isValid()
// is false and every query returns empty.
XmlDocument written(const EInvoice &invoice)
{
    return XmlDocument(UblWriter().write(invoice));
}

// Compares the whole written document byte for byte with a stored fixture. Any change in element
// order, spacing or number format fails here, even when the field tests below still pass.
TEST(UblWriter, WritesWorkedExampleDAsTheFixtureShowsIt)
{
    // The path is built on KOVRA_SOURCE_DIR. When that variable is unset, the path starts with
    // "/tests", the open fails, and the ASSERT prints the path it tried.
    const QString fixture = qEnvironmentVariable("KOVRA_SOURCE_DIR") +
                            QStringLiteral("/tests/edocument/fixtures/worked_example_d.xml");
    QFile expected(fixture);
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly)) << fixture.toStdString();
    const QByteArray document =
        UblWriter().write(invoiceOf(documentCase("worked_example_D_withholding_rounding_levy")));
    // On a mismatch, the written bytes go into a temporary folder that is kept after the test, so
    // the failure message names a file that can be compared with the fixture.
    if (document != expected.readAll()) {
        QTemporaryDir folder;
        folder.setAutoRemove(false);
        QFile actual(folder.filePath(QStringLiteral("worked_example_d.xml")));
        actual.open(QIODevice::WriteOnly);
        actual.write(document);
        FAIL() << "differs from " << fixture.toStdString() << "; written to "
               << actual.fileName().toStdString();
    }
}

TEST(UblWriter, WritesTheAdministrationsFrame)
{
    const EInvoice invoice = validSale();
    const XmlDocument document = written(invoice);
    // Checked first because an unparsable document would turn every later expectation into a
    // comparison with an empty string.
    ASSERT_TRUE(document.isValid());
    const QString root = QStringLiteral("/inv:Invoice/");
    // The trailing * matches only element children, so exactly one element must sit inside
    // ExtensionContent.
    EXPECT_EQ(document
                  .texts(root + QStringLiteral("ext:UBLExtensions/ext:UBLExtension/"
                                               "ext:ExtensionContent/*"))
                  .size(),
              1);
    EXPECT_EQ(document.text(root + QStringLiteral("cbc:UBLVersionID")), QStringLiteral("2.1"));
    EXPECT_EQ(document.text(root + QStringLiteral("cbc:CustomizationID")), QStringLiteral("TR1.2"));
    EXPECT_EQ(document.text(root + QStringLiteral("cbc:ProfileID")),
              QStringLiteral("EARSIVFATURA"));
    // The number and UUID are taken from the invoice itself, so these checks hold whatever values
    // the sample carries.
    EXPECT_EQ(document.text(root + QStringLiteral("cbc:ID")), invoice.number);
    EXPECT_EQ(document.text(root + QStringLiteral("cbc:CopyIndicator")), QStringLiteral("false"));
    EXPECT_EQ(document.text(root + QStringLiteral("cbc:UUID")), invoice.uuid);
    EXPECT_EQ(document.text(root + QStringLiteral("cbc:IssueDate")), QStringLiteral("2026-03-02"));
    EXPECT_EQ(document.text(root + QStringLiteral("cbc:IssueTime")), QStringLiteral("14:35:00"));
    EXPECT_EQ(document.text(root + QStringLiteral("cbc:InvoiceTypeCode")), QStringLiteral("SATIS"));
    EXPECT_EQ(document.text(root + QStringLiteral("cbc:DocumentCurrencyCode")),
              QStringLiteral("TRY"));
    EXPECT_EQ(document.text(root + QStringLiteral("cbc:LineCountNumeric")), QStringLiteral("2"));
    // The predicate selects only a Signature ID whose schemeID is VKN_TCKN. Without that attribute
    // the text comes back empty and the check fails.
    EXPECT_EQ(document.text(root + QStringLiteral("cac:Signature/cbc:ID[@schemeID='VKN_TCKN']")),
              QStringLiteral("1234567803"));
    EXPECT_EQ(document.text(root + QStringLiteral("cac:Signature/cac:DigitalSignatureAttachment/"
                                                  "cac:ExternalReference/cbc:URI")),
              QStringLiteral("#Signature_") + invoice.number);
    // Comparing whole lists checks the number of notes and their document order, not just that
    // each note is present.
    EXPECT_EQ(document.texts(root + QStringLiteral("cbc:Note")),
              (QStringList{QStringLiteral("Ödeme havale ile yapılacaktır."),
                           QStringLiteral("Yalnız #Üç Yüz Yirmi Yedi Türk Lirası#")}));
}

TEST(UblWriter, WritesBothPartiesWithAddressAndTaxOffice)
{
    const XmlDocument document = written(validSale());
    const QString seller = QStringLiteral("/inv:Invoice/cac:AccountingSupplierParty/cac:Party/");
    const QString buyer = QStringLiteral("/inv:Invoice/cac:AccountingCustomerParty/cac:Party/");
    // The seller is identified under the VKN scheme. Its number is the same one the frame test
    // expects as the signature ID.
    EXPECT_EQ(
        document.text(seller + QStringLiteral("cac:PartyIdentification/cbc:ID[@schemeID='VKN']")),
        QStringLiteral("1234567803"));
    EXPECT_EQ(document.text(seller + QStringLiteral("cac:PostalAddress/cbc:StreetName")),
              QStringLiteral("Caferağa Mah. Moda Cad. No: 12 Kat 2"));
    EXPECT_EQ(document.text(seller + QStringLiteral("cac:PostalAddress/cbc:CitySubdivisionName")),
              QStringLiteral("Kadıköy"));
    EXPECT_EQ(document.text(seller + QStringLiteral("cac:PostalAddress/cbc:CityName")),
              QStringLiteral("İstanbul"));
    // The tax office is read from the party's tax scheme name. In this sample it has the same text
    // as CitySubdivisionName.
    EXPECT_EQ(document.text(seller + QStringLiteral("cac:PartyTaxScheme/cac:TaxScheme/cbc:Name")),
              QStringLiteral("Kadıköy"));
    EXPECT_EQ(document.text(seller + QStringLiteral("cbc:WebsiteURI")),
              QStringLiteral("https://www.example.com"));
    EXPECT_EQ(document.text(buyer + QStringLiteral("cac:PartyName/cbc:Name")),
              QStringLiteral("Çağlayan İnşaat Taahhüt A.Ş."));
    EXPECT_EQ(document.text(buyer + QStringLiteral("cac:PostalAddress/cbc:CityName")),
              QStringLiteral("Ankara"));
    // A buyer identified by VKN gets no Person element. The TCKN test below shows the opposite
    // case.
    EXPECT_EQ(document.texts(buyer + QStringLiteral("cac:Person")).size(), 0);
}

TEST(UblWriter, WritesATcknBuyerAsAPerson)
{
    const XmlDocument document = written(invoiceOf(documentCase("tckn_buyer")));
    const QString buyer = QStringLiteral("/inv:Invoice/cac:AccountingCustomerParty/cac:Party/");
    // With an 11-digit TCKN, the scheme is TCKN and the name is split into FirstName and
    // FamilyName. The first name can hold more than one word, as "Ayşe Nur" does here.
    EXPECT_EQ(
        document.text(buyer + QStringLiteral("cac:PartyIdentification/cbc:ID[@schemeID='TCKN']")),
        QStringLiteral("10000000146"));
    EXPECT_EQ(document.text(buyer + QStringLiteral("cac:Person/cbc:FirstName")),
              QStringLiteral("Ayşe Nur"));
    EXPECT_EQ(document.text(buyer + QStringLiteral("cac:Person/cbc:FamilyName")),
              QStringLiteral("Yılmaz"));
}

TEST(UblWriter, WritesUnitCodesAndPricesWithoutVat)
{
    const XmlDocument document = written(invoiceOf(documentCase("vat_inclusive_lines")));
    const QString line = QStringLiteral("/inv:Invoice/cac:InvoiceLine/");
    // The unit code is an attribute, so the path reads it with @unitCode. The list order follows
    // the invoice lines.
    EXPECT_EQ(document.texts(line + QStringLiteral("cbc:InvoicedQuantity/@unitCode")),
              (QStringList{QStringLiteral("C62"), QStringLiteral("KGM")}));
    // Whole quantities are expected without any fraction digits.
    EXPECT_EQ(document.texts(line + QStringLiteral("cbc:InvoicedQuantity")),
              (QStringList{QStringLiteral("3"), QStringLiteral("2")}));
    // 179.70 with 20 % VAT is 149.75 for 3; 24.70 with 1 % is 24.46 for 2.
    EXPECT_EQ(document.texts(line + QStringLiteral("cac:Price/cbc:PriceAmount")),
              (QStringList{QStringLiteral("49.916667"), QStringLiteral("12.23")}));
    // The percent is written as a bare integer, for example "20" rather than "20.00".
    EXPECT_EQ(document.texts(line + QStringLiteral("cac:TaxTotal/cac:TaxSubtotal/cbc:Percent")),
              (QStringList{QStringLiteral("20"), QStringLiteral("1")}));
    EXPECT_EQ(
        document.texts(line + QStringLiteral("cac:Item/cac:SellersItemIdentification/cbc:ID")),
        (QStringList{QStringLiteral("URN-001"), QStringLiteral("URN-002")}));
}

TEST(UblWriter, WritesLineDiscountsAndSubDiscountShares)
{
    const XmlDocument document =
        written(invoiceOf(documentCase("worked_example_D_withholding_rounding_levy")));
    // InvoiceLine[1] is 1-based in XPath, so only the first line's allowances are selected.
    const QString first = QStringLiteral("/inv:Invoice/cac:InvoiceLine[1]/cac:AllowanceCharge/");
    // The line has two allowances: its own discount first, then its share of the sub-discount, in
    // that order.
    EXPECT_EQ(document.texts(first + QStringLiteral("cbc:AllowanceChargeReason")),
              (QStringList{QStringLiteral("İskonto"), QStringLiteral("Alt İskonto")}));
    // Only the line discount carries a rate, so there is a single factor for the two allowances.
    EXPECT_EQ(document.texts(first + QStringLiteral("cbc:MultiplierFactorNumeric")),
              QStringList{QStringLiteral("0.05")});
    // Worked numbers: 5 % of 100.50 is 5.025, written as 5.03. Then 100.50 − 5.03 = 95.47, which
    // is the base on which the sub-discount share of 4.88 is taken.
    EXPECT_EQ(document.texts(first + QStringLiteral("cbc:Amount")),
              (QStringList{QStringLiteral("5.03"), QStringLiteral("4.88")}));
    EXPECT_EQ(document.texts(first + QStringLiteral("cbc:BaseAmount")),
              (QStringList{QStringLiteral("100.50"), QStringLiteral("95.47")}));
}

TEST(UblWriter, WritesTheWithholdingWithItsCodeAndPercent)
{
    const XmlDocument document = written(invoiceOf(documentCase("withholding_with_code")));
    const QString total = QStringLiteral("/inv:Invoice/cac:WithholdingTaxTotal/cac:TaxSubtotal/");
    // With withholding, the type code is TEVKIFAT instead of the SATIS of a plain sale.
    EXPECT_EQ(document.text(QStringLiteral("/inv:Invoice/cbc:InvoiceTypeCode")),
              QStringLiteral("TEVKIFAT"));
    // The withholding is taken on VAT, not on the goods: 2469.13 + 450.33 = 2919.46.
    EXPECT_EQ(document.text(total + QStringLiteral("cbc:TaxableAmount")),
              QStringLiteral("2919.46"));
    // 90 % of 2919.46 is 2627.514, written as 2627.51. The line parts checked below, 2222.21 +
    // 405.30, add up to this exactly, even though 90 % of 2469.13 on its own would round to
    // 2222.22.
    EXPECT_EQ(document.text(total + QStringLiteral("cbc:TaxAmount")), QStringLiteral("2627.51"));
    EXPECT_EQ(document.text(total + QStringLiteral("cbc:Percent")), QStringLiteral("90"));
    // The withholding code and its description both sit under the subtotal's tax scheme.
    EXPECT_EQ(
        document.text(total + QStringLiteral("cac:TaxCategory/cac:TaxScheme/cbc:TaxTypeCode")),
        QStringLiteral("602"));
    EXPECT_EQ(document.text(total + QStringLiteral("cac:TaxCategory/cac:TaxScheme/cbc:Name")),
              QStringLiteral("Etüt, plan-proje, danışmanlık, denetim ve benzeri hizmetler"));
    // The lines' parts: 2627.51 spread over VAT 2469.13 and 450.33.
    EXPECT_EQ(document.texts(QStringLiteral("/inv:Invoice/cac:InvoiceLine/cac:WithholdingTaxTotal/"
                                            "cbc:TaxAmount")),
              (QStringList{QStringLiteral("2222.21"), QStringLiteral("405.30")}));
}

TEST(UblWriter, WritesTheLevyAsATaxOfItsOwn)
{
    const XmlDocument document = written(invoiceOf(documentCase("levy")));
    // The predicate finds the levy's subtotal by its TaxTypeCode, so the test does not depend on
    // where the levy sits among the subtotals.
    const QString levy = QStringLiteral("/inv:Invoice/cac:TaxTotal/cac:TaxSubtotal[cac:TaxCategory/"
                                        "cac:TaxScheme/cbc:TaxTypeCode='0059']/");
    EXPECT_EQ(document.text(levy + QStringLiteral("cbc:TaxAmount")), QStringLiteral("60.00"));
    EXPECT_EQ(document.text(levy + QStringLiteral("cac:TaxCategory/cac:TaxScheme/cbc:Name")),
              QStringLiteral("Konaklama vergisi"));
    // The document's tax total includes the levy: 360.00 is the 60.00 levy plus 300.00 of other
    // tax.
    EXPECT_EQ(document.text(QStringLiteral("/inv:Invoice/cac:TaxTotal/cbc:TaxAmount")),
              QStringLiteral("360.00"));
    // The administration's display (general.xslt) leaves out subtotals without a sequence.
    EXPECT_EQ(document.texts(QStringLiteral(
                  "/inv:Invoice/cac:TaxTotal/cac:TaxSubtotal/cbc:CalculationSequenceNumeric")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

TEST(UblWriter, WritesTheWaybillAndTheDueDate)
{
    // Both waybill fields and a due date are set on a copy of the valid sale.
    EInvoice invoice = validSale();
    invoice.despatchNumber = QStringLiteral("A-004512");
    invoice.despatchDate = QDate(2026, 3, 1);
    invoice.dueDate = QDate(2026, 4, 1);
    XmlDocument document = written(invoice);
    EXPECT_EQ(document.text(QStringLiteral("/inv:Invoice/cac:DespatchDocumentReference/cbc:ID")),
              QStringLiteral("A-004512"));
    EXPECT_EQ(
        document.text(QStringLiteral("/inv:Invoice/cac:DespatchDocumentReference/cbc:IssueDate")),
        QStringLiteral("2026-03-01"));
    EXPECT_EQ(document.text(QStringLiteral("/inv:Invoice/cac:PaymentTerms/cbc:PaymentDueDate")),
              QStringLiteral("2026-04-01"));

    // A waybill number without its date becomes a note: the reference needs a date.
    invoice.despatchDate = QDate();
    // Only the date is cleared here. The number stays, so the note has to carry it.
    const XmlDocument undated = written(invoice);
    EXPECT_EQ(undated.texts(QStringLiteral("/inv:Invoice/cac:DespatchDocumentReference")).size(),
              0);
    // contains() is used because this note sits among the invoice's other notes.
    EXPECT_TRUE(undated.texts(QStringLiteral("/inv:Invoice/cbc:Note"))
                    .contains(QStringLiteral("İrsaliye No: A-004512")));
}

TEST(QrContent, HoldsTheGuidesFieldsInItsOrder)
{
    // The entire JSON text is compared, so field order, quoting and two-decimal amounts all
    // matter. The argument 7 shows up at the end of both "no" and "ettn". Worked numbers: 10 % of
    // 18.90 is 1.89 and 20 % of 37.50 is 7.50. Then 18.90 + 37.50 + 1.89 + 7.50 = 65.79, and with
    // nothing withheld the payable equals that total.
    EXPECT_EQ(QrContent::text(invoiceOf(documentCase("worked_example_A"), 7)),
              QStringLiteral("{\"vkntckn\":\"1234567803\",\"avkntckn\":\"9876543210\","
                             "\"senaryo\":\"EARSIVFATURA\",\"tip\":\"SATIS\","
                             "\"tarih\":\"2026-03-02\",\"no\":\"KVR2026000000007\","
                             "\"ettn\":\"5B1E0C7A-3F2D-4C1B-9A8E-000000000007\","
                             "\"parabirimi\":\"TRY\",\"malhizmettoplam\":\"58.50\","
                             "\"kdvmatrah(10)\":\"18.90\",\"hesaplanankdv(10)\":\"1.89\","
                             "\"kdvmatrah(20)\":\"37.50\",\"hesaplanankdv(20)\":\"7.50\","
                             "\"vergidahil\":\"65.79\",\"odenecek\":\"65.79\"}"));
}

TEST(QrContent, ShowsWhatIsPayableAfterWithholding)
{
    // The payable amount is the tax-inclusive total less the withholding: 17516.78 − 14889.27 =
    // 2627.51, the same withheld amount the writer test expects for this case.
    const QString text = QrContent::text(invoiceOf(documentCase("withholding_with_code")));
    EXPECT_TRUE(text.contains(QStringLiteral("\"tip\":\"TEVKIFAT\""))) << text.toStdString();
    EXPECT_TRUE(
        text.contains(QStringLiteral("\"vergidahil\":\"17516.78\",\"odenecek\":\"14889.27\"")))
        << text.toStdString();
}

} // namespace
} // namespace kovra::edocument::test
