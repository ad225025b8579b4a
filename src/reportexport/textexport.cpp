/*
 * Lays report texts out on a character canvas, one per page, and encodes the pages as plain text.
 * pageLines takes PageGrid's items and puts each line of an item's text into the lines of its grid
 * row with place. It then collects the rows in row order onto their pages and squeezes out unused
 * columns with withoutEmptyColumns. encoded joins the pages with form feeds and CRLF line ends and
 * converts the result to code page 1254.
 */
#include "reportexport/textexport.h"

#include "reportexport/pagegrid.h"
#include "spreadsheet/cp1254codec.h"

#include <QMap>

#include <algorithm>

namespace kovra::reportexport {

namespace {

using report::HorizontalAlignment;

int characterColumn(double millimetres)
{
    // At 2 mm per character, a left edge at 15 mm gives 7.5, which rounds to column 8.
    return qRound(millimetres / TextExport::millimetresPerCharacter);
}

// Puts one line of an object's text into a canvas line, never over an earlier text.
void place(QString &line, const QString &text, const QRectF &rect, HorizontalAlignment alignment)
{
    // A rectangle from 20 to 60 mm spans columns 10 to 30, width 20, so a right-aligned "Toplam"
    // starts at 10 + 14 = 24.
    int start = characterColumn(rect.left());
    const int width = std::max(1, characterColumn(rect.right()) - start);
    if (alignment == HorizontalAlignment::Right)
        start += std::max(0, width - int(text.size()));
    else if (alignment == HorizontalAlignment::Center)
        start += std::max(0, (width - int(text.size())) / 2);
    // If the line already holds text, the new text starts at least one blank after its end, so an
    // overlapping object moves right instead of overwriting: with 26 characters used, start
    // becomes 27 at the earliest.
    const int used = int(line.trimmed().isEmpty() ? 0 : line.size());
    if (used > 0 && start <= used)
        start = used + 1;
    if (line.size() < start)
        line += QString(start - line.size(), QLatin1Char(' '));
    line.replace(start, text.size(), text);
}

QString printable(QString text)
{
    // Tabs and other control characters would upset the column counting, so they are removed.
    text.removeIf([](QChar character) { return character.unicode() < 0x20; });
    return text;
}

QStringList withoutEmptyColumns(QStringList lines)
{
    int width = 0;
    for (const QString &line : lines)
        width = std::max(width, int(line.size()));
    QList<bool> used(width, false);
    for (const QString &line : lines) {
        for (int i = 0; i < line.size(); ++i)
            used[i] = used[i] || !line[i].isSpace();
    }
    QList<int> kept;
    bool seenText = false;
    // A column is kept when it holds text or when it is the first empty one after text, so leading
    // empty columns go and each later empty run shrinks to one: "AB   C" keeps columns 0, 1, 2 and
    // 5 and becomes "AB C". used[i - 1] is read only once seenText is set, when i is at least 1.
    for (int i = 0; i < width; ++i) {
        if (used[i] || (seenText && used[i - 1]))
            kept << i;
        seenText = seenText || used[i];
    }
    for (QString &line : lines) {
        QString shrunk;
        for (int i : kept)
            shrunk += i < line.size() ? line[i] : QLatin1Char(' ');
        line = shrunk;
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
    }
    return lines;
}

} // namespace

QList<QStringList> TextExport::pageLines(const report::PreparedReport &report)
{
    const PageGrid grid(report);
    QList<QStringList> pages(report.pages.size());
    QMap<int, QStringList> rowLines; // grid row -> its lines
    for (const PageGrid::Item &item : grid.items()) {
        QStringList &lines = rowLines[item.row];
        const QStringList textLines = item.object->text.split(QLatin1Char('\n'));
        for (int i = 0; i < textLines.size(); ++i) {
            if (lines.size() <= i)
                lines << QString();
            place(lines[i], printable(textLines[i]).trimmed(), item.object->rect,
                  item.object->style.horizontalAlignment);
        }
    }
    for (auto row = rowLines.cbegin(); row != rowLines.cend(); ++row) {
        for (const QString &line : row.value()) {
            // Blank lines are dropped, and each row's lines go to the page that its grid row
            // belongs to.
            if (!line.trimmed().isEmpty())
                pages[grid.rows()[row.key()].page] << line;
        }
    }
    for (QStringList &lines : pages)
        lines = withoutEmptyColumns(lines);
    return pages;
}

QByteArray TextExport::encoded(const report::PreparedReport &report)
{
    QString text;
    const QList<QStringList> pages = pageLines(report);
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0)
            text += QLatin1Char('\f');
        for (const QString &line : pages[i])
            text += line + QStringLiteral("\r\n");
    }
    return spreadsheet::Cp1254Codec::encode(text);
}

} // namespace kovra::reportexport
