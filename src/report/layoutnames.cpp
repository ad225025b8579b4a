/*
 * Maps each layout enumeration to the word that layout files use for it, and converts a frame bit
 * set to and from its space-separated text. Each table is a function-local static built on the
 * first call and returned by reference, so all callers share one copy, which nameOf and valueOf
 * search in order. frameText and frameFromText walk the same side table, so both directions use
 * the same words.
 */
#include "report/layoutnames.h"

#include <QStringList>

namespace kovra::report {

const NameTable<BandType> &bandTypeNames()
{
    // Data, DataHeader and DataFooter are written as "data", "header" and "footer". Each name must
    // occur once here, because valueOf returns the first entry that matches.
    static const NameTable<BandType> names{
        {BandType::ReportTitle, QStringLiteral("reportTitle")},
        {BandType::PageHeader, QStringLiteral("pageHeader")},
        {BandType::ColumnHeader, QStringLiteral("columnHeader")},
        {BandType::Data, QStringLiteral("data")},
        {BandType::DataHeader, QStringLiteral("header")},
        {BandType::DataFooter, QStringLiteral("footer")},
        {BandType::Group, QStringLiteral("group")},
        {BandType::GroupHeader, QStringLiteral("groupHeader")},
        {BandType::GroupFooter, QStringLiteral("groupFooter")},
        {BandType::Child, QStringLiteral("child")},
        {BandType::ReportSummary, QStringLiteral("reportSummary")},
        {BandType::PageFooter, QStringLiteral("pageFooter")}};
    return names;
}

const NameTable<ObjectKind> &objectKindNames()
{
    static const NameTable<ObjectKind> names{{ObjectKind::Text, QStringLiteral("text")},
                                             {ObjectKind::Line, QStringLiteral("line")},
                                             {ObjectKind::Rectangle, QStringLiteral("rectangle")},
                                             {ObjectKind::Picture, QStringLiteral("picture")},
                                             {ObjectKind::Barcode, QStringLiteral("barcode")}};
    return names;
}

const NameTable<HorizontalAlignment> &horizontalAlignmentNames()
{
    static const NameTable<HorizontalAlignment> names{
        {HorizontalAlignment::Left, QStringLiteral("left")},
        {HorizontalAlignment::Center, QStringLiteral("center")},
        {HorizontalAlignment::Right, QStringLiteral("right")},
        {HorizontalAlignment::Justify, QStringLiteral("justify")}};
    return names;
}

const NameTable<VerticalAlignment> &verticalAlignmentNames()
{
    static const NameTable<VerticalAlignment> names{
        {VerticalAlignment::Top, QStringLiteral("top")},
        {VerticalAlignment::Center, QStringLiteral("center")},
        {VerticalAlignment::Bottom, QStringLiteral("bottom")}};
    return names;
}

const NameTable<BarcodeType> &barcodeTypeNames()
{
    static const NameTable<BarcodeType> names{{BarcodeType::Code128, QStringLiteral("code128")},
                                              {BarcodeType::Ean13, QStringLiteral("ean13")},
                                              {BarcodeType::QrCode, QStringLiteral("qr")}};
    return names;
}

const NameTable<PictureFormat> &pictureFormatNames()
{
    static const NameTable<PictureFormat> names{{PictureFormat::Png, QStringLiteral("png")},
                                                {PictureFormat::Svg, QStringLiteral("svg")}};
    return names;
}

const NameTable<PaperSize> &paperSizeNames()
{
    // valueOf compares names exactly, so only "A4" is accepted and "a4" is rejected.
    static const NameTable<PaperSize> names{{PaperSize::A4, QStringLiteral("A4")},
                                            {PaperSize::A5, QStringLiteral("A5")},
                                            {PaperSize::Custom, QStringLiteral("custom")}};
    return names;
}

const NameTable<Orientation> &orientationNames()
{
    static const NameTable<Orientation> names{
        {Orientation::Portrait, QStringLiteral("portrait")},
        {Orientation::Landscape, QStringLiteral("landscape")}};
    return names;
}

namespace {

// The order of this table fixes the order of words in frameText output: the left and bottom bits
// give "left bottom".
const std::pair<FrameSide, const char *> sideNames[] = {
    {FrameLeft, "left"}, {FrameTop, "top"}, {FrameRight, "right"}, {FrameBottom, "bottom"}};

} // namespace

QString frameText(int frame)
{
    // A value equal to FrameAll is written as the single word "all". Any other value lists each
    // side whose bit is set, and bits that have no entry in the table are dropped.
    if (frame == FrameAll)
        return QStringLiteral("all");
    QStringList sides;
    for (const auto &[side, name] : sideNames) {
        if (frame & side)
            sides << QLatin1String(name);
    }
    // A frame with no side bits set gives an empty string, which means no frame.
    return sides.join(' ');
}

std::optional<int> frameFromText(const QString &text)
{
    // Only the whole text "all" maps to FrameAll; "all left" is rejected, because "all" is not one
    // of the side words.
    if (text == QLatin1String("all"))
        return FrameAll;
    int frame = 0;
    // Repeated spaces are skipped, and a side named twice just sets the same bit again; empty text
    // gives 0.
    for (const QString &word : text.split(' ', Qt::SkipEmptyParts)) {
        bool known = false;
        for (const auto &[side, name] : sideNames) {
            if (word == QLatin1String(name)) {
                frame |= side;
                known = true;
            }
        }
        // One unknown word makes the whole text invalid: "left middle" returns nullopt rather than
        // just the left bit.
        if (!known)
            return std::nullopt;
    }
    return frame;
}

} // namespace kovra::report
