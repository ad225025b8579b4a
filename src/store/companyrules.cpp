/*
 * Compares the rule version written in the embedded data.sql with the one the store reports, and
 * brings an older store up to date. Each step runs in its own transaction through
 * data::Transaction::run. The rule and index statements come from parsing the script and keeping
 * the Execute steps that a pattern matches. The steps run in a fixed order: dropping the old
 * index, replacing the rules, building missing indexes, then dropping the collation outside the
 * error wrapping.
 */
#include "store/companyrules.h"

#include "data/connection.h"
#include "data/databaseerror.h"
#include "data/fieldvalue.h"
#include "data/statement.h"
#include "data/transaction.h"
#include "store/isqlscript.h"
#include "store/storescripts.h"

#include <QRegularExpression>
#include <QStringList>

namespace kovra::store {

namespace {

// Names both the function searched for in the script text and the one looked up in RDB$FUNCTIONS.
const QString versionFunction = QStringLiteral("KURAL_SURUMU");
// Earlier stores compared product codes through this collation and index.
const QString icuIndex = QStringLiteral("STOK_KARTI_KODU_TR_CI");
const QString icuCollation = QStringLiteral("TR_CI");

// True when the query yields at least one row; the name is bound as the parameter ":name".
bool exists(data::Transaction &transaction, const QString &sql, const QString &name)
{
    data::Statement statement(transaction, sql);
    statement.setParameter(QStringLiteral("name"), name);
    statement.execute();
    return statement.next();
}

bool indexExists(data::Transaction &transaction, const QString &name)
{
    return exists(transaction,
                  QStringLiteral("select 1 from RDB$INDICES where RDB$INDEX_NAME = :name"), name);
}

// The statements of data.sql matching `pattern`, in the script's order.
QStringList scriptStatements(const QRegularExpression &pattern)
{
    QStringList statements;
    // The script is parsed again on each call.
    const IsqlScript script = IsqlScript::parse(StoreScripts::companyStore());
    for (const IsqlScript::Step &step : script.steps()) {
        if (step.kind == IsqlScript::Step::Kind::Execute && pattern.match(step.sql).hasMatch())
            statements.append(step.sql);
    }
    return statements;
}

void dropIcuIndex(data::Connection &connection)
{
    data::Transaction::run(connection, [&](data::Transaction &transaction) {
        // Checking first lets the step run again after the index is already gone without failing.
        if (indexExists(transaction, icuIndex))
            connection.executeImmediate(transaction, QStringLiteral("DROP INDEX ") + icuIndex);
    });
}

void replaceRules(data::Connection &connection)
{
    static const QRegularExpression rule(
        QStringLiteral("^CREATE\\s+(EXCEPTION|FUNCTION|PROCEDURE|TRIGGER)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    const QStringList rules = scriptStatements(rule);
    data::Transaction::run(connection, [&](data::Transaction &transaction) {
        for (const QString &statement : rules) {
            // The pattern guarantees the text starts with the six letters of CREATE, so mid(6)
            // keeps everything after it: "CREATE TRIGGER T ..." becomes "CREATE OR ALTER TRIGGER T
            // ...".
            connection.executeImmediate(transaction,
                                        QStringLiteral("CREATE OR ALTER") + statement.mid(6));
        }
    });
}

void addMissingIndexes(data::Connection &connection)
{
    // Any run of UNIQUE or direction words may come before INDEX; group 1 captures the index name,
    // as IX_A from "CREATE UNIQUE INDEX IX_A ON ...".
    static const QRegularExpression index(
        QStringLiteral("^CREATE\\s+(?:(?:UNIQUE|ASC|ASCENDING|DESC|DESCENDING)\\s+)*INDEX\\s+"
                       "(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    const QStringList indexes = scriptStatements(index);
    data::Transaction::run(connection, [&](data::Transaction &transaction) {
        for (const QString &statement : indexes) {
            // Firebird stores unquoted names in upper case, so "ix_a" in the script is looked up
            // as IX_A.
            if (!indexExists(transaction, index.match(statement).captured(1).toUpper()))
                connection.executeImmediate(transaction, statement);
        }
    });
}

// Where something of the store still uses the collation, Firebird refuses and it stays: unused
// by the rules, it is never loaded.
void dropIcuCollation(data::Connection &connection)
{
    // Every DatabaseError here is swallowed, so a refused drop leaves the store usable and open()
    // still succeeds.
    try {
        data::Transaction::run(connection, [&](data::Transaction &transaction) {
            if (exists(transaction,
                       QStringLiteral("select 1 from RDB$COLLATIONS where RDB$COLLATION_NAME = "
                                      ":name"),
                       icuCollation))
                connection.executeImmediate(transaction,
                                            QStringLiteral("DROP COLLATION ") + icuCollation);
        });
    } catch (const data::DatabaseError &) {
    }
}

} // namespace

int CompanyRules::scriptVersion()
{
    // Computed once per process from the embedded script.
    static const int version = [] {
        static const QRegularExpression function(
            QStringLiteral("CREATE\\s+FUNCTION\\s+%1\\b.*?RETURN\\s+(\\d+)\\s*;")
                .arg(versionFunction),
            QRegularExpression::CaseInsensitiveOption |
                QRegularExpression::DotMatchesEverythingOption);
        // The lazy match stops at the first "RETURN n;" after the function's header, as 7 in
        // "CREATE FUNCTION KURAL_SURUMU RETURNS INT AS BEGIN RETURN 7; END". "RETURNS" does not
        // match because whitespace must follow RETURN. With no match the capture is empty and
        // toInt gives 0.
        return function.match(StoreScripts::companyStore()).captured(1).toInt();
    }();
    return version;
}

int CompanyRules::storeVersion(data::Connection &connection)
{
    data::Transaction transaction(connection);
    if (!exists(transaction,
                QStringLiteral("select 1 from RDB$FUNCTIONS where RDB$FUNCTION_NAME = :name"),
                versionFunction))
        return 1;
    data::Statement statement(transaction,
                              QStringLiteral("select %1() from RDB$DATABASE").arg(versionFunction));
    statement.execute();
    // The first column of the single row is the store's version; a query returning no row counts
    // as version 1.
    return statement.next() ? data::fieldvalue::toInt(statement.value(0)) : 1;
}

bool CompanyRules::bringUpToDate(data::Connection &connection)
{
    // Equal or higher versions leave the store untouched.
    if (storeVersion(connection) >= scriptVersion())
        return false;
    try {
        dropIcuIndex(connection);
        replaceRules(connection);
        addMissingIndexes(connection);
    } catch (const data::DatabaseError &error) {
        // The cause's SQL state and GDS codes are kept, so callers can still inspect the database
        // error behind the Turkish text.
        throw data::DatabaseError(
            QStringLiteral("Firma veri tabanının hesap kuralları bu sürüme göre güncellenemedi; "
                           "veri tabanı başka bir bilgisayarda açıksa orada programı kapatıp "
                           "yeniden deneyin.\n%1")
                .arg(error.message()),
            error.sqlState(), error.gdsCodes());
    }
    // Outside the try, because it catches its own errors and should run only once the rules are in
    // place.
    dropIcuCollation(connection);
    return true;
}

} // namespace kovra::store
