#pragma once

#include <QIcon>

namespace kovra::designer {

// Pictures of the designer's commands, drawn here in one plain line style so that they look
// the same whatever icon theme the desktop has.
class DesignerIcons
{
public:
    enum class Glyph {
        Save,
        SaveAs,
        Preview,
        Undo,
        Redo,
        Cut,
        Copy,
        Paste,
        Delete,
        Duplicate,
        Select,
        Text,
        Line,
        Rectangle,
        Picture,
        Barcode,
        Band,
        AlignLeft,
        AlignHorizontalCentre,
        AlignRight,
        AlignTop,
        AlignVerticalCentre,
        AlignBottom,
        SameWidth,
        SameHeight,
        DistributeHorizontally,
        DistributeVertically,
        BringToFront,
        SendToBack,
        ZoomIn,
        ZoomOut,
        ZoomFit,
        ZoomOriginal,
        Grid,
        FormBackground
    };

    static QIcon icon(Glyph glyph);
};

} // namespace kovra::designer
