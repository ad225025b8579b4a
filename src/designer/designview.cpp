/*
 * DesignView is the report designer's editing surface: a scroll area whose viewport shows the page
 * at the chosen zoom, with rulers and a band column placed in the viewport margins. paperOrigin
 * and pixelsPerMm convert between viewport pixels and design millimetres, and scrolling, zooming,
 * hit testing and painting all depend on these two values. A left press picks a Drag mode, later
 * move events act on that mode, and release finishes it; every edit goes through the
 * DesignerDocument, and the gesture obtained at press is passed with each change of that drag.
 * Each document change rebuilds m_page, the snapshot that hit testing and DesignPainter both read.
 */
#include "designer/designview.h"

#include "designer/bandcolumn.h"
#include "designer/boundtext.h"
#include "designer/designpainter.h"
#include "designer/layouttree.h"
#include "designer/rulerbar.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

#include <cmath>

namespace kovra::designer {

using report::ObjectKind;
using report::ReportObject;

namespace {

// The rubber band's pen colour; its fill in paintEvent uses the same RGB values with a low alpha.
const QColor rubberBandColour(0x1a, 0x73, 0xe8);

// bandEdgeAt accepts a band's lower edge when the pointer is within this distance of it, so the
// grip is 9 pixels tall including the edge row.
constexpr int edgeGrip = 4;     // pixels either side of a band's lower edge
// Kept in screen pixels and turned into millimetres in snapperFor by dividing by pixelsPerMm, so
// the snap reach looks the same at every zoom: at 4 px/mm, 6 px is 1.5 mm.
constexpr int snapDistance = 6; // pixels

// Text passed to insertObjects for an object made with a tool; a kind with no case here gets an
// empty string.
QString toolText(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Text:
        return QStringLiteral("Metin Ekle");
    case ObjectKind::Line:
        return QStringLiteral("Çizgi Ekle");
    case ObjectKind::Rectangle:
        return QStringLiteral("Dikdörtgen Ekle");
    case ObjectKind::Picture:
        return QStringLiteral("Resim Ekle");
    case ObjectKind::Barcode:
        return QStringLiteral("Barkod Ekle");
    }
    return {};
}

// Size in millimetres used when the tool was only clicked or dragged too small; the line's zero
// height gives a horizontal 40 mm line.
QSizeF defaultSize(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Text:
        return QSizeF(40, 6);
    case ObjectKind::Line:
        return QSizeF(40, 0);
    case ObjectKind::Rectangle:
        return QSizeF(40, 20);
    case ObjectKind::Picture:
        return QSizeF(30, 30);
    case ObjectKind::Barcode:
        return QSizeF(40, 15);
    }
    return QSizeF(20, 10);
}

// Projects the point onto the segment and clamps the parameter to [0, 1], so a point beyond an end
// measures to that end. Example: a=(0,0), b=(10,0), point (15,3): t=1.5 is clamped to 1, the
// nearest point is (10,0) and the distance is about 5.83. A zero-length segment measures to a.
double distanceToSegment(QPointF point, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    const double t =
        length2 > 0 ? std::clamp(QPointF::dotProduct(point - a, ab) / length2, 0.0, 1.0) : 0.0;
    const QPointF nearest = a + t * ab;
    return std::hypot(point.x() - nearest.x(), point.y() - nearest.y());
}

} // namespace

DesignView::DesignView(DesignerDocument &document, QWidget *parent)
    : QAbstractScrollArea(parent), m_document(document),
      m_horizontalRuler(new RulerBar(Qt::Horizontal, this)),
      m_verticalRuler(new RulerBar(Qt::Vertical, this)), m_bandColumn(new BandColumn(this)),
      m_painter(document)
{
    // The left margin holds the band column beside the vertical ruler, and the top margin holds
    // the horizontal ruler; updateGeometries places both in that space.
    setViewportMargins(bandColumnWidth + rulerThickness, rulerThickness, 0, 0);
    setFrameShape(QFrame::NoFrame);
    // Mouse tracking delivers moves with no button held, which the hover cursor and the ruler
    // pointer marks need.
    viewport()->setMouseTracking(true);
    viewport()->setAcceptDrops(true);
    // Qt does not clear the viewport before painting; DesignPainter paints the desk behind the
    // paper, so the exposed rect is covered anyway.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Tasarım sayfası"));
    setAccessibleDescription(QStringLiteral(
        "Nesneleri seçin, sürükleyin ya da ok tuşlarıyla taşıyın; bantların alt kenarını "
        "sürükleyerek yüksekliklerini değiştirin."));
    // Fills the top-left corner square where the ruler row meets the band column.
    auto *corner = new QLabel(QStringLiteral("Bantlar"), this);
    corner->setObjectName(QStringLiteral("bandColumnTitle"));
    corner->setAlignment(Qt::AlignCenter);
    corner->setAutoFillBackground(true);
    QPalette cornerColours = corner->palette();
    cornerColours.setColor(QPalette::Window, QColor(0xda, 0xdc, 0xe0));
    cornerColours.setColor(QPalette::WindowText, QColor(0x3c, 0x40, 0x43));
    corner->setPalette(cornerColours);
    QFont bold = corner->font();
    bold.setBold(true);
    corner->setFont(bold);
    corner->setGeometry(0, 0, bandColumnWidth + rulerThickness, rulerThickness);
    connect(&document, &DesignerDocument::changed, this, &DesignView::documentChanged);
    // The rulers mark the combined extent of the selection; rects are normalized because a line's
    // rect can have a negative size. An empty selection leaves extent null, so the marks fall at
    // 0.
    connect(&document, &DesignerDocument::selectionChanged, this, [this] {
        const QList<QRectF> rects = m_document.designRects(m_document.selection());
        QRectF extent;
        for (const QRectF &rect : rects)
            extent = extent.united(rect.normalized());
        m_horizontalRuler->setMarks(extent.left(), extent.right(), -1);
        m_verticalRuler->setMarks(extent.top(), extent.bottom(), -1);
        viewport()->update();
        m_bandColumn->update();
    });
    // The page snapshot is built here because documentChanged only runs on later changes.
    rebuildPage();
    updateGeometries();
}

