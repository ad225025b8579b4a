// The administration's schema through libxml2: its samples pass, a broken document is refused
// with the element, the invoice field and the line.

#include "invoicesamples.h"
#include "schematronrunner.h"
#include "support/qstringprinter.h"

#include "edocument/schemavalidator.h"
#include "edocument/ublwriter.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace kovra::edocument::test {
namespace {

// All tests in the suite share one validator, built once from the published folder. It is reset in
// TearDownTestSuite, so it does not outlive the suite.
class SchemaValidation : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_validator = std::make_unique<SchemaValidator>(
            SchemaValidator::invoiceSchemaIn(SchematronRunner::publishedFolder()));
    }
    static void TearDownTestSuite() { s_validator.reset(); }

    // Each BrokenDocuments case cuts text out of this exact output, so every remove string must
    // appear in it verbatim.
    static QByteArray validDocument() { return UblWriter().write(validSale()); }

    static inline std::unique_ptr<SchemaValidator> s_validator;
};

TEST_F(SchemaValidation, LoadsTheShippedSchema)
{
    EXPECT_EQ(s_validator->loadError(), QString());
}

TEST_F(SchemaValidation, PassesTheAdministrationsSamplesAndOurDocument)
{
    // A sample that cannot be opened stops the test. A sample with problems prints only the first
    // message.
    for (const char *sample : {"TemelFaturaOrnegi.xml", "TEVKIFAT.xml"}) {
        QFile file(SchematronRunner::publishedFolder() + QStringLiteral("/samples/") +
                   QString::fromUtf8(sample));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << sample;
        const ValidationProblems problems = s_validator->validate(file.readAll());
        EXPECT_TRUE(problems.isEmpty())
            << sample << ": " << problems.value(0).message.toStdString();
    }
    EXPECT_TRUE(s_validator->validate(validDocument()).isEmpty());
}

// One change to the valid document, plus what the first problem must report. Element is the path
// of the failing element, field is the invoice field name shown to the user, and line is the
// invoice line number: 0 for header elements, 2 for the quantity of the second line.
struct BrokenDocument
{
    const char *name;
    const char *remove;  // text cut out of the valid document
    const char *replace; // put in its place
    const char *element;
    const char *field;
    int line;
};

// Takes the shared validator from SchemaValidation and one BrokenDocument per instantiated test.
class BrokenDocuments : public SchemaValidation,
                        public ::testing::WithParamInterface<BrokenDocument>
{};

TEST_P(BrokenDocuments, NameElementFieldAndLine)
{
    const BrokenDocument &broken = GetParam();
    QByteArray document = validDocument();
    const QByteArray cut(broken.remove);
    ASSERT_TRUE(document.contains(cut)) << broken.remove;
    // Only the first occurrence of the cut is replaced; an empty replace simply deletes it.
    document.replace(document.indexOf(cut), cut.size(), QByteArray(broken.replace));
    const ValidationProblems problems = s_validator->validate(document);
    ASSERT_FALSE(problems.isEmpty());
    const ValidationProblem &problem = problems.constFirst();
    // Schema errors carry the rule XSD, and their message must quote the field name in the form
    // checked below.
    EXPECT_EQ(problem.rule, QStringLiteral("XSD"));
    EXPECT_EQ(problem.element, QString::fromUtf8(broken.element));
    EXPECT_EQ(problem.field, QString::fromUtf8(broken.field));
    EXPECT_EQ(problem.line, broken.line);
    EXPECT_TRUE(problem.message.contains(
        QStringLiteral("\"%1\" alanı e-belge şemasına uymuyor").arg(problem.field)))
        << problem.message.toStdString();
}

// Each case's name becomes the test name through the lambda. For example, payable_not_a_number
// turns 327.00 into 327,00, and issue_date_not_a_date writes the date with dots; the schema
// refuses both.
INSTANTIATE_TEST_SUITE_P(
    Schema, BrokenDocuments,
    ::testing::Values(
        BrokenDocument{"buyer_city_missing", "<cbc:CityName>Ankara</cbc:CityName>", "",
                       "cac:AccountingCustomerParty/cac:Party/cac:PostalAddress/cbc:CityName", "İl",
                       0},
        BrokenDocument{"seller_name_element_missing",
                       "<cbc:Name>Kovra Örnek Hırdavat Sanayi ve Ticaret Ltd. Şti.</cbc:Name>", "",
                       "cac:AccountingSupplierParty/cac:Party/cac:PartyName/cbc:Name",
                       "Firma Ünvanı", 0},
        BrokenDocument{"payable_not_a_number", "<cbc:PayableAmount currencyID=\"TRY\">327.00",
                       "<cbc:PayableAmount currencyID=\"TRY\">327,00",
                       "cac:LegalMonetaryTotal/cbc:PayableAmount", "Genel Toplam", 0},
        BrokenDocument{"second_line_quantity_missing",
                       "<cbc:InvoicedQuantity unitCode=\"MTR\">12.5</cbc:InvoicedQuantity>", "",
                       "cac:InvoiceLine/cbc:InvoicedQuantity", "Miktar", 2},
        BrokenDocument{"issue_date_not_a_date", "<cbc:IssueDate>2026-03-02</cbc:IssueDate>",
                       "<cbc:IssueDate>02.03.2026</cbc:IssueDate>", "cbc:IssueDate",
                       "Düzenleme Tarihi", 0}),
    [](const auto &info) { return std::string(info.param.name); });

// A truncated document cannot be parsed at all, so exactly one problem comes back, and it says the
// document could not be read instead of naming a field.
TEST_F(SchemaValidation, RefusesADocumentThatIsNotXml)
{
    const ValidationProblems problems = s_validator->validate(QByteArrayLiteral("<Invoice><x>"));
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].message.startsWith(QStringLiteral("e-Belge okunamadı")))
        << problems[0].message.toStdString();
}

// When the schema cannot be loaded, the load error names the path. Every later validate returns
// that load error as its only problem, whatever the document.
TEST(SchemaValidator, SaysWhichSchemaIsMissing)
{
    const QString path = QStringLiteral("/nonexistent/ubl-tr/xsdrt/maindoc/UBL-Invoice-2.1.xsd");
    const SchemaValidator validator(path);
    EXPECT_TRUE(validator.loadError().contains(path)) << validator.loadError().toStdString();
    const ValidationProblems problems = validator.validate(QByteArrayLiteral("<Invoice/>"));
    ASSERT_EQ(problems.size(), 1);
    EXPECT_EQ(problems[0].message, validator.loadError());
}

} // namespace
} // namespace kovra::edocument::test
