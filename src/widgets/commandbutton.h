#pragma once

#include <QToolButton>

namespace kovra::widgets {

// A large button of a CommandBar: picture above caption, no wider than its caption needs, so
// that a whole row of commands fits a fixed-size window. With a menu, its arrow opens the menu
// below the button and its face at the mouse position.
class CommandButton : public QToolButton
{
    Q_OBJECT

public:
    CommandButton(const QIcon &icon, const QString &caption, QWidget *parent = nullptr);

    void setCommandMenu(QMenu *menu);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
};

} // namespace kovra::widgets