DesignView::~DesignView() = default;

QSize DesignView::sizeHint() const
{
    return QSize(1000, 760);
}

// The object menu opens over objects and the band menu opens elsewhere on the page; the band
// column gets the band menu too.
void DesignView::setContextMenu(QMenu *objectMenu, QMenu *bandMenu)
{
    m_objectMenu = objectMenu;
    m_bandMenu = bandMenu;
    m_bandColumn->setContextMenu(bandMenu);
}

// ---- zoom and geometry ----

double DesignView::screenPixelsPerMm() const
{
    // Logical DPI divided by 25.4 mm per inch: 96 dpi gives about 3.78 px/mm at 100%.
    return logicalDpiX() / 25.4;
}

// Percent mode scales the screen density. The fit modes divide the viewport room left after the
// desk margins by the paper size, and max(1.0, …) keeps a zero size from dividing by zero. FitPage
// takes the smaller of the width and height fits. Either fit is clamped to the zoom limits.
// Example: 860 px of room across 210 mm paper gives a fitWidth of about 4.10 px/mm. Because the
// fit modes depend on the viewport size, a resize changes the zoom.
double DesignView::pixelsPerMm() const
{
    const double screen = screenPixelsPerMm();
    if (m_zoomMode == ZoomMode::Percent)
        return screen * m_zoomPercent / 100.0;
    const QSizeF paper = m_document.layout().page.size();
    const QSize room = viewport()->size() - QSize(2 * deskMargin, 2 * deskMargin);
    const double fitWidth = room.width() / std::max(1.0, paper.width());
    const double fitPage = std::min(fitWidth, room.height() / std::max(1.0, paper.height()));
    const double fitted = m_zoomMode == ZoomMode::FitWidth ? fitWidth : fitPage;
    return std::clamp(fitted, screen * minimumZoomPercent / 100.0,
                      screen * maximumZoomPercent / 100.0);
}

int DesignView::zoomPercent() const
{
    // Example: 4.10 px/mm at 3.78 px/mm for 100% rounds to 108.
    return qRound(pixelsPerMm() / screenPixelsPerMm() * 100);
}

void DesignView::setZoomMode(ZoomMode mode)
{
    // updateGeometries must run before zoomChanged, so that listeners and later scroll bar changes
    // see the new ranges.
    m_zoomMode = mode;
    updateGeometries();
    viewport()->update();
    emit zoomChanged(zoomPercent());
}

void DesignView::setZoomPercent(int percent)
{
    m_zoomPercent = std::clamp(percent, minimumZoomPercent, maximumZoomPercent);
    setZoomMode(ZoomMode::Percent);
}

void DesignView::zoomIn()
{
    // The first preset above the current zoom is chosen, so a fitted 108% goes to 125; above 400
    // the maximum is used. Calling setZoomPercent leaves any fit mode.
    static const int steps[] = {50, 75, 100, 125, 150, 200, 300, 400};
    const int current = zoomPercent();
    for (int step : steps) {
        if (step > current) {
            setZoomPercent(step);
            return;
        }
    }
    setZoomPercent(maximumZoomPercent);
}

void DesignView::zoomOut()
{
    // The mirror of zoomIn: the first preset below the current zoom, or the minimum when none is
    // lower.
    static const int steps[] = {400, 300, 200, 150, 125, 100, 75, 50};
    const int current = zoomPercent();
    for (int step : steps) {
        if (step < current) {
            setZoomPercent(step);
            return;
        }
    }
    setZoomPercent(minimumZoomPercent);
}

QSizeF DesignView::contentSize() const
{
    const double perMm = pixelsPerMm();
    const QSizeF paper = m_document.layout().page.size();
    // Bands can run past the paper's end, so the height reaches the bottom of the stack plus 5 mm
    // when that is larger; the desk margin is added on both sides.
    const double height = std::max(paper.height(), m_document.stack().bottom() + 5.0);
    return QSizeF(paper.width() * perMm + 2 * deskMargin, height * perMm + 2 * deskMargin);
}

