#include "report/bandsplitter.h"

#include <algorithm>

namespace kovra::report {

namespace {

constexpr double splitTolerance = 0.001;     // mm
constexpr qsizetype measuredExactly = 20000; // characters
constexpr double estimateMargin = 1.0;       // mm

double top(const QRectF &rect)
{
    return qMin(rect.top(), rect.top() + rect.height());
}

double bottom(const QRectF &rect)
{
    return qMax(rect.top(), rect.top() + rect.height());
}

bool isSplittable(const ReportObject &object)
{
    return object.kind == ObjectKind::Text && object.canGrow && object.style.rotation == 0 &&
           !object.text.isEmpty();
}

// The first lines of a text up to lineStart, without the line break that ends them.
QString head(const QString &text, int lineStart)
{
    QString lines = text.left(lineStart);
    if (lines.endsWith(QLatin1Char('\n')))
        lines.chop(1);
    return lines;
}

} // namespace

BandSplitter::TextCut BandSplitter::linesFitting(const ReportObject &object, double height) const
{
    // Only as much of the text is laid out as could show in the height: a prefix grown until it
    // holds more lines than could fit (the lines it ends with may break differently in the
    // whole text; their beginnings do not).
    const QString &text = object.text;
    const int wanted = m_measurer.linesWithin(object, height) + 1;
    QList<int> starts;
    for (qsizetype length = qsizetype(wanted) * 100;; length *= 2) {
        const bool whole = length >= text.size();
        starts = m_measurer.lineStarts(object, whole ? text : text.left(length));
        if (whole || starts.size() > wanted)
            break;
    }
    // The largest k whose first k lines fit; the heights of the beginnings grow with k.
    TextCut fitting;
    int low = 0;
    int high = int(starts.size()) - 1;
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (m_measurer.heightFor(object, head(text, starts[middle])) <= height + splitTolerance)
            low = middle;
        else
            high = middle - 1;
    }
    if (low > 0) {
        fitting.lineStart = starts[low];
        fitting.height = m_measurer.heightFor(object, head(text, fitting.lineStart));
    }
    return fitting;
}

std::optional<BandSplitter::Piece> BandSplitter::split(Piece &piece, double room) const
{
    // The cut moves up past every object across it that cannot be cut there, until none is left.
    double cut = room;
    std::vector<TextCut> textCuts;
    for (bool moved = true; moved && cut > splitTolerance;) {
        moved = false;
        textCuts.clear();
        for (int i = 0; i < piece.objects.size(); ++i) {
            const ReportObject &object = piece.objects[i].object;
            const double objectTop = top(object.rect);
            if (objectTop >= cut - splitTolerance || bottom(object.rect) <= cut + splitTolerance)
                continue;
            TextCut textCut;
            if (isSplittable(object))
                textCut = linesFitting(object, cut - objectTop);
            if (textCut.lineStart > 0) {
                textCut.index = i;
                textCuts.push_back(textCut);
            } else {
                cut = objectTop;
                moved = true;
                break;
            }
        }
    }
    if (cut <= splitTolerance)
        return std::nullopt;

    struct Growth
    {
        double designBottom;
        double left;
        double right;
        double delta;
    };
    std::vector<Growth> growths;
    Piece rest;
    QList<PlacedObject> kept;
    for (int i = 0; i < piece.objects.size(); ++i) {
        PlacedObject placed = piece.objects[i];
        QRectF &rect = placed.object.rect;
        const auto textCut = std::find_if(textCuts.begin(), textCuts.end(),
                                          [&](const TextCut &c) { return c.index == i; });
        if (textCut != textCuts.end()) {
            PlacedObject continued = placed;
            ReportObject &next = continued.object;
            next.text = placed.object.text.mid(textCut->lineStart);
            // A long rest goes over further pages and is measured there, piece by piece; until
            // then it counts as the whole text less its first lines, with room for the rounding
            // of each line.
            const double needed =
                next.text.size() <= measuredExactly
                    ? m_measurer.heightFor(next, next.text)
                    : rect.height() - textCut->height + 2 * next.style.padding + estimateMargin;
            const double designBottom = bottom(rect) - cut;
            next.rect = QRectF(rect.left(), 0, rect.width(), qMax(needed, designBottom));
            growths.push_back(
                {designBottom, rect.left(), rect.right(), next.rect.height() - designBottom});
            rest.objects.append(continued);
            placed.object.text = head(placed.object.text, textCut->lineStart);
            rect.setHeight(cut - rect.top());
            kept.append(placed);
        } else if (bottom(rect) <= cut + splitTolerance) {
            kept.append(placed);
        } else {
            rect.translate(0, -cut);
            rest.objects.append(placed);
        }
    }
    rest.height = piece.height - cut;
    for (PlacedObject &placed : rest.objects) {
        QRectF &rect = placed.object.rect;
        double shift = 0.0;
        for (const Growth &growth : growths) {
            if (rect.top() >= growth.designBottom - splitTolerance && rect.left() < growth.right &&
                rect.left() + qMax(rect.width(), 0.0) > growth.left)
                shift = qMax(shift, growth.delta);
        }
        rect.translate(0, shift);
        rest.height = qMax(rest.height, bottom(rect));
    }
    piece.objects = kept;
    piece.height = cut;
    return rest;
}

} // namespace kovra::report
