#pragma once

#include <QList>
#include <QString>

namespace kovra::edocument {

// The administration's VAT exemption reason codes an invoice whose lines include 0 % VAT can be
// written with (`ISTISNA_KODU`), shipped as data (exemptions.tsv): 351 for a sale that bears no
// VAT without being exempt, and the full exemptions (301, 325, 350, ...), which make the invoice
// an exemption invoice (`InvoiceTypeCode` ISTISNA).
class ExemptionCodes
{
public:
    struct Code
    {
        QString code; // "351"
        // True for a full exemption: the invoice is of type ISTISNA and cannot withhold.
        bool fullExemption = false;
        QString name; // the reason written beside the code
    };

    // The shipped table, read once.
    static const ExemptionCodes &shipped();

    // The code's row; nullptr when the code is not one an invoice here may carry.
    const Code *find(const QString &code) const;
    const QList<Code> &codes() const { return m_codes; }

private:
    ExemptionCodes() = default;

    QList<Code> m_codes;
};

} // namespace kovra::edocument
