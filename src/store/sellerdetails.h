#pragma once

#include <QList>
#include <QMap>
#include <QString>

namespace kovra::store {

// The seller's data that a company row of FIRMA_TANIM carries for the invoices printed on plain
// paper, in the order the windows ask for them: the column, its caption and the longest text
// the shipped system store takes.
class SellerDetails
{
public:
    struct Field
    {
        QString column;
        QString caption;
        int maxLength;
    };

    static const QList<Field> &fields();
};

// Column of FIRMA_TANIM -> value; columns left out stay empty.
using SellerValues = QMap<QString, QString>;

} // namespace kovra::store
