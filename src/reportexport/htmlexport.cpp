/*
 * Builds one HTML document from the prepared pages. Each page is a relatively positioned box of
 * its paper size in mm, and each object is an absolutely positioned div or img inside it. Helpers
 * turn object properties into CSS text. Pictures and barcodes are rendered to PNG and collected as
 * extra files in the order they are met. The HTML file is prepended at the end, so the list holds
 * the page first and then its images.
 */
#include "reportexport/htmlexport.h"

#include "reportexport/objectimage.h"

#include <QFileInfo>
#include <QStringList>

namespace kovra::reportexport {

namespace {

using report::ObjectKind;
using report::ReportObject;

QString mm(double value)
{
    // Always two decimals, so 12.5 gives "12.50mm".
    return QString::number(value, 'f', 2) + QStringLiteral("mm");
}

QString color(const QColor &value)
{
    // HexRgb has no alpha, so the colour prints as "#rrggbb".
    return value.name(QColor::HexRgb);
}

QString border(const ReportObject &object)
{
    // Shared by frame sides, lines and rectangles: width 0.3 in black gives "0.30mm solid
    // #000000".
    return QStringLiteral("%1 solid %2").arg(mm(object.lineWidth), color(object.lineColor));
}

QString textStyle(const ReportObject &object)
{
    const report::TextStyle &style = object.style;
    QStringList css;
    css << QStringLiteral("font-family:'%1'").arg(style.fontFamily);
    css << QStringLiteral("font-size:%1pt").arg(style.fontSize);
    if (style.bold)
        css << QStringLiteral("font-weight:bold");
    if (style.italic)
        css << QStringLiteral("font-style:italic");
    if (style.underline)
        css << QStringLiteral("text-decoration:underline");
    css << QStringLiteral("color:%1").arg(color(style.color));
    css << QStringLiteral("padding:%1").arg(mm(style.padding));
    // These arrays are indexed by the alignment enums' integer values, so their order must follow
    // the enums' order.
    static const char *const horizontal[] = {"left", "center", "right", "justify"};
    css << QStringLiteral("text-align:%1")
               .arg(QLatin1String(horizontal[int(style.horizontalAlignment)]));
    static const char *const vertical[] = {"flex-start", "center", "flex-end"};
    // A column flexbox lets justify-content place the text at the top, middle or bottom of its
    // box.
    css << QStringLiteral("display:flex;flex-direction:column;justify-content:%1")
               .arg(QLatin1String(vertical[int(style.verticalAlignment)]));
    if (!style.wordWrap)
        css << QStringLiteral("white-space:nowrap");
    // Only a rotation of exactly 90 changes the CSS. vertical-rl turned by 180 degrees runs the
    // text from bottom to top.
    if (style.rotation == 90)
        css << QStringLiteral("writing-mode:vertical-rl;transform:rotate(180deg)");
    static const std::pair<report::FrameSide, const char *> sides[] = {
        {report::FrameLeft, "left"},
        {report::FrameTop, "top"},
        {report::FrameRight, "right"},
        {report::FrameBottom, "bottom"}};
    for (const auto &[side, name] : sides) {
        // frame is a bit mask, and each set side gets its own border rule.
        if (object.frame & side)
            css << QStringLiteral("border-%1:%2").arg(QLatin1String(name), border(object));
    }
    if (object.fill.isValid())
        css << QStringLiteral("background-color:%1").arg(color(object.fill));
    return css.join(QLatin1Char(';'));
}

QString boxStyle(const QRectF &rect)
{
    return QStringLiteral("left:%1;top:%2;width:%3;height:%4")
        .arg(mm(rect.left()), mm(rect.top()), mm(rect.width()), mm(rect.height()));
}

// Control characters are not allowed in XML; line breaks become <br/>.
QString textContent(QString text)
{
    // Removes every code unit below 0x20 except '\n', including tab and '\r', so "\r\n" ends as a
    // single <br/>.
    text.removeIf([](QChar c) { return c.unicode() < 0x20 && c != QLatin1Char('\n'); });
    // Escaping happens before the replace, so the inserted <br/> tags stay markup.
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
}

} // namespace

ExportFiles HtmlExport::files(const report::PreparedReport &report, const QString &path)
{
    const QFileInfo info(path);
    // The file name without its last suffix: "aylik.rapor.html" gives the title "aylik.rapor".
    const QString title = info.completeBaseName().toHtmlEscaped();
    ExportFiles files;
    QString html;
    html += QStringLiteral(
                "<!DOCTYPE html>\n"
                "<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"tr\" xml:lang=\"tr\">\n"
                "<head>\n<meta charset=\"utf-8\"/>\n<title>%1</title>\n<style>\n"
                "body{margin:0;padding:5mm;background:#ffffff}\n"
                ".page{position:relative;overflow:hidden;margin-bottom:5mm;"
                "border:1px solid #c0c0c0;page-break-after:always}\n"
                ".page div,.page img{position:absolute;box-sizing:border-box;overflow:hidden;"
                "margin:0}\n"
                "</style>\n</head>\n<body>\n")
                .arg(title);
    for (const report::PreparedPage &page : report.pages) {
        html += QStringLiteral("<div class=\"page\" style=\"width:%1;height:%2\">\n")
                    .arg(mm(page.size.width()), mm(page.size.height()));
        for (const report::PlacedObject &placed : page.objects) {
            // Background objects are left out of the HTML entirely.
            if (placed.background)
                continue;
            const ReportObject &object = placed.object;
            const QString box = boxStyle(object.rect);
            switch (object.kind) {
            case ObjectKind::Text:
                html += QStringLiteral("<div style=\"%1;%2\">%3</div>\n")
                            .arg(box, textStyle(object).toHtmlEscaped(), textContent(object.text));
                break;
            case ObjectKind::Line: {
                // A line is one border of its box: the top edge when the box is at least as wide
                // as it is tall, otherwise the left edge. A 50 by 0 box becomes a horizontal rule.
                const QString side = object.rect.width() >= object.rect.height()
                                         ? QStringLiteral("top")
                                         : QStringLiteral("left");
                html += QStringLiteral("<div style=\"%1;border-%2:%3\"></div>\n")
                            .arg(box, side, border(object));
                break;
            }
            case ObjectKind::Rectangle: {
                QString style = box + QStringLiteral(";border:") + border(object);
                if (object.fill.isValid())
                    style += QStringLiteral(";background-color:") + color(object.fill);
                html += QStringLiteral("<div style=\"%1\"></div>\n").arg(style);
                break;
            }
            case ObjectKind::Picture:
            case ObjectKind::Barcode: {
                // Counts only image files so far, because the HTML file is added at the end.
                // Images are therefore numbered 1, 2, ... across the whole report.
                const QString name = QStringLiteral("%1-resim-%2.png")
                                         .arg(info.completeBaseName())
                                         .arg(files.size() + 1);
                // Saved in the HTML file's directory and referenced from the page by name alone.
                files << ExportFile{info.path() + QLatin1Char('/') + name,
                                    ObjectImage::png(object)};
                html += QStringLiteral("<img src=\"%1\" alt=\"\" style=\"%2\"/>\n")
                            .arg(name.toHtmlEscaped(), box);
                break;
            }
            }
        }
        html += QStringLiteral("</div>\n");
    }
    html += QStringLiteral("</body>\n</html>\n");
    // Prepending puts the HTML file first, even though the images were collected before it.
    files.prepend(ExportFile{path, html.toUtf8()});
    return files;
}

} // namespace kovra::reportexport
