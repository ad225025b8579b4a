/*
 * Turns bands into the text the designer shows: a fixed name for each band type, the band's own
 * name when it has one, a second line naming the dataset or the owning band, and a height in the
 * user's locale. detail builds on title and typeName, so a nameless owner appears under its type
 * name.
 */
#include "designer/bandcaption.h"

#include <QLocale>

namespace kovra::designer {

using report::BandType;

// Every enumerator has a case; a value outside the enum falls through to the empty string at the
// end.
QString BandCaption::typeName(BandType type)
{
    switch (type) {
    case BandType::ReportTitle:
        return QStringLiteral("Rapor Başlığı");
    case BandType::PageHeader:
        return QStringLiteral("Sayfa Başlığı");
    case BandType::ColumnHeader:
        return QStringLiteral("Sütun Başlığı");
    case BandType::Data:
        return QStringLiteral("Veri");
    case BandType::DataHeader:
        return QStringLiteral("Veri Başlığı");
    case BandType::DataFooter:
        return QStringLiteral("Veri Altlığı");
    case BandType::Group:
        return QStringLiteral("Grup");
    case BandType::GroupHeader:
        return QStringLiteral("Grup Başlığı");
    case BandType::GroupFooter:
        return QStringLiteral("Grup Altlığı");
    case BandType::Child:
        return QStringLiteral("Alt Bant");
    case BandType::ReportSummary:
        return QStringLiteral("Rapor Özeti");
    case BandType::PageFooter:
        return QStringLiteral("Sayfa Altlığı");
    }
    return {};
}

QString BandCaption::title(const report::Band &band)
{
    // Only an empty name falls back to the type name; a name of spaces is shown as it is.
    return band.name.isEmpty() ? typeName(band.type) : band.name;
}

QString BandCaption::detail(const report::Band &band, const report::Band *owner)
{
    // A data band is described by its dataset even when it has an owner, so nested data bands show
    // their dataset, not the outer band.
    if (band.type == BandType::Data)
        return QStringLiteral("%1: %2").arg(typeName(band.type), band.dataset);
    if (owner)
        return QStringLiteral("%1: %2").arg(typeName(band.type), title(*owner));
    return typeName(band.type);
}

QString BandCaption::height(double millimetres)
{
    // Uses the default locale and up to six significant digits, so 6 prints as "6 mm" and 12.5 as
    // "12.5 mm" or "12,5 mm" depending on the locale's decimal separator.
    return QLocale().toString(millimetres, 'g', 6) + QStringLiteral(" mm");
}

} // namespace kovra::designer