QPointF DesignView::paperOrigin() const
{
    const double paperWidth = m_document.layout().page.size().width() * pixelsPerMm();
    // A paper narrower than the viewport is centred horizontally; otherwise it starts one desk
    // margin in. Vertically the paper always sits one desk margin down.
    const double left = std::max<double>(deskMargin, (viewport()->width() - paperWidth) / 2);
    // Scroll offsets are subtracted here, so every conversion follows scrolling. x is rounded so
    // the paper's left edge lands on a whole pixel.
    return QPointF(std::round(left - horizontalScrollBar()->value()),
                   deskMargin - verticalScrollBar()->value());
}

QPointF DesignView::viewportPoint(QPointF design) const
{
    return paperOrigin() + design * pixelsPerMm();
}

QPointF DesignView::designPoint(QPointF viewport) const
{
    // The inverse of viewportPoint.
    return (viewport - paperOrigin()) / pixelsPerMm();
}

QRectF DesignView::viewportRect(const QRectF &design) const
{
    // The size is scaled without normalizing, so a line keeps its direction.
    return QRectF(viewportPoint(design.topLeft()), design.size() * pixelsPerMm());
}

void DesignView::updateGeometries()
{
    const QSizeF content = contentSize();
    const QSize room = viewport()->size();
    // The scroll range is the amount of content wider or taller than the viewport, and zero when
    // everything fits. Call this after any change of zoom, viewport size or page and band
    // geometry.
    horizontalScrollBar()->setRange(0, std::max(0, int(std::ceil(content.width())) - room.width()));
    horizontalScrollBar()->setPageStep(room.width());
    horizontalScrollBar()->setSingleStep(24);
    verticalScrollBar()->setRange(0, std::max(0, int(std::ceil(content.height())) - room.height()));
    verticalScrollBar()->setPageStep(room.height());
    verticalScrollBar()->setSingleStep(24);
    const QRect area = viewport()->geometry();
    // The rulers and band column are children of the scroll area, so they are placed relative to
    // the viewport's geometry inside it.
    m_horizontalRuler->setGeometry(area.left(), area.top() - rulerThickness, area.width(),
                                   rulerThickness);
    m_verticalRuler->setGeometry(area.left() - rulerThickness, area.top(), rulerThickness,
                                 area.height());
    m_bandColumn->setGeometry(area.left() - rulerThickness - bandColumnWidth, area.top(),
                              bandColumnWidth, area.height());
    m_horizontalRuler->update();
    m_verticalRuler->update();
    m_bandColumn->update();
}

void DesignView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateGeometries();
    // In the fit modes the zoom follows the viewport size, so a resize can change the percentage
    // shown.
    if (m_zoomMode != ZoomMode::Percent)
        emit zoomChanged(zoomPercent());
}

// The deltas are ignored. paperOrigin reads the scroll bars directly, so the whole viewport is
// repainted rather than its pixels shifted, and the rulers and band column follow.
void DesignView::scrollContentsBy(int, int)
{
    viewport()->update();
    m_horizontalRuler->update();
    m_verticalRuler->update();
    m_bandColumn->update();
}

// ---- document ----

void DesignView::documentChanged(int changes)
{
    // m_page is a snapshot used for hit testing and painting, so it is rebuilt on every change. A
    // Page change also drops the cached form pixmap, and only geometry, structure or page changes
    // can alter the content size.
    rebuildPage();
    if (changes & DesignerDocument::Page)
        m_painter.forgetForm();
    if (changes &
        (DesignerDocument::Geometry | DesignerDocument::Structure | DesignerDocument::Page))
        updateGeometries();
    viewport()->update();
    m_bandColumn->update();
}

void DesignView::rebuildPage()
{
    m_page = DesignPage(m_document);
}

// ---- tools and modes ----

void DesignView::setTool(std::optional<ObjectKind> tool)
{
    m_tool = tool;
    // Calling this with the current tool also restores that tool's cursor after a form point pick.
    viewport()->setCursor(tool ? Qt::CrossCursor : Qt::ArrowCursor);
}

void DesignView::setGridStep(double millimetres)
{
    m_gridStep = millimetres;
    viewport()->update();
}

void DesignView::setFormBackgroundShown(bool shown)
{
    m_formShown = shown;
    viewport()->update();
}

void DesignView::pickFormPoint(int which)
{
    // which is handed back through formPointPicked. -1 means no pick is pending, and the next left
    // press is taken as the pick.
    m_pickingFormPoint = which;
    viewport()->setCursor(Qt::CrossCursor);
    setFocus();
}

// ---- hit testing ----

