/*
 * Measures report text in millimetres on an off-screen image set to 2540 dpi, so results do not
 * depend on the screen. Each measurement builds a font from the object's style with font() and
 * alignmentFlags(), lays the text out in device pixels within the object's inner width, then
 * divides by unitsPerMm to get millimetres back.
 */
#include "report/textmeasurer.h"

#include <QFontMetricsF>
#include <QTextLayout>

namespace kovra::report {

namespace {

constexpr double measuringDpi = 2540.0;

} // namespace

TextMeasurer::TextMeasurer() : m_device(1, 1, QImage::Format_RGB32)
{
    // QImage stores resolution as whole dots per metre: 2540 / 0.0254 = 100000, and the 0.5 rounds
    // instead of truncating.
    const int dotsPerMetre = int(measuringDpi / 0.0254 + 0.5);
    m_device.setDotsPerMeterX(dotsPerMetre);
    m_device.setDotsPerMeterY(dotsPerMetre);
}

double TextMeasurer::heightFor(const ReportObject &object, const QString &text) const
{
    const TextStyle &style = object.style;
    const double padding = 2 * style.padding;
    // A turned text keeps the object's own height, and an empty one needs only its padding.
    if (style.rotation != 0 || text.isEmpty())
        return text.isEmpty() ? padding : object.rect.height();
    const QFontMetricsF metrics(font(style, measuringDpi), &m_device);
    // qMax keeps the width from going negative when padding is wider than the object; the 1e7
    // height below lets the text grow down without being cut.
    const double width = qMax(0.0, object.rect.width() - padding) * unitsPerMm;
    const QRectF bounds =
        metrics.boundingRect(QRectF(0, 0, width, 1e7), alignmentFlags(style), text);
    return bounds.height() / unitsPerMm + padding;
}

QSizeF TextMeasurer::textSize(const ReportObject &object, const QString &text) const
{
    const TextStyle &style = object.style;
    if (text.isEmpty())
        return {};
    const QFontMetricsF metrics(font(style, measuringDpi), &m_device);
    const double padding = 2 * style.padding;
    // A turned text runs along the object's height, so that length is the width its lines wrap to.
    const double length = style.rotation == 0 ? object.rect.width() : object.rect.height();
    const double width = qMax(0.0, length - padding) * unitsPerMm;
    const QRectF bounds =
        metrics.boundingRect(QRectF(0, 0, width, 1e7), alignmentFlags(style), text);
    return {bounds.width() / unitsPerMm, bounds.height() / unitsPerMm};
}

QList<int> TextMeasurer::lineStarts(const ReportObject &object, const QString &text) const
{
    const TextStyle &style = object.style;
    QString laidOut = text;
    // The replacement is one character for one, so the indices returned still point into the
    // caller's text.
    laidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laidOut, font(style, measuringDpi), &m_device);
    // Only horizontal alignment matters for where lines break.
    QTextOption option(Qt::Alignment(alignmentFlags(style)) & Qt::AlignHorizontal_Mask);
    option.setWrapMode(style.wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                      : QTextOption::ManualWrap);
    layout.setTextOption(option);
    const double width = qMax(0.0, object.rect.width() - 2 * style.padding) * unitsPerMm;
    QList<int> starts;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        starts << line.textStart();
    }
    layout.endLayout();
    return starts;
}

int TextMeasurer::linesWithin(const ReportObject &object, double height) const
{
    const QFontMetricsF metrics(font(object.style, measuringDpi), &m_device);
    // The line pitch is at least 1 unit, so the division cannot be by zero. Example: 10 mm is 1000
    // units; with a 400-unit pitch that gives 2.5, truncated to 2, plus 1 for a partly shown line,
    // so 3.
    const double line = qMax(1.0, qMin(metrics.lineSpacing(), metrics.height()));
    // The 1e6 cap keeps the int conversion from overflowing.
    return int(qBound(0.0, height * unitsPerMm / line, 1e6)) + 1;
}

QFont TextMeasurer::font(const TextStyle &style, double deviceDpi)
{
    QFont font(style.fontFamily);
    // Scaling by 2540 / deviceDpi gives the same pixel size at any resolution: at 2540 dpi the
    // point size is unchanged, and at 1270 dpi it doubles.
    font.setPointSizeF(style.fontSize * measuringDpi / deviceDpi);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

int TextMeasurer::alignmentFlags(const TextStyle &style)
{
    int flags = 0;
    switch (style.horizontalAlignment) {
    case HorizontalAlignment::Left:
        flags |= Qt::AlignLeft;
        break;
    case HorizontalAlignment::Center:
        flags |= Qt::AlignHCenter;
        break;
    case HorizontalAlignment::Right:
        flags |= Qt::AlignRight;
        break;
    case HorizontalAlignment::Justify:
        flags |= Qt::AlignJustify;
        break;
    }
    switch (style.verticalAlignment) {
    case VerticalAlignment::Top:
        flags |= Qt::AlignTop;
        break;
    case VerticalAlignment::Center:
        flags |= Qt::AlignVCenter;
        break;
    case VerticalAlignment::Bottom:
        flags |= Qt::AlignBottom;
        break;
    }
    if (style.wordWrap)
        flags |= Qt::TextWordWrap;
    return flags;
}

} // namespace kovra::report
