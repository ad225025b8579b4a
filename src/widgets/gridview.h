#pragma once

#include <QPointer>
#include <QSet>
#include <QTableView>

namespace kovra::widgets {

// The table inside a DataGrid. Tab and Enter move cell by cell, from the last cell of a row to
// the first of the next, passing over hidden columns and columns the cursor never stops at. Moving
// on from the last row (Tab or Enter in its last cell, Down in it) asks for a new row when
// appending is allowed; the row the owner appends then gets its first cell focused. A value
// committed by Tab or Enter may make the owner refresh the whole model, which drops the open
// editor: the move still happens, from the current cell the refresh kept.
class GridView : public QTableView
{
    Q_OBJECT

public:
    // How the user starts editing a cell of an editable grid.
    static const EditTriggers kEditTriggers;

    explicit GridView(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model) override;
    void setUnfocusableColumns(const QSet<int> &columns);
    void setAppendAllowed(bool allowed) { m_appendAllowed = allowed; }
    // The current cell always shows its editor while the grid has the focus.
    void setAlwaysShowEditor(bool on);
    QModelIndex firstCellOfRow(int row) const;
    // Writes the value of an editor open on the current cell into the model; it stays open.
    void commitOpenEditor();
    // Writes the value open in the current cell's editor into the model and closes the editor.
    // The write may make the owner refresh the whole model, as a commit by Tab or Enter may.
    void finishEditing();

signals:
    void appendRequested();

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void commitData(QWidget *editor) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    bool focusNextPrevChild(bool next) override;
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QList<int> &roles = QList<int>()) override;

private:
    bool isFocusable(int column) const;
    bool hasFocusWithin() const;
    // The next focusable cell in visual order after (or, with step -1, before) from; an invalid
    // index past the end.
    QModelIndex stepCell(const QModelIndex &from, int step, bool wrapRows) const;
    QModelIndex appendRow();
    // Ends an edit whose editor a model reset during its commit has already dropped.
    void finishDroppedEdit(QAbstractItemDelegate::EndEditHint hint);

    QSet<int> m_unfocusable;
    bool m_appendAllowed = false;
    bool m_alwaysShowEditor = false;
    bool m_appending = false;
    bool m_closingEditor = false;
    int m_appendedRow = -1;
    bool m_committing = false;
    bool m_resetWhileCommitting = false;
    QPointer<QWidget> m_droppedEditor;
};

} // namespace kovra::widgets
