#pragma once

#include <QString>

namespace kovra::data {
class Connection;
}

namespace kovra::store {

// The digests of the remember tokens in the system store (table KULLANICI_ANIMSA, made on first
// use). Every call runs in a transaction of its own and commits at once, so that the store's
// shared transaction, which the administration windows may roll back, never holds them.
class RememberedSignIns
{
public:
    explicit RememberedSignIns(data::Connection &connection);

    // True when the token was remembered for this user and the user's password has not changed
    // since.
    bool matches(int userId, const QString &storedPassword, const QString &token);
    void remember(int userId, const QString &storedPassword, const QString &token);
    void forget(int userId, const QString &storedPassword, const QString &token);

private:
    bool tableExists();

    data::Connection &m_connection;
};

} // namespace kovra::store
