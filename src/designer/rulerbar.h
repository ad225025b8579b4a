#pragma once

#include <QWidget>

namespace kovra::designer {

class DesignView;

// A ruler in millimetres along the top or the left of the design view, counted from the
// paper's edge, marking the extent of the selection and where the pointer is.
class RulerBar : public QWidget
{
    Q_OBJECT

public:
    RulerBar(Qt::Orientation orientation, DesignView *view);

    // In mm from the paper's edge; an empty range or a negative cursor marks nothing.
    void setMarks(double from, double to, double cursor);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Qt::Orientation m_orientation;
    DesignView *m_view;
    double m_from = 0.0;
    double m_to = 0.0;
    double m_cursor = -1.0;
};

} // namespace kovra::designer
