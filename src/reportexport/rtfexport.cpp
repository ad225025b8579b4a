/*
 * Builds an RTF document from prepared pages with RtfWriter, a one-shot writer that walks every
 * page and object once. Each page becomes a section of its own paper size with zero margins, so
 * object positions in millimetres map straight to twips from the page corner. Texts become
 * absolutely placed frames, lines and rectangles become shapes that carry an older drawing object
 * as fallback, and pictures and barcodes become hex-encoded PNG. Fonts and colours are collected
 * into tables while the body is written, which is why document() writes the header last and puts
 * it in front.
 */
#include "reportexport/rtfexport.h"

#include "reportexport/objectimage.h"

#include <QImage>
#include <QStringList>

namespace kovra::reportexport {

namespace {

using report::ObjectKind;
using report::ReportObject;

// 1440 twips per inch over 25.4 mm per inch: 210 mm gives 11905.5, rounded to 11906.
int twips(double millimetres)
{
    return qRound(millimetres * 1440.0 / 25.4);
}

// Characters outside ASCII as \uN with "?" for readers without Unicode.
QString rtfEscaped(const QString &text)
{
    // Backslash and braces are escaped because they are RTF syntax, newlines and tabs become RTF
    // control words, and other control characters, carriage returns among them, are dropped.
    QString out;
    for (const QChar character : text) {
        const ushort code = character.unicode();
        if (character == QLatin1Char('\\') || character == QLatin1Char('{') ||
            character == QLatin1Char('}'))
            out += QLatin1Char('\\') + character;
        else if (character == QLatin1Char('\n'))
            out += QStringLiteral("\\line ");
        else if (character == QLatin1Char('\t'))
            out += QStringLiteral("\\tab ");
        else if (code < 0x20)
            continue;
        else if (code < 0x80)
            out += character;
        else
            out += QStringLiteral("\\u%1?").arg(qint16(code));
    }
    return out;
}

class RtfWriter
{
public:
    // The writer keeps a reference, so the report must outlive it; encoded() uses it only as a
    // temporary.
    explicit RtfWriter(const report::PreparedReport &report) : m_report(report) {}

    QByteArray document()
    {
        // The body is built first because building it fills m_fonts and m_colors, which the
        // header's tables then list.
        QString body;
        for (int i = 0; i < m_report.pages.size(); ++i) {
            const report::PreparedPage &page = m_report.pages[i];
            // \sect ends the previous section; the first page needs none because the document
            // opens in its first section.
            if (i > 0)
                body += QStringLiteral("\\sect");
            body += QStringLiteral("\\sectd\\sbkpage\\pgwsxn%1\\pghsxn%2"
                                   "\\marglsxn0\\margrsxn0\\margtsxn0\\margbsxn0\n")
                        .arg(twips(page.size.width()))
                        .arg(twips(page.size.height()));
            for (const report::PlacedObject &placed : page.objects) {
                if (!placed.background)
                    body += object(placed.object);
            }
        }
        // With no pages, the document-wide paper size falls back to A4 in millimetres.
        const QSizeF firstSize =
            m_report.pages.isEmpty() ? QSizeF(210, 297) : m_report.pages.first().size;
        QString head = QStringLiteral("{\\rtf1\\ansi\\ansicpg1254\\deff0\\uc1\n{\\fonttbl");
        for (int i = 0; i < m_fonts.size(); ++i)
            head += QStringLiteral("{\\f%1\\fnil\\fcharset162 %2;}").arg(i).arg(m_fonts[i]);
        // The lone semicolon after \colortbl is the empty entry 0 that colorIndex skips.
        head += QStringLiteral("}\n{\\colortbl;");
        for (const QColor &color : m_colors) {
            head += QStringLiteral("\\red%1\\green%2\\blue%3;")
                        .arg(color.red())
                        .arg(color.green())
                        .arg(color.blue());
        }
        head += QStringLiteral("}\n\\paperw%1\\paperh%2\\margl0\\margr0\\margt0\\margb0\n")
                    .arg(twips(firstSize.width()))
                    .arg(twips(firstSize.height()));
        // The final \par closes the last paragraph before the document's group ends.
        return (head + body + QStringLiteral("\\par}\n")).toLatin1();
    }

private:
    // Each family is added once, so the first family used becomes \f0, the default font named by
    // \deff0.
    int fontIndex(const QString &family)
    {
        if (!m_fonts.contains(family))
            m_fonts << family;
        return int(m_fonts.indexOf(family));
    }

    // Colour table entries count from 1; 0 is the reader's default.
    int colorIndex(const QColor &color)
    {
        // Colours are compared by rgb(), which ignores alpha, so colours differing only in
        // transparency share one entry; black used twice returns 1 both times.
        const QColor opaque = color.toRgb();
        for (int i = 0; i < m_colors.size(); ++i) {
            if (m_colors[i].rgb() == opaque.rgb())
                return i + 1;
        }
        m_colors << opaque;
        return int(m_colors.size());
    }

