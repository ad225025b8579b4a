/*
 * Parses a script with IsqlScript and runs its steps in order in one transaction on the
 * connection. The transaction is committed after each definition, at each COMMIT step and at the
 * end, and it is rolled back at each ROLLBACK step.
 */
#include "store/scriptrunner.h"

#include "data/connection.h"
#include "data/databaseerror.h"
#include "data/transaction.h"
#include "store/isqlscript.h"

#include <QRegularExpression>

namespace kovra::store {

namespace {

bool isDefinition(const QString &sql)
{
    // Only the statement's first word counts, matched without regard to case. IsqlScript has
    // already removed leading comments.
    static const QRegularExpression definition(
        QStringLiteral("^(CREATE|ALTER|DROP|RECREATE|DECLARE|COMMENT|GRANT|REVOKE)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return definition.match(sql).hasMatch();
}

} // namespace

void ScriptRunner::run(data::Connection &connection, const QString &script)
{
    const IsqlScript parsed = IsqlScript::parse(script);
    data::Transaction transaction(connection);
    for (const IsqlScript::Step &step : parsed.steps()) {
        switch (step.kind) {
        case IsqlScript::Step::Kind::Commit:
            transaction.commit();
            break;
        case IsqlScript::Step::Kind::Rollback:
            transaction.rollback();
            break;
        case IsqlScript::Step::Kind::Execute:
            try {
                connection.executeImmediate(transaction, step.sql);
            } catch (const data::DatabaseError &error) {
                // The uncommitted work is rolled back before the error leaves the function, with
                // the statement's script line added to its text.
                transaction.rollback();
                throw error.withContext(
                    QStringLiteral("Betiğin %1. satırındaki komut").arg(step.line));
            }
            if (isDefinition(step.sql))
                transaction.commit();
            break;
        }
    }
    transaction.commit();
}

} // namespace kovra::store
