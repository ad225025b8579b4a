/*
 * Loads the shipped levy-type table once and looks codes up in it; each row of levytypes.tsv
 * becomes one Type of code and name.
 */
#include "edocument/levytypes.h"

#include "edocument/shippedtable.h"

namespace kovra::edocument {

const LevyTypes &LevyTypes::shipped()
{
    // The static local is filled on the first call only; a row without exactly two columns stops
    // the program through qFatal.
    static const LevyTypes table = [] {
        LevyTypes result;
        for (const QStringList &row : ShippedTable::rows(QStringLiteral("levytypes.tsv"))) {
            if (row.size() != 2)
                qFatal("Vergi türü tablosunda bozuk satır: %s",
                       qPrintable(row.join(QLatin1Char(' '))));
            result.m_types.append({row.at(0), row.at(1)});
        }
        return result;
    }();
    return table;
}

const LevyTypes::Type *LevyTypes::find(const QString &code) const
{
    // Only the requested code is trimmed, not the stored ones; the returned pointer points into
    // m_types.
    const QString wanted = code.trimmed();
    for (const Type &type : m_types)
        if (type.code == wanted)
            return &type;
    return nullptr;
}

} // namespace kovra::edocument
