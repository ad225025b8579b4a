/*
 * Paints a strip beside the design view with one block per stacked band, mapping each band's
 * design top and bottom through the view, indenting it by depth and marking it with a colour by
 * type. A press on a band's lower edge starts a height drag, and a press elsewhere selects the
 * band under the pointer. During a drag, each move sends a height to the document under one
 * gesture number, so the steps merge into one undo command; release ends the drag. Stack, layout
 * and selection are read from the view's document on every event; only the dragged band's index
 * and the gesture number persist between events.
 */
#include "designer/bandcolumn.h"

#include "designer/bandcaption.h"
#include "designer/designview.h"
#include "designer/layouttree.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace kovra::designer {

namespace {

const QColor background(0xe8, 0xea, 0xed);
const QColor bandFill(0xf8, 0xf9, 0xfa);
const QColor selectedFill(0xd2, 0xe3, 0xfc);
const QColor border(0xb0, 0xb5, 0xba);
const QColor titleColour(0x20, 0x21, 0x24);
const QColor detailColour(0x5f, 0x63, 0x68);

// Colour of the stripe at a block's left edge. Data bands, their headers and footers with group
// headers and footers, page and column headers and footers, and child bands each share one colour,
// and every other type gets the default.
QColor typeColour(report::BandType type)
{
    using report::BandType;
    switch (type) {
    case BandType::Data:
        return QColor(0x1a, 0x73, 0xe8);
    case BandType::DataHeader:
    case BandType::DataFooter:
    case BandType::GroupHeader:
    case BandType::GroupFooter:
        return QColor(0x12, 0x8c, 0x7e);
    case BandType::PageHeader:
    case BandType::PageFooter:
    case BandType::ColumnHeader:
        return QColor(0x9a, 0x6d, 0x00);
    case BandType::Child:
        return QColor(0x80, 0x86, 0x8b);
    default:
        return QColor(0x8e, 0x24, 0xaa);
    }
}

} // namespace

// Walks up from the parent path one level at a time and skips Group bands. For a group header at
// {2,1,0}, the parent {2,1} is a group, so {2} is returned. A top-level band has an empty parent
// path and gets null.
const report::Band *BandColumn::owner(const BandPath &path) const
{
    // The band an inner band belongs to; a group's header and footer belong to its data band.
    const report::ReportLayout &layout = m_view->document().layout();
    for (BandPath parent = path.mid(0, path.size() - 1); !parent.isEmpty(); parent.removeLast()) {
        const report::Band *band = LayoutTree::band(layout, parent);
        if (band->type != report::BandType::Group)
            return band;
    }
    return nullptr;
}

BandColumn::BandColumn(DesignView *view) : QWidget(view), m_view(view)
{
    // paintEvent fills the whole rect first, so Qt need not clear the background.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Tracking moves with no button pressed lets the cursor change over band edges.
    setMouseTracking(true);
}