std::optional<DesignPage::Item> DesignView::objectAt(QPointF viewport) const
{
    // Among the objects under the point the smallest wins, so that a line or a text inside a
    // frame can be picked; among equals, the one drawn last.
    std::optional<DesignPage::Item> best;
    // A line hit counts as area 0, so a line under the point beats any box. With <=, later items
    // in m_page.items win ties.
    double bestArea = 0;
    for (const DesignPage::Item &hit : m_page.items) {
        const ReportObject &object = *LayoutTree::object(m_document.layout(), hit.address);
        const QRectF rect = viewportRect(hit.rect);
        double area = 0;
        if (object.kind == ObjectKind::Line) {
            const QPointF start = rect.topLeft();
            // The rect's signed size carries the line's direction, so the end may lie above or
            // left of the start.
            const QPointF end = start + QPointF(rect.width(), rect.height());
            // A line is hit within 4 pixels of its segment.
            if (distanceToSegment(viewport, start, end) > 4)
                continue;
        } else {
            // Boxes get 2 pixels of slack on each side so thin ones can be grabbed; the area
            // compared includes that slack.
            const QRectF normal = rect.normalized().adjusted(-2, -2, 2, 2);
            if (!normal.contains(viewport))
                continue;
            area = normal.width() * normal.height();
        }
        if (!best || area <= bestArea) {
            best = hit;
            bestArea = area;
        }
    }
    return best;
}

std::optional<std::pair<ObjectAddress, Qt::Edges>> DesignView::handleAt(QPointF viewport) const
{
    // The edges are indexed by handle position, so this order must match handleRects: clockwise
    // from the top left for boxes. A line's start counts as its top-left corner and its end as its
    // bottom-right corner, so a resize moves the matching corner of the line's rect.
    static const Qt::Edges boxEdges[] = {Qt::LeftEdge | Qt::TopEdge,     Qt::TopEdge,
                                         Qt::RightEdge | Qt::TopEdge,    Qt::RightEdge,
                                         Qt::RightEdge | Qt::BottomEdge, Qt::BottomEdge,
                                         Qt::LeftEdge | Qt::BottomEdge,  Qt::LeftEdge};
    static const Qt::Edges lineEdges[] = {Qt::LeftEdge | Qt::TopEdge,
                                          Qt::RightEdge | Qt::BottomEdge};
    // The first matching handle in selection order wins, and handles get 2 pixels of slack.
    for (const ObjectAddress &address : m_document.selection()) {
        const ReportObject &object = *LayoutTree::object(m_document.layout(), address);
        const QRectF rect = viewportRect(m_document.designRect(address));
        const QList<QRectF> handles = DesignPainter::handleRects(rect, object.kind);
        for (int i = 0; i < handles.size(); ++i) {
            if (handles[i].adjusted(-2, -2, 2, 2).contains(viewport))
                return std::make_pair(address,
                                      object.kind == ObjectKind::Line ? lineEdges[i] : boxEdges[i]);
        }
    }
    return std::nullopt;
}

const StackedBand *DesignView::bandEdgeAt(double viewportY) const
{
    // The first band in stack order whose lower edge is within edgeGrip of y is returned.
    for (const StackedBand &band : m_document.stack().bands()) {
        const double edge = viewportPoint(QPointF(0, band.top + band.height)).y();
        if (std::abs(edge - viewportY) <= edgeGrip)
            return &band;
    }
    return nullptr;
}

double DesignView::bandHeightAt(const StackedBand &band, double viewportY) const
{
    const double bottom = designPoint(QPointF(0, viewportY)).y();
    // The height runs from the band's top to the pointer and never goes below zero. With a 2.5 mm
    // grid, a raw 11.3 mm becomes round(4.52)×2.5 = 12.5 mm; holding Alt skips the rounding.
    double height = std::max(0.0, bottom - band.top);
    if (m_snapping && m_gridStep > 0 && !(QApplication::keyboardModifiers() & Qt::AltModifier))
        height = std::round(height / m_gridStep) * m_gridStep;
    return height;
}

BandPath DesignView::bandAt(QPointF design) const
{
    const StackedBand *band = m_document.stack().bandAt(design.y());
    // An empty BandPath is returned when no band lies under y.
    return band ? band->path : BandPath();
}

Snapper DesignView::snapperFor(const BandPath &band, const QList<ObjectAddress> &moving) const
{
    const BandStack &stack = m_document.stack();
    const report::PageSetup &page = m_document.layout().page;
    // The grid is anchored at the band's origin, so it lines up with band-local positions, and the
    // reach is snapDistance converted to millimetres at the current zoom.
    Snapper snapper(m_gridStep, stack.origin(band), snapDistance / pixelsPerMm());
    snapper.setGridEnabled(m_snapping);
    QList<QRectF> targets;
    for (const DesignPage::Item &hit : m_page.items) {
        // Objects being moved are left out so they do not snap to themselves. The other targets
        // are the printable area inside the margins and the band's own area.
        if (!moving.contains(hit.address))
            targets.append(hit.rect.normalized());
    }
    const QSizeF paper = page.size();
    targets.append(QRectF(page.marginLeft, page.marginTop,
                          paper.width() - page.marginLeft - page.marginRight,
                          paper.height() - page.marginTop - page.marginBottom));
    if (const StackedBand *stacked = stack.find(band))
        targets.append(QRectF(page.marginLeft, stacked->top,
                              paper.width() - page.marginLeft - page.marginRight, stacked->height));
    snapper.setTargets(targets);
    return snapper;
}

