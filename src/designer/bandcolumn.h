#pragma once

#include "designer/objectaddress.h"

#include "report/band.h"

#include <QWidget>

class QMenu;

namespace kovra::designer {

class DesignView;

// The bands' names and heights beside the page, each at the height of its band. A click
// selects a band; its lower edge drags to change the band's height, as on the page.
class BandColumn : public QWidget
{
    Q_OBJECT

public:
    explicit BandColumn(DesignView *view);

    void setContextMenu(QMenu *menu) { m_menu = menu; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    const report::Band *owner(const BandPath &path) const;

    DesignView *m_view;
    QMenu *m_menu = nullptr;
    int m_resizing = -1; // index in the stack of the band whose edge is dragged
    int m_gesture = 0;
};

} // namespace kovra::designer
