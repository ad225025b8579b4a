#pragma once

#include <QList>
#include <QString>

namespace kovra::edocument {

// The administration's VAT withholding codes (KDV tevkifat kodları 601-627 and 801-825) with
// the ratio each takes, shipped as data (withholding.tsv). Choosing a code where a withholding
// ratio is typed sets the ratio; the e-document needs the code.
class WithholdingCodes
{
public:
    struct Code
    {
        QString code;
        // The ratio in force, in tenths: 5 is 5/10.
        int tenths = 0;
        // Further ratios (tenths) the administration still accepts for the code, e.g. 3 for 601.
        QList<int> earlierTenths;
        QString name;

        // Whether numerator / denominator is the ratio in force or an accepted earlier one.
        bool accepts(int numerator, int denominator) const;
    };

    // The shipped table, read once.
    static const WithholdingCodes &shipped();

    // The code's row; nullptr when there is no such code.
    const Code *find(const QString &code) const;
    // Every code in ascending order.
    const QList<Code> &codes() const { return m_codes; }

private:
    WithholdingCodes() = default;

    QList<Code> m_codes;
};

} // namespace kovra::edocument