// ---- mouse ----

void DesignView::mousePressEvent(QMouseEvent *event)
{
    setFocus();
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const QPointF position = event->position();
    const QPointF design = designPoint(position);
    m_pressViewport = position;
    m_pressDesign = design;
    // Move deltas are measured from the press, so nothing has been applied yet.
    m_applied = QPointF();
    m_guides.clear();
    // Handling order: a pending form pick, then a tool, then handles (so a handle wins over the
    // object under it), then objects, then band edges, then the rubber band.
    if (m_pickingFormPoint >= 0) {
        const report::FormBackground &form = m_document.layout().form;
        const int which = m_pickingFormPoint;
        m_pickingFormPoint = -1;
        setTool(m_tool);
        bool invertible = false;
        // pictureToPaper maps the form picture onto the paper, and its inverse takes the click
        // back into picture coordinates. A singular transform emits nothing.
        const QPointF picture = form.pictureToPaper().inverted(&invertible).map(design);
        if (invertible)
            emit formPointPicked(which, picture);
        return;
    }
    if (m_tool) {
        m_drag = Drag::Insert;
        return;
    }
    if (const auto handle = handleAt(position)) {
        m_drag = Drag::Resize;
        m_gesture = m_document.newGesture();
        m_resizeEdges = handle->second;
        m_dragBand = handle->first.band;
        // The grabbed object leads: its edge snaps and the others follow by the same amount.
        QList<ObjectAddress> selection = m_document.selection();
        // The grabbed object is moved to the front, and m_resizeStart is filled in the same order,
        // so index i in mouseMoveEvent refers to the same object.
        selection.move(selection.indexOf(handle->first), 0);
        m_document.setSelection(selection);
        m_resizeStart.clear();
        for (const ObjectAddress &address : selection)
            m_resizeStart.append(LayoutTree::object(m_document.layout(), address)->rect);
        return;
    }
    const auto hit = objectAt(position);
    if (!hit) {
        // Band edges are checked only when no object is under the pointer.
        if (const StackedBand *edge = bandEdgeAt(position.y())) {
            m_drag = Drag::BandEdge;
            m_gesture = m_document.newGesture();
            m_dragBand = edge->path;
            m_document.selectBand(edge->path);
            return;
        }
    }
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    if (hit) {
        QList<ObjectAddress> selection = m_document.selection();
        // Shift toggles one object's membership and starts no drag.
        if (shift) {
            if (selection.contains(hit->address))
                selection.removeAll(hit->address);
            else
                selection.append(hit->address);
            m_document.setSelection(selection);
            m_drag = Drag::None;
            return;
        }
        // Clicking an already selected object keeps the group, so the whole selection drags, with
        // the clicked object moved to the front.
        if (!selection.contains(hit->address)) {
            m_document.setSelection({hit->address});
        } else {
            selection.move(selection.indexOf(hit->address), 0);
            m_document.setSelection(selection);
        }
        // Pending waits for the start-drag distance, so a plain click does not shift anything.
        m_drag = Drag::Pending;
        m_gesture = m_document.newGesture();
        m_dragBand = hit->address.band;
        return;
    }
    // With Shift, the rubber band adds to the selection held at press; without it, the press
    // selects the band under the point.
    m_selectionAtPress = shift ? m_document.selection() : QList<ObjectAddress>();
    if (!shift)
        m_document.selectBand(bandAt(design));
    m_drag = Drag::RubberBand;
    m_rubberBand = QRectF(position, QSizeF());
}

