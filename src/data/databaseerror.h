#pragma once

#include <QString>

#include <stdexcept>
#include <vector>

namespace kovra::data {

// Every failure of the data layer: the database's own message text, its SQLSTATE and the GDS
// codes of the status vector. Errors the layer finds itself (an unknown field, a dataset that
// is not open) carry no codes.
class DatabaseError : public std::runtime_error
{
public:
    explicit DatabaseError(const QString &message, const QString &sqlState = {},
                           std::vector<long> gdsCodes = {});

    QString message() const { return m_message; }
    QString sqlState() const { return m_sqlState; }
    const std::vector<long> &gdsCodes() const { return m_gdsCodes; }
    bool hasGdsCode(long code) const;

private:
    QString m_message;
    QString m_sqlState;
    std::vector<long> m_gdsCodes;
};

// A write that met another transaction's uncommitted change of the same row (SQLSTATE 40001,
// update or lock conflict): under "nowait" it fails at once instead of waiting.
class UpdateConflictError : public DatabaseError
{
public:
    using DatabaseError::DatabaseError;
};

// An update that found no row to change: since the row was read, another transaction deleted it
// or (where the update compares the values read) changed it and committed. Nothing was written.
class RowChangedError : public DatabaseError
{
public:
    using DatabaseError::DatabaseError;
};

} // namespace kovra::data
