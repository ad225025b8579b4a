#pragma once

#include "data/traceentry.h"

#include <QList>
#include <QString>

#include <vector>

namespace Firebird {
class IAttachment;
}

namespace kovra::data {

class Statement;
class Transaction;

// One attachment to a Firebird database. A plain path opens the file in this process (embedded
// engine); "host:path" and "host/port:path" go through a server. The connection character set
// is UTF8 and the SQL dialect 3. Closing commits every transaction still active.
//
// Transactions, statements and datasets refer to their connection: they must be destroyed
// before it (declare the connection first among the members that own them).
class Connection
{
public:
    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Throws DatabaseError with the database's own text (missing file, not a database, server
    // not answering, wrong password); nothing is created.
    void open(const QString &database, const QString &user, const QString &password);
    void close();
    // Rolls back what is still pending and deletes the open database, through the server too.
    // Throws DatabaseError (another attachment still uses the database, for one); the
    // connection then stays open.
    void drop();
    bool isOpen() const { return m_attachment != nullptr; }
    const QString &database() const { return m_database; }
    // Whether the database is reached through a server.
    bool isRemote() const { return m_remote; }

    // Creates a new database with DEFAULT CHARACTER SET UTF8 and leaves it closed.
    static void create(const QString &database, const QString &user, const QString &password);

    // Runs DDL or a script statement as written, without parameters.
    void executeImmediate(Transaction &transaction, const QString &sql);

    // The statement trace, off by default.
    void setTracing(bool on) { m_tracing = on; }
    bool isTracing() const { return m_tracing; }
    const QList<TraceEntry> &trace() const { return m_trace; }
    void clearTrace() { m_trace.clear(); }
    void addTrace(TraceEntry entry);

    // The client library's attachment, for code that needs the library itself.
    Firebird::IAttachment *attachment() const;

private:
    friend class Transaction;
    friend class Statement;
    void attach(Transaction *transaction) { m_transactions.push_back(transaction); }
    void detach(Transaction *transaction);
    void attach(Statement *statement) { m_statements.push_back(statement); }
    void detach(Statement *statement);

    Firebird::IAttachment *m_attachment = nullptr;
    QString m_database;
    bool m_remote = false;
    std::vector<Transaction *> m_transactions;
    std::vector<Statement *> m_statements;
    bool m_tracing = false;
    QList<TraceEntry> m_trace;
};

} // namespace kovra::data
