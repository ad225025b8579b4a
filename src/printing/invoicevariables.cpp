/*
 * Maps the four amount-in-words variable names to their text. Each name reads its columns through
 * the caller's callback and formats the result with the matching routine from amountinwords.
 */
#include "printing/invoicevariables.h"

#include "printing/amountinwords.h"

namespace kovra::printing {

std::optional<QString> InvoiceVariables::value(const QString &name, const HeaderAmount &amount)
{
    auto is = [&name](const char *variable) {
        return name.compare(QLatin1String(variable), Qt::CaseInsensitive) == 0;
    };
    if (is("Fatura_Yazi"))
        return liraInWords(amount(QStringLiteral("GENEL_TOPLAM")));
    if (is("Fatura_Yazi1"))
        return liraInWords(amount(QStringLiteral("TOPLAM")) + amount(QStringLiteral("KDV_TOPLAM")));
    if (is("Fatura_Yazi_DVZ"))
        return foreignAmountInWords(amount(QStringLiteral("GENEL_TOPLAM")));
    if (is("Fatura_Yazi_Doviz"))
        return englishAmountInWords(amount(QStringLiteral("GENEL_TOPLAM")), 2);
    // An empty result lets the caller leave an unknown variable untouched.
    return std::nullopt;
}

} // namespace kovra::printing
