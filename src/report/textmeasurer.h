#pragma once

#include "report/reportobject.h"

#include <QFont>
#include <QImage>

namespace kovra::report {

// Measures text in millimetres on a fixed 2540 dpi device (one pixel = 0.01 mm), so that page
// layout never depends on the screen's resolution. Drawing uses the same scale (PagePainter).
class TextMeasurer
{
public:
    static constexpr double unitsPerMm = 100.0;

    TextMeasurer();

    // Height in mm that the object's text needs within its width, padding included.
    double heightFor(const ReportObject &object, const QString &text) const;
    // The size in mm the text takes when drawn in the object, breaking lines as drawing breaks
    // them, padding left out; wider than the object's inner width when a word or an unbroken
    // line is. Turned texts are measured along their own lines.
    QSizeF textSize(const ReportObject &object, const QString &text) const;
    // Where each line of the text starts as heightFor breaks it (the first at 0); one entry per
    // line. Costs a layout of the whole text.
    QList<int> lineStarts(const ReportObject &object, const QString &text) const;
    // At most how many lines of the object's text show in a height of mm (padding included).
    int linesWithin(const ReportObject &object, double height) const;

    // A font whose pixel size, on a device of the given resolution, is the style's point size
    // in units of 0.01 mm.
    static QFont font(const TextStyle &style, double deviceDpi);
    static int alignmentFlags(const TextStyle &style);

private:
    QImage m_device;
};

} // namespace kovra::report
