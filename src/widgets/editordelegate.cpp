/*
 * Makes an item delegate write back only edits the user made. setEditorData loads the model value
 * and then clears the editor's modified state. setModelData asks isChangedByUser and writes the
 * editor's user property only when it says yes, then clears the state again. Line, plain-text and
 * rich-text editors are judged by their own modified flag; any other editor by comparing its user
 * property with the model's edit-role value.
 */
#include "widgets/editordelegate.h"

#include <QLineEdit>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace kovra::widgets {

namespace {

QVariant userValue(const QWidget *editor)
{
    const QMetaProperty property = editor->metaObject()->userProperty();
    return property.isValid() ? property.read(editor) : QVariant();
}

bool isEmpty(const QVariant &value)
{
    return value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

} // namespace

void EditorDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    QStyledItemDelegate::setEditorData(editor, index);
    // Clears whatever the load left marked, so the value just shown does not count as a user
    // change.
    markUnchanged(editor);
}

void EditorDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                  const QModelIndex &index) const
{
    if (!isChangedByUser(editor, index))
        return;
    const QMetaProperty property = editor->metaObject()->userProperty();
    model->setData(index, property.read(editor), Qt::EditRole);
    // After a write, a second commit from the same editor with no new typing writes nothing.
    markUnchanged(editor);
}

void EditorDelegate::markUnchanged(QWidget *editor)
{
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->setModified(false);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(editor))
        plain->document()->setModified(false);
    else if (auto *rich = qobject_cast<QTextEdit *>(editor))
        rich->document()->setModified(false);
}

bool EditorDelegate::isChangedByUser(const QWidget *editor, const QModelIndex &index)
{
    if (auto *line = qobject_cast<const QLineEdit *>(editor))
        return line->isModified();
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(editor))
        return plain->document()->isModified();
    if (auto *rich = qobject_cast<const QTextEdit *>(editor))
        return rich->document()->isModified();
    const QVariant shown = userValue(editor);
    const QVariant stored = index.data(Qt::EditRole);
    // A null value and an empty string count as the same: with null stored and "" shown, nothing
    // is written.
    if (isEmpty(shown) && isEmpty(stored))
        return false;
    return shown != stored;
}

} // namespace kovra::widgets
