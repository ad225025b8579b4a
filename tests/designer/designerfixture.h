#pragma once

#include "designer/designerdocument.h"

#include "support/qstringprinter.h"

#include <QByteArray>
#include <QString>

#include <ostream>

namespace kovra::designer {

// The source tree's shipped layouts and the bytes a document would save.
QString shippedLayoutFolder();
// A standard A4 invoice layout kept with these tests, so that they do not follow changes of the
// shipped layouts.
QString standardInvoicePath();
// Band paths of that layout, in file order.
inline const BandPath title{0};
inline const BandPath columnHeader{2};
inline const BandPath lines{3};
inline const BandPath vatBand{4};
inline const BandPath summary{5};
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
