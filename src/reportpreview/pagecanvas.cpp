/*
 * Widget that draws one prepared page, scaled in pixels per millimetre, on a grey desk with a drop
 * shadow. setPage and setPixelsPerMm keep a copy of the page and the scale, resize the widget to
 * its sizeHint and repaint. paintEvent then hands the page to PagePainter inside a clipped,
 * translated painter.
 */
#include "reportpreview/pagecanvas.h"

#include "report/pagepainter.h"

#include <QPainter>

namespace kovra::reportpreview {

namespace {

const QColor deskColor(0x80, 0x86, 0x8e);
const QColor shadowColor(0x4a, 0x4f, 0x55);

} // namespace

PageCanvas::PageCanvas(QWidget *parent) : QWidget(parent)
{
    // The paint event fills every pixel with the desk colour, so Qt need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PageCanvas::setPage(const report::PreparedPage *page)
{
    m_hasPage = page != nullptr;
    // The page is copied, so the caller's page may go away after the call.
    m_page = page ? *page : report::PreparedPage();
    resize(sizeHint());
    update();
}

void PageCanvas::setPixelsPerMm(double pixelsPerMm)
{
    m_pixelsPerMm = pixelsPerMm;
    resize(sizeHint());
    update();
}

QSizeF PageCanvas::paperSize() const
{
    return m_hasPage ? m_page.size * m_pixelsPerMm : QSizeF();
}

QSize PageCanvas::sizeHint() const
{
    const QSizeF paper = paperSize();
    // Paper plus the desk margin on each side: an A4 page at 3 px/mm is 630 × 891 pixels, so the
    // hint is 654 × 915.
    return QSize(qCeil(paper.width()), qCeil(paper.height())) +
           QSize(2 * deskMargin, 2 * deskMargin);
}

void PageCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), deskColor);
    if (!m_hasPage)
        return;
    const QSizeF paper = paperSize();
    // The paper sits in the middle when the canvas is wider than the page.
    const QPointF origin(std::max<double>(deskMargin, (width() - paper.width()) / 2), deskMargin);
    painter.fillRect(QRectF(origin + QPointF(3, 3), paper), shadowColor);
    painter.fillRect(QRectF(origin, paper), Qt::white);
    painter.translate(origin);
    // Clipped so nothing drawn past the paper's edges spills onto the desk or the shadow.
    painter.setClipRect(QRectF(QPointF(0, 0), paper));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    report::PagePainter::paint(painter, m_page, m_pixelsPerMm, true);
    painter.end();
    // Emitted only after a page is drawn, never for the empty desk.
    emit pagePainted();
}

} // namespace kovra::reportpreview
