/*
 * Checks that IsqlScript::parse splits a script into steps as isql does. Each ParseCase pairs a
 * script with its expected steps written in the describe() form, so a mismatch shows up as a diff
 * of short strings. Each BrokenScript must be refused with std::invalid_argument, and the message
 * must contain the "(N. satır)" text of the line where the fault begins.
 */
#include "store/isqlscript.h"

#include "support/qstringprinter.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <stdexcept>

namespace kovra::store {
namespace {

using Kind = IsqlScript::Step::Kind;

struct ParseCase
{
    const char *name;
    const char *script;
    // Each step as "E@line: sql", "C@line" or "R@line".
    QStringList steps;
};

// Commit and Rollback carry only their line. Execute leaves the switch and is printed with its SQL
// as well.
QString describe(const IsqlScript::Step &step)
{
    switch (step.kind) {
    case Kind::Commit:
        return QStringLiteral("C@%1").arg(step.line);
    case Kind::Rollback:
        return QStringLiteral("R@%1").arg(step.line);
    case Kind::Execute:
        break;
    }
    return QStringLiteral("E@%1: %2").arg(step.line).arg(step.sql);
}

class ScriptParsing : public ::testing::TestWithParam<ParseCase>
{};

TEST_P(ScriptParsing, SplitsStatementsAsIsqlDoes)
{
    const ParseCase &parse = GetParam();
    const IsqlScript script = IsqlScript::parse(QString::fromUtf8(parse.script));
    QStringList steps;
    for (const IsqlScript::Step &step : script.steps())
        steps.append(describe(step));
    EXPECT_EQ(steps, parse.steps);
}

// The step line is where a statement's text begins: in the comment case it is 3, after the
// comments. SET TERM lines give no step of their own, and a trigger body keeps its inner ';' and
// its comment. Leading ";;" give no steps at all, and a single '!' does not end a statement whose
// terminator is "!!".
INSTANTIATE_TEST_SUITE_P(
    Db, ScriptParsing,
    ::testing::Values(
        ParseCase{"plain_statements_and_commit",
                  "CREATE TABLE T (A INTEGER);\n\ninsert into T values (1) ;\ncommit work;",
                  {"E@1: CREATE TABLE T (A INTEGER)", "E@3: insert into T values (1)", "C@4"}},
        ParseCase{"comments_before_a_statement_are_dropped",
                  "/* head\n ; */ -- note ; here\nSELECT 1 FROM RDB$DATABASE;",
                  {"E@3: SELECT 1 FROM RDB$DATABASE"}},
        ParseCase{"terminators_inside_strings_names_and_comments",
                  "INSERT INTO \"T;1\" VALUES ('a;''b', 'c'); ROLLBACK;",
                  {"E@1: INSERT INTO \"T;1\" VALUES ('a;''b', 'c')", "R@1"}},
        ParseCase{"set_term_around_psql",
                  "SET TERM ^ ;\nCREATE TRIGGER X FOR T BEFORE INSERT AS\nBEGIN\n"
                  "  NEW.A = 1; -- ends with ;\nEND^\nSET TERM ; ^\nCOMMIT;",
                  {"E@2: CREATE TRIGGER X FOR T BEFORE INSERT AS\nBEGIN\n  NEW.A = 1; -- ends "
                   "with ;\nEND",
                   "C@7"}},
        ParseCase{"longer_terminator_and_empty_statements",
                  ";;SET TERM !! ;\nSELECT 'x!' FROM RDB$DATABASE!!\nSET TERM ; !!",
                  {"E@2: SELECT 'x!' FROM RDB$DATABASE"}},
        ParseCase{"turkish_text_kept",
                  "INSERT INTO T VALUES ('ĞÜŞİÖÇ ğüşıöç');",
                  {"E@1: INSERT INTO T VALUES ('ĞÜŞİÖÇ ğüşıöç')"}}),
    [](const auto &info) { return std::string(info.param.name); });

struct BrokenScript
{
    const char *name;
    const char *script;
    // Only this text has to appear in the error message.
    const char *line;
};

class BrokenScripts : public ::testing::TestWithParam<BrokenScript>
{};

TEST_P(BrokenScripts, AreRefusedNamingTheLine)
{
    const BrokenScript &broken = GetParam();
    try {
        IsqlScript::parse(QString::fromUtf8(broken.script));
        // Reached only when parse returns instead of throwing.
        FAIL() << "accepted";
    } catch (const std::invalid_argument &error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QString::fromUtf8(broken.line)))
            << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Db, BrokenScripts,
    ::testing::Values(
        BrokenScript{"open_string", "SELECT 1 FROM T;\nINSERT 'x;", "(2. satır)"},
        BrokenScript{"open_comment", "\n\n/* never closed;", "(3. satır)"},
        BrokenScript{"missing_terminator", "SELECT 1 FROM T;\n\nSELECT 2 FROM T\n", "(3. satır)"},
        BrokenScript{"terminator_left_changed", "SET TERM ^ ;\nSELECT 1 FROM T;", "(2. satır)"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace kovra::store
