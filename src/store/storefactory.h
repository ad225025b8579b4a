#pragma once

#include <QString>

namespace kovra::store {

// Creates a new, complete store file: the database (UTF8) and the matching script run on it.
// The file must not exist yet; on failure the half-made file is removed again.
class StoreFactory
{
public:
    static void createSystemStore(const QString &path, const QString &user,
                                  const QString &password);
    static void createCompanyStore(const QString &path, const QString &user,
                                   const QString &password);

private:
    static void create(const QString &path, const QString &user, const QString &password,
                       const QString &script);
};

} // namespace kovra::store
