#include "report/bandsplitter.h"

#include <algorithm>

namespace kovra::report {

namespace {

constexpr double tolerance = 0.001; // mm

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

int BandSplitter::linesFitting(const ReportObject &object, double height) const
{
    const QList<int> starts = m_measurer.lineStarts(object, object.text);
    // The largest k whose first k lines fit; the heights of the beginnings grow with k.
    int low = 0;
    int high = int(starts.size()) - 1;
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (m_measurer.heightFor(object, head(object.text, starts[middle])) <= height + tolerance)
            low = middle;
        else
            high = middle - 1;
    }
    return low == 0 ? 0 : starts[low];
}

std::optional<BandSplitter::Piece> BandSplitter::split(Piece &piece, double room) const
{
    // The cut moves up past every object across it that cannot be cut there, until none is left.
    double cut = room;
    std::vector<TextCut> textCuts;
    for (bool moved = true; moved && cut > tolerance;) {
        moved = false;
        textCuts.clear();
        for (int i = 0; i < piece.objects.size(); ++i) {
            const ReportObject &object = piece.objects[i].object;
            const double objectTop = top(object.rect);
            if (objectTop >= cut - tolerance || bottom(object.rect) <= cut + tolerance)
                continue;
            const int lineStart = isSplittable(object) ? linesFitting(object, cut - objectTop) : 0;
            if (lineStart > 0) {
                textCuts.push_back({i, lineStart});
            } else {
                cut = objectTop;
                moved = true;
                break;
            }
        }
    }
    if (cut <= tolerance)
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
            const double needed = m_measurer.heightFor(next, next.text);
            const double designBottom = bottom(rect) - cut;
            next.rect = QRectF(rect.left(), 0, rect.width(), qMax(needed, designBottom));
            growths.push_back(
                {designBottom, rect.left(), rect.right(), next.rect.height() - designBottom});
            rest.objects.append(continued);
            placed.object.text = head(placed.object.text, textCut->lineStart);
            rect.setHeight(cut - rect.top());
            kept.append(placed);
        } else if (bottom(rect) <= cut + tolerance) {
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
            if (rect.top() >= growth.designBottom - tolerance && rect.left() < growth.right &&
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
