/*
 * Checks that each store script, run file by file through the isql-fb tool, is accepted without
 * any output and builds the same database as the program's ScriptRunner running the built-in text.
 * definitions() reduces a database to sorted text lines: user columns, indexes, generators,
 * collations, triggers, procedures and constraints, plus the TANIMLAR and SABLON rows of a company
 * store. The test first requires the files' joined text to equal the built-in script. It then
 * builds a second temporary database through the program and lists the lines found on only one
 * side. When isql-fb is not on the path the test is skipped.
 */
#include "data/fieldvalue.h"
#include "data/statement.h"
#include "data/transaction.h"
#include "store/scriptrunner.h"
#include "store/storescripts.h"
#include "support/temporarydatabase.h"

#include "support/qstringprinter.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace kovra::store {
namespace {

// Everything a script defines: columns with their types, keys, indexes, generators,
// collations, triggers and procedures with their sources, and the rows of the settings and
// template tables.
QStringList definitions(data::Connection &connection)
{
    // Each union branch gives one line per object, leaving out system objects by their system flag
    // and constraints by the RDB$ name prefix. A column line joins type, sub-type, scale,
    // character length, not-null flag, position and default source with slashes, so a difference
    // in any one of them changes the line.
    const QString sql = QStringLiteral(
        "select trim(rf.rdb$relation_name) || '.' || trim(rf.rdb$field_name) || ' '"
        "       || f.rdb$field_type || '/' || coalesce(f.rdb$field_sub_type, 0) || '/'"
        "       || coalesce(f.rdb$field_scale, 0) || '/' || coalesce(f.rdb$character_length, 0)"
        "       || '/' || coalesce(rf.rdb$null_flag, 0) || '/' || rf.rdb$field_position"
        "       || '/' || coalesce(cast(rf.rdb$default_source as varchar(100)), '')"
        "  from rdb$relation_fields rf"
        "  join rdb$fields f on f.rdb$field_name = rf.rdb$field_source"
        " where coalesce(rf.rdb$system_flag, 0) = 0 "
        "union all "
        "select 'index ' || trim(rdb$index_name) || ' ' || trim(rdb$relation_name)"
        "       || coalesce(' ' || cast(rdb$expression_source as varchar(200)), '')"
        "  from rdb$indices where coalesce(rdb$system_flag, 0) = 0 "
        "union all "
        "select 'generator ' || trim(rdb$generator_name) from rdb$generators"
        " where coalesce(rdb$system_flag, 0) = 0 "
        "union all "
        "select 'collation ' || trim(rdb$collation_name) || ' '"
        "       || cast(rdb$specific_attributes as varchar(100))"
        "  from rdb$collations where coalesce(rdb$system_flag, 0) = 0 "
        "union all "
        "select 'trigger ' || trim(rdb$trigger_name) || ' ' || rdb$trigger_type || ' '"
        "       || cast(rdb$trigger_source as varchar(8000))"
        "  from rdb$triggers where coalesce(rdb$system_flag, 0) = 0 "
        "union all "
        "select 'procedure ' || trim(rdb$procedure_name) || ' '"
        "       || cast(rdb$procedure_source as varchar(8000))"
        "  from rdb$procedures where coalesce(rdb$system_flag, 0) = 0 "
        "union all "
        "select 'constraint ' || trim(rdb$constraint_type) || ' ' || trim(rdb$relation_name)"
        "  from rdb$relation_constraints where rdb$relation_name not starting with 'RDB$'");
    data::Transaction transaction(connection);
    QStringList found;
    {
        data::Statement statement(transaction, sql);
        statement.execute();
        while (statement.next())
            found.append(data::fieldvalue::toText(statement.value(0)));
    }
    // Only a database that has this generator is treated as a company store, and only then are the
    // settings and template tables read as rows; any other store is compared by its definitions
    // alone.
    const bool companyStore = found.contains(QStringLiteral("generator GEN_TANIMLAR_ID"));
    if (companyStore) {
        for (const char *table : {"TANIMLAR", "SABLON"}) {
            data::Statement rows(transaction,
                                 QStringLiteral("select * from ") + QString::fromLatin1(table));
            rows.execute();
            while (rows.next()) {
                QStringList values;
                for (const QVariant &value : rows.row())
                    values.append(data::fieldvalue::toText(value));
                // A row becomes "row " plus its values joined with '|', so rows are compared by
                // their content and not by their key.
                found.append(QStringLiteral("row ") + values.join(u'|'));
            }
        }
    }
    // Sorting makes the result independent of the order the catalog returns objects, so the lists
    // printed on a failure come out in a fixed order.
    found.sort();
    return found;
}

// A built-in script and the files it is made of, run one after another.
struct ScriptFile
{
    // Also names the test instance, by the text before the first dot: "data.sql" gives "data".
    const char *name;
    // Returns the program's built-in script; it must equal the files' texts joined with newlines.
    QString (*builtIn)();
    // Paths under src/store of KOVRA_SOURCE_DIR, each run by its own isql-fb process in this
    // order.
    QStringList files;
};

class ScriptsThroughIsql : public ::testing::TestWithParam<ScriptFile>
{};

TEST_P(ScriptsThroughIsql, IsqlAcceptsTheScriptAndBuildsWhatTheProgramBuilds)
{
    const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    if (isql.isEmpty())
        GTEST_SKIP() << "isql-fb is not installed";
    // The program runs the very text of the files.
    QStringList texts;
    // Every file runs into this one database, so later files can use what earlier files created.
    testsupport::TemporaryDatabase byIsql;
    for (const QString &name : GetParam().files) {
        const QString source =
            qEnvironmentVariable("KOVRA_SOURCE_DIR") + QStringLiteral("/src/store/") + name;
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << source.toStdString();
        texts.append(QString::fromUtf8(file.readAll()));

        QProcess process;
        // -q keeps isql quiet, -user SYSDBA signs in, and -i names the script, followed by the
        // target database path.
        process.start(isql,
                      {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                       QStringLiteral("-i"), source, byIsql.filePath()});
        // Waits at most 120 s; a process that hangs or never starts stops the test here.
        ASSERT_TRUE(process.waitForFinished(120000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0);
        // A script error would show up as text here, so both streams must be empty; standard
        // output is trimmed first.
        EXPECT_EQ(QString::fromUtf8(process.readAllStandardError()), QString());
        EXPECT_EQ(QString::fromUtf8(process.readAllStandardOutput()).trimmed(), QString());
    }
    // For data.sql the built-in text must be data.sql, "\n", edocumentcolumns.sql, "\n",
    // edocumentcodes.sql, with nothing added or left out.
    EXPECT_EQ(texts.join(u'\n'), GetParam().builtIn());

    testsupport::TemporaryDatabase byProgram;
    ScriptRunner::run(byProgram.connection(), GetParam().builtIn());

    const QStringList expected = definitions(byProgram.connection());
    const QStringList actual = definitions(byIsql.connection());
    // Keeps two almost empty databases from passing as equal.
    EXPECT_GT(expected.size(), 10);
    // The difference is taken both ways, so a failure names exactly which definitions each side
    // lacks.
    QStringList onlyByProgram, onlyByIsql;
    for (const QString &definition : expected)
        if (!actual.contains(definition))
            onlyByProgram.append(definition);
    for (const QString &definition : actual)
        if (!expected.contains(definition))
            onlyByIsql.append(definition);
    EXPECT_EQ(onlyByProgram, QStringList());
    EXPECT_EQ(onlyByIsql, QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Stores, ScriptsThroughIsql,
    ::testing::Values(ScriptFile{"firma.sql", &StoreScripts::systemStore, {"firma.sql"}},
                      ScriptFile{"data.sql",
                                 &StoreScripts::companyStore,
                                 {"data.sql", "edocumentcolumns.sql", "edocumentcodes.sql"}}),
    [](const auto &info) {
        return QString::fromLatin1(info.param.name).section(u'.', 0, 0).toStdString();
    });

} // namespace
} // namespace kovra::store
