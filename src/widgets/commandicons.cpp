/*
 * Supplies an icon for each CommandIcons::Glyph. icon() first makes sure Qt can find the installed
 * icon themes and has a theme and a fallback theme named, then asks the theme for the glyph's name
 * from themeName(). Only when the theme gives a null icon does it paint one with drawn(). A drawn
 * icon is a 32 x 32 pixmap holding a rounded tile in the colour tileColour() picks, over which
 * drawSymbol() strokes the glyph as white outlines. The theme set-up changes global QIcon state on
 * every icon() call; once done, later calls find nothing left to change unless something else has
 * altered those settings.
 */
#include "widgets/commandicons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStandardPaths>

namespace kovra::widgets {

namespace {

// The icon-theme name asked for each glyph; a glyph the theme lacks is drawn instead. The return
// after the switch is reached only for a value outside the enum.
const char *themeName(CommandIcons::Glyph glyph)
{
    using Glyph = CommandIcons::Glyph;
    switch (glyph) {
    case Glyph::Add:
        return "document-new";
    case Glyph::Delete:
        return "edit-delete";
    case Glyph::Save:
        return "document-save";
    case Glyph::Cancel:
        return "edit-undo";
    case Glyph::Customer:
        return "contact-new";
    case Glyph::Lines:
        return "format-justify-fill";
    case Glyph::List:
        return "document-open-recent";
    case Glyph::Print:
        return "document-print";
    case Glyph::Settings:
        return "preferences-system";
    case Glyph::About:
        return "help-about";
    case Glyph::Exit:
        return "application-exit";
    case Glyph::Find:
        return "edit-find";
    case Glyph::Import:
        return "document-open";
    case Glyph::Export:
        return "document-save-as";
    case Glyph::Pick:
        return "go-previous";
    case Glyph::Close:
        return "window-close";
    case Glyph::Copy:
        return "edit-copy";
    case Glyph::Edit:
        return "document-edit";
    case Glyph::Company:
        return "x-office-address-book";
    case Glyph::User:
        return "avatar-default";
    }
    return "";
}

// Add, Save and Pick share one tile colour, and Delete, Cancel, Exit and Close share another.
// Every other glyph falls to the default.
QColor tileColour(CommandIcons::Glyph glyph)
{
    using Glyph = CommandIcons::Glyph;
    switch (glyph) {
    case Glyph::Add:
    case Glyph::Save:
    case Glyph::Pick:
        return QColor(46, 125, 50);
    case Glyph::Delete:
    case Glyph::Cancel:
    case Glyph::Exit:
    case Glyph::Close:
        return QColor(183, 28, 28);
    default:
        return QColor(21, 101, 192);
    }
}

// Draws the glyph in white on a 32 x 32 canvas.
void drawSymbol(QPainter &p, CommandIcons::Glyph glyph)
{
    using Glyph = CommandIcons::Glyph;
    switch (glyph) {
    case Glyph::Add:
        p.drawLine(16, 8, 16, 24);
        p.drawLine(8, 16, 24, 16);
        break;
    case Glyph::Delete:
    case Glyph::Close:
        p.drawLine(10, 10, 22, 22);
        p.drawLine(22, 10, 10, 22);
        break;
    case Glyph::Save:
        p.drawRect(9, 9, 14, 14);
        p.drawLine(12, 9, 12, 14);
        p.drawLine(12, 14, 20, 14);
        p.drawLine(20, 14, 20, 9);
        break;
    // A curved stroke with an arrowhead whose point is (12, 12); the braces give the QPainterPath
    // its own scope inside the switch.
    case Glyph::Cancel: {
        QPainterPath arc(QPointF(12, 12));
        arc.cubicTo(20, 6, 28, 16, 18, 24);
        p.drawPath(arc);
        p.drawLine(12, 12, 12, 6);
        p.drawLine(12, 12, 18, 12);
        break;
    }
    case Glyph::Customer:
        p.drawEllipse(QPointF(16, 12), 4, 4);
        // Qt arc angles are in sixteenths of a degree, so 180 * 16 spans the upper half of the
        // ellipse, drawn as shoulders below the head. User draws the same picture.
        p.drawArc(QRectF(8, 18, 16, 12), 0, 180 * 16);
        break;
    case Glyph::Lines:
        for (const int y : {10, 16, 22})
            p.drawLine(8, y, 24, y);
        break;
    case Glyph::List:
        for (const int y : {10, 16, 22}) {
            p.drawPoint(9, y);
            p.drawLine(13, y, 24, y);
        }
        break;
    case Glyph::Print:
        p.drawRect(8, 14, 16, 8);
        p.drawRect(11, 8, 10, 6);
        p.drawLine(11, 22, 11, 25);
        p.drawLine(11, 25, 21, 25);
        p.drawLine(21, 25, 21, 22);
        break;
    case Glyph::Settings:
        p.drawEllipse(QPointF(16, 16), 4, 4);
        // Eight teeth, one every 45 degrees (8 x 45 = 360), each a radial stroke from radius 7 to
        // 9 about the centre. save() and restore() undo each translate and rotate before the next
        // tooth.
        for (int i = 0; i < 8; ++i) {
            p.save();
            p.translate(16, 16);
            p.rotate(45 * i);
            p.drawLine(0, -7, 0, -9);
            p.restore();
        }
        break;
    case Glyph::About:
        p.drawPoint(16, 9);
        p.drawLine(16, 14, 16, 23);
        break;
    case Glyph::Exit:
        p.drawLine(10, 8, 10, 24);
        p.drawLine(14, 16, 24, 16);
        p.drawLine(24, 16, 20, 12);
        p.drawLine(24, 16, 20, 20);
        break;
    case Glyph::Find:
        p.drawEllipse(QPointF(14, 14), 5, 5);
        p.drawLine(18, 18, 24, 24);
        break;
    // Import's arrow points down into the tray drawn by the last three lines; Export below uses
    // the same tray with the arrow pointing up.
    case Glyph::Import:
        p.drawLine(16, 7, 16, 19);
        p.drawLine(16, 19, 12, 15);
        p.drawLine(16, 19, 20, 15);
        p.drawLine(8, 20, 8, 24);
        p.drawLine(8, 24, 24, 24);
        p.drawLine(24, 24, 24, 20);
        break;
    case Glyph::Export:
        p.drawLine(16, 19, 16, 7);
        p.drawLine(16, 7, 12, 11);
        p.drawLine(16, 7, 20, 11);
        p.drawLine(8, 20, 8, 24);
        p.drawLine(8, 24, 24, 24);
        p.drawLine(24, 24, 24, 20);
        break;
    case Glyph::Pick:
        p.drawLine(16, 10, 10, 16);
        p.drawLine(10, 16, 16, 22);
        p.drawLine(23, 10, 17, 16);
        p.drawLine(17, 16, 23, 22);
        break;
    case Glyph::Copy:
        p.drawRect(8, 8, 11, 11);
        p.drawRect(13, 13, 11, 11);
        break;
    case Glyph::Edit:
        p.drawLine(10, 22, 21, 11);
        p.drawLine(21, 11, 23, 13);
        p.drawLine(23, 13, 12, 24);
        p.drawLine(12, 24, 9, 25);
        p.drawLine(9, 25, 10, 22);
        break;
    case Glyph::Company:
        p.drawRect(9, 9, 14, 15);
        // Four windows at x 13 and 19, y 13 and 17; with the round-capped pen each point shows as
        // a dot.
        for (const int y : {13, 17})
            for (const int x : {13, 19})
                p.drawPoint(x, y);
        p.drawLine(15, 24, 15, 20);
        p.drawLine(15, 20, 17, 20);
        p.drawLine(17, 20, 17, 24);
        break;
    case Glyph::User:
        p.drawEllipse(QPointF(16, 12), 4, 4);
        p.drawArc(QRectF(8, 18, 16, 12), 0, 180 * 16);
        break;
    }
}

// Outside a desktop session Qt knows no icon theme nor where themes lie; the theme the program
// depends on then serves, and also fills in what a desktop's own theme lacks.
void useAdwaitaWhereNoThemeIsSet()
{
    const QString adwaita = QStringLiteral("Adwaita");
    // Every "icons" directory under the generic data locations is appended once, after the paths
    // Qt already has. The paths are set only when the list has grown, and the theme and fallback
    // names only when empty, so a theme chosen by the desktop or the program is kept.
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString &path :
         QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                   QStandardPaths::LocateDirectory)) {
        if (!paths.contains(path))
            paths.append(path);
    }
    if (paths != QIcon::themeSearchPaths())
        QIcon::setThemeSearchPaths(paths);
    if (QIcon::themeName().isEmpty())
        QIcon::setThemeName(adwaita);
    if (QIcon::fallbackThemeName().isEmpty())
        QIcon::setFallbackThemeName(adwaita);
}

} // namespace

QIcon CommandIcons::icon(Glyph glyph)
{
    // The theme set-up runs before every lookup, so icon() works whatever order the program starts
    // in.
    useAdwaitaWhereNoThemeIsSet();
    const QIcon themed = QIcon::fromTheme(QString::fromLatin1(themeName(glyph)));
    return themed.isNull() ? drawn(glyph) : themed;
}

QIcon CommandIcons::drawn(Glyph glyph)
{
    // The tile is inset 2 px with 6 px corners. The white pen is 2.4 wide with round caps and
    // joins, so a drawPoint() shows as a dot. Clearing the brush makes every shape drawSymbol()
    // draws an outline rather than a filled area.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tileColour(glyph));
    painter.drawRoundedRect(QRectF(2, 2, 28, 28), 6, 6);
    painter.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    drawSymbol(painter, glyph);
    return QIcon(pixmap);
}

} // namespace kovra::widgets
