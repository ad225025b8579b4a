/*
 * Shows a strip of line edits aligned under a table view's columns, one per added field, and
 * reports each text change through textChanged(field, text). m_open decides whether the cells show
 * or the hint is painted instead; setOpen and placeCells keep the flag and the cells in step.
 * placeCells reruns whenever the header or the horizontal scroll moves columns. The row opens on a
 * click, a focusCell or a non-empty setText. It closes when it holds no text and focus has left
 * it, checked on each cell's focus-out and on clear.
 */
#include "widgets/filterrow.h"

#include "widgets/captions.h"
#include "widgets/sectiongeometry.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

namespace kovra::widgets {

FilterRow::FilterRow(QTableView *view, QWidget *parent) : QWidget(parent), m_view(view)
{
    setObjectName(QStringLiteral("kovraFilterRow"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setCursor(Qt::IBeamCursor);
    // One handler serves resize, move, geometry change and horizontal scroll, so the cells follow
    // their columns.
    const auto replace = [this] { placeCells(); };
    QHeaderView *header = view->horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, replace);
    connect(header, &QHeaderView::sectionMoved, this, replace);
    connect(header, &QHeaderView::geometriesChanged, this, replace);
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, replace);
}

void FilterRow::addColumn(int field, const QString &caption)
{
    auto *cell = new QLineEdit(this);
    Captions::nameField(cell, caption);
    // The filter reports each cell's focus-out to eventFilter, which may close the row.
    cell->installEventFilter(this);
    // A column added while the row is closed starts hidden.
    cell->setVisible(m_open);
    connect(cell, &QLineEdit::textChanged, this,
            [this, field](const QString &text) { emit textChanged(field, text); });
    m_cells.insert(field, cell);
    placeCells();
}

void FilterRow::setHint(const QString &hint)
{
    m_hint = hint;
    update();
}

void FilterRow::setText(int field, const QString &text)
{
    if (QLineEdit *cell = m_cells.value(field)) {
        cell->setText(text);
        // A condition put in by a command shows from its start, as typed ones are read.
        cell->setCursorPosition(0);
        if (!text.isEmpty())
            setOpen(true);
    }
}

QString FilterRow::text(int field) const
{
    const QLineEdit *cell = m_cells.value(field);
    return cell ? cell->text() : QString();
}

void FilterRow::clear()
{
    for (QLineEdit *cell : std::as_const(m_cells))
        cell->clear();
    // Clearing while a cell has the focus keeps the row open, so typing can go on.
    if (!isAncestorOf(QApplication::focusWidget()))
        setOpen(false);
}

void FilterRow::focusCell(int field)
{
    setOpen(true);
    if (QLineEdit *cell = m_cells.value(field))
        cell->setFocus(Qt::OtherFocusReason);
}

QSize FilterRow::sizeHint() const
{
    // The height is one text line plus a margin; the width is left to the layout.
    return QSize(100, fontMetrics().height() + 10);
}

void FilterRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(rect().bottomLeft(), rect().bottomRight());
    // An open row shows its cells, so the hint is painted only while the row is closed.
    if (m_open)
        return;
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(rect().adjusted(6, 0, -6, 0), Qt::AlignLeft | Qt::AlignVCenter, m_hint);
}

void FilterRow::mousePressEvent(QMouseEvent *event)
{
    // Finds the column under the click by the same rectangles placeCells uses; a click outside
    // every column does nothing.
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it) {
        if (SectionGeometry::columnRect(m_view, it.key(), height())
                .contains(event->position().toPoint())) {
            focusCell(it.key());
            return;
        }
    }
}

void FilterRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeCells();
}

bool FilterRow::eventFilter(QObject *object, QEvent *event)
{
    // Focus moves to the new widget before the old one hears of it.
    if (event->type() == QEvent::FocusOut && isEmpty() &&
        !isAncestorOf(QApplication::focusWidget()))
        setOpen(false);
    return QWidget::eventFilter(object, event);
}

bool FilterRow::isEmpty() const
{
    for (const QLineEdit *cell : m_cells) {
        if (!cell->text().isEmpty())
            return false;
    }
    return true;
}

void FilterRow::setOpen(bool open)
{
    if (m_open == open)
        return;
    m_open = open;
    placeCells();
    update();
}

void FilterRow::placeCells()
{
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it) {
        const QRect cell = SectionGeometry::columnRect(m_view, it.key(), height());
        it.value()->setGeometry(cell);
        // A cell whose column gives an empty rectangle stays hidden even while the row is open.
        it.value()->setVisible(m_open && !cell.isEmpty());
    }
}

} // namespace kovra::widgets
