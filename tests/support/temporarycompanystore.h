#pragma once

#include "data/connection.h"
#include "data/traceentry.h"
#include "support/qstringprinter.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <ostream>

namespace kovra::testsupport {

// A company store of its own for one test: a copy of an empty store (tables, computing rules,
// the settings row) made once per test program, in a temporary folder removed at the end.
class TemporaryCompanyStore
{
public:
    TemporaryCompanyStore();

    QString path() const;
    static QString user() { return QStringLiteral("SYSDBA"); }
    static QString password() { return QStringLiteral("masterkey"); }

    // A connection of its own, as a second user of the store.
    std::unique_ptr<data::Connection> openConnection() const;
    // Runs each statement and commits, through a connection of its own.
    void execute(const QStringList &statements) const;
    // The first column of the first row of a query, through a connection of its own.
    QVariant queryValue(const QString &sql) const;
    // Every row of a query as "v1|v2|...", through a connection of its own.
    QStringList queryRows(const QString &sql) const;

private:
    QTemporaryDir m_folder;
};

// The statements of a trace in short words, one per statement: "update header ISLEM=1",
// "reread line", "select lines", "delete line", "COMMIT RETAINING", "key header", "insert
// customer", "update product" and so on.
QStringList describe(const QList<data::TraceEntry> &trace);
// Only the statements that change the store or end a transaction.
QStringList writesOf(const QStringList &described);

} // namespace kovra::testsupport