void DesignView::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF position = event->position();
    const QPointF design = designPoint(position);
    // The rulers show the pointer position; the first two arguments are 0.
    m_horizontalRuler->setMarks(0, 0, design.x());
    m_verticalRuler->setMarks(0, 0, design.y());
    emit cursorMoved(design);
    // Alt turns snapping off for this move only.
    const bool free = !m_snapping || (event->modifiers() & Qt::AltModifier);
    switch (m_drag) {
    case Drag::None:
        updateHoverCursor(position);
        return;
    case Drag::Pending:
        if ((position - m_pressViewport).manhattanLength() < QApplication::startDragDistance())
            return;
        m_drag = Drag::Move;
        [[fallthrough]];
    case Drag::Move: {
        const QList<ObjectAddress> selection = m_document.selection();
        // delta is the total movement since the press, in millimetres. m_applied is the part
        // already applied, so only the difference is sent. If moveSelection refuses, m_applied
        // stays put and the next move retries the whole difference.
        QPointF delta = (position - m_pressViewport) / pixelsPerMm();
        m_guides.clear();
        if (!free) {
            // Snap the selection as it was when the drag began, by the whole way so far.
            QRectF extent;
            for (const QRectF &rect : m_document.designRects(selection))
                extent = extent.united(rect.normalized());
            // Removing what has already been applied recovers the extent at the start of the drag.
            // Example: an object now at x=13 after 3 mm applied is snapped from 10 with the full
            // delta.
            extent.translate(-m_applied);
            const Snapper::Result snapped =
                snapperFor(m_dragBand, selection).snapMove(extent, delta);
            delta = snapped.delta;
            m_guides = snapped.guides;
        }
        if (m_document.moveSelection(delta - m_applied, m_gesture))
            m_applied = delta;
        viewport()->update();
        return;
    }
    case Drag::Resize: {
        const QList<ObjectAddress> selection = m_document.selection();
        QPointF delta = (position - m_pressViewport) / pixelsPerMm();
        m_guides.clear();
        if (!free) {
            // Snapping follows the leader's start rect in design coordinates, and the resulting
            // delta is applied alike to every selected object's start rect.
            const QRectF start = m_document.stack().toDesign(m_dragBand, m_resizeStart.first());
            const Snapper::Result snapped =
                snapperFor(m_dragBand, selection).snapResize(start, m_resizeEdges, delta);
            delta = snapped.delta;
            m_guides = snapped.guides;
        }
        QList<QRectF> rects;
        for (int i = 0; i < selection.size(); ++i) {
            const ReportObject &object = *LayoutTree::object(m_document.layout(), selection[i]);
            QRectF rect = m_resizeStart[i];
            if (m_resizeEdges & Qt::LeftEdge)
                rect.setLeft(rect.left() + delta.x());
            if (m_resizeEdges & Qt::RightEdge)
                rect.setRight(rect.right() + delta.x());
            if (m_resizeEdges & Qt::TopEdge)
                rect.setTop(rect.top() + delta.y());
            if (m_resizeEdges & Qt::BottomEdge)
                rect.setBottom(rect.bottom() + delta.y());
            // Boxes keep at least 0.5 mm. When the left or top edge is dragged, the opposite edge
            // stays put; otherwise the left or top stays put. Example: width 2 mm with the right
            // edge dragged by −5 mm gives −3 mm, which is reset to 0.5 mm. Lines are exempt
            // because a negative size is their direction.
            if (object.kind != ObjectKind::Line) {
                constexpr double smallest = 0.5;
                if (rect.width() < smallest) {
                    if (m_resizeEdges & Qt::LeftEdge)
                        rect.setLeft(rect.right() - smallest);
                    else
                        rect.setWidth(smallest);
                }
                if (rect.height() < smallest) {
                    if (m_resizeEdges & Qt::TopEdge)
                        rect.setTop(rect.bottom() - smallest);
                    else
                        rect.setHeight(smallest);
                }
            }
            rects.append(rect);
        }
        // Every move rebuilds the rects from the start rects, so repeated moves do not accumulate.
        m_document.setGeometry(selection, rects, QStringLiteral("Boyutlandır"), m_gesture);
        viewport()->update();
        return;
    }
    case Drag::BandEdge: {
        // Nothing is changed when the band can no longer be found.
        if (const StackedBand *band = m_document.stack().find(m_dragBand))
            m_document.setBandHeight(m_dragBand, bandHeightAt(*band, position.y()), m_gesture);
        return;
    }
    case Drag::RubberBand: {
        // Any object whose slightly enlarged rect touches the band is added to the press
        // selection. The selection is set only when it differs, which avoids a selectionChanged on
        // every move.
        m_rubberBand = QRectF(m_pressViewport, position).normalized();
        QList<ObjectAddress> selection = m_selectionAtPress;
        for (const DesignPage::Item &hit : m_page.items) {
            if (viewportRect(hit.rect)
                    .normalized()
                    .adjusted(-1, -1, 1, 1)
                    .intersects(m_rubberBand) &&
                !selection.contains(hit.address))
                selection.append(hit.address);
        }
        if (selection != m_document.selection())
            m_document.setSelection(selection);
        viewport()->update();
        return;
    }
    case Drag::Insert:
        // Only the outline is shown here; the object is created on release.
        m_rubberBand = QRectF(m_pressViewport, position).normalized();
        viewport()->update();
        return;
    }
}

void DesignView::mouseReleaseEvent(QMouseEvent *event)
{
    const Drag drag = m_drag;
    // The mode is cleared first, so any later event sees no drag in progress. Pending, Resize and
    // BandEdge need no further step.
    m_drag = Drag::None;
    m_guides.clear();
    if (drag == Drag::Move) {
        m_document.dropSelection(m_gesture);
    } else if (drag == Drag::Insert) {
        const QPointF end = designPoint(event->position());
        // The same threshold as Pending tells a click from a drag.
        const bool dragged = (event->position() - m_pressViewport).manhattanLength() >=
                             QApplication::startDragDistance();
        insertWithTool(QRectF(m_pressDesign, end), dragged);
    }
    m_rubberBand = QRectF();
    viewport()->update();
}

void DesignView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && objectAt(event->position()))
        emit editTextRequested();
}

