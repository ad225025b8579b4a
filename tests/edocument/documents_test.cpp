// Every invoice of the sample table written, validated against the administration's schema and
// business rules, and its totals read back from the document.

#include "invoicesamples.h"
#include "schematronrunner.h"
#include "support/qstringprinter.h"
#include "xmldocument.h"

#include "edocument/amounts.h"
#include "edocument/schemavalidator.h"
#include "edocument/ublexport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace kovra::edocument::test {
namespace {

// Checks every sample invoice once, through shared static state. SetUpTestSuite exports each case
// into a temporary folder chosen by profile and records the result by case name. It then runs
// xmllint once over all files, adds the documents the rules must refuse, and runs the business
// rules once per folder. The parameterised tests only look up what was recorded for their case.
// BusinessRules reuses the same statics for the refusal checks. kurus and problemsText turn
// amounts and problems into comparable values and readable failure text.
qint64 kurus(const char *text)
{
    return amounts::kurus(decimal(text)).value();
}

QString problemsText(const ValidationProblems &problems)
{
    QStringList lines;
    for (const ValidationProblem &problem : problems)
        lines.append(problem.rule + QStringLiteral(": ") + problem.message);
    return lines.join(QLatin1Char('\n'));
}

// What `xmllint --schema` says about every document of the folders, as its output; empty with
// a reason in `skipped` when xmllint is not installed. A check of the validator from outside.
QString xmllintVerdicts(const QStringList &files, QString *skipped)
{
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    // An empty path means xmllint was not found; the reason is returned for the tests to skip on.
    if (xmllint.isEmpty()) {
        *skipped = QStringLiteral("xmllint is not installed (Debian libxml2-utils)");
        return {};
    }
    QProcess process;
    // Output channels are merged so the verdict lines are captured whichever channel xmllint uses
    // for them.
    process.setProcessChannelMode(QProcess::MergedChannels);
    // One run over all files; --noout leaves only the verdicts in the output.
    process.start(xmllint, QStringList{QStringLiteral("--noout"), QStringLiteral("--schema"),
                                       SchemaValidator::invoiceSchemaIn(
                                           SchematronRunner::publishedFolder())} +
                               files);
    // Waits up to 120000 ms, two minutes, then reads whatever output there is.
    process.waitForFinished(120000);
    return QString::fromUtf8(process.readAll());
}

// A case's export result, where its XML was written, and where the rule runner puts that file's
// report.
struct WrittenDocument
{
    UblExport::Result result;
    QString path;
    QString reportPath;
};

class WrittenDocuments : public ::testing::TestWithParam<DocumentCase>
{
public:
    // Writes every case once and runs the business rules over all of them in two Java runs,
    // one per rule set, together with documents the rules must refuse: the administration's
    // two old samples and a withholding document whose percent does not fit its code.
    static void SetUpTestSuite()
    {
        // BusinessRules inherits this method and gtest calls it again for that suite; the guard
        // keeps the first run's files and results.
        if (s_folder)
            return;
        s_folder = std::make_unique<QTemporaryDir>();
        const UblExport exporter(
            SchemaValidator::invoiceSchemaIn(SchematronRunner::publishedFolder()));
        const QString rulesMissing = SchematronRunner::unavailableReason();
        int position = 1;
        for (const DocumentCase &documentCase : documentCases()) {
            // Cases are numbered from 1 in table order as they are built.
            const EInvoice invoice = invoiceOf(documentCase, position++);
            const bool archive = invoice.profile == Profile::EArchive;
            const QString folder = s_folder->filePath(archive ? QStringLiteral("earchive")
                                                              : QStringLiteral("efatura"));
            QDir().mkpath(folder);
            WrittenDocument written{exporter.run(invoice), {}, {}};
            const QString name = QString::fromUtf8(documentCase.name) + QStringLiteral(".xml");
            QFile file(QDir(folder).filePath(name));
            // A failed export writes no file but is still recorded, so PassCheckAndSchema can
            // print its problems.
            if (written.result.succeeded() && file.open(QIODevice::WriteOnly))
                file.write(written.result.document);
            // The report goes to a sibling folder, named after the type plus "-rules", under the
            // same file name.
            written.reportPath = QDir(folder + QStringLiteral("-rules")).filePath(name);
            written.path = file.fileName();
            s_written[documentCase.name] = written;
        }
        QStringList files;
        for (const auto &[name, written] : s_written)
            files.append(written.path);
        // xmllint runs before the refused documents are added, so its output covers only the
        // exported cases.
        s_xmllint = xmllintVerdicts(files, &s_xmllintUnavailable);
        writeRefusedDocuments();
        // Without the rule runner, the reason is kept for the rule tests to skip on; the xmllint
        // output is already kept.
        if (!rulesMissing.isEmpty()) {
            s_rulesUnavailable = rulesMissing;
            return;
        }
        for (const QString &type : {QStringLiteral("earchive"), QStringLiteral("efatura")}) {
            const QString error =
                SchematronRunner::run(s_folder->filePath(type),
                                      s_folder->filePath(type + QStringLiteral("-rules")), type);
            // Errors from both runs add up, and every rule test fails on them instead of skipping.
            if (!error.isEmpty())
                s_rulesError += error;
        }
    }

protected:
    static void writeRefusedDocuments()
    {
        const QString efatura = s_folder->filePath(QStringLiteral("efatura"));
        for (const QString &sample :
             {QStringLiteral("TEVKIFAT.xml"), QStringLiteral("TemelFaturaOrnegi.xml")})
            QFile::copy(SchematronRunner::publishedFolder() + QStringLiteral("/samples/") + sample,
                        QDir(efatura).filePath(QStringLiteral("sample_") + sample));
        // at() throws if no case is named withholding_with_code, so that case must stay in the
        // table.
        QByteArray withholding = s_written.at("withholding_with_code").result.document;
        // If the exported text does not contain this exact element, the document stays unchanged
        // and the refusal test fails.
        withholding.replace("<cbc:Percent>90</cbc:Percent>", "<cbc:Percent>60</cbc:Percent>");
        // Written to the earchive folder, so the earchive rule run checks it.
        QFile tampered(s_folder->filePath(QStringLiteral("earchive/withholding_at_60.xml")));
        if (tampered.open(QIODevice::WriteOnly))
            tampered.write(withholding);
    }

