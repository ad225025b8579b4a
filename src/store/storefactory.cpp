/*
 * Creates an empty database file, opens it and runs the system or company script on it. If
 * opening, running the script or closing fails, the half-made database is dropped and the original
 * exception is rethrown. discard opens the connection again if it is needed, and removes a local
 * file by hand when the drop itself fails.
 */
#include "store/storefactory.h"

#include "data/connection.h"
#include "data/databaseerror.h"
#include "store/scriptrunner.h"
#include "store/storescripts.h"

#include <QFile>

namespace kovra::store {

void StoreFactory::createSystemStore(const QString &path, const QString &user,
                                     const QString &password)
{
    create(path, user, password, StoreScripts::systemStore());
}

void StoreFactory::createCompanyStore(const QString &path, const QString &user,
                                      const QString &password)
{
    create(path, user, password, StoreScripts::companyStore());
}

void StoreFactory::create(const QString &path, const QString &user, const QString &password,
                          const QString &script)
{
    // Creation stays outside the try: if it fails there is no database yet to drop, so its error
    // passes straight out.
    data::Connection::create(path, user, password);
    data::Connection connection;
    try {
        connection.open(path, user, password);
        ScriptRunner::run(connection, script);
        // Closing is inside the try, so a failure while closing also drops the new store.
        connection.close();
    } catch (...) {
        discard(connection, path, user, password);
        throw;
    }
}

void StoreFactory::discard(data::Connection &connection, const QString &path, const QString &user,
                           const QString &password)
{
    try {
        // The failure may have come from open itself, so the connection is tried once more before
        // the drop.
        if (!connection.isOpen())
            connection.open(path, user, password);
        connection.drop();
    } catch (const data::DatabaseError &) {
        // The error that brought us here is the one to report; a local file goes all the same.
        if (!connection.isRemote())
            QFile::remove(path);
    }
}

} // namespace kovra::store
