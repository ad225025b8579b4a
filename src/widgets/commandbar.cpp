#include "widgets/commandbar.h"

#include "widgets/captions.h"

#include <QCursor>
#include <QMenu>
#include <QToolButton>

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

QToolButton *CommandBar::addCommand(const QIcon &icon, const QString &caption)
{
    auto *button = new QToolButton(this);
    button->setIcon(icon);
    button->setText(caption);
    button->setToolTip(Captions::plain(caption));
    button->setAccessibleName(Captions::plain(caption));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize(iconSize());
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    addWidget(button);
    return button;
}

QToolButton *CommandBar::addMenuCommand(const QIcon &icon, const QString &caption, QMenu *menu)
{
    QToolButton *button = addCommand(icon, caption);
    button->setMenu(menu);
    button->setPopupMode(QToolButton::MenuButtonPopup);
    connect(button, &QToolButton::clicked, menu, [menu] { menu->popup(QCursor::pos()); });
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