void DesignView::insertWithTool(const QRectF &designRect, bool dragged)
{
    // The band is taken from the rect's top left, which is the press point because the rect is not
    // normalized. Each corner is snapped to the grid in band-local coordinates. Only a line keeps
    // the drag's direction. A click, or a box under 1 mm in either direction, gets the default
    // size at the snapped start.
    const ObjectKind kind = *m_tool;
    auto onGrid = [this](double value) {
        return m_snapping && m_gridStep > 0 ? std::round(value / m_gridStep) * m_gridStep : value;
    };
    const BandPath band = bandAt(designRect.topLeft());
    QRectF local = m_document.stack().toLocal(band, designRect);
    local = QRectF(QPointF(onGrid(local.left()), onGrid(local.top())),
                   QPointF(onGrid(local.right()), onGrid(local.bottom())));
    if (kind != ObjectKind::Line)
        local = local.normalized();
    if (!dragged || (kind != ObjectKind::Line && (local.width() < 1 || local.height() < 1)))
        local = QRectF(local.topLeft(), defaultSize(kind));
    ReportObject object;
    object.kind = kind;
    object.rect = local;
    switch (kind) {
    case ObjectKind::Text:
        object.text = QStringLiteral("Metin");
        break;
    case ObjectKind::Line:
        // A new line has no padding, and a new text and barcode get starting text.
        object.style.padding = 0;
        break;
    case ObjectKind::Barcode:
        object.text = QStringLiteral("[Fr_FU.EVRAK_NO]");
        break;
    default:
        break;
    }
    // objectInserted is emitted only when the document accepted the insert.
    if (m_document.insertObjects(band, {object}, toolText(kind)))
        emit objectInserted();
}

void DesignView::updateHoverCursor(QPointF viewport)
{
    // A tool or a pending form pick owns the cursor.
    if (m_tool || m_pickingFormPoint >= 0)
        return;
    // Precedence is handles, then objects, then band edges. A diagonal handle on the top-left to
    // bottom-right axis gets the falling diagonal cursor; side handles get a horizontal or
    // vertical cursor.
    Qt::CursorShape shape = Qt::ArrowCursor;
    if (const auto handle = handleAt(viewport)) {
        const Qt::Edges edges = handle->second;
        const bool diagonal =
            (edges & (Qt::LeftEdge | Qt::RightEdge)) && (edges & (Qt::TopEdge | Qt::BottomEdge));
        if (diagonal) {
            const bool falling = ((edges & Qt::LeftEdge) && (edges & Qt::TopEdge)) ||
                                 ((edges & Qt::RightEdge) && (edges & Qt::BottomEdge));
            shape = falling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
        } else {
            shape = edges & (Qt::LeftEdge | Qt::RightEdge) ? Qt::SizeHorCursor : Qt::SizeVerCursor;
        }
    } else if (const auto hit = objectAt(viewport)) {
        shape = m_document.selection().contains(hit->address) ? Qt::SizeAllCursor
                                                              : Qt::PointingHandCursor;
    } else if (bandEdgeAt(viewport.y())) {
        shape = Qt::SplitVCursor;
    }
    this->viewport()->setCursor(shape);
}

// ---- keyboard and wheel ----

void DesignView::keyPressEvent(QKeyEvent *event)
{
    QPointF direction;
    switch (event->key()) {
    case Qt::Key_Left:
        direction = QPointF(-1, 0);
        break;
    case Qt::Key_Right:
        direction = QPointF(1, 0);
        break;
    case Qt::Key_Up:
        direction = QPointF(0, -1);
        break;
    case Qt::Key_Down:
        direction = QPointF(0, 1);
        break;
    // Escape cancels the innermost mode: first a form pick, then a tool (emitting objectInserted),
    // and otherwise it clears the selection.
    case Qt::Key_Escape:
        if (m_pickingFormPoint >= 0) {
            m_pickingFormPoint = -1;
            setTool(m_tool);
        } else if (m_tool) {
            setTool(std::nullopt);
            emit objectInserted();
        } else {
            m_document.setSelection({});
        }
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!m_document.selection().isEmpty()) {
            emit editTextRequested();
            return;
        }
        break;
    default:
        break;
    }
    // Arrows with nothing selected, and any other keys, go to the scroll area.
    if (direction.isNull() || m_document.selection().isEmpty()) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // The base step is the grid step, Ctrl makes it 0.1 mm and Shift multiplies it by 10, so
    // Ctrl+Shift gives 1 mm.
    double step = event->modifiers() & Qt::ControlModifier ? 0.1 : m_gridStep;
    if (event->modifiers() & Qt::ShiftModifier)
        step *= 10;
    m_document.nudgeSelection(direction * step);
    revealSelection();
}

