#pragma once

#include "report/preparedreport.h"

#include <QWidget>

namespace kovra::reportpreview {

// One prepared page on a grey desk, with its screen-only background, at a scale in pixels per
// millimetre. Its size follows the page and the scale, so a scroll area can hold it.
class PageCanvas : public QWidget
{
    Q_OBJECT

public:
    static constexpr int deskMargin = 12; // pixels around the paper

    explicit PageCanvas(QWidget *parent = nullptr);

    // Without a page the canvas shows the empty desk.
    void setPage(const report::PreparedPage *page);
    void setPixelsPerMm(double pixelsPerMm);
    double pixelsPerMm() const { return m_pixelsPerMm; }
    QSize sizeHint() const override;

signals:
    // A page was painted on screen.
    void pagePainted();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSizeF paperSize() const;

    report::PreparedPage m_page;
    bool m_hasPage = false;
    double m_pixelsPerMm = 3.0;
};

} // namespace kovra::reportpreview
