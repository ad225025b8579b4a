/*
 * Builds a layout of four bands in the order title, data, summary, page footer, with heights 90,
 * 40, 90 and 40; only the data band is bound to Fr_FA. Objects are dealt round robin over the
 * bands. Within its band, each object takes the next cell of a six-column grid and is folded back
 * into the band's height. Objects with i % 10 of 8 are lines and 9 are rectangles; the rest are
 * texts that cycle through three forms.
 */
#include "largelayout.h"

namespace kovra::designer {

report::ReportLayout largeLayout(int objectCount)
{
    using report::Band;
    using report::BandType;
    using report::ObjectKind;
    using report::ReportObject;
    report::ReportLayout layout;
    layout.name = QStringLiteral("Büyük tasarım");
    const std::pair<BandType, double> kinds[] = {{BandType::ReportTitle, 90},
                                                 {BandType::Data, 40},
                                                 {BandType::ReportSummary, 90},
                                                 {BandType::PageFooter, 40}};
    for (const auto &[type, height] : kinds) {
        Band band;
        band.type = type;
        band.height = height;
        band.name = QStringLiteral("Bant%1").arg(layout.bands.size() + 1);
        if (type == BandType::Data)
            band.dataset = QStringLiteral("Fr_FA");
        layout.bands.push_back(band);
    }
    for (int i = 0; i < objectCount; ++i) {
        Band &band = layout.bands[size_t(i % layout.bands.size())];
        const int slot = i / int(layout.bands.size());
        ReportObject object;
        object.rect = QRectF((slot % 6) * 31.0, (slot / 6) * 4.0 + 0.5, 30, 3.5);
        // For example, object 499 is the 125th in the data band (slot 124, column 4, y = 20 × 4 +
        // 0.5 = 80.5) and lands at fmod(80.5, 36) = 8.5.
        object.rect.moveTop(std::fmod(object.rect.top(), band.height - 4));
        switch (i % 10) {
        case 8:
            object.kind = ObjectKind::Line;
            object.rect.setHeight(0);
            object.style.padding = 0;
            break;
        case 9:
            object.kind = ObjectKind::Rectangle;
            break;
        default:
            object.kind = ObjectKind::Text;
            object.text = i % 3 == 0   ? QStringLiteral("[Fr_FA.TUTAR]")
                          : i % 3 == 1 ? QStringLiteral("Tutar: [Fr_FU.GENEL_TOPLAM]")
                                       : QStringLiteral("Açıklama %1").arg(i);
            object.style.fontSize = 8;
            if (i % 3 == 0)
                object.numberFormat = QStringLiteral(",0.00");
            break;
        }
        band.objects.append(object);
    }
    return layout;
}

} // namespace kovra::designer
