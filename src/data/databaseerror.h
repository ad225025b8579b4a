#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>
#include <vector>

namespace kovra::data {

// Every failure of the data layer. One from the database carries the database's own text, its
// SQLSTATE, the GDS codes of the status vector and the operating system's error number, and is
// put in words for the user: a Turkish sentence naming the cause, with the database's own text
// as a detail line below it. Errors the layer finds itself (an unknown field, a dataset that is
// not open) are worded in Turkish already and carry no codes.
class DatabaseError : public std::runtime_error
{
public:
    // What went wrong, as far as the program tells causes apart.
    enum class Cause {
        Other,
        AlreadyOpen,    // the file is open in another program using the embedded engine
        NotADatabase,   // not a database file (or an empty or cut-off one)
        Damaged,        // a database whose pages are corrupt
        FileMissing,    // no such file or folder
        AccessDenied,   // no permission on the file or its folder
        ReadOnly,       // read-only file, folder or disk
        DiskFull,       // no room left on the disk
        Unreachable,    // server not answering, or the connection was lost
        WrongPassword,  // user name or password not accepted
        ShutDown,       // the database or server was shut down
        WriteConflict,  // another transaction holds an uncommitted change of the row
        RowChanged,     // the row was changed by another user since it was read
        RowDeleted,     // the row was deleted by another user since it was read
        DuplicateKey,   // unique or primary key
        MissingParent,  // a foreign key names a row that does not exist
        ChildrenExist,  // rows of another table refer to this one
        CheckFailed,    // a check constraint or a NOT NULL column
        NumberTooLarge, // a number does not fit its column
        TextTooLong,    // a text does not fit its column
        Arithmetic,     // other arithmetic errors (a division by zero, say)
        Conversion,     // a value that is not of the column's type
        InUse,          // a change of the database's structure while others use it
        NoPermission,   // the database user lacks a right
        OutOfMemory,
    };

    // An error of the database, put in words by its codes.
    explicit DatabaseError(const QString &engineText, const QString &sqlState = {},
                           std::vector<long> gdsCodes = {}, int systemError = 0);

    // What the user reads: the sentence, then "Ayrıntı: " and the database's own text; the text
    // alone when the program has no sentence for it.
    QString message() const { return m_message; }
    // The message in UTF-8.
    const char *what() const noexcept override { return m_what.constData(); }
    // The database's own text (or the layer's own Turkish text).
    QString engineText() const { return m_engineText; }
    Cause cause() const { return m_cause; }
    QString sqlState() const { return m_sqlState; }
    const std::vector<long> &gdsCodes() const { return m_gdsCodes; }
    bool hasGdsCode(long code) const;
    // errno of a failed file operation of the engine; 0 when none was reported.
    int systemError() const { return m_systemError; }

    // The same error with `context` put before the message ("Betiğin 4. satırı: ...").
    DatabaseError withContext(const QString &context) const;
    // The same error, its sentence replaced by one that knows more (the data folder, say).
    DatabaseError reworded(const QString &sentence) const;

protected:
    // An error the program found itself and words itself, with the cause it names.
    DatabaseError(Cause cause, const QString &sentence, const QString &detail);

private:
    DatabaseError(const DatabaseError &from, const QString &message);
    static QString compose(const QString &sentence, const QString &engineText);
    void setMessage(const QString &message);

    QString m_message;
    QByteArray m_what;
    QString m_engineText;
    Cause m_cause = Cause::Other;
    QString m_sqlState;
    std::vector<long> m_gdsCodes;
    int m_systemError = 0;
};

// A write that met another transaction's uncommitted change of the same row (SQLSTATE 40001,
// update or lock conflict): under "nowait" it fails at once instead of waiting.
class UpdateConflictError : public DatabaseError
{
public:
    using DatabaseError::DatabaseError;
};

// A post whose row was changed or deleted by another user since it was read: nothing was
// written, and the edit stays in the dataset's buffer so that the user can see it and redo it.
class RowConflictError : public DatabaseError
{
public:
    // `rowName` names one row for the user: "fatura", "müşteri kartı"...
    RowConflictError(bool deleted, const QString &rowName);
};

} // namespace kovra::data
