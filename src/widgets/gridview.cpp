#include "widgets/gridview.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

namespace kovra::widgets {

// Editing on a change of the current cell is done in currentChanged() rather than by the
// CurrentChanged trigger, which would pull the focus into the grid when the owner moves its cursor.
const QAbstractItemView::EditTriggers GridView::kEditTriggers = QAbstractItemView::DoubleClicked |
                                                                QAbstractItemView::EditKeyPressed |
                                                                QAbstractItemView::AnyKeyPressed;

GridView::GridView(QWidget *parent) : QTableView(parent)
{
    setTabKeyNavigation(true);
    setEditTriggers(kEditTriggers);
}

void GridView::setModel(QAbstractItemModel *model)
{
    QTableView::setModel(model);
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int, int last) {
                if (m_appending)
                    m_appendedRow = last;
            });
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        if (m_committing)
            m_resetWhileCommitting = true;
    });
}

void GridView::setUnfocusableColumns(const QSet<int> &columns)
{
    m_unfocusable = columns;
}

void GridView::setAlwaysShowEditor(bool on)
{
    m_alwaysShowEditor = on;
    if (on && hasFocus() && (currentIndex().flags() & Qt::ItemIsEditable) &&
        editTriggers() != NoEditTriggers)
        edit(currentIndex());
}

QModelIndex GridView::firstCellOfRow(int row) const
{
    if (!model() || row < 0 || row >= model()->rowCount())
        return {};
    for (int visual = 0; visual < horizontalHeader()->count(); ++visual) {
        const int column = horizontalHeader()->logicalIndex(visual);
        if (isFocusable(column))
            return model()->index(row, column);
    }
    return {};
}

void GridView::commitOpenEditor()
{
    const QModelIndex current = currentIndex();
    if (QWidget *editor = current.isValid() ? indexWidget(current) : nullptr)
        commitData(editor);
}

void GridView::finishEditing()
{
    const QModelIndex current = currentIndex();
    QWidget *editor = current.isValid() ? indexWidget(current) : nullptr;
    if (!editor)
        return;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

QModelIndex GridView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = currentIndex();
    if (!model() || model()->rowCount() == 0)
        return cursorAction == MoveNext || cursorAction == MoveDown ? appendRow() : QModelIndex();
    if (!current.isValid())
        return firstCellOfRow(0);

    switch (cursorAction) {
    case MoveNext: {
        const QModelIndex next = stepCell(current, 1, true);
        if (next.isValid())
            return next;
        const QModelIndex appended = appendRow();
        return appended.isValid() ? appended : current;
    }
    case MovePrevious: {
        const QModelIndex previous = stepCell(current, -1, true);
        return previous.isValid() ? previous : current;
    }
    case MoveRight: {
        const QModelIndex right = stepCell(current, 1, false);
        return right.isValid() ? right : current;
    }
    case MoveLeft: {
        const QModelIndex left = stepCell(current, -1, false);
        return left.isValid() ? left : current;
    }
    case MoveDown:
        if (current.row() == model()->rowCount() - 1) {
            const QModelIndex appended = appendRow();
            return appended.isValid() ? appended : current;
        }
        return QTableView::moveCursor(cursorAction, modifiers);
    default:
        return QTableView::moveCursor(cursorAction, modifiers);
    }
}

void GridView::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && editTriggers() != NoEditTriggers && state() != EditingState) {
        const QModelIndex next = moveCursor(MoveNext, event->modifiers());
        if (next.isValid() && next != currentIndex())
            setCurrentIndex(next);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void GridView::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex clicked = indexAt(event->position().toPoint());
    if (clicked.isValid() && !isFocusable(clicked.column())) {
        const int column = currentIndex().isValid() ? currentIndex().column() : -1;
        setCurrentIndex(column >= 0 ? model()->index(clicked.row(), column)
                                    : firstCellOfRow(clicked.row()));
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void GridView::focusInEvent(QFocusEvent *event)
{
    QTableView::focusInEvent(event);
    if (m_alwaysShowEditor && !m_closingEditor && !m_committing &&
        (currentIndex().flags() & Qt::ItemIsEditable) && state() != EditingState &&
        editTriggers() != NoEditTriggers)
        edit(currentIndex());
}

void GridView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (m_alwaysShowEditor && !m_closingEditor && !m_committing &&
        (current.flags() & Qt::ItemIsEditable) && hasFocusWithin() && state() != EditingState &&
        editTriggers() != NoEditTriggers)
        edit(current);
}

// The model may be reset while the value is written (the owner re-reads its rows): the view then
// drops the editor, and closing it afterwards must still carry out the move the user asked for.
void GridView::commitData(QWidget *editor)
{
    const bool nested = m_committing;
    m_committing = true;
    m_resetWhileCommitting = false;
    QTableView::commitData(editor);
    if (m_resetWhileCommitting)
        m_droppedEditor = editor;
    m_committing = nested;
}

// Closing an editor gives the focus back to the table, and moving on from it opens the next
// cell's editor by itself; neither should open another one here.
void GridView::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (editor && editor == m_droppedEditor) {
        m_droppedEditor = nullptr;
        finishDroppedEdit(hint);
        return;
    }
    m_closingEditor = true;
    QTableView::closeEditor(editor, hint);
    m_closingEditor = false;
}

