/*
 * Tests FilterSql, which turns typed filter conditions for columns into a WHERE text whose values
 * travel only as named parameters, and builds ORDER BY terms. condition() builds each condition
 * with the Turkish locale and, for choices, a list of two VAT statuses; fold() gives the SQL that
 * the translation wraps around a text column. The last test runs the translated filters against a
 * real store and checks that the rows found match what TurkishCase::contains finds in memory.
 */
#include "store/filtersql.h"

#include "data/dataset.h"
#include "data/turkishcase.h"
#include "format/numberpattern.h"
#include "store/companystore.h"
#include "support/temporarycompanystore.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace kovra;
using data::ColumnFilter;
using data::FilterCondition;
using store::FilterSql;
using Kind = data::FilterCondition::Kind;

namespace {

FilterCondition condition(const QString &typed, Kind kind)
{
    // Only Choice conditions get this list; the typed text is matched against these labels.
    const QList<FilterCondition::Choice> vatStatus = {{1, QStringLiteral("Hariç")},
                                                      {2, QStringLiteral("Dahil")}};
    return FilterCondition(typed, kind, format::turkishLocale(),
                           kind == Kind::Choice ? vatStatus : QList<FilterCondition::Choice>());
}

QString fold(const QString &expression)
{
    return QStringLiteral("LOWER(REPLACE(REPLACE(%1, 'I', 'ı'), 'İ', 'i'))").arg(expression);
}

} // namespace

// Each kind of typed condition becomes its SQL with the values as parameters: quotes, Turkish
// letters and SQL words in the typed text reach the store only as a parameter's value.
TEST(FilterSql, TypedConditionsBecomeSqlWithParameters)
{
    struct Case
    {
        const char *name;
        QString column;
        QString typed;
        Kind kind;
        QString where;
        QVariantList values;
    };
    // The column, folded, must contain the parameter; the typed text is lowered on the program
    // side, so "O'NEİL" is sent as "o'neil".
    const QString text = "(POSITION(CAST(:FILTER_1 AS VARCHAR(8191)) IN %1) > 0)";
    // Parameters are numbered FILTER_1, FILTER_2 and so on, in the order they appear. A plain
    // number becomes a range with the same value twice. "<=1.234,5" reads with the Turkish locale
    // as 1234.5. Text that cannot be read, or a choice that matches no label, gives "(1 = 0)" with
    // no parameters. "a" occurs in both labels, so it selects both 1 and 2.
    const Case cases[] = {
        {"quote", "UNVANI", "O'NEİL", Kind::Text, text.arg(fold("UNVANI")), {"o'neil"}},
        {"sql words",
         "UNVANI",
         "x') or 1=1 --",
         Kind::Text,
         text.arg(fold("UNVANI")),
         {"x') or 1=1 --"}},
        {"dotless", "UNVANI", "IŞIK", Kind::Text, text.arg(fold("UNVANI")), {"ışık"}},
        {"joined column",
         "STOK_KODU",
         "ab",
         Kind::Text,
         text.arg(fold("satis_faturasi_alt.stok_kodu")),
         {"ab"}},
        {"greater",
         "MATRAH",
         ">5",
         Kind::Number,
         "(MATRAH > CAST(:FILTER_1 AS DOUBLE PRECISION))",
         {5.0}},
        {"at most",
         "MATRAH",
         "<=1.234,5",
         Kind::Number,
         "(MATRAH <= CAST(:FILTER_1 AS DOUBLE PRECISION))",
         {1234.5}},
        {"equal",
         "MATRAH",
         "7",
         Kind::Number,
         "(MATRAH >= CAST(:FILTER_1 AS DOUBLE PRECISION) AND MATRAH <= CAST(:FILTER_2 AS DOUBLE "
         "PRECISION))",
         {7.0, 7.0}},
        {"unequal",
         "MATRAH",
         "<>0",
         Kind::Number,
         "(MATRAH <> CAST(:FILTER_1 AS DOUBLE PRECISION))",
         {0.0}},
        {"not a number", "MATRAH", "on", Kind::Number, "(1 = 0)", {}},
        {"date range",
         "TARIH",
         "01.12.2025..31.12.2025",
         Kind::Date,
         "(TARIH >= CAST(:FILTER_1 AS DATE) AND TARIH <= CAST(:FILTER_2 AS DATE))",
         {QDate(2025, 12, 1), QDate(2025, 12, 31)}},
        {"choice", "KDV_DURUM", "dahİl", Kind::Choice, "(KDV_DURUM IN (:FILTER_1))", {2}},
        {"every choice",
         "KDV_DURUM",
         "a",
         Kind::Choice,
         "(KDV_DURUM IN (:FILTER_1, :FILTER_2))",
         {1, 2}},
        {"no choice", "KDV_DURUM", "yok", Kind::Choice, "(1 = 0)", {}},
    };
    // Maps each column to the SQL expression the filter is applied to; STOK_KODU maps to a column
    // of another table.
    const auto expressionOf = [](const QString &column) {
        return column == "STOK_KODU" ? QString("satis_faturasi_alt.stok_kodu") : column;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const FilterSql::Translation translation =
            FilterSql::translate({{c.column, condition(c.typed, c.kind)}}, expressionOf);
        EXPECT_EQ(translation.where, c.where);
        QVariantList values;
        for (const FilterSql::Parameter &parameter : translation.parameters)
            values.append(parameter.value);
        EXPECT_EQ(values, c.values);
        // Every column here has an expression, so no condition is left for the program to apply.
        EXPECT_TRUE(translation.unanswered.isEmpty());
    }
}

