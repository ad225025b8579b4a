#pragma once

#include <QDataWidgetMapper>
#include <QList>

namespace kovra::widgets {

// Binds editors to the columns of one row of a model (the current record of a dataset). Each
// editor shows the row's value, follows changes of it, and writes back only what the user changed,
// when it loses focus or Enter is pressed in it. Without such a row the editors are empty.
class RecordBinder : public QDataWidgetMapper
{
    Q_OBJECT

public:
    explicit RecordBinder(QObject *parent = nullptr);

    void setSourceModel(QAbstractItemModel *model);
    void bind(QWidget *editor, int column);
    // Shows row of the model; the binder stays on it when the model's rows change.
    void setRow(int row);
    int row() const { return m_row; }

private:
    void showRow();

    QList<QWidget *> m_editors;
    int m_row = 0;
};

} // namespace kovra::widgets
