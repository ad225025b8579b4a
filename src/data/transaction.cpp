/*
 * Starts a Firebird transaction lazily and ends it for real or retaining. Each end is first
 * recorded in the connection's trace, even when no transaction is running. Statements report their
 * open cursors through cursorOpened and cursorClosed. A real end closes those cursors before the
 * commit or rollback, and endRetaining uses the list to decide whether it can end for real.
 */
#include "data/transaction.h"

#include "data/connection.h"
#include "data/databaseerror.h"
#include "data/firebirdapi.h"
#include "data/statement.h"

#include <algorithm>
#include <utility>

namespace kovra::data {

using namespace Firebird;
using firebird::guarded;
using firebird::Status;

Transaction::Transaction(Connection &connection) : m_connection(connection)
{
    m_connection.attach(this);
}

Transaction::~Transaction()
{
    try {
        // Errors from commit are swallowed here, so detach always runs.
        if (isActive())
            commit();
    } catch (const DatabaseError &) {
        // A destructor cannot report; commit() is the place to see the error.
    }
    m_connection.detach(this);
}

void Transaction::start()
{
    if (m_handle)
        return;
    IAttachment *attachment = m_connection.attachment();
    m_handle = guarded([&] {
        Status status;
        IXpbBuilder *tpb = firebird::util()->getXpbBuilder(&status, IXpbBuilder::TPB, nullptr, 0);
        // The TPB builder is disposed both on the normal return and when an exception passes
        // through.
        try {
            tpb->insertTag(&status, isc_tpb_write);
            tpb->insertTag(&status, isc_tpb_nowait);
            tpb->insertTag(&status, isc_tpb_read_committed);
            tpb->insertTag(&status, isc_tpb_rec_version);
            ITransaction *handle = attachment->startTransaction(
                &status, tpb->getBufferLength(&status), tpb->getBuffer(&status));
            tpb->dispose();
            return handle;
        } catch (...) {
            tpb->dispose();
            throw;
        }
    });
}

ITransaction *Transaction::handle()
{
    start();
    return m_handle;
}

void Transaction::commit()
{
    m_connection.addTrace({QStringLiteral("COMMIT"), {}});
    end(true);
}

void Transaction::rollback()
{
    m_connection.addTrace({QStringLiteral("ROLLBACK"), {}});
    end(false);
}

void Transaction::commitRetaining()
{
    m_connection.addTrace({QStringLiteral("COMMIT RETAINING"), {}});
    endRetaining(true);
}

void Transaction::rollbackRetaining()
{
    m_connection.addTrace({QStringLiteral("ROLLBACK RETAINING"), {}});
    endRetaining(false);
}

void Transaction::end(bool commit)
{
    if (!m_handle)
        return;
    // A copy is iterated, so cursorClosed erasing entries from m_openCursors cannot invalidate the
    // loop.
    for (Statement *statement : std::vector<Statement *>(m_openCursors))
        statement->closeCursor();
    guarded([&] {
        Status status;
        if (commit)
            m_handle->commit(&status);
        else
            m_handle->rollback(&status);
    });
    // Cleared so that isActive() is false and the next handle() starts a new transaction.
    m_handle = nullptr;
}

void Transaction::endRetaining(bool commit)
{
    if (!m_handle)
        return;
    // With no open cursors all_of is true, so a retaining call with nothing open also ends the
    // transaction for real. With one resumable and one plain cursor it is false, and the retaining
    // call is used.
    const bool unnoticed = std::all_of(m_openCursors.begin(), m_openCursors.end(),
                                       [](const Statement *s) { return s->isResumable(); });
    if (unnoticed) {
        end(commit);
        return;
    }
    guarded([&] {
        Status status;
        if (commit)
            m_handle->commitRetaining(&status);
        else
            m_handle->rollbackRetaining(&status);
    });
}

void Transaction::cursorOpened(Statement *statement)
{
    m_openCursors.push_back(statement);
}

void Transaction::cursorClosed(Statement *statement)
{
    m_openCursors.erase(std::remove(m_openCursors.begin(), m_openCursors.end(), statement),
                        m_openCursors.end());
}

} // namespace kovra::data
