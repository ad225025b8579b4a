#pragma once

#include "widgets/commandbutton.h"

#include <QToolBar>

namespace kovra::widgets {

// A fixed bar of large command buttons (CommandButton), one per action: picture above caption,
// the caption also as tooltip and accessible name. Groups are parted by dividers; after
// addStretch() the following buttons stand at the right end. A menu's action opens its menu from
// the button's arrow (below the button) and from its face (at the mouse position).
//
//     bar->addCommand(actions.action(Command::NewInvoice));
//     bar->addDivider();
//     bar->addCommand(linesMenu->menuAction());
class CommandBar : public QToolBar
{
    Q_OBJECT

public:
    explicit CommandBar(QWidget *parent = nullptr);

    CommandButton *addCommand(QAction *action);
    void addDivider();
    void addStretch();
    // The button of the action; nullptr when the bar has none.
    CommandButton *buttonFor(const QAction *action) const;
};

} // namespace kovra::widgets
