#pragma once

#include <vector>

namespace Firebird {
class ITransaction;
}

namespace kovra::data {

class Connection;
class Statement;

// A transaction with the parameters write, nowait, read_committed and rec_version. It starts on
// first use; commitRetaining and rollbackRetaining keep it usable. Several may run on one
// connection. An active transaction is committed when it or its connection is closed.
//
// Only ever committing "retaining" would keep the oldest snapshot of the database fixed, so the
// engine could never clean up old record versions and every statement grows slower. Where it can
// do so unnoticed, the retaining variants therefore end the transaction for real and let the next
// use start a fresh one: open cursors are closed first when their owners can re-open them
// (datasets do), and the plain retaining call is used when one cannot.
class Transaction
{
public:
    explicit Transaction(Connection &connection);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    Connection &connection() const { return m_connection; }
    bool isActive() const { return m_handle != nullptr; }

    void start();
    void commit();
    void rollback();
    void commitRetaining();
    void rollbackRetaining();

    // The running transaction, started when there is none.
    Firebird::ITransaction *handle();

    // Runs `work(transaction)` in a transaction of its own on `connection`: committed when work
    // returns, rolled back when it throws (the exception goes on).
    template <typename Work> static void run(Connection &connection, Work &&work)
    {
        Transaction transaction(connection);
        try {
            work(transaction);
            transaction.commit();
        } catch (...) {
            transaction.rollback();
            throw;
        }
    }

private:
    friend class Statement;
    void cursorOpened(Statement *statement);
    void cursorClosed(Statement *statement);
    void end(bool commit);
    void endRetaining(bool commit);

    Connection &m_connection;
    Firebird::ITransaction *m_handle = nullptr;
    std::vector<Statement *> m_openCursors;
};

} // namespace kovra::data
