#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QTableView;

namespace kovra::widgets {

// A summary shown under one column of a DataGrid: the number of rows shown or the sum of the
// column, written with a number pattern such as "Toplam Satır: ,0" or ",0.00".
struct GridSummary
{
    enum class Kind { Count, Sum };

    int field = -1;
    Kind kind = Kind::Count;
    QString pattern;
};

// The footer row under a DataGrid's table: each summary under its column, following the columns
// as they are resized, moved, hidden and scrolled.
class GridFooter : public QWidget
{
    Q_OBJECT

public:
    explicit GridFooter(QTableView *view, QWidget *parent = nullptr);

    void addSummary(const GridSummary &summary);
    // Values computed elsewhere, by field; from then on only given values are shown.
    void setValues(const QHash<int, double> &values);
    // "" when the column has no summary.
    QString text(int field) const { return m_texts.value(field); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void recompute();

    QTableView *m_view;
    QList<GridSummary> m_summaries;
    QHash<int, QString> m_texts;
    std::optional<QHash<int, double>> m_given;
};

} // namespace kovra::widgets
