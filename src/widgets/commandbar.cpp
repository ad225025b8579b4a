/*
 * Builds a fixed toolbar of CommandButtons with text under a 24×24 icon. Dividers and an expanding
 * spacer arrange the buttons, and buttonFor() finds a button again by the action it shows.
 */
#include "widgets/commandbar.h"

#include "widgets/commandbutton.h"

namespace kovra::widgets {

CommandBar::CommandBar(QWidget *parent) : QToolBar(parent)
{
    setMovable(false);
    setFloatable(false);
    setContextMenuPolicy(Qt::PreventContextMenu);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(24, 24));
    // The bar's show/hide action is hidden, so the bar is not listed where a window offers
    // toolbars to hide.
    toggleViewAction()->setVisible(false);
}

CommandButton *CommandBar::addCommand(QAction *action)
{
    auto *button = new CommandButton(action, this);
    // The button is given the bar's 24×24 icon size.
    button->setIconSize(iconSize());
    addWidget(button);
    return button;
}

CommandButton *CommandBar::buttonFor(const QAction *action) const
{
    // All CommandButton children are searched and the first whose default action matches is
    // returned.
    for (CommandButton *button : findChildren<CommandButton *>())
        if (button->defaultAction() == action)
            return button;
    return nullptr;
}

void CommandBar::addDivider()
{
    addSeparator();
}

void CommandBar::addStretch()
{
    // The expanding spacer takes the free width and pushes every later widget to the right end.
    auto *stretch = new QWidget(this);
    stretch->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    addWidget(stretch);
}

} // namespace kovra::widgets
