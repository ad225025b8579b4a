#pragma once

#include "report/band.h"

#include <QString>

namespace kovra::designer {

// How the designer names bands to the user.
class BandCaption
{
public:
    // "Rapor Başlığı", "Veri", "Grup Başlığı", ...
    static QString typeName(report::BandType type);
    // The band's own name, or its type's when it has none.
    static QString title(const report::Band &band);
    // What the band is beside its name: "Veri: Fr_FA", "Veri Başlığı: Satirlar", ...; owner
    // is the data band an inner band belongs to, null for a top-level band.
    static QString detail(const report::Band &band, const report::Band *owner);
    // "6 mm", "12,5 mm"
    static QString height(double millimetres);
};

} // namespace kovra::designer
