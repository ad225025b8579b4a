#pragma once

#include "edocument/unitcodes.h"

#include <QList>
#include <QString>

namespace kovra::data {
class Connection;
class Transaction;
} // namespace kovra::data

namespace kovra::edocument {

// The company's own unit codes (`BIRIM_KODLARI`): a unit its cards and lines spell in a way the
// shipped table does not know ("Koli", "Çuval") mapped once to its UN/ECE code, and taken by
// every e-document from then on. Units are matched as UnitCodes matches them: "koli", "KOLİ" and
// "Koli." are one unit. A company's mapping wins over the shipped table's meaning.
class UnitMappings
{
public:
    struct Mapping
    {
        QString unit; // as the user typed it first
        QString code; // "BX"
    };

    // The mappings in `transaction`, ordered by unit. One query.
    static QList<Mapping> read(data::Transaction &transaction);
    // The shipped table with `mappings` added over it.
    static UnitCodes unitCodes(const QList<Mapping> &mappings);

    // Each of these runs in a transaction of its own on `connection` and commits it, so the next
    // e-document sees the change at once. They throw data::DatabaseError with a Turkish text (a
    // blank unit, a code the administration's rules do not accept, the database's own) and then
    // change nothing.
    explicit UnitMappings(data::Connection &connection) : m_connection(connection) {}
    // Why set() would refuse `unit` and `code` (Turkish); empty when it would take them.
    static QString refusal(const QString &unit, const QString &code);
    QList<Mapping> list();
    // Lets `unit` stand for `code`, replacing the code an equal unit had.
    void set(const QString &unit, const QString &code);
    // Drops the mapping of `unit`; nothing when it has none.
    void remove(const QString &unit);

private:
    data::Connection &m_connection;
};

} // namespace kovra::edocument