void BandColumn::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), background);
    const DesignerDocument &document = m_view->document();
    const QList<StackedBand> &bands = document.stack().bands();
    if (bands.isEmpty()) {
        painter.setPen(detailColour);
        painter.drawText(rect().adjusted(8, 40, -8, 0), Qt::AlignTop | Qt::TextWordWrap,
                         QStringLiteral("Bant yok. «Bant Ekle» ile bant ekleyin."));
        return;
    }
    QFont titleFont = font();
    titleFont.setBold(true);
    QFont detailFont = font();
    detailFont.setPointSizeF(font().pointSizeF() * 0.9);
    const int lineHeight = QFontMetrics(titleFont).height();
    // A band is highlighted only while no objects are selected. With objects selected, the path is
    // empty and no block matches.
    const BandPath current = document.selection().isEmpty() ? document.currentBand() : BandPath();
    for (const StackedBand &stacked : bands) {
        const double top = m_view->viewportPoint(QPointF(0, stacked.top)).y();
        const double bottom = m_view->viewportPoint(QPointF(0, stacked.top + stacked.height)).y();
        // Skips bands lying wholly above or below the widget.
        if (bottom < 0 || top > height())
            continue;
        const report::Band &band = *LayoutTree::band(document.layout(), stacked.path);
        // Each nesting level indents the block by 8 px. The height is at least 1 px, so a
        // zero-height band still draws its bottom line.
        const QRectF block(4 + stacked.depth * 8, top, width() - 8 - stacked.depth * 8,
                           std::max(1.0, bottom - top));
        const bool selected = stacked.path == current && !current.isEmpty();
        painter.fillRect(block, selected ? selectedFill : bandFill);
        painter.fillRect(QRectF(block.left(), block.top(), 4, block.height()),
                         typeColour(band.type));
        painter.setPen(border);
        painter.drawLine(block.bottomLeft(), block.bottomRight());
        painter.save();
        painter.setClipRect(block);
        const QRectF text = block.adjusted(9, 1, -4, 0);
        const QString heightText = BandCaption::height(band.height);
        painter.setFont(detailFont);
        painter.setPen(detailColour);
        // The height text is measured and drawn right-aligned first, so the title can be elided
        // into the width left of it with a 6 px gap.
        const int heightWidth = QFontMetrics(detailFont).horizontalAdvance(heightText);
        painter.drawText(text, Qt::AlignRight | Qt::AlignTop, heightText);
        painter.setFont(titleFont);
        painter.setPen(titleColour);
        const QFontMetrics titleMetrics(titleFont);
        painter.drawText(text.adjusted(0, 0, -heightWidth - 6, 0), Qt::AlignLeft | Qt::AlignTop,
                         titleMetrics.elidedText(BandCaption::title(band), Qt::ElideRight,
                                                 int(text.width()) - heightWidth - 6));
        // The detail line is drawn only when the block is tall enough for two title lines.
        if (block.height() >= 2 * lineHeight) {
            painter.setFont(detailFont);
            painter.setPen(detailColour);
            painter.drawText(text.adjusted(0, lineHeight, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                             QFontMetrics(detailFont)
                                 .elidedText(BandCaption::detail(band, owner(stacked.path)),
                                             Qt::ElideRight, int(text.width())));
        }
        painter.restore();
    }
    painter.setPen(border);
    painter.drawLine(width() - 1, 0, width() - 1, height());
}

void BandColumn::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    DesignerDocument &document = m_view->document();
    const double y = event->position().y();
    if (const StackedBand *edge = m_view->bandEdgeAt(y)) {
        // The edge pointer points into the stack's list, so subtracting the list's start gives the
        // index kept for the drag. A new gesture number groups every height of this drag into one
        // command.
        m_resizing = int(edge - document.stack().bands().constData());
        m_gesture = document.newGesture();
        document.selectBand(edge->path);
        return;
    }
    const QPointF design = m_view->designPoint(QPointF(0, y));
    // A click outside every band clears the band selection.
    if (const StackedBand *band = document.stack().bandAt(design.y()))
        document.selectBand(band->path);
    else
        document.selectBand({});
    // Focus goes to the view, so its keys act on the new selection.
    m_view->setFocus();
}

void BandColumn::mouseMoveEvent(QMouseEvent *event)
{
    const double y = event->position().y();
    if (m_resizing >= 0) {
        DesignerDocument &document = m_view->document();
        // The band is read again by index on every move, not kept as a pointer. value() returns a
        // default StackedBand when the index is out of range.
        const StackedBand band = document.stack().bands().value(m_resizing);
        document.setBandHeight(band.path, m_view->bandHeightAt(band, y), m_gesture);
        return;
    }
    // Without a drag, a move only changes the cursor over band edges.
    setCursor(m_view->bandEdgeAt(y) ? Qt::SplitVCursor : Qt::ArrowCursor);
}

void BandColumn::mouseReleaseEvent(QMouseEvent *)
{
    // Ends the drag. The gesture number stays as it is until the next press on an edge replaces
    // it.
    m_resizing = -1;
}

void BandColumn::contextMenuEvent(QContextMenuEvent *event)
{
    const QPointF design = m_view->designPoint(QPointF(0, event->pos().y()));
    DesignerDocument &document = m_view->document();
    // A right click over a band selects it first, so the menu acts on it. Over no band, the
    // selection stays.
    if (const StackedBand *band = document.stack().bandAt(design.y()))
        document.selectBand(band->path);
    // With no menu set, nothing is shown.
    if (m_menu)
        m_menu->exec(event->globalPos());
}

} // namespace kovra::designer
