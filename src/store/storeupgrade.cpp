#include "store/storeupgrade.h"

#include "data/connection.h"
#include "data/databaseerror.h"
#include "data/statement.h"
#include "data/transaction.h"
#include "store/isqlscript.h"
#include "store/storescripts.h"

namespace kovra::store {

bool StoreUpgrade::isNeeded(data::Connection &connection)
{
    data::Transaction transaction(connection);
    data::Statement query(transaction,
                          QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS "
                                         "WHERE RDB$RELATION_NAME = 'SATIS_FATURASI_UST' "
                                         "AND RDB$FIELD_NAME = 'ETTN'"));
    query.setTraced(false);
    query.executeForRow();
    const bool needed = query.value(0).toInt() == 0;
    transaction.commit();
    return needed;
}

void StoreUpgrade::run(data::Connection &connection)
{
    if (!isNeeded(connection))
        return;
    const IsqlScript script = IsqlScript::parse(StoreScripts::edocumentStep());
    data::Transaction transaction(connection);
    try {
        for (const IsqlScript::Step &step : script.steps()) {
            if (step.kind == IsqlScript::Step::Kind::Execute)
                connection.executeImmediate(transaction, step.sql);
        }
        transaction.commit();
    } catch (const data::DatabaseError &error) {
        transaction.rollback();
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
