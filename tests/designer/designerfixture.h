#pragma once

#include "designer/designerdocument.h"

#include "support/qstringprinter.h"

#include <QByteArray>
#include <QString>

#include <ostream>

namespace kovra::designer {

// The source tree's shipped layouts and the bytes a document would save.
QString shippedLayoutFolder();
QString standardInvoicePath(); // Rapor/5.fr3
QByteArray savedBytes(const DesignerDocument &document);
// The first line where two texts differ, with its number; empty when they are equal.
std::string firstDifference(const QByteArray &actual, const QByteArray &expected);

inline void PrintTo(const ObjectAddress &address, std::ostream *out)
{
    *out << '{';
    for (int index : address.band)
        *out << index << ' ';
    *out << "#" << address.index << '}';
}

} // namespace kovra::designer
