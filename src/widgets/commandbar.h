#pragma once

#include "widgets/commandbutton.h"

#include <QIcon>
#include <QToolBar>

class QMenu;

namespace kovra::widgets {

// A fixed bar of large command buttons (CommandButton): picture above caption, the caption also as
// tooltip and accessible name. Groups are parted by dividers; after addStretch() the following
// buttons stand at the right end. A menu command opens its menu from its arrow (below the button)
// and from its face (at the mouse position).
//
//     bar->addCommand(CommandIcons::icon(CommandIcons::Glyph::Add), "Fatura Ekle");
//     bar->addDivider();
//     bar->addMenuCommand(CommandIcons::icon(CommandIcons::Glyph::Lines), "Fatura Satır", menu);
class CommandBar : public QToolBar
{
    Q_OBJECT

public:
    explicit CommandBar(QWidget *parent = nullptr);

    CommandButton *addCommand(const QIcon &icon, const QString &caption);
    CommandButton *addMenuCommand(const QIcon &icon, const QString &caption, QMenu *menu);
    void addDivider();
    void addStretch();
};

} // namespace kovra::widgets
