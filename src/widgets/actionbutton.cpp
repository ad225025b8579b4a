/*
 * Ties a QPushButton to a QAction: a click triggers the action. followAction() runs at
 * construction and on every changed signal, copying the enabled state and, unless the button has a
 * caption of its own, the text and plain accessible name.
 */
#include "widgets/actionbutton.h"

#include "widgets/captions.h"

#include <QAction>

namespace kovra::widgets {

ActionButton::ActionButton(QAction *action, QWidget *parent)
    : QPushButton(parent), m_action(action), m_ownCaption(false)
{
    connect(this, &QPushButton::clicked, m_action, &QAction::trigger);
    connect(m_action, &QAction::changed, this, &ActionButton::followAction);
    // The first sync, so the button matches the action before any change signal.
    followAction();
}

ActionButton::ActionButton(QAction *action, const QString &caption, QWidget *parent)
    : ActionButton(action, parent)
{
    // The delegated constructor has already copied the action's text; the caption overwrites it,
    // and the flag keeps later changes from restoring it.
    m_ownCaption = true;
    setText(caption);
    setAccessibleName(Captions::plain(caption));
}

void ActionButton::followAction()
{
    setEnabled(m_action->isEnabled());
    if (!m_ownCaption) {
        setText(m_action->text());
        setAccessibleName(Captions::plain(m_action->text()));
    }
}

} // namespace kovra::widgets
