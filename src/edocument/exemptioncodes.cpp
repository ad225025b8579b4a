/*
 * Reads the exemption-code table once from the shipped TSV rows and looks up codes by exact match
 * after trimming.
 */
#include "edocument/exemptioncodes.h"

#include "edocument/shippedtable.h"

namespace kovra::edocument {

const ExemptionCodes &ExemptionCodes::shipped()
{
    static const ExemptionCodes table = [] {
        ExemptionCodes result;
        for (const QStringList &row : ShippedTable::rows(QStringLiteral("exemptions.tsv"))) {
            // Each row needs three columns, with a second column of ISTISNA (full exemption) or
            // SATIS. Any other row aborts the program through qFatal on first use.
            const bool full = row.size() == 3 && row.at(1) == QLatin1String("ISTISNA");
            if (row.size() != 3 || (!full && row.at(1) != QLatin1String("SATIS")))
                qFatal("İstisna kodu tablosunda bozuk satır: %s",
                       qPrintable(row.join(QLatin1Char(' '))));
            result.m_codes.append({row.at(0), full, row.at(2)});
        }
        return result;
    }();
    return table;
}

const ExemptionCodes::Code *ExemptionCodes::find(const QString &code) const
{
    // Only the argument is trimmed; table codes are compared as stored. The returned pointer
    // points into m_codes, and if codes repeat, the first row wins.
    const QString wanted = code.trimmed();
    for (const Code &candidate : m_codes)
        if (candidate.code == wanted)
            return &candidate;
    return nullptr;
}

} // namespace kovra::edocument