    static QString frame(const QRectF &rect)
    {
        // Positions count from the page (\pvpg, \phpg), and a negative \absh asks for exactly that
        // height. std::max keeps width and height at one twip or more for zero-sized rectangles.
        return QStringLiteral("\\pard\\plain\\pvpg\\phpg\\posx%1\\posy%2\\absw%3\\absh-%4"
                              "\\dxfrtext0\\dfrmtxtx0\\dfrmtxty0")
            .arg(twips(rect.left()))
            .arg(twips(rect.top()))
            .arg(std::max(1, twips(rect.width())))
            .arg(std::max(1, twips(rect.height())));
    }

    QString borders(const ReportObject &object)
    {
        // Each side set in object.frame gets a single solid border of the object's line width, at
        // least one twip, in its line colour.
        static const std::pair<report::FrameSide, const char *> sides[] = {
            {report::FrameLeft, "l"},
            {report::FrameTop, "t"},
            {report::FrameRight, "r"},
            {report::FrameBottom, "b"}};
        QString out;
        for (const auto &[side, letter] : sides) {
            if (object.frame & side) {
                out += QStringLiteral("\\brdr%1\\brdrs\\brdrw%2\\brdrcf%3")
                           .arg(QLatin1String(letter))
                           .arg(std::max(1, twips(object.lineWidth)))
                           .arg(colorIndex(object.lineColor));
            }
        }
        return out;
    }

    QString text(const ReportObject &object)
    {
        const report::TextStyle &style = object.style;
        static const char *const alignments[] = {"\\ql", "\\qc", "\\qr", "\\qj"};
        // textFill comes first so that its shape stands behind the frame; the frame's own \cbpat
        // shading is added as well.
        QString out = textFill(object) + frame(object.rect) + borders(object);
        if (object.fill.isValid())
            out += QStringLiteral("\\cbpat%1").arg(colorIndex(object.fill));
        // The array is indexed by the enum's value, so its order must follow HorizontalAlignment's
        // order.
        out += QLatin1String(alignments[int(style.horizontalAlignment)]);
        // \fs counts half-points, so a 10 pt font gives \fs20.
        out += QStringLiteral("\\f%1\\fs%2\\cf%3")
                   .arg(fontIndex(style.fontFamily))
                   .arg(qRound(style.fontSize * 2))
                   .arg(colorIndex(style.color));
        if (style.bold)
            out += QStringLiteral("\\b");
        if (style.italic)
            out += QStringLiteral("\\i");
        if (style.underline)
            out += QStringLiteral("\\ul");
        // The space ends the last control word so that the text's first letter is not read as part
        // of it.
        return out + QLatin1Char(' ') + rtfEscaped(object.text) + QStringLiteral("\\par\n");
    }

    QString lineColor(const ReportObject &object)
    {
        const QColor color = object.lineColor.toRgb();
        // The older drawing objects take the colour as three separate components and the width in
        // twips, at least one.
        return QStringLiteral("\\dplinew%1\\dplinecor%2\\dplinecog%3\\dplinecob%4\\dplinesolid")
            .arg(std::max(1, twips(object.lineWidth)))
            .arg(color.red())
            .arg(color.green())
            .arg(color.blue());
    }

    // A shape of the page behind the text, as current readers (Word, LibreOffice) draw it; the
    // older drawing object follows as the result for readers that know no shapes.
    static QString shape(const QRectF &rect, int type, const QString &properties,
                         const QString &fallback)
    {
        // normalized() keeps left below right and top below bottom when the rectangle has a
        // negative width or height. \shpbxpage and \shpbypage place the shape relative to the
        // page, and \shpfblwtxt1 with fBehindDocument puts it under the text. The fallback's
        // trailing newline is trimmed so that \shprslt holds just the drawing group.
        const QRectF box = rect.normalized();
        return QStringLiteral("{\\shp{\\*\\shpinst\\shpleft%1\\shptop%2\\shpright%3"
                              "\\shpbottom%4\\shpfhdr0\\shpbxpage\\shpbxignore\\shpbypage"
                              "\\shpbyignore\\shpwr3\\shpwrk0\\shpfblwtxt1\\shpz0"
                              "{\\sp{\\sn shapeType}{\\sv %5}}"
                              "{\\sp{\\sn fBehindDocument}{\\sv 1}}%6}"
                              "{\\shprslt %7}}\n")
            .arg(twips(box.left()))
            .arg(twips(box.top()))
            .arg(twips(box.right()))
            .arg(twips(box.bottom()))
            .arg(type)
            .arg(properties, fallback.trimmed());
    }

    static QString property(const char *name, qint64 value)
    {
        // One shape property is a group holding a name and a numeric value.
        return QStringLiteral("{\\sp{\\sn %1}{\\sv %2}}").arg(QLatin1String(name)).arg(value);
    }

    // Colours of shape properties are 0xBBGGRR.
    static qint64 shapeColor(const QColor &color)
    {
        const QColor rgb = color.toRgb();
        // Red (255, 0, 0) gives 255 and blue (0, 0, 255) gives 16711680.
        return rgb.red() + rgb.green() * 256 + rgb.blue() * 65536;
    }

