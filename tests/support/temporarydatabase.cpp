/*
 * Makes a fresh Firebird database file in a temporary folder, embedded or through a server, and
 * hands out connections to it; the shared connection is opened lazily and closed before the folder
 * goes.
 */
#include "support/temporarydatabase.h"

#include "data/transaction.h"

#include <QFile>

namespace kovra::testsupport {

// An empty host means embedded: databaseString is then the bare file path.
TemporaryDatabase::TemporaryDatabase() : TemporaryDatabase(QString(), QString()) {}

TemporaryDatabase::TemporaryDatabase(const QString &host, const QString &password)
    : m_host(host), m_password(password)
{
    QFile::setPermissions(m_folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                               QFile::ReadGroup | QFile::WriteGroup |
                                               QFile::ExeGroup | QFile::ReadOther |
                                               QFile::WriteOther | QFile::ExeOther);
    // The file is created at construction, so connection() can open it at once.
    data::Connection::create(databaseString(), user(), m_password);
}

TemporaryDatabase::~TemporaryDatabase()
{
    // Closed first, so no open connection remains when the folder and its file are removed.
    m_connection.reset();
}

QString TemporaryDatabase::filePath() const
{
    return m_folder.filePath(QStringLiteral("test.fdb"));
}

QString TemporaryDatabase::databaseString() const
{
    return m_host.isEmpty() ? filePath() : m_host + ':' + filePath();
}

data::Connection &TemporaryDatabase::connection()
{
    if (!m_connection)
        m_connection = openConnection();
    return *m_connection;
}

std::unique_ptr<data::Connection> TemporaryDatabase::openConnection() const
{
    auto connection = std::make_unique<data::Connection>();
    connection->open(databaseString(), user(), m_password);
    return connection;
}

void TemporaryDatabase::execute(const QStringList &statements)
{
    // One commit per statement: a table made by DDL can be used only after its commit.
    data::Transaction transaction(connection());
    for (const QString &statement : statements) {
        connection().executeImmediate(transaction, statement);
        transaction.commit();
    }
}

} // namespace kovra::testsupport