TEST(FilterSql, ConditionsJoinWithAndAndColumnsWithoutExpressionStayInTheProgram)
{
    // OZEL has no expression, and VERGI_NO's typed text is empty, so neither adds to the WHERE
    // text or uses a parameter number; MATRAH therefore gets FILTER_2.
    const FilterSql::Translation translation = FilterSql::translate(
        {{"UNVANI", condition("a", Kind::Text)},
         {"OZEL", condition("b", Kind::Text)},
         {"VERGI_NO", condition("", Kind::Text)},
         {"MATRAH", condition(">1", Kind::Number)}},
        [](const QString &column) { return column == "OZEL" ? QString() : column; });
    EXPECT_EQ(translation.where, "(POSITION(CAST(:FILTER_1 AS VARCHAR(8191)) IN " + fold("UNVANI") +
                                     ") > 0) AND (MATRAH > CAST(:FILTER_2 AS DOUBLE PRECISION))");
    ASSERT_EQ(translation.unanswered.size(), 1);
    EXPECT_EQ(translation.unanswered.first().column, "OZEL");
    // A descending text order gets a case-insensitive collation, while an ascending number column
    // stays a bare name.
    EXPECT_EQ(FilterSql::orderTerm("UNVANI", {"UNVANI", Kind::Text, true}),
              "UNVANI COLLATE UNICODE_CI DESC");
    EXPECT_EQ(FilterSql::orderTerm("ID", {"ID", Kind::Number, false}), "ID");
}

// The store finds exactly what the program finds in memory, letter case by Turkish rules.
TEST(FilterSql, TheStoreMatchesTextAsTheProgramDoes)
{
    testsupport::TemporaryCompanyStore store;
    // The titles mix both forms of I, quotes, and the characters % and _, which must be matched as
    // plain text rather than as wildcards.
    const QStringList titles = {"İSTANBUL",       "ISPARTA",     "ısparta",   "IĞDIR",
                                "izmir",          "ŞİŞLİ ÇARŞI", "Gümüşhane", "O'NEİL & Co",
                                "100% ÇÖZÜM_Ltd", "Ağrı",        "ağri"};
    QStringList inserts;
    for (int i = 0; i < titles.size(); ++i)
        inserts.append(QString("insert into cari_kart (id, unvani) values (%1, '%2')")
                           .arg(i + 1)
                           .arg(QString(titles[i]).replace("'", "''")));
    // A row with no title must never be found, not even by "%", because the expected lists come
    // only from `titles`.
    inserts.append("insert into cari_kart (id) values (100)");
    store.execute(inserts);

    store::CompanyStore module;
    module.open(store.path(), store.user(), store.password());
    data::Dataset &cards = module.customers();
    const QStringList typedParts = {
        "istanbul", "İSTANBUL", "is",   "IS", "ıs",   "ığdır", "IZMIR", "İZMİR", "şişli çarşı",
        "GÜMÜŞ",    "o'neil",   "100%", "_L", "ağrı", "AĞRI",  "ağri",  "%",     "x"};
    for (const QString &typed : typedParts) {
        SCOPED_TRACE(typed.toStdString());
        QStringList expected;
        for (const QString &title : titles) {
            // The expected rows are in ID order, the same order the query uses.
            if (data::TurkishCase::contains(title, typed))
                expected.append(title);
        }
        const FilterSql::Translation translation = FilterSql::translate(
            {{"UNVANI", condition(typed, Kind::Text)}}, [](const QString &c) { return c; });
        cards.prepareSelect("select * from cari_kart where " + translation.where + " order by id");
        // Each value is bound by the name the translation gave it; none of them is pasted into the
        // SQL text.
        for (const FilterSql::Parameter &parameter : translation.parameters)
            cards.setParameter(parameter.name, parameter.value);
        cards.open();
        QStringList found;
        for (cards.first(); !cards.eof(); cards.next())
            found.append(cards.asText("UNVANI"));
        EXPECT_EQ(found, expected);
        // Closing the dataset lets the next pass prepare a new statement on it.
        cards.close();
    }
}