    static QString reportOf(const QString &type, const QString &name)
    {
        return s_folder->filePath(type + QStringLiteral("-rules/") + name);
    }

    // Looks up the current parameter's document by its case name.
    const WrittenDocument &written() const { return s_written.at(GetParam().name); }

    static inline std::unique_ptr<QTemporaryDir> s_folder;
    static inline std::map<std::string, WrittenDocument> s_written;
    static inline QString s_xmllint;
    static inline QString s_xmllintUnavailable;
    static inline QString s_rulesUnavailable;
    static inline QString s_rulesError;
};

TEST_P(WrittenDocuments, PassCheckAndSchema)
{
    const UblExport::Result &result = written().result;
    EXPECT_TRUE(result.succeeded()) << problemsText(result.problems).toStdString();
    EXPECT_FALSE(result.document.isEmpty());
}

TEST_P(WrittenDocuments, PassXmllintToo)
{
    if (!s_xmllintUnavailable.isEmpty())
        GTEST_SKIP() << s_xmllintUnavailable.toStdString();
    ASSERT_TRUE(written().result.succeeded());
    // xmllint reports each valid file as its path followed by " validates".
    EXPECT_TRUE(s_xmllint.contains(written().path + QStringLiteral(" validates")))
        << s_xmllint.toStdString();
}

TEST_P(WrittenDocuments, StateTheStoreTotalsToTheKurus)
{
    const DocumentCase &documentCase = GetParam();
    ASSERT_TRUE(written().result.succeeded());
    const XmlDocument document(written().result.document);
    const QString total = QStringLiteral("/inv:Invoice/cac:LegalMonetaryTotal/");
    const qint64 lineTotal = kurus(documentCase.totals[0]);
    const qint64 discountTotal = kurus(documentCase.totals[1]);
    const qint64 vatBase = kurus(documentCase.totals[3]);
    const qint64 vatTotal = kurus(documentCase.totals[4]);
    const qint64 rounding = kurus(documentCase.totals[5]);
    const qint64 grandTotal = kurus(documentCase.totals[6]);
    const qint64 levy = kurus(documentCase.levy);
    const qint64 withheld = kurus(documentCase.withheld);

    EXPECT_EQ(document.kurusSum(total + QStringLiteral("cbc:LineExtensionAmount")), lineTotal);
    EXPECT_EQ(document.kurusSum(total + QStringLiteral("cbc:AllowanceTotalAmount")), discountTotal);
    EXPECT_EQ(document.kurusSum(total + QStringLiteral("cbc:TaxExclusiveAmount")), vatBase);
    // The tax-inclusive amount is the VAT base plus VAT plus the levy.
    EXPECT_EQ(document.kurusSum(total + QStringLiteral("cbc:TaxInclusiveAmount")),
              vatBase + vatTotal + levy);
    EXPECT_EQ(document.kurusSum(total + QStringLiteral("cbc:PayableRoundingAmount")), rounding);
    EXPECT_EQ(document.kurusSum(total + QStringLiteral("cbc:PayableAmount")), grandTotal);
    EXPECT_EQ(document.kurusSum(QStringLiteral("/inv:Invoice/cac:TaxTotal/cbc:TaxAmount")),
              vatTotal + levy);
    EXPECT_EQ(document.kurusSum(QStringLiteral(
                  "/inv:Invoice/cac:TaxTotal/cac:TaxSubtotal[cac:TaxCategory/cac:TaxScheme/"
                  "cbc:TaxTypeCode='0015']/cbc:TaxableAmount")),
              vatBase);
    EXPECT_EQ(document.kurusSum(QStringLiteral(
                  "/inv:Invoice/cac:TaxTotal/cac:TaxSubtotal[cac:TaxCategory/cac:TaxScheme/"
                  "cbc:TaxTypeCode='0015']/cbc:TaxAmount")),
              vatTotal);
    EXPECT_EQ(
        document.kurusSum(QStringLiteral("/inv:Invoice/cac:WithholdingTaxTotal/cbc:TaxAmount")),
        withheld);

    // The lines add up to the header as the document states it.
    const QString line = QStringLiteral("/inv:Invoice/cac:InvoiceLine/");
    // The lines sum to the VAT base here, not to the header's line total.
    EXPECT_EQ(document.kurusSum(line + QStringLiteral("cbc:LineExtensionAmount")), vatBase);
    EXPECT_EQ(document.kurusSum(line + QStringLiteral("cac:AllowanceCharge/cbc:Amount")),
              discountTotal);
    EXPECT_EQ(document.kurusSum(line + QStringLiteral("cac:TaxTotal/cbc:TaxAmount")), vatTotal);
    EXPECT_EQ(document.kurusSum(line + QStringLiteral("cac:WithholdingTaxTotal/cbc:TaxAmount")),
              withheld);
    // Exactly one cbc:ID per line of the case.
    EXPECT_EQ(document.texts(line + QStringLiteral("cbc:ID")).size(), documentCase.lines.size());
}

TEST_P(WrittenDocuments, PassTheBusinessRules)
{
    if (!s_rulesUnavailable.isEmpty())
        GTEST_SKIP() << s_rulesUnavailable.toStdString();
    ASSERT_TRUE(s_rulesError.isEmpty()) << s_rulesError.toStdString();
    ASSERT_TRUE(written().result.succeeded());
    // Reads the rule runner's report for this document and lists the assertions it failed.
    const QStringList failures = SchematronRunner::failedAssertions(written().reportPath);
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
}

// A plain fixture so TEST_F can use the shared statics without a parameter.
class BusinessRules : public WrittenDocuments
{};

// Without this the tests above could pass with a rule runner that sees nothing.
TEST_F(BusinessRules, RefuseTheOldSamplesAndAPercentThatDoesNotFitTheCode)
{
    if (!s_rulesUnavailable.isEmpty())
        GTEST_SKIP() << s_rulesUnavailable.toStdString();
    ASSERT_TRUE(s_rulesError.isEmpty()) << s_rulesError.toStdString();
    const QStringList oldWithholding = SchematronRunner::failedAssertions(
        reportOf(QStringLiteral("efatura"), QStringLiteral("sample_TEVKIFAT.xml")));
    // The old withholding sample must fail exactly one rule, and that failure must concern
    // unitCode.
    ASSERT_EQ(oldWithholding.size(), 1) << oldWithholding.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(oldWithholding[0].contains(QStringLiteral("unitCode")));
    const QStringList oldBasic = SchematronRunner::failedAssertions(
        reportOf(QStringLiteral("efatura"), QStringLiteral("sample_TemelFaturaOrnegi.xml")));
    // The old basic sample must fail exactly two rules.
    EXPECT_EQ(oldBasic.size(), 2) << oldBasic.join(QLatin1Char('\n')).toStdString();
    const QStringList wrongPercent = SchematronRunner::failedAssertions(
        reportOf(QStringLiteral("earchive"), QStringLiteral("withholding_at_60.xml")));
    // The altered percent must fail at least one rule, and the first failure must carry the
    // expected message.
    ASSERT_FALSE(wrongPercent.isEmpty());
    EXPECT_TRUE(wrongPercent[0].contains(QStringLiteral("Uyumsuz vergi tipi yüzdesi")))
        << wrongPercent[0].toStdString();
}

// Each instance is named after its case, so failures name the invoice.
INSTANTIATE_TEST_SUITE_P(Samples, WrittenDocuments, ::testing::ValuesIn(documentCases()),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace kovra::edocument::test
