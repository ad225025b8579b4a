#pragma once

#include "designer/designerdocument.h"
#include "designer/designpage.h"

#include <QLineF>
#include <QPixmap>

#include <optional>

class QPainter;

namespace kovra::designer {

// Paints the design view's page: the paper on its desk (and where bands run past its end),
// the form background, the bands with the selected one tinted, the grid, the objects by the
// engine's own page painter, and over them the outlines of objects without a border, the marks
// of expressions that will not print, the selection with its handles and the snapping guides.
// Only what lies in the exposed part is drawn.
class DesignPainter
{
public:
    struct Overlay
    {
        bool formShown = true;
        double gridStep = 0.0; // mm; 0 shows no grid
        std::optional<BandPath> dropBand;
        QList<QLineF> guides; // design mm
    };

    explicit DesignPainter(const DesignerDocument &document);

    // origin is where the paper's top left corner lies on the painter's device.
    void paint(QPainter &painter, const QRect &exposed, QPointF origin, double perMm,
               const DesignPage &page, const Overlay &overlay);
    // The form background is kept scaled for the current zoom; call when it may have changed.
    void forgetForm();

    // The handles of a selected object drawn at viewRect: a line's two ends, a box's corners
    // and the middles of its sides, clockwise from the top left.
    static QList<QRectF> handleRects(const QRectF &viewRect, report::ObjectKind kind);

private:
    void paintDesk(QPainter &painter, const QRect &exposed, QPointF origin, double perMm);
    void paintFormBackground(QPainter &painter, double perMm);
    void paintBands(QPainter &painter, double perMm, const Overlay &overlay);
    void paintGrid(QPainter &painter, const QRectF &exposed, double perMm, double step);
    void paintMarks(QPainter &painter, const QRectF &exposed, double perMm, const DesignPage &page,
                    const Overlay &overlay);

    const DesignerDocument &m_document;
    QPixmap m_formPixmap;
    double m_formPixmapScale = 0.0;
};

} // namespace kovra::designer
