/*
 * A strip under a table view showing each summary under its column. The constructor connects
 * header geometry and scroll changes to a repaint, and model changes to recompute. recompute
 * rebuilds the per-field texts, either from values given to setValues or by counting or summing
 * the model's rows. paintEvent places each text in SectionGeometry::columnRect for its field. The
 * view must already have its model when the footer is built, since that model's signals are
 * connected only once.
 */
#include "widgets/gridfooter.h"

#include "format/numberpattern.h"
#include "widgets/sectiongeometry.h"

#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

namespace kovra::widgets {

GridFooter::GridFooter(QTableView *view, QWidget *parent) : QWidget(parent), m_view(view)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Geometry changes leave the texts as they are, so only a repaint is needed.
    const auto refresh = [this] { update(); };
    QHeaderView *header = view->horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, refresh);
    connect(header, &QHeaderView::sectionMoved, this, refresh);
    connect(header, &QHeaderView::geometriesChanged, this, refresh);
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, refresh);

    // Row changes, edits, resets and layout changes all rebuild the texts.
    QAbstractItemModel *model = view->model();
    connect(model, &QAbstractItemModel::rowsInserted, this, &GridFooter::recompute);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &GridFooter::recompute);
    connect(model, &QAbstractItemModel::dataChanged, this, &GridFooter::recompute);
    connect(model, &QAbstractItemModel::modelReset, this, &GridFooter::recompute);
    connect(model, &QAbstractItemModel::layoutChanged, this, &GridFooter::recompute);
}

void GridFooter::addSummary(const GridSummary &summary)
{
    m_summaries.append(summary);
    recompute();
}

void GridFooter::setValues(const QHash<int, double> &values)
{
    m_given = values;
    recompute();
}

QSize GridFooter::sizeHint() const
{
    // One text line plus 8 pixels high; the width is nominal.
    return QSize(100, fontMetrics().height() + 8);
}

void GridFooter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(rect().topLeft(), rect().topRight());

    painter.setPen(palette().color(QPalette::WindowText));
    for (const GridSummary &summary : m_summaries) {
        const QRect cell = SectionGeometry::columnRect(m_view, summary.field, height());
        // Columns that give an empty rectangle are skipped.
        if (cell.isEmpty())
            continue;
        const Qt::Alignment alignment =
            summary.kind == GridSummary::Kind::Count ? Qt::AlignLeft : Qt::AlignRight;
        // 4 pixels of padding on each side, with the text elided to the cell's width minus 8.
        painter.drawText(cell.adjusted(4, 0, -4, 0), alignment | Qt::AlignVCenter,
                         fontMetrics().elidedText(m_texts.value(summary.field), Qt::ElideRight,
                                                  cell.width() - 8));
    }
}

void GridFooter::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A locale change reformats every text.
    if (event->type() == QEvent::LocaleChange)
        recompute();
}

void GridFooter::recompute()
{
    const QAbstractItemModel *model = m_view->model();
    m_texts.clear();
    for (const GridSummary &summary : m_summaries) {
        // Once setValues has been called the model is no longer read, and a field missing from the
        // given values shows no text.
        if (m_given) {
            if (m_given->contains(summary.field))
                m_texts.insert(summary.field, format::formatNumber(m_given->value(summary.field),
                                                                   summary.pattern, locale()));
            continue;
        }
        // A count is the view model's row count. A sum adds each row's edit value as a double, so
        // rows holding 10, "x" and 2.5 give 12.5.
        double value = model->rowCount();
        if (summary.kind == GridSummary::Kind::Sum) {
            value = 0;
            for (int row = 0; row < model->rowCount(); ++row)
                value += model->index(row, summary.field).data(Qt::EditRole).toDouble();
        }
        m_texts.insert(summary.field, format::formatNumber(value, summary.pattern, locale()));
    }
    update();
}

} // namespace kovra::widgets
