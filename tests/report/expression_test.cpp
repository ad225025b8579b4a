/*
 * Checks the report expression language at three levels: Expression::parse turns text into an
 * ExpressionNode tree or an error, evaluate runs that tree against an EvaluationContext, and
 * valueText turns the result into Turkish-locale text. TextTemplate is tested on top of them: text
 * in which bracketed parts are parsed and evaluated as expressions. InvoiceContext provides every
 * value the cases read, namely one fixed row of dataset FR_FU, the page number 2 and 42 for any
 * aggregate. The parameterised suites pair an input with the text or error part it must give. Long
 * chains, deep nesting and unclosed brackets check that size costs neither the stack nor quadratic
 * time.
 */
#include "report/evaluator.h"
#include "report/texttemplate.h"
#include "report/valuetext.h"

#include <QDate>
#include <QTime>

#include <gtest/gtest.h>

using namespace kovra::report;

namespace {

// Reads fields of one invoice header and answers the host variable Fatura_Yazi.
class InvoiceContext : public EvaluationContext
{
public:
    // The comparison with "FR_FU" is case-sensitive, yet cases spelled "Fr_FU.…" and
    // "fr_fu.unvani" must find the row, so dataset and field names reach the context in upper
    // case. An unknown dataset or field gives a null QVariant, which prints as empty text.
    QVariant field(const ExpressionNode &node) override
    {
        if (node.dataset != QLatin1String("FR_FU"))
            return {};
        // BOS holds a null QVariant so cases can check how null behaves in arithmetic, comparison
        // and formatting; KDV is an integer zero for conditions and the zero-hiding format.
        static const QVariantMap row{{QStringLiteral("UNVANI"), QStringLiteral("ACME Ltd.")},
                                     {QStringLiteral("TOPLAM"), 1250.5},
                                     {QStringLiteral("KDV"), 0},
                                     {QStringLiteral("TARIH"), QDate(2026, 12, 13)},
                                     {QStringLiteral("SAAT"), QTime(9, 5)},
                                     {QStringLiteral("BOS"), QVariant()}};
        return row.value(node.name);
    }
    // Matching on "PAGE" works for the spelling "Page" because names arrive upper-cased.
    // Fatura_Yazi is instead matched on its spelling ignoring case, so "FATURA_YAZI" finds it as
    // well.
    QVariant variable(const ExpressionNode &node) override
    {
        if (node.name == QLatin1String("PAGE"))
            return 2;
        if (node.spelling.compare(QLatin1String("Fatura_Yazi"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("BİN.TL / .Kr");
        return {};
    }
    // Every aggregate answers 42, so the SUM case shows only that the call reaches aggregate, not
    // that anything is summed.
    QVariant aggregate(const ExpressionNode &) override { return 42; }
};

// A parse failure comes back as "HATA: " plus the message, so an unexpected error appears in the
// mismatch output instead of an empty string. Values are formatted with the default ValueFormat.
QString evaluateText(const QString &expression)
{
    QString error;
    const auto node = Expression::parse(expression, &error);
    if (!node)
        return QStringLiteral("HATA: ") + error;
    InvoiceContext context;
    return valueText(evaluate(*node, context));
}

struct EvaluationCase
{
    const char *expression;
    const char *expected;
};

class ExpressionEvaluation : public ::testing::TestWithParam<EvaluationCase>
{};

TEST_P(ExpressionEvaluation, GivesTheExpectedText)
{
    const EvaluationCase &c = GetParam();
    EXPECT_EQ(evaluateText(QString::fromUtf8(c.expression)), QString::fromUtf8(c.expected))
        << c.expression;
}

// Decimals use a comma ("10 / 4" gives "2,5"), and division by zero prints empty. "-Fr_FU.TOPLAM +
// 0.5" is -1250.5 + 0.5 = -1250, so unary minus binds to the field before the addition. A null
// field adds as 0 (null + 3 gives 3), and square brackets group like parentheses.
INSTANTIATE_TEST_SUITE_P(
    Arithmetic, ExpressionEvaluation,
    ::testing::Values(EvaluationCase{"1 + 2 * 3", "7"}, EvaluationCase{"(1 + 2) * 3", "9"},
                      EvaluationCase{"[1 + 2] * 3", "9"}, EvaluationCase{"10 / 4", "2,5"},
                      EvaluationCase{"1 / 0", ""}, EvaluationCase{"7 MOD 3", "1"},
                      EvaluationCase{"-Fr_FU.TOPLAM + 0.5", "-1250"},
                      EvaluationCase{"Fr_FU.BOS + 3", "3"}, EvaluationCase{"ABS(-2.5)", "2,5"},
                      EvaluationCase{"ROUND(2.5)", "3"},
                      EvaluationCase{"ROUND(1.2345, 2)", "1,23"}));

// Single- and double-quoted texts both work, and a doubled single quote stands for one. Dataset
// and field names match in any case, quoted or not. A missing field, an unknown dataset or an
// unknown name all print empty. Dates print as dd.MM.yyyy and times as HH:mm, and UPPER and LOWER
// follow the Turkish rules for dotted and dotless i.
INSTANTIATE_TEST_SUITE_P(
    TextsAndFields, ExpressionEvaluation,
    ::testing::Values(
        EvaluationCase{"'Fatura ' + 'No'", "Fatura No"},
        EvaluationCase{"\"Sayfa \" + Page", "Sayfa 2"}, EvaluationCase{"'It''s'", "It's"},
        EvaluationCase{"Fr_FU.\"UNVANI\"", "ACME Ltd."},
        EvaluationCase{"fr_fu.unvani", "ACME Ltd."}, EvaluationCase{"Fr_FU.\"OLMAYAN\"", ""},
        EvaluationCase{"Yok.ALAN", ""}, EvaluationCase{"Bilinmeyen", ""},
        EvaluationCase{"FATURA_YAZI", "BİN.TL / .Kr"}, EvaluationCase{"Fr_FU.TARIH", "13.12.2026"},
        EvaluationCase{"Fr_FU.SAAT", "09:05"},
        EvaluationCase{"UPPER('istanbul ılık')", "İSTANBUL ILIK"},
        EvaluationCase{"LOWER('İSTANBUL')", "istanbul"}, EvaluationCase{"TRIM('  a b  ')", "a b"}));

// Booleans print as "Evet" or "Hayır". A true left side makes OR true even when the right side
// divides by zero, and null equals the empty text. In a FORMATNUMBER pattern ";" starts the
// section for negative numbers, so -5 gives "-5,00 " with its trailing space. A null value formats
// to empty text, and FORMATDATE writes month and weekday names in Turkish.
INSTANTIATE_TEST_SUITE_P(
    ConditionsAndFormats, ExpressionEvaluation,
    ::testing::Values(EvaluationCase{"IIF(Fr_FU.TOPLAM > 1000, 'büyük', 'küçük')", "büyük"},
                      EvaluationCase{"IIF(Fr_FU.KDV <> 0, 'var', 'yok')", "yok"},
                      EvaluationCase{"Fr_FU.TOPLAM >= 1250.5 AND NOT (Fr_FU.KDV = 0)", "Hayır"},
                      EvaluationCase{"Fr_FU.KDV = 0 OR 1 / 0 = 1", "Evet"},
                      EvaluationCase{"'abc' < 'abd'", "Evet"},
                      EvaluationCase{"Fr_FU.BOS = ''", "Evet"},
                      EvaluationCase{"Fr_FU.TARIH = Fr_FU.TARIH", "Evet"},
                      EvaluationCase{"FORMATNUMBER(1234567.891, ',0.00')", "1.234.567,89"},
                      EvaluationCase{"FORMATNUMBER(-5, ',0.00 ;-,0.00 ')", "-5,00 "},
                      EvaluationCase{"FORMATNUMBER(Fr_FU.BOS, ',0.00')", ""},
                      EvaluationCase{"FORMATDATE(Fr_FU.TARIH, 'd MMMM yyyy dddd')",
                                     "13 Aralık 2026 Pazar"},
                      EvaluationCase{"FORMATDATE(Fr_FU.SAAT, 'HH.mm')", "09.05"},
                      EvaluationCase{"SUM(Fr_FU.TOPLAM, 'Satirlar', 'page')", "42"}));

// Pairs a malformed expression with a part its error message must contain, so the wording around
// that part may change.
struct ParseErrorCase
{
    const char *expression;
    const char *messagePart;
};

class ExpressionParseError : public ::testing::TestWithParam<ParseErrorCase>
{};

// Parsing must return nullptr and fill the error. The message is checked only for containing the
// part.
TEST_P(ExpressionParseError, IsRejectedWithAReason)
{
    const ParseErrorCase &c = GetParam();
    QString error;
    EXPECT_EQ(Expression::parse(QString::fromUtf8(c.expression), &error), nullptr) << c.expression;
    EXPECT_TRUE(error.contains(QString::fromUtf8(c.messagePart))) << error.toStdString();
}

// Besides the message, these errors name the function and the count of values given, quote the
// unexpected token, and give a character position for a stray character.
INSTANTIATE_TEST_SUITE_P(Malformed, ExpressionParseError,
                         ::testing::Values(ParseErrorCase{"1 +", "ifade eksik"},
                                           ParseErrorCase{"'abc", "kapanmamış tırnak"},
                                           ParseErrorCase{"SIL('x')", "bilinmeyen işlev \"SIL\""},
                                           ParseErrorCase{"IIF(1, 2)", "IIF işlevine 2 değer"},
                                           ParseErrorCase{"SUM()", "SUM işlevine 0 değer"},
                                           ParseErrorCase{"SUM(Fr_FA.TUTAR, Satirlar)",
                                                          "tırnak içinde"},
                                           ParseErrorCase{"1 2", "beklenmeyen \"2\""},
                                           ParseErrorCase{"(1 + 2", "\")\" bekleniyordu"},
                                           ParseErrorCase{"Fr_FU.", "alan adı eksik"},
                                           ParseErrorCase{"# 1", "1. karakterde"}));

// With 5000 nested parentheses and then 5000 chained NOTs, the parser must refuse with an error
// instead of recursing once per level. Only the first case checks the wording of the message.
TEST(ExpressionParseError, DeepNestingIsRejectedInsteadOfExhaustingTheStack)
{
    QString error;
    const QString deep =
        QString(5000, QLatin1Char('(')) + QLatin1Char('1') + QString(5000, QLatin1Char(')'));
    EXPECT_EQ(Expression::parse(deep, &error), nullptr);
    EXPECT_TRUE(error.contains(QStringLiteral("çok derin")));
    const QString negations = QStringLiteral("NOT ").repeated(5000) + QLatin1Char('1');
    EXPECT_EQ(Expression::parse(negations, &error), nullptr);
}

struct TemplateCase
{
    const char *text;
    const char *expected;
};

// The same InvoiceContext is used, but with the number pattern ",0.00", so the page number 2
// prints as "2,00" and TOPLAM as "1.250,50".
class TextTemplateEvaluation : public ::testing::TestWithParam<TemplateCase>
{};

TEST_P(TextTemplateEvaluation, ReplacesBracketsWithValues)
{
    const TemplateCase &c = GetParam();
    TextTemplate text;
    QString error;
    ASSERT_TRUE(text.parse(QString::fromUtf8(c.text), &error)) << error.toStdString();
    InvoiceContext context;
    ValueFormat format;
    format.numberPattern = QStringLiteral(",0.00");
    EXPECT_EQ(text.evaluate(context, format), QString::fromUtf8(c.expected));
}

// A "[" without a matching "]" stays literal text, and a "]" inside a quoted text does not close
// the expression. Brackets may nest, so "[[Page]" leaves the outer "[" as text and evaluates the
// inner one. In "['[' + Page]" the addition joins texts, so Page becomes "2" and the number
// pattern is not used. In "[']" the quote never closes, so it is printed as it stands.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextTemplateEvaluation,
    ::testing::Values(TemplateCase{"Sayfa [Page]", "Sayfa 2,00"},
                      TemplateCase{"[Fr_FU.\"UNVANI\"] - [Fr_FU.TOPLAM]", "ACME Ltd. - 1.250,50"},
                      TemplateCase{"[IIF([Page] > 1, 'devam', 'ilk')]", "devam"},
                      TemplateCase{"Açık [ köşeli", "Açık [ köşeli"},
                      TemplateCase{"[']' + 'x']", "]x"}, TemplateCase{"düz metin", "düz metin"},
                      TemplateCase{"[[Page]", "[2,00"}, TemplateCase{"a ] [ b", "a ] [ b"},
                      TemplateCase{"['[' + Page] [']", "[2 [']"},
                      TemplateCase{"[ 'x' ] [", "x ["}));

// Chains of one operator as long as a hostile layout makes them: they parse, evaluate and go
// away again without a recursion as deep as the chain.
TEST(LongExpression, ChainsOfEveryOperatorEvaluate)
{
    // Each chain has 100000 terms. "-1" checks left-to-right order: 1 - 99999 = -99998. "5 MOD 3"
    // stays 2 because 5 mod 3 = 2 and 2 mod 3 = 2. Adding Page to a text appends "2" 99999 times.
    constexpr int terms = 100000;
    const struct
    {
        const char *first;
        const char *link; // operator and term, repeated
        QString expected;
    } chains[] = {
        {"1", " + 1", QString::number(terms)},
        {"1", "-1", QString::number(1 - (terms - 1))},
        {"1", "*1", QStringLiteral("1")},
        {"1", "/1", QStringLiteral("1")},
        {"5", " MOD 3", QStringLiteral("2")},
        {"1", " AND 1", QStringLiteral("Evet")},
        {"0", " OR 0", QStringLiteral("Hayır")},
        {"'a'", "+'a'", QString(terms, QLatin1Char('a'))},
        {"Fr_FU.UNVANI", " + Page", QStringLiteral("ACME Ltd.") + QString(terms - 1, '2')},
    };
    // Each chain is checked twice, once as a bare expression and once inside brackets as a
    // template, to cover both entry points.
    for (const auto &chain : chains) {
        const QString expression =
            QString::fromUtf8(chain.first) + QString::fromUtf8(chain.link).repeated(terms - 1);
        EXPECT_EQ(evaluateText(expression), chain.expected) << chain.link;
        TextTemplate text;
        QString error;
        ASSERT_TRUE(text.parse(QLatin1Char('[') + expression + QLatin1Char(']'), &error))
            << error.toStdString();
        InvoiceContext context;
        EXPECT_EQ(text.evaluate(context, {}), chain.expected) << chain.link;
        int leaves = 0;
        // Each term should be one leaf of the tree, so counting leaves through visit shows that
        // the tree keeps all 100000 terms and can be walked without failing.
        text.visit([&](const ExpressionNode &node) { leaves += node.children.empty(); });
        EXPECT_EQ(leaves, terms) << chain.link;
    }
}

// Each "[" looks for its "]" once, so a text of a million unclosed brackets is read in moments
// (it took minutes when each one scanned the rest of the text) and printed as it stands.
TEST(TextTemplateEvaluation, UnclosedBracketsStayTextAtAnyCount)
{
    // These texts are a million "[" characters, "['" repeated and "[\"'" repeated. None of them
    // closes, so the whole text is constant and must come back unchanged.
    for (const QString &text :
         {QString(1000000, QLatin1Char('[')), QStringLiteral("['").repeated(300000),
          QStringLiteral("[\"'").repeated(300000)}) {
        TextTemplate parsed;
        QString error;
        ASSERT_TRUE(parsed.parse(text, &error)) << error.toStdString();
        EXPECT_TRUE(parsed.isConstant());
        InvoiceContext context;
        EXPECT_EQ(parsed.evaluate(context, {}), text);
    }
}

TEST(TextTemplateEvaluation, ReportsTheExpressionThatDoesNotParse)
{
    TextTemplate text;
    QString error;
    // The error must quote the failing bracket, brackets included, followed by the word that
    // follows the quotation in the message.
    EXPECT_FALSE(text.parse(QStringLiteral("Toplam: [Fr_FU.TOPLAM +]"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("\"[Fr_FU.TOPLAM +]\" ifadesinde")))
        << error.toStdString();
    // A long one is quoted cut short.
    EXPECT_FALSE(text.parse(QStringLiteral("[1") + QStringLiteral("+1").repeated(100000) +
                                QStringLiteral("+]"),
                            &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("\"[1+1+1")));
    EXPECT_LT(error.size(), 200) << error.left(300).toStdString();
}

// Each case gives value, format and expected text. The ValueFormat is built in the order number
// pattern, date pattern, then the flag that turns a zero into empty text.
struct ValueTextCase
{
    QVariant value;
    ValueFormat format;
    QString expected;
};

TEST(ValueText, FormatsValuesInTheTurkishLocale)
{
    // With the default format a number has no thousands grouping ("1234,5") and a date prints as
    // dd.MM.yyyy. With the flag set, 0.0 prints empty; without it, 0.0 prints as "0,00". A null
    // value prints empty and true prints "Evet".
    const ValueTextCase cases[] = {
        {1234.5, {}, QStringLiteral("1234,5")},
        {1234.5, {QStringLiteral(",0.00 ;-,0.00 "), {}, false}, QStringLiteral("1.234,50 ")},
        {0.0, {QStringLiteral(",0.00"), {}, true}, QString()},
        {0.0, {QStringLiteral(",0.00"), {}, false}, QStringLiteral("0,00")},
        {QDate(2027, 1, 5), {}, QStringLiteral("05.01.2027")},
        {QDate(2027, 1, 5),
         {{}, QStringLiteral("d MMMM yyyy"), false},
         QStringLiteral("5 Ocak 2027")},
        {QVariant(), {}, QString()},
        {true, {}, QStringLiteral("Evet")},
    };
    for (const ValueTextCase &c : cases)
        EXPECT_EQ(valueText(c.value, c.format), c.expected) << c.expected.toStdString();
}

} // namespace
