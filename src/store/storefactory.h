#pragma once

#include <QString>

namespace kovra::data {
class Connection;
}

namespace kovra::store {

// Creates a new, complete store file: the database (UTF8) and the matching script run on it.
// The file must not exist yet; on failure the half-made database is dropped again (through the
// server too, which alone can remove a file on its machine).
class StoreFactory
{
public:
    static void createSystemStore(const QString &path, const QString &user,
                                  const QString &password);
    static void createCompanyStore(const QString &path, const QString &user,
                                   const QString &password);

private:
    static void discard(data::Connection &connection, const QString &path, const QString &user,
                        const QString &password);
    static void create(const QString &path, const QString &user, const QString &password,
                       const QString &script);
};

} // namespace kovra::store
