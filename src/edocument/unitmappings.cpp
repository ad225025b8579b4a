/*
 * Keeps the company's unit-to-code mappings in BIRIM_KODLARI, one row per comparison key, and lays
 * them over the shipped table as a UnitCodes. set checks its input with refusal and then, in one
 * transaction, deletes the row with the same key and inserts the new one. remove deletes by key.
 * read and unitCodes work inside a transaction the caller already has.
 */
#include "edocument/unitmappings.h"

#include "data/databaseerror.h"
#include "data/statement.h"
#include "data/transaction.h"

namespace kovra::edocument {

namespace {

// The longest unit `BIRIM_KODLARI` and the lines' `BIRIM` hold.
constexpr qsizetype longestUnit = 30;

void removeKey(data::Transaction &transaction, const QString &key)
{
    data::Statement statement(transaction,
                              QStringLiteral("DELETE FROM BIRIM_KODLARI WHERE ANAHTAR = :ANAHTAR"));
    statement.setParameter(QStringLiteral("ANAHTAR"), key);
    statement.execute();
}

} // namespace

QList<UnitMappings::Mapping> UnitMappings::read(data::Transaction &transaction)
{
    // Rows are ordered by the stored key, not by the spelling the user typed.
    data::Statement query(transaction, QStringLiteral("SELECT BIRIM, KOD FROM BIRIM_KODLARI "
                                                      "ORDER BY ANAHTAR"));
    query.execute();
    QList<Mapping> mappings;
    while (query.next())
        mappings.append({query.value(0).toString().trimmed(), query.value(1).toString().trimmed()});
    return mappings;
}

UnitCodes UnitMappings::unitCodes(const QList<Mapping> &mappings)
{
    // Starts from a copy of the shipped table. A mapping that addMapping refuses leaves the table
    // as it was, and a later mapping with an equal key overrides an earlier one.
    UnitCodes units = UnitCodes::shipped();
    for (const Mapping &mapping : mappings)
        units.addMapping(mapping.unit, mapping.code);
    return units;
}

QList<UnitMappings::Mapping> UnitMappings::list()
{
    QList<Mapping> mappings;
    data::Transaction::run(m_connection,
                           [&](data::Transaction &transaction) { mappings = read(transaction); });
    return mappings;
}

QString UnitMappings::refusal(const QString &unit, const QString &code)
{
    // The length limit applies to the simplified name that set stores. A unit that is only blanks
    // or a lone '.' has an empty key, so it is refused before the length check.
    const QString name = unit.simplified();
    if (UnitCodes::comparisonKey(unit).isEmpty())
        return QStringLiteral("Birim boş bırakılamaz.");
    if (name.size() > longestUnit)
        return QStringLiteral("Birim \"%1\" en çok %2 karakter olabilir.")
            .arg(name)
            .arg(longestUnit);
    // The code is trimmed and upper-cased before the check, so ' kgm ' passes as KGM, the same
    // form set writes.
    if (!UnitCodes::isAcceptedCode(code.trimmed().toUpper()))
        return QStringLiteral("\"%1\" e-belge kurallarının kabul ettiği UN/ECE birim kodlarından "
                              "değil (örneğin C62 adet, KGM kilogram, BX kutu).")
            .arg(code.trimmed());
    return {};
}

void UnitMappings::set(const QString &unit, const QString &code)
{
    if (const QString why = refusal(unit, code); !why.isEmpty())
        throw data::DatabaseError(why);
    const QString name = unit.simplified();
    const QString key = UnitCodes::comparisonKey(unit);
    const QString wanted = code.trimmed().toUpper();
    data::Transaction::run(m_connection, [&](data::Transaction &transaction) {
        // Deleting by key first means 'Koli.' replaces the code stored for 'KOLİ'. The delete and
        // the insert commit or fail together.
        removeKey(transaction, key);
        data::Statement insert(transaction,
                               QStringLiteral("INSERT INTO BIRIM_KODLARI (ID, BIRIM, ANAHTAR, KOD) "
                                              "VALUES (NEXT VALUE FOR GEN_BIRIM_KODLARI_ID, "
                                              ":BIRIM, :ANAHTAR, :KOD)"));
        insert.setParameter(QStringLiteral("BIRIM"), name);
        insert.setParameter(QStringLiteral("ANAHTAR"), key);
        insert.setParameter(QStringLiteral("KOD"), wanted);
        insert.execute();
    });
}

void UnitMappings::remove(const QString &unit)
{
    data::Transaction::run(m_connection, [&](data::Transaction &transaction) {
        removeKey(transaction, UnitCodes::comparisonKey(unit));
    });
}

} // namespace kovra::edocument
