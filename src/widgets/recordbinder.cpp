/*
 * A QDataWidgetMapper kept on one row number. The editor delegate and auto-submit write edits back
 * to the model. showRow() selects the row again after every reset, layout change, insertion or
 * removal, or empties each bound editor when the row is out of range. Editors are kept in
 * m_editors so they can be cleared.
 */
#include "widgets/recordbinder.h"

#include "widgets/editordelegate.h"

#include <QMetaProperty>

namespace kovra::widgets {

RecordBinder::RecordBinder(QObject *parent) : QDataWidgetMapper(parent)
{
    setItemDelegate(new EditorDelegate(this));
    setSubmitPolicy(QDataWidgetMapper::AutoSubmit);
}

void RecordBinder::setSourceModel(QAbstractItemModel *model)
{
    // Only the old model's connections to this binder are cut, so the old model can no longer
    // trigger showRow().
    if (QAbstractItemModel *previous = this->model())
        disconnect(previous, nullptr, this, nullptr);
    setModel(model);
    connect(model, &QAbstractItemModel::modelReset, this, &RecordBinder::showRow);
    connect(model, &QAbstractItemModel::layoutChanged, this, &RecordBinder::showRow);
    connect(model, &QAbstractItemModel::rowsInserted, this, &RecordBinder::showRow);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &RecordBinder::showRow);
    showRow();
}

void RecordBinder::bind(QWidget *editor, int column)
{
    addMapping(editor, column);
    m_editors.append(editor);
    showRow();
}

void RecordBinder::setRow(int row)
{
    m_row = row;
    showRow();
}

void RecordBinder::showRow()
{
    // The row number is selected again after rows move, so the binder stays on the number and not
    // on the record that used to be there.
    if (model() && m_row >= 0 && m_row < model()->rowCount()) {
        setCurrentIndex(m_row);
        return;
    }
    for (QWidget *editor : m_editors) {
        // Writing a null through the user property empties any bound editor whatever its type,
        // such as a NumberEdit or a masked editor.
        editor->metaObject()->userProperty().write(editor, QVariant());
        EditorDelegate::markUnchanged(editor);
    }
}

} // namespace kovra::widgets
