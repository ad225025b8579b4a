#pragma once

#include "widgets/editordelegate.h"
#include "widgets/gridcolumn.h"

#include <QHash>

namespace kovra::widgets {

// Shows and edits the cells of a DataGrid as its columns say: numbers in their patterns, choice
// texts, dates and times, and a button inside the editor of button columns. Enter and Tab in an
// editor commit and move on.
class GridDelegate : public EditorDelegate
{
    Q_OBJECT

public:
    using EditorDelegate::EditorDelegate;

    void setColumns(const QList<GridColumn> &columns);
    // The text a cell of column shows for value.
    static QString cellText(const GridColumn &column, const QVariant &value, const QLocale &locale);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    // The cell's new value, unless the user has begun typing over it.
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;

signals:
    void buttonClicked(const QModelIndex &index);

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    const GridColumn *columnFor(int field) const;

    QHash<int, GridColumn> m_columns;
};

} // namespace kovra::widgets
