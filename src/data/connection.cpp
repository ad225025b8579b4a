/*
 * Opens, creates, drops and detaches Firebird databases through the client library's interface,
 * with each library call run inside guarded() with its own Status. attachParameters() builds the
 * parameter block shared by open() and create(). It picks the remote providers for a server
 * address and the embedded engine for a plain path, and readies the lock folder before the
 * embedded engine's first attach. The connection keeps raw pointers to its transactions and
 * statements, registered through attach() and detach(), so that close() and drop() can release
 * statements and settle transactions before the attachment goes away. Trace entries are kept only
 * while tracing is on.
 */
#include "data/connection.h"

#include "data/databaseerror.h"
#include "data/firebirdapi.h"
#include "data/serveraddress.h"
#include "data/statement.h"
#include "data/transaction.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>
#include <unistd.h>
#include <utility>

namespace kovra::data {

using namespace Firebird;
using firebird::guarded;
using firebird::Status;

namespace {

// The folder needs write and search rights, and every file already in it needs read and write
// rights; a single file this user cannot touch is enough to reject the folder.
bool isWritableFolder(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    if (::access(native.constData(), W_OK | X_OK) != 0)
        return false;
    QDirIterator files(path, QDir::Files);
    while (files.hasNext()) {
        if (::access(QFile::encodeName(files.next()).constData(), R_OK | W_OK) != 0)
            return false;
    }
    return true;
}

// The embedded engine keeps its lock files in /tmp/firebird. When another user made that
// folder (or its files) ours is not allowed to write, the engine would fail to attach, so it
// gets a folder of this user's own before the first attach.
void ensureLockFolder()
{
    // The static's initializer runs once per process, so the check and the environment change
    // happen at most once, before the first embedded attach. A FIREBIRD_LOCK already set by the
    // user is left alone.
    static const bool done = [] {
        if (qEnvironmentVariableIsSet("FIREBIRD_LOCK"))
            return true;
        const QString standard = QStringLiteral("/tmp/firebird");
        // When /tmp/firebird does not exist yet, the engine would have to create it, so /tmp
        // itself is what must be writable.
        const bool usable = QFileInfo::exists(standard) ? isWritableFolder(standard)
                                                        : isWritableFolder(QStringLiteral("/tmp"));
        if (!usable) {
            // The user id in the folder name keeps users apart, and the folder is restricted to
            // owner-only rights.
            const QString own = QDir::tempPath() + QStringLiteral("/firebird-%1").arg(::getuid());
            QDir().mkpath(own);
            QFile::setPermissions(own, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            qputenv("FIREBIRD_LOCK", QFile::encodeName(own));
        }
        return true;
    }();
    Q_UNUSED(done);
}

// Disposes of the builder when the block leaves scope. The buffer therefore stays valid through
// the attach or create call and is freed on both the normal and the throwing path.
struct ParameterBlock
{
    IXpbBuilder *builder;
    ~ParameterBlock() { builder->dispose(); }
};

ParameterBlock attachParameters(Status &status, const QString &database, const QString &user,
                                const QString &password)
{
    ParameterBlock block{firebird::util()->getXpbBuilder(&status, IXpbBuilder::DPB, nullptr, 0)};
    IXpbBuilder *dpb = block.builder;
    dpb->insertString(&status, isc_dpb_user_name, user.toUtf8().constData());
    // An empty password is left out of the block instead of being sent empty.
    if (!password.isEmpty())
        dpb->insertString(&status, isc_dpb_password, password.toUtf8().constData());
    dpb->insertString(&status, isc_dpb_lc_ctype, "UTF8");
    dpb->insertInt(&status, isc_dpb_sql_dialect, 3);
    // A server address uses only the remote and loopback providers. A plain path uses only the
    // embedded engine, which needs a usable lock folder first.
    if (ServerAddress::matches(database)) {
        dpb->insertString(&status, isc_dpb_config, "Providers=Remote,Loopback");
    } else {
        ensureLockFolder();
        dpb->insertString(&status, isc_dpb_config, "Providers=Engine12");
    }
    return block;
}

} // namespace

Connection::Connection() = default;

Connection::~Connection()
{
    try {
        close();
    } catch (const DatabaseError &) {
        // A destructor cannot report; close() is the place to see the error.
    }
}

void Connection::open(const QString &database, const QString &user, const QString &password)
{
    // Any earlier attachment is closed first, so one Connection holds at most one attachment.
    close();
    guarded([&] {
        Status status;
        ParameterBlock dpb = attachParameters(status, database, user, password);
        IProvider *provider = firebird::master()->getDispatcher();
        // The dispatcher is released on both paths. The catch rethrows after releasing, so a
        // failed attach still reaches the caller and leaves m_database and m_remote as they were.
        try {
            m_attachment = provider->attachDatabase(
                &status, QFile::encodeName(database).constData(),
                dpb.builder->getBufferLength(&status), dpb.builder->getBuffer(&status));
        } catch (...) {
            provider->release();
            throw;
        }
        provider->release();
    });
    m_database = database;
    m_remote = ServerAddress::matches(database);
}

void Connection::close()
{
    if (!m_attachment)
        return;
    // Every registered statement is released and every active transaction committed before the
    // detach.
    for (Statement *statement : m_statements)
        statement->release();
    for (Transaction *transaction : m_transactions) {
        if (transaction->isActive())
            transaction->commit();
    }
    // The member is cleared before the detach, so the connection counts as closed even if the
    // detach fails; in that case the handle is released instead and the error is rethrown.
    IAttachment *attachment = std::exchange(m_attachment, nullptr);
    try {
        guarded([&] {
            Status status;
            attachment->detach(&status);
        });
    } catch (const DatabaseError &) {
        attachment->release();
        throw;
    }
}

void Connection::drop()
{
    // attachment() throws when nothing is open, before any statement or transaction is touched.
    IAttachment *attachment = this->attachment();
    for (Statement *statement : m_statements)
        statement->release();
    // Unlike close(), drop() rolls back what is pending instead of committing it.
    for (Transaction *transaction : m_transactions) {
        if (transaction->isActive())
            transaction->rollback();
    }
    guarded([&] {
        Status status;
        attachment->dropDatabase(&status);
    });
    // Reached only after a successful drop. On failure the attachment stays, and the connection
    // stays open.
    m_attachment = nullptr;
}

void Connection::create(const QString &database, const QString &user, const QString &password)
{
    guarded([&] {
        Status status;
        ParameterBlock dpb = attachParameters(status, database, user, password);
        // Only creation adds the database character set and the 8192-byte page size to the common
        // block.
        dpb.builder->insertString(&status, isc_dpb_set_db_charset, "UTF8");
        dpb.builder->insertInt(&status, isc_dpb_page_size, 8192);
        IProvider *provider = firebird::master()->getDispatcher();
        IAttachment *attachment = nullptr;
        try {
            attachment = provider->createDatabase(&status, QFile::encodeName(database).constData(),
                                                  dpb.builder->getBufferLength(&status),
                                                  dpb.builder->getBuffer(&status));
            // The new database is detached at once, so create() leaves it closed; a failure
            // releases the handle instead.
            attachment->detach(&status);
        } catch (...) {
            if (attachment)
                attachment->release();
            provider->release();
            throw;
        }
        provider->release();
    });
}

void Connection::executeImmediate(Transaction &transaction, const QString &sql)
{
    // The entry is traced before the statement runs, so a failing statement still shows in the
    // trace.
    addTrace({sql, {}});
    ITransaction *handle = transaction.handle();
    guarded([&] {
        Status status;
        // A length of 0 means the text is null-terminated, 3 is the SQL dialect, and no input or
        // output messages are passed.
        attachment()->execute(&status, handle, 0, sql.toUtf8().constData(), 3, nullptr, nullptr,
                              nullptr, nullptr);
    });
}

void Connection::addTrace(TraceEntry entry)
{
    if (m_tracing)
        m_trace.append(std::move(entry));
}

IAttachment *Connection::attachment() const
{
    if (!m_attachment)
        throw DatabaseError(QStringLiteral("Veritabanı bağlantısı açık değil."));
    return m_attachment;
}

void Connection::detach(Transaction *transaction)
{
    // Removes every occurrence of the pointer; an unknown pointer leaves the list unchanged.
    m_transactions.erase(std::remove(m_transactions.begin(), m_transactions.end(), transaction),
                         m_transactions.end());
}

void Connection::detach(Statement *statement)
{
    m_statements.erase(std::remove(m_statements.begin(), m_statements.end(), statement),
                       m_statements.end());
}

} // namespace kovra::data
