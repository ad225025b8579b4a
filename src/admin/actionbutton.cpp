#include "admin/actionbutton.h"

#include <QAction>

namespace kovra::admin {

ActionButton::ActionButton(QAction *action, QWidget *parent) : QPushButton(parent), m_action(action)
{
    // Enter clicks only the buttons the window chooses, not whichever one came first.
    setAutoDefault(false);
    follow();
    connect(action, &QAction::changed, this, &ActionButton::follow);
    connect(this, &QPushButton::clicked, action, &QAction::trigger);
}

void ActionButton::follow()
{
    setText(m_action->text());
    setIcon(m_action->icon());
    setEnabled(m_action->isEnabled());
}

} // namespace kovra::admin
