#pragma once

#include "report/preparedreport.h"

#include <QWidget>

namespace kovra::report {

// Shows one prepared page on screen, background layer included, at a zoom where 1.0 is the
// paper's real size on this screen.
class ReportPageView : public QWidget
{
    Q_OBJECT

public:
    explicit ReportPageView(QWidget *parent = nullptr);

    void setPage(const PreparedPage &page);
    void setZoom(double zoom);
    double zoom() const { return m_zoom; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double pixelsPerMm() const;

    PreparedPage m_page;
    double m_zoom = 1.0;
};

} // namespace kovra::report
