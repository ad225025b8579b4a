#pragma once

#include "designer/designerdocument.h"
#include "designer/designpage.h"
#include "designer/designpainter.h"
#include "designer/snapper.h"

#include <QAbstractScrollArea>

#include <optional>

class QMenu;

namespace kovra::designer {

class BandColumn;
class RulerBar;

// The page being designed, as paper at real size with rulers in mm, the bands stacked down the
// page with their names and heights in a column beside it, and the objects drawn by the
// engine's own painter. Select by click, Shift+click and rubber band; move by dragging and by
// the arrow keys (the grid step; Ctrl for 0.1 mm, Shift for ten steps); resize by handles; drag
// a band's lower edge to change its height; insert with a tool by click or drag; drop a field
// of the data tree onto a band. Snapping to the grid and to other objects' edges is skipped
// while Alt is held. All changes go through the document; the view holds only view state
// (zoom, tool, grid), never stored in the layout.
class DesignView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    enum class ZoomMode { FitPage, FitWidth, Percent };
    static constexpr int minimumZoomPercent = 50;
    static constexpr int maximumZoomPercent = 400;
    static constexpr int deskMargin = 16;     // pixels around the paper
    static constexpr int rulerThickness = 22; // pixels
    static constexpr int bandColumnWidth = 168;

    explicit DesignView(DesignerDocument &document, QWidget *parent = nullptr);
    ~DesignView() override;

    DesignerDocument &document() { return m_document; }

    ZoomMode zoomMode() const { return m_zoomMode; }
    void setZoomMode(ZoomMode mode);
    // The scale as a percentage of the paper's real size on this screen, whatever the mode.
    int zoomPercent() const;
    void setZoomPercent(int percent); // clamped to 50..400
    void zoomIn();
    void zoomOut();
    double pixelsPerMm() const;

    // The object kind a press or drag on the page inserts; none selects.
    std::optional<report::ObjectKind> tool() const { return m_tool; }
    void setTool(std::optional<report::ObjectKind> tool);

    double gridStep() const { return m_gridStep; }
    void setGridStep(double millimetres);
    bool snapping() const { return m_snapping; }
    void setSnapping(bool on) { m_snapping = on; }
    bool formBackgroundShown() const { return m_formShown; }
    void setFormBackgroundShown(bool shown);
    // The next click on the page sets the form background's reference point (0 or 1) on its
    // picture, where the click is; Escape cancels.
    void pickFormPoint(int which);

    void setContextMenu(QMenu *objectMenu, QMenu *bandMenu);

    // Where a point of the paper (mm) is on the viewport, and back.
    QPointF viewportPoint(QPointF design) const;
    QPointF designPoint(QPointF viewport) const;
    // Where the paper's top left corner is on the viewport.
    QPointF paperOrigin() const;
    // The band whose lower edge is within a few pixels of viewport y; null when none.
    const StackedBand *bandEdgeAt(double viewportY) const;
    // The height a band edge dragged to viewport y gives, on the grid.
    double bandHeightAt(const StackedBand &band, double viewportY) const;

    QSize sizeHint() const override;

signals:
    void zoomChanged(int percent);
    void cursorMoved(QPointF design);
    // An object was inserted with a tool; the window returns to the select tool.
    void objectInserted();
    void editTextRequested();
    void formPointPicked(int which, QPointF picturePoint);
    void pagePainted();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    enum class Drag { None, Pending, Move, Resize, BandEdge, RubberBand, Insert };

    void documentChanged(int changes);
    void rebuildPage();
    void updateGeometries();
    QSizeF contentSize() const; // pixels
    double screenPixelsPerMm() const;
    QRectF viewportRect(const QRectF &design) const;

    std::optional<DesignPage::Item> objectAt(QPointF viewport) const;
    // A handle of a selected object under the point: the object and the edges it moves.
    std::optional<std::pair<ObjectAddress, Qt::Edges>> handleAt(QPointF viewport) const;
    Snapper snapperFor(const BandPath &band, const QList<ObjectAddress> &moving) const;
    BandPath bandAt(QPointF design) const;
    void insertWithTool(const QRectF &designRect, bool dragged);
    void updateHoverCursor(QPointF viewport);
    void revealSelection();

    DesignerDocument &m_document;
    RulerBar *m_horizontalRuler;
    RulerBar *m_verticalRuler;
    BandColumn *m_bandColumn;
    QMenu *m_objectMenu = nullptr;
    QMenu *m_bandMenu = nullptr;

    ZoomMode m_zoomMode = ZoomMode::FitWidth;
    int m_zoomPercent = 100;
    std::optional<report::ObjectKind> m_tool;
    double m_gridStep = 1.0;
    bool m_snapping = true;
    bool m_formShown = true;
    int m_pickingFormPoint = -1;

    DesignPage m_page;
    DesignPainter m_painter;

    Drag m_drag = Drag::None;
    QPointF m_pressViewport;
    QPointF m_pressDesign;
    QPointF m_applied; // mm moved so far in this drag
    int m_gesture = 0;
    Qt::Edges m_resizeEdges;
    QList<QRectF> m_resizeStart; // local rects of the selection when a resize began
    BandPath m_dragBand;
    QRectF m_rubberBand; // viewport
    QList<ObjectAddress> m_selectionAtPress;
    QList<QLineF> m_guides; // design mm
    std::optional<BandPath> m_dropBand;
};

} // namespace kovra::designer
