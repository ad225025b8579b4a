#pragma once

#include <QToolButton>

namespace kovra::widgets {

// A large button of a CommandBar for one action: picture above caption, the caption also as
// tooltip and accessible name, enabled while the action is; a click triggers it. No wider than
// its caption needs, so that a whole row of commands fits a fixed-size window. For a menu's
// action (QMenu::menuAction()) its arrow opens the menu below the button and its face at the
// mouse position.
class CommandButton : public QToolButton
{
    Q_OBJECT

public:
    explicit CommandButton(QAction *action, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
};

} // namespace kovra::widgets
