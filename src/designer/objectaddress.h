#pragma once

#include <QList>

namespace kovra::designer {

// Indexes from the page's bands down to a band: {2} is the third top-level band, {2, 0} the
// first band inside it.
using BandPath = QList<int>;

// Where an object sits: in a band, or on the page itself when the band path is empty. Addresses
// are indexes, exact as long as the layout changes only through the document's commands, each
// of which undoes exactly what it did.
struct ObjectAddress
{
    BandPath band;
    int index = -1;

    bool onPage() const { return band.isEmpty(); }
    bool operator==(const ObjectAddress &) const = default;
    // Band by band, then by index: the order objects are removed and inserted in.
    bool operator<(const ObjectAddress &other) const
    {
        return band != other.band ? band < other.band : index < other.index;
    }
};

} // namespace kovra::designer
