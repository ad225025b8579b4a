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
    toggleViewAction()->setVisible(false);
}

CommandButton *CommandBar::addCommand(const QIcon &icon, const QString &caption)
{
    auto *button = new CommandButton(icon, caption, this);
    button->setIconSize(iconSize());
    addWidget(button);
    return button;
}

CommandButton *CommandBar::addMenuCommand(const QIcon &icon, const QString &caption, QMenu *menu)
{
    CommandButton *button = addCommand(icon, caption);
    button->setCommandMenu(menu);
    return button;
}

void CommandBar::addDivider()
{
    addSeparator();
}

void CommandBar::addStretch()
{
    auto *stretch = new QWidget(this);
    stretch->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    addWidget(stretch);
}

} // namespace kovra::widgets
