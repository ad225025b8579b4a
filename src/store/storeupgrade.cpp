/*
 * Finds which upgrade steps a company store lacks by looking up each step's marker column on
 * SATIS_FATURASI_UST in the system tables. It then runs the executable statements of only the
 * missing steps, in table order, inside one transaction. presentMarkers is the single query that
 * both isNeeded and run rely on. A failed run is rolled back and checked again, so a store that
 * another workstation finished meanwhile ends without an error.
 */
#include "store/storeupgrade.h"

#include "data/connection.h"
#include "data/databaseerror.h"
#include "data/statement.h"
#include "data/transaction.h"
#include "store/isqlscript.h"
#include "store/storescripts.h"

#include <QStringList>

namespace kovra::store {

namespace {

// Each step with the column of `SATIS_FATURASI_UST` that tells whether a store has it.
struct Step
{
    const char *markerColumn;
    QString (*script)();
};

// The metadata query below names these same marker columns in its IN list, so each entry here must
// appear there as well. The order of the entries is the order the steps run in.
const Step steps[] = {{"ETTN", &StoreScripts::edocumentStep},
                      {"ISTISNA_KODU", &StoreScripts::edocumentCodesStep}};

// The marker columns the store has.
QStringList presentMarkers(data::Connection &connection)
{
    data::Transaction transaction(connection);
    data::Statement query(transaction,
                          QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS "
                                         "WHERE RDB$RELATION_NAME = 'SATIS_FATURASI_UST' "
                                         "AND RDB$FIELD_NAME IN ('ETTN', 'ISTISNA_KODU')"));
    query.setTraced(false);
    query.execute();
    QStringList present;
    while (query.next())
        present.append(query.value(0).toString());
    transaction.commit();
    return present;
}

} // namespace

bool StoreUpgrade::isNeeded(data::Connection &connection)
{
    // Fewer markers than steps means a step is missing. For example, only ETTN present gives 1 <
    // 2, so an upgrade is needed.
    return presentMarkers(connection).size() < qsizetype(std::size(steps));
}

void StoreUpgrade::run(data::Connection &connection)
{
    const QStringList present = presentMarkers(connection);
    if (present.size() == qsizetype(std::size(steps)))
        return;
    data::Transaction transaction(connection);
    try {
        for (const Step &step : steps) {
            if (present.contains(QLatin1String(step.markerColumn)))
                continue;
            const IsqlScript script = IsqlScript::parse(step.script());
            for (const IsqlScript::Step &statement : script.steps()) {
                // Only Execute steps reach the database; the parsed script's other kinds of steps
                // are passed over.
                if (statement.kind == IsqlScript::Step::Kind::Execute)
                    connection.executeImmediate(transaction, statement.sql);
            }
        }
        transaction.commit();
    } catch (const data::DatabaseError &error) {
        transaction.rollback();
        // Once rolled back, a store that now has every marker was upgraded by someone else, and
        // this failure is dropped.
        if (!isNeeded(connection))
            return;
        throw data::DatabaseError(
            QStringLiteral("Firma veri tabanı e-belge alanları için güncellenemedi; veri tabanında "
                           "hiçbir şey değişmedi. Veri tabanının cevabı: %1")
                .arg(error.message()),
            error.sqlState(), error.gdsCodes());
    }
}

} // namespace kovra::store
