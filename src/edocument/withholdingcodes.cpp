/*
 * Reads withholding.tsv once into a list of codes. Each code carries its current ratio in tenths
 * and the earlier ratios still accepted. Callers look a code up by its text, or ask whether a
 * typed ratio fits a code.
 */
#include "edocument/withholdingcodes.h"

#include "edocument/shippedtable.h"

namespace kovra::edocument {

bool WithholdingCodes::Code::accepts(int numerator, int denominator) const
{
    // Only ratios that are a whole number of tenths count: 3/10 and 6/20 both give 3, while 1/3
    // fails because 10 % 3 is 1.
    if (numerator <= 0 || denominator <= 0 || (numerator * 10) % denominator != 0)
        return false;
    const int asTenths = numerator * 10 / denominator;
    return asTenths == tenths || earlierTenths.contains(asTenths);
}

const WithholdingCodes &WithholdingCodes::shipped()
{
    static const WithholdingCodes table = [] {
        WithholdingCodes result;
        for (const QStringList &row : ShippedTable::rows(QStringLiteral("withholding.tsv"))) {
            Code code;
            bool ok = row.size() == 4;
            if (ok) {
                code.code = row.at(0);
                code.tenths = row.at(1).toInt(&ok);
                code.name = row.at(3);
                for (const QString &earlier :
                     row.at(2).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                    bool earlierOk = false;
                    code.earlierTenths.append(earlier.trimmed().toInt(&earlierOk));
                    ok = ok && earlierOk;
                }
            }
            // A row needs exactly four columns, whole-number ratios and a current ratio of 1 to 10
            // tenths; any other row stops the program.
            if (!ok || code.tenths <= 0 || code.tenths > 10)
                qFatal("Tevkifat kodu tablosunda bozuk satır: %s",
                       qPrintable(row.join(QLatin1Char(' '))));
            result.m_codes.append(code);
        }
        return result;
    }();
    return table;
}

const WithholdingCodes::Code *WithholdingCodes::find(const QString &code) const
{
    // Searches in table order; the code is trimmed but compared case-sensitively.
    const QString wanted = code.trimmed();
    for (const Code &candidate : m_codes)
        if (candidate.code == wanted)
            return &candidate;
    return nullptr;
}

} // namespace kovra::edocument
