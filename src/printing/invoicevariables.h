#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace kovra::printing {

// The report variables that give an invoice's amount in words: `Fatura_Yazi` (GENEL_TOPLAM in
// lira), `Fatura_Yazi1` (TOPLAM plus KDV_TOPLAM in lira), `Fatura_Yazi_DVZ` (GENEL_TOPLAM in a
// foreign currency) and `Fatura_Yazi_Doviz` (GENEL_TOPLAM in English, 2 decimals). Names match
// without regard to case.
class InvoiceVariables
{
public:
    // A header column's amount; a null column or a missing row counts as 0.
    using HeaderAmount = std::function<double(const QString &column)>;

    // The variable's text; nothing for any other name.
    static std::optional<QString> value(const QString &name, const HeaderAmount &amount);
};

} // namespace kovra::printing
