#pragma once

#include "data/parsedsql.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <optional>
#include <vector>

namespace Firebird {
class IMessageMetadata;
class IResultSet;
class IStatement;
} // namespace Firebird

namespace kovra::data {

class Transaction;

// A statement prepared once and run any number of times in one transaction. Parameters are
// named (":NAME", case-insensitive, may repeat) and set as QVariant: null, int, qint64, double,
// Decimal, QString (empty text is written as NULL), QByteArray, QDate, QTime, QDateTime, bool.
// NUMERIC/DECIMAL columns read as Decimal, exact; BLOB SUB_TYPE TEXT as QString; CHAR values
// without their trailing blanks.
class Statement
{
public:
    Statement(Transaction &transaction, const QString &sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    const QString &sql() const { return m_sql.original(); }
    Transaction &transaction() const { return m_transaction; }

    const QStringList &parameterNames() const { return m_sql.names(); }
    // Throws DatabaseError for a name the statement does not have.
    void setParameter(const QString &name, const QVariant &value);
    // The same by index into parameterNames().
    void setParameter(int index, const QVariant &value) { m_values[index] = value; }

    // Runs the statement. A select opens its cursor before the first row; any other statement
    // runs to its end, and a RETURNING clause or procedure result is readable at once.
    void execute();
    // The rows the last insert, update or delete wrote (through a server, one round trip).
    quint64 affectedRows() const;
    // Runs a select meant to give at most one row and reads that row; through a server in one
    // round trip, without a cursor. False when there is no row.
    bool executeForRow();
    // How the store will run the statement, in its own words ("PLAN (T ORDER PK)"); prepares it
    // first when a commit point released it.
    QString plan();
    // Moves to the next row of the open cursor; false (and the cursor closed) at the end.
    bool next();
    bool isCursorOpen() const { return m_cursor != nullptr; }
    void closeCursor();
    // Set by an owner that can re-open the cursor itself: the transaction may then close it at
    // a commit point.
    void setResumable(bool resumable) { m_resumable = resumable; }
    bool isResumable() const { return m_resumable; }
    // Statements the layer runs for itself (reading the store's metadata) stay out of the trace.
    void setTraced(bool traced) { m_traced = traced; }

    int columnCount() const { return m_output.size(); }
    QString columnName(int column) const { return m_output[column].name; }
    QStringList columnNames() const;
    // -1 when there is no such column (case-insensitive).
    int columnIndex(const QString &name) const;
    QVariant value(int column) const;
    QVariant value(const QString &name) const;
    // Every column of the current row.
    QVector<QVariant> row() const;

private:
    friend class Connection;
    struct Field
    {
        QString name;
        unsigned type = 0;
        int subType = 0;
        int scale = 0;
        unsigned length = 0;
        unsigned charSet = 0;
        unsigned offset = 0;
        unsigned nullOffset = 0;
    };

    void prepare();
    void release();
    void writeParameters();
    void openCursor();
    void runToEnd();
    void write(const Field &field, const QVariant &value);
    QVariant read(const Field &field) const;
    bool sameAsConverted(const Field &field) const;
    QString readBlob(const Field &field, QByteArray *binary) const;

    Transaction &m_transaction;
    ParsedSql m_sql;
    // Per parameter name: the value to send, and the value now in the input buffer.
    QVector<QVariant> m_values;
    std::vector<std::optional<QVariant>> m_written;
    Firebird::IStatement *m_statement = nullptr;
    Firebird::IMessageMetadata *m_inputMetadata = nullptr;
    Firebird::IMessageMetadata *m_outputMetadata = nullptr;
    Firebird::IResultSet *m_cursor = nullptr;
    std::vector<Field> m_input;
    QVector<Field> m_output;
    QHash<QString, int> m_columnIndex;
    std::vector<unsigned char> m_inputBuffer;
    std::vector<unsigned char> m_outputBuffer;
    // The last row converted by row(), to reuse the values of columns whose bytes are the same.
    mutable std::vector<unsigned char> m_convertedBuffer;
    mutable QVector<QVariant> m_convertedRow;
    bool m_isSelect = false;
    bool m_hasRow = false;
    bool m_resumable = false;
    bool m_traced = true;
};

} // namespace kovra::data
