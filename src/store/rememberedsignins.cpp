/*
 * Keeps, checks and removes digests of remember tokens in the KULLANICI_ANIMSA table. matches()
 * and forget() return at once for an empty token or a missing table. remember() first creates the
 * table in a committed transaction of its own and then inserts. The digest always comes from
 * RememberToken::digest with the user key and the stored password, so a token stops matching once
 * the stored password changes.
 */
#include "store/rememberedsignins.h"

#include "data/connection.h"
#include "data/statement.h"
#include "data/transaction.h"
#include "store/remembertoken.h"

namespace kovra::store {

namespace {

const QString digestParameter = QStringLiteral("ANAHTAR_OZETI");
const QString userParameter = QStringLiteral("KULLANICI_ID");

} // namespace

RememberedSignIns::RememberedSignIns(data::Connection &connection) : m_connection(connection) {}

bool RememberedSignIns::tableExists()
{
    data::Transaction transaction(m_connection);
    data::Statement query(transaction,
                          QStringLiteral("SELECT 1 FROM RDB$RELATIONS "
                                         "WHERE RDB$RELATION_NAME = 'KULLANICI_ANIMSA'"));
    // next() is true only when the catalogue holds a row with this table name.
    query.execute();
    const bool exists = query.next();
    transaction.commit();
    return exists;
}

bool RememberedSignIns::matches(int userId, const QString &storedPassword, const QString &token)
{
    if (token.isEmpty() || !tableExists())
        return false;
    data::Transaction transaction(m_connection);
    data::Statement query(transaction, QStringLiteral("SELECT 1 FROM KULLANICI_ANIMSA "
                                                      "WHERE ANAHTAR_OZETI = :ANAHTAR_OZETI "
                                                      "AND KULLANICI_ID = :KULLANICI_ID"));
    query.setParameter(digestParameter, RememberToken::digest(token, userId, storedPassword));
    query.setParameter(userParameter, userId);
    query.execute();
    const bool found = query.next();
    transaction.commit();
    return found;
}

void RememberedSignIns::remember(int userId, const QString &storedPassword, const QString &token)
{
    if (!tableExists()) {
        // The table is created and committed in a transaction of its own, so the insert below runs
        // in a new transaction that can see the table.
        data::Transaction definition(m_connection);
        m_connection.executeImmediate(
            definition, QStringLiteral("CREATE TABLE KULLANICI_ANIMSA ("
                                       "ANAHTAR_OZETI VARCHAR(64) NOT NULL PRIMARY KEY, "
                                       "KULLANICI_ID INTEGER NOT NULL)"));
        definition.commit();
    }
    data::Transaction transaction(m_connection);
    data::Statement insert(transaction,
                           QStringLiteral("INSERT INTO KULLANICI_ANIMSA (ANAHTAR_OZETI, "
                                          "KULLANICI_ID) VALUES (:ANAHTAR_OZETI, :KULLANICI_ID)"));
    insert.setParameter(digestParameter, RememberToken::digest(token, userId, storedPassword));
    insert.setParameter(userParameter, userId);
    insert.execute();
    transaction.commit();
}

void RememberedSignIns::forget(int userId, const QString &storedPassword, const QString &token)
{
    if (token.isEmpty() || !tableExists())
        return;
    data::Transaction transaction(m_connection);
    data::Statement remove(transaction, QStringLiteral("DELETE FROM KULLANICI_ANIMSA "
                                                       "WHERE ANAHTAR_OZETI = :ANAHTAR_OZETI"));
    remove.setParameter(digestParameter, RememberToken::digest(token, userId, storedPassword));
    remove.execute();
    transaction.commit();
}

} // namespace kovra::store