// A store that re-reads a row after a post may change the cell being edited; Qt refreshes an open
// editor only when that one cell is reported changed.
void GridView::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                           const QList<int> &roles)
{
    QTableView::dataChanged(topLeft, bottomRight, roles);
    const QModelIndex current = currentIndex();
    QWidget *editor = current.isValid() ? indexWidget(current) : nullptr;
    if (!editor || current.row() < topLeft.row() || current.row() > bottomRight.row() ||
        current.column() < topLeft.column() || current.column() > bottomRight.column())
        return;
    itemDelegateForIndex(current)->setEditorData(editor, current);
}

// Hiding a focused editor passes the focus on as a Tab would, which in a table moves the cursor.
// An editor dropped by a reset during its commit leaves the focus with the table instead.
bool GridView::focusNextPrevChild(bool next)
{
    if (m_committing) {
        setFocus(Qt::OtherFocusReason);
        return true;
    }
    return QTableView::focusNextPrevChild(next);
}

void GridView::finishDroppedEdit(QAbstractItemDelegate::EndEditHint hint)
{
    if (!hasFocusWithin())
        return;
    QModelIndex target = currentIndex();
    if (target.isValid() && hint == QAbstractItemDelegate::EditNextItem)
        target = moveCursor(MoveNext, Qt::NoModifier);
    else if (target.isValid() && hint == QAbstractItemDelegate::EditPreviousItem)
        target = moveCursor(MovePrevious, Qt::NoModifier);
    if (!target.isValid())
        return;
    if (target != currentIndex())
        setCurrentIndex(target);
    const bool moving = hint == QAbstractItemDelegate::EditNextItem ||
                        hint == QAbstractItemDelegate::EditPreviousItem;
    if ((moving || m_alwaysShowEditor) && (target.flags() & Qt::ItemIsEditable) &&
        state() != EditingState && editTriggers() != NoEditTriggers)
        edit(target);
}

bool GridView::hasFocusWithin() const
{
    const QWidget *focused = QApplication::focusWidget();
    return focused && (focused == this || isAncestorOf(focused));
}

bool GridView::isFocusable(int column) const
{
    return !isColumnHidden(column) && !m_unfocusable.contains(column);
}

QModelIndex GridView::stepCell(const QModelIndex &from, int step, bool wrapRows) const
{
    const QHeaderView *header = horizontalHeader();
    const int columns = header->count();
    int row = from.row();
    int visual = header->visualIndex(from.column()) + step;
    while (row >= 0 && row < model()->rowCount()) {
        for (; visual >= 0 && visual < columns; visual += step) {
            const int column = header->logicalIndex(visual);
            if (isFocusable(column))
                return model()->index(row, column);
        }
        if (!wrapRows)
            return {};
        row += step;
        visual = step > 0 ? 0 : columns - 1;
    }
    return {};
}

QModelIndex GridView::appendRow()
{
    if (!m_appendAllowed)
        return {};
    m_appendedRow = -1;
    const int rowsBefore = model()->rowCount();
    const int rowBefore = currentIndex().row();
    m_appending = true;
    emit appendRequested();
    m_appending = false;
    // An owner that re-reads all its rows to append one reports no inserted row; it has made the
    // new row current, or it is the last one.
    if (m_appendedRow < 0 && model()->rowCount() > rowsBefore) {
        const int current = currentIndex().row();
        m_appendedRow = current >= 0 && current != rowBefore ? current : model()->rowCount() - 1;
    }
    return firstCellOfRow(m_appendedRow);
}

} // namespace kovra::widgets
