#pragma once

#include <QHash>
#include <QString>
#include <QWidget>

class QLineEdit;
class QTableView;

namespace kovra::widgets {

// The row of a DataGrid in which the user types a condition per column. While it holds no
// condition and has no focus it shows one hint across the grid; a click there opens the cell
// under the mouse. Every change of a cell's text is reported at once.
class FilterRow : public QWidget
{
    Q_OBJECT

public:
    explicit FilterRow(QTableView *view, QWidget *parent = nullptr);

    void addColumn(int field, const QString &caption);
    void setHint(const QString &hint);
    // Sets a cell's text as if typed; the change is reported.
    void setText(int field, const QString &text);
    QString text(int field) const;
    void clear();
    // Opens the row and puts the focus into the cell of field.
    void focusCell(int field);

    QSize sizeHint() const override;

signals:
    void textChanged(int field, const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    bool isEmpty() const;
    void setOpen(bool open);
    void placeCells();

    QTableView *m_view;
    QHash<int, QLineEdit *> m_cells;
    QString m_hint;
    bool m_open = false;
};

} // namespace kovra::widgets
