#pragma once

#include "data/connection.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace kovra::testsupport {

// A database created for one test in a temporary folder, removed with everything in it at the
// end. The folder is open to every user, so that a Firebird server running as its own user can
// create and write the file too.
class TemporaryDatabase
{
public:
    // Embedded: the file is opened in this process.
    TemporaryDatabase();
    // Through the server at `host` with SYSDBA's password.
    TemporaryDatabase(const QString &host, const QString &password);
    ~TemporaryDatabase();

    QString folder() const { return m_folder.path(); }
    QString filePath() const;
    // The string that opens the database: the file path, or "host:path" through a server.
    QString databaseString() const;
    QString user() const { return QStringLiteral("SYSDBA"); }
    QString password() const { return m_password; }

    // An open connection to the database, made on first use.
    data::Connection &connection();
    // A further connection of its own, for tests with two users.
    std::unique_ptr<data::Connection> openConnection() const;

    // Runs each statement (DDL or DML, no parameters), committing each.
    void execute(const QStringList &statements);

private:
    QTemporaryDir m_folder;
    QString m_host;
    QString m_password;
    std::unique_ptr<data::Connection> m_connection;
};

} // namespace kovra::testsupport
