#include "store/storefactory.h"

#include "data/connection.h"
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
    data::Connection::create(path, user, password);
    try {
        data::Connection connection;
        connection.open(path, user, password);
        ScriptRunner::run(connection, script);
        connection.close();
    } catch (...) {
        QFile::remove(path);
        throw;
    }
}

} // namespace kovra::store
