/*
 * Finds what would spoil a prepared page on paper and words each finding as a Turkish sentence.
 * check keeps the objects that are on paper and visible, tests each one against the printable area
 * and each text against its measured size, and then compares every pair once through clash. clash
 * sends any pair involving a line to lineClash, which uses crosses, and judges the rest with
 * overlaps and contains. All these tests share a 0.1 mm tolerance, so edges that merely touch or
 * differ by rounding are not reported.
 */
#include "report/pagecheck.h"

#include <QHash>
#include <QLocale>

namespace kovra::report {

namespace {

constexpr double overlapTolerance = 0.1; // mm

// Formats one decimal with the Turkish decimal comma, so 12.5 becomes "12,5" and 3 becomes "3,0".
QString shownMillimetres(double value)
{
    static const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    return turkish.toString(value, 'f', 1);
}

bool isText(const ReportObject &object)
{
    return object.kind == ObjectKind::Text;
}

bool hasContent(const ReportObject &object)
{
    // Non-text objects always count as having content; a text counts only when something other
    // than whitespace remains.
    return !isText(object) || !object.text.trimmed().isEmpty();
}

// A text with nothing to show but its frame or fill is a box like a rectangle.
bool isBox(const ReportObject &object)
{
    return object.kind == ObjectKind::Rectangle || (isText(object) && !hasContent(object));
}

bool isVisible(const ReportObject &object)
{
    // A text is visible when it has content, a fill, or a frame drawn with a positive width; lines
    // and rectangles need a width or a fill, and pictures and barcodes always count.
    if (isText(object))
        return hasContent(object) || object.fill.isValid() ||
               (object.frame != 0 && object.lineWidth > 0);
    if (object.kind == ObjectKind::Line || object.kind == ObjectKind::Rectangle)
        return object.lineWidth > 0 || object.fill.isValid();
    return true;
}

bool overlaps(const QRectF &a, const QRectF &b)
{
    // The shared area must exceed 0.1 mm in both directions, so boxes that share an edge or
    // overlap by 0.05 mm do not count.
    const QRectF common = a.intersected(b);
    return common.width() > overlapTolerance && common.height() > overlapTolerance;
}

bool contains(const QRectF &outer, const QRectF &inner)
{
    // The inner rectangle may stick out by up to 0.1 mm on any side and still count as inside.
    return inner.left() >= outer.left() - overlapTolerance &&
           inner.right() <= outer.right() + overlapTolerance &&
           inner.top() >= outer.top() - overlapTolerance &&
           inner.bottom() <= outer.bottom() + overlapTolerance;
}

// A line is a stroke without area: it counts where it runs through an object's inside, not
// along or just outside its edges.
bool crosses(const ReportObject &line, const QRectF &rect)
{
    // Shrinking by the tolerance on each side makes a rectangle under 0.2 mm wide or high invalid,
    // so nothing can cross it.
    const QRectF inside = rect.normalized().adjusted(overlapTolerance, overlapTolerance,
                                                     -overlapTolerance, -overlapTolerance);
    const QRectF stroke = line.rect.normalized();
    // The comparisons are strict, so a horizontal line lying on a box's top edge fails
    // stroke.bottom() > inside.top() and does not cross it.
    return inside.isValid() && stroke.left() < inside.right() && stroke.right() > inside.left() &&
           stroke.top() < inside.bottom() && stroke.bottom() > inside.top();
}

bool isPicture(const ReportObject &object)
{
    return object.kind == ObjectKind::Picture || object.kind == ObjectKind::Barcode;
}

// Whether a line and another object clash: lines run along and through boxes and other lines
// by design, never through a text or picture, nor through anything of another band.
bool lineClash(const PlacedObject &line, const PlacedObject &other)
{
    // Two lines never clash, and a line that misses an object's inside never clashes with it.
    if (other.object.kind == ObjectKind::Line || !crosses(line.object, other.object.rect))
        return false;
    // Crossing a box of the same band is allowed; crossing anything of another band, or a text
    // with content, a picture or a barcode, is reported.
    return line.placement != other.placement || !isBox(other.object);
}

// Whether two objects of one page overlap in a way no layout means.
bool clash(const PlacedObject &first, const PlacedObject &second)
{
    const ReportObject &a = first.object;
    const ReportObject &b = second.object;
    // Any pair containing a line is decided by lineClash alone, whichever of the two objects is
    // the line.
    if (a.kind == ObjectKind::Line)
        return lineClash(first, second);
    if (b.kind == ObjectKind::Line)
        return lineClash(second, first);
    if (!overlaps(a.rect.normalized(), b.rect.normalized()))
        return false;
    // Across bands, or when a picture or barcode is involved, any overlap is a clash.
    if (first.placement != second.placement || isPicture(a) || isPicture(b))
        return true;
    const bool aText = isText(a) && hasContent(a);
    const bool bText = isText(b) && hasContent(b);
    if (aText && bText)
        return true;
    // A text overlapping a box is allowed only while it sits wholly inside the box, as a text in a
    // frame rectangle does.
    if (aText)
        return !contains(b.rect.normalized(), a.rect.normalized());
    if (bText)
        return !contains(a.rect.normalized(), b.rect.normalized());
    // What remains is two boxes of the same band, which may overlap freely.
    return false;
}

QString fitProblem(const ReportObject &object, const TextMeasurer &measurer)
{
    const QSizeF needed = measurer.textSize(object, object.text);
    const double padding = 2 * object.style.padding;
    // Any non-zero rotation swaps the room available; a box 30 × 5 mm with 1 mm padding leaves 28
    // × 3 mm, or 3 × 28 mm when turned.
    const bool turned = object.style.rotation != 0;
    const double width = (turned ? object.rect.height() : object.rect.width()) - padding;
    const double height = (turned ? object.rect.width() : object.rect.height()) - padding;
    // With the tolerance, a text needing 28.05 mm in a 28 mm inside still fits, while one needing
    // 28.2 mm does not.
    if (needed.width() <= width + overlapTolerance && needed.height() <= height + overlapTolerance)
        return {};
    return QStringLiteral("%1 kutusuna sığmıyor (gereken %2 × %3 mm, kutunun içi %4 × %5 mm)")
        .arg(PageCheck::describe(object), shownMillimetres(needed.width()),
             shownMillimetres(needed.height()), shownMillimetres(width), shownMillimetres(height));
}

} // namespace

QString PageCheck::describe(const ReportObject &object)
{
    if (isText(object) && hasContent(object)) {
        QString text = object.text.simplified();
        // Whitespace is collapsed first; anything longer than 40 characters is cut to 37 and
        // followed by an ellipsis.
        if (text.size() > 40)
            text = text.left(37) + QStringLiteral("…");
        return QStringLiteral("\"%1\"").arg(text);
    }
    static const QHash<ObjectKind, QString> kinds = {
        {ObjectKind::Text, QStringLiteral("boş metin kutusu")},
        {ObjectKind::Line, QStringLiteral("çizgi")},
        {ObjectKind::Rectangle, QStringLiteral("dikdörtgen")},
        {ObjectKind::Picture, QStringLiteral("resim")},
        {ObjectKind::Barcode, QStringLiteral("barkod")}};
    const QRectF rect = object.rect.normalized();
    // Other objects are named by kind and top-left corner, so a rectangle at (15, 20) reads
    // "dikdörtgen (15,0; 20,0 mm)".
    return QStringLiteral("%1 (%2; %3 mm)")
        .arg(kinds.value(object.kind), shownMillimetres(rect.x()), shownMillimetres(rect.y()));
}

QStringList PageCheck::check(const PreparedPage &page, const QRectF &printable,
                             const TextMeasurer &measurer)
{
    // These pointers point into page.objects, which must stay unchanged until the check returns.
    QList<const PlacedObject *> shown;
    for (const PlacedObject &placed : page.objects) {
        if (!placed.background && isVisible(placed.object))
            shown << &placed;
    }
    QStringList findings;
    for (const PlacedObject *placed : shown) {
        const ReportObject &object = placed->object;
        // An object is reported as soon as any edge passes the printable rectangle by more than
        // the tolerance.
        if (!contains(printable, object.rect.normalized()))
            findings
                << QStringLiteral("%1 basılabilir alanın dışına taşıyor").arg(describe(object));
        if (isText(object) && hasContent(object)) {
            const QString problem = fitProblem(object, measurer);
            if (!problem.isEmpty())
                findings << problem;
        }
    }
    // Each unordered pair is compared once, so 10 shown objects cost 45 comparisons, and each
    // clashing pair gives one finding.
    for (qsizetype i = 0; i < shown.size(); ++i) {
        for (qsizetype j = i + 1; j < shown.size(); ++j) {
            if (clash(*shown[i], *shown[j]))
                findings << QStringLiteral("%1 ile %2 üst üste biniyor")
                                .arg(describe(shown[i]->object), describe(shown[j]->object));
        }
    }
    return findings;
}

} // namespace kovra::report