void DesignView::revealSelection()
{
    if (m_document.selection().isEmpty())
        return;
    // Only the first selected object is kept in view, padded by 20 pixels.
    const QRectF rect = viewportRect(m_document.designRect(m_document.selection().first()))
                            .normalized()
                            .adjusted(-20, -20, 20, 20);
    const QRectF visible(QPointF(0, 0), viewport()->size());
    // The scroll bar moves by the overhang: a padded rect starting at −30 lowers the value by 30,
    // and one ending 15 past the right edge raises it by 15.
    if (rect.left() < visible.left())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + int(rect.left()));
    else if (rect.right() > visible.right())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() +
                                        int(rect.right() - visible.right()));
    if (rect.top() < visible.top())
        verticalScrollBar()->setValue(verticalScrollBar()->value() + int(rect.top()));
    else if (rect.bottom() > visible.bottom())
        verticalScrollBar()->setValue(verticalScrollBar()->value() +
                                      int(rect.bottom() - visible.bottom()));
}

void DesignView::wheelEvent(QWheelEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    // Zooms about the point under the pointer.
    const QPointF anchor = event->position();
    const QPointF design = designPoint(anchor);
    if (event->angleDelta().y() > 0)
        zoomIn();
    else if (event->angleDelta().y() < 0)
        zoomOut();
    // The scroll bars move by how far the design point drifted from the pointer after the zoom, so
    // it stays under the pointer.
    const QPointF moved = viewportPoint(design) - anchor;
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + int(std::round(moved.x())));
    verticalScrollBar()->setValue(verticalScrollBar()->value() + int(std::round(moved.y())));
    event->accept();
}

void DesignView::contextMenuEvent(QContextMenuEvent *event)
{
    // The event position is in this widget's coordinates and has to be mapped into the viewport's.
    const QPointF position = viewport()->mapFrom(this, event->pos());
    if (const auto hit = objectAt(position)) {
        // Right-clicking an unselected object selects only that object; a selected one keeps the
        // group for the menu.
        if (!m_document.selection().contains(hit->address))
            m_document.setSelection({hit->address});
        if (m_objectMenu)
            m_objectMenu->exec(event->globalPos());
        return;
    }
    m_document.selectBand(bandAt(designPoint(position)));
    if (m_bandMenu)
        m_bandMenu->exec(event->globalPos());
}

bool DesignView::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        if (const auto hit = objectAt(help->pos())) {
            const QString problem = m_document.problemOf(hit->address);
            const ReportObject &object = *LayoutTree::object(m_document.layout(), hit->address);
            // A problem reported for the object is shown in preference to the object's text.
            QToolTip::showText(help->globalPos(), problem.isEmpty() ? object.text : problem,
                               viewport());
        } else {
            QToolTip::hideText();
        }
        // The tooltip is handled here in both cases, so the scroll area does not process it as
        // well.
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

// ---- data tree drops ----

void DesignView::dragEnterEvent(QDragEnterEvent *event)
{
    // Only data that BoundText can read is accepted.
    if (BoundText::fromMimeData(event->mimeData()))
        event->acceptProposedAction();
}

void DesignView::dragMoveEvent(QDragMoveEvent *event)
{
    if (!BoundText::fromMimeData(event->mimeData()))
        return;
    const BandPath band = bandAt(designPoint(event->position()));
    // The highlighted band is repainted only when the band under the pointer changes.
    if (!m_dropBand || *m_dropBand != band) {
        m_dropBand = band;
        viewport()->update();
    }
    event->acceptProposedAction();
}

void DesignView::dragLeaveEvent(QDragLeaveEvent *)
{
    m_dropBand.reset();
    viewport()->update();
}

void DesignView::dropEvent(QDropEvent *event)
{
    // The highlight is cleared before the data is checked, so it disappears even when the drop is
    // refused.
    m_dropBand.reset();
    const auto bound = BoundText::fromMimeData(event->mimeData());
    if (!bound)
        return;
    const QPointF design = designPoint(event->position());
    const BandPath band = bandAt(design);
    // The field is placed at the band-local drop point, snapped to the grid while snapping is on.
    QPointF local = design - m_document.stack().origin(band);
    if (m_snapping && m_gridStep > 0)
        local = QPointF(std::round(local.x() / m_gridStep) * m_gridStep,
                        std::round(local.y() / m_gridStep) * m_gridStep);
    m_document.insertObjects(band, {bound->object(local)}, QStringLiteral("Alan Ekle"));
    event->acceptProposedAction();
    setFocus();
}

// ---- painting ----

void DesignView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    DesignPainter::Overlay overlay;
    overlay.formShown = m_formShown;
    // The grid is painted only while snapping is on.
    overlay.gridStep = m_snapping ? m_gridStep : 0.0;
    overlay.dropBand = m_dropBand;
    overlay.guides = m_guides;
    m_painter.paint(painter, event->rect(), paperOrigin(), pixelsPerMm(), m_page, overlay);
    // The rubber band and insert outline are in viewport pixels and are drawn over the page; the
    // insert outline gets a lighter fill.
    if (!m_rubberBand.isNull()) {
        painter.setPen(QPen(rubberBandColour, 1, Qt::DashLine));
        painter.setBrush(QColor(26, 115, 232, m_drag == Drag::Insert ? 20 : 35));
        painter.drawRect(m_rubberBand);
    }
    painter.end();
    // Emitted after the painter has finished, so listeners see a completed frame.
    emit pagePainted();
}

} // namespace kovra::designer
