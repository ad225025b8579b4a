#pragma once

#include "report/reportlayout.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace kovra::report {

// The names that the layout file uses for enumerations, shared by reader and writer.
template <typename Enum> using NameTable = std::vector<std::pair<Enum, QString>>;

const NameTable<BandType> &bandTypeNames();
const NameTable<ObjectKind> &objectKindNames();
const NameTable<HorizontalAlignment> &horizontalAlignmentNames();
const NameTable<VerticalAlignment> &verticalAlignmentNames();
const NameTable<BarcodeType> &barcodeTypeNames();
const NameTable<PictureFormat> &pictureFormatNames();
const NameTable<PaperSize> &paperSizeNames();
const NameTable<Orientation> &orientationNames();

template <typename Enum> QString nameOf(const NameTable<Enum> &table, Enum value)
{
    for (const auto &[entry, name] : table) {
        if (entry == value)
            return name;
    }
    return {};
}

template <typename Enum>
std::optional<Enum> valueOf(const NameTable<Enum> &table, const QString &name)
{
    for (const auto &[entry, entryName] : table) {
        if (entryName == name)
            return entry;
    }
    return std::nullopt;
}

// "left top right bottom" or "all"; empty for no frame.
QString frameText(int frame);
std::optional<int> frameFromText(const QString &text);

} // namespace kovra::report
