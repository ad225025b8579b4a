/*
 * Shows one prepared page, held by copy, scaled by the screen's logical DPI times the zoom, with
 * the background layer drawn.
 */
#include "report/reportpageview.h"

#include "report/pagepainter.h"

#include <QPainter>

namespace kovra::report {

ReportPageView::ReportPageView(QWidget *parent) : QWidget(parent) {}

void ReportPageView::setPage(const PreparedPage &page)
{
    m_page = page;
    updateGeometry();
    update();
}

void ReportPageView::setZoom(double zoom)
{
    // Zoom is kept between 0.1 and 8; updateGeometry lets layouts pick up the new size hint.
    m_zoom = qBound(0.1, zoom, 8.0);
    updateGeometry();
    update();
}

double ReportPageView::pixelsPerMm() const
{
    // At 96 logical DPI and zoom 1 this is about 3.78 pixels per millimetre.
    return logicalDpiX() / 25.4 * m_zoom;
}

QSize ReportPageView::sizeHint() const
{
    // An A4 page at 96 DPI and zoom 1 asks for about 794 × 1123 pixels.
    return (m_page.size * pixelsPerMm()).toSize();
}

void ReportPageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Everything outside the paper gets the window colour; the paper itself is white under the
    // page's contents.
    painter.fillRect(rect(), palette().window());
    painter.fillRect(QRectF(QPointF(0, 0), m_page.size * pixelsPerMm()), Qt::white);
    PagePainter::paint(painter, m_page, pixelsPerMm(), true);
}

} // namespace kovra::report
