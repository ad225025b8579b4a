#pragma once

#include <QPushButton>

class QAction;

namespace kovra::admin {

// A push button for a command held as a QAction: it shows the action's text and icon, is
// enabled with it, and a click triggers it, so that button and key run one command. It is no
// auto-default button: Enter elsewhere in the window does not click it.
class ActionButton : public QPushButton
{
    Q_OBJECT

public:
    explicit ActionButton(QAction *action, QWidget *parent = nullptr);

private:
    void follow();

    QAction *m_action;
};

} // namespace kovra::admin
