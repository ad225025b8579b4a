#pragma once

#include <QStyledItemDelegate>

namespace kovra::widgets {

// Writes an editor's value to the model only when the user changed it, so that passing through a
// field or cell never marks a record as edited.
class EditorDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

    // Forgets user changes, after the editor was shown a value from elsewhere.
    static void markUnchanged(QWidget *editor);

protected:
    static bool isChangedByUser(const QWidget *editor, const QModelIndex &index);
};

} // namespace kovra::widgets