    static QString shapeLine(const ReportObject &object)
    {
        // A zero or negative width switches the outline off entirely.
        if (object.lineWidth <= 0)
            return property("fLine", 0);
        // Shape line widths count in EMU, 36000 per millimetre, so 0.25 mm gives 9000.
        constexpr double emuPerMm = 36000;
        return property("fLine", 1) + property("lineColor", shapeColor(object.lineColor)) +
               property("lineWidth", qRound64(object.lineWidth * emuPerMm));
    }

    // A filled box behind a text, so that a light text on a dark fill stays readable in
    // readers that leave the shading of a frame out.
    QString textFill(const ReportObject &object)
    {
        if (!object.fill.isValid() || object.fill.alpha() == 0)
            return {};
        // The copy becomes a borderless rectangle in the fill colour; lineWidth 0 makes shapeLine
        // emit fLine 0.
        ReportObject box = object;
        box.kind = ObjectKind::Rectangle;
        box.lineWidth = 0;
        box.lineColor = object.fill;
        return rectangle(box);
    }

    static QString placement(const QRectF &rect)
    {
        return QStringLiteral("\\dpx%1\\dpy%2\\dpxsize%3\\dpysize%4")
            .arg(twips(rect.left()))
            .arg(twips(rect.top()))
            .arg(twips(rect.width()))
            .arg(twips(rect.height()));
    }

    QString line(const ReportObject &object)
    {
        const QRectF &rect = object.rect;
        // The older drawing gives a line as two points relative to its placement, from (0, 0) to
        // (width, height) in twips.
        const QString drawing =
            QStringLiteral("{\\*\\do\\dobxpage\\dobypage\\dpline\\dpptx0\\dppty0"
                           "\\dpptx%1\\dppty%2%3%4}\n")
                .arg(twips(rect.width()))
                .arg(twips(rect.height()))
                .arg(placement(rect), lineColor(object));
        constexpr int lineShape = 20;
        ReportObject stroke = object;
        // Widths below 0.1 mm, zero among them, are raised to 0.1 mm because shapeLine would
        // switch the outline of a zero width off and the line would vanish.
        stroke.lineWidth = std::max(object.lineWidth, 0.1);
        return shape(rect, lineShape, shapeLine(stroke), drawing);
    }

    QString rectangle(const ReportObject &object)
    {
        // Without a valid fill the drawing keeps pattern 0. With one, foreground and background
        // are both set to the fill colour, so pattern 1 shows it solid.
        QString fill = QStringLiteral("\\dpfillpat0");
        if (object.fill.isValid()) {
            const QColor color = object.fill.toRgb();
            fill = QStringLiteral("\\dpfillbgcr%1\\dpfillbgcg%2\\dpfillbgcb%3"
                                  "\\dpfillfgcr%1\\dpfillfgcg%2\\dpfillfgcb%3\\dpfillpat1")
                       .arg(color.red())
                       .arg(color.green())
                       .arg(color.blue());
        }
        const QString drawing = QStringLiteral("{\\*\\do\\dobxpage\\dobypage\\dprect%1%2%3}\n")
                                    .arg(placement(object.rect), lineColor(object), fill);
        // A fill with alpha 0 counts as no fill for the shape.
        const bool filled = object.fill.isValid() && object.fill.alpha() > 0;
        const QString properties =
            (filled ? property("fFilled", 1) + property("fillColor", shapeColor(object.fill))
                    : property("fFilled", 0)) +
            shapeLine(object);
        constexpr int rectangleShape = 1;
        return shape(object.rect, rectangleShape, properties, drawing);
    }

    static QString picture(const ReportObject &object)
    {
        // The PNG is decoded again only to read its pixel size for \picw and \pich; \picwgoal and
        // \pichgoal scale it to the object's rectangle in twips, and the bytes go in as hex text.
        const QByteArray png = ObjectImage::png(object);
        const QImage image = QImage::fromData(png, "PNG");
        return frame(object.rect) +
               QStringLiteral(" {\\pict\\pngblip\\picw%1\\pich%2\\picwgoal%3\\pichgoal%4\n%5}"
                              "\\par\n")
                   .arg(image.width())
                   .arg(image.height())
                   .arg(twips(object.rect.width()))
                   .arg(twips(object.rect.height()))
                   .arg(QString::fromLatin1(png.toHex()));
    }

    QString object(const ReportObject &object)
    {
        // Kinds not listed here produce no output.
        switch (object.kind) {
        case ObjectKind::Text:
            return text(object);
        case ObjectKind::Line:
            return line(object);
        case ObjectKind::Rectangle:
            return rectangle(object);
        case ObjectKind::Picture:
        case ObjectKind::Barcode:
            return picture(object);
        }
        return {};
    }

    const report::PreparedReport &m_report;
    QStringList m_fonts;
    QList<QColor> m_colors;
};

} // namespace

QByteArray RtfExport::encoded(const report::PreparedReport &report)
{
    return RtfWriter(report).document();
}

} // namespace kovra::reportexport
