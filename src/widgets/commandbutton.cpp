/*
 * A tool button that shows its default action, with text under the icon. Its accessible name
 * follows the action's text on every change. An action with a menu gets a split button: the arrow
 * opens the menu below, and a click on the face opens it at the cursor. sizeHint() narrows the
 * button to the wider of icon and caption, never beyond Qt's own hint.
 */
#include "widgets/commandbutton.h"

#include "widgets/captions.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionToolButton>

namespace kovra::widgets {

namespace {
constexpr int kSidePadding = 3;
}

CommandButton::CommandButton(QAction *action, QWidget *parent) : QToolButton(parent)
{
    setDefaultAction(action);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    // Rerun on each changed signal, since the action's text can change after the button is made.
    auto name = [this, action] { setAccessibleName(Captions::plain(action->text())); };
    name();
    connect(action, &QAction::changed, this, name);
    // The arrow opens the default action's menu by itself; setMenu() would drop the action.
    if (QMenu *menu = action->menu()) {
        setPopupMode(QToolButton::MenuButtonPopup);
        // Clicking the face opens the same menu at the mouse position.
        connect(this, &QToolButton::clicked, menu, [menu] { menu->popup(QCursor::pos()); });
    }
}

QSize CommandButton::sizeHint() const
{
    const QSize standard = QToolButton::sizeHint();
    const QFontMetrics metrics = fontMetrics();
    // The width is the larger of the icon and the caption plus 3 px on each side, with '&' marks
    // not counted: a 24 px icon and a 60 px caption give 66.
    int width = qMax(iconSize().width(),
                     metrics.size(Qt::TextShowMnemonic, text()).width() + 2 * kSidePadding);
    if (popupMode() == QToolButton::MenuButtonPopup) {
        QStyleOptionToolButton option;
        initStyleOption(&option);
        // A split button adds the style's menu indicator width, so the arrow fits beside the
        // caption.
        width += style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, this);
    }
    // The result is never wider than Qt's hint and keeps its height: a 66 px width against a 90 px
    // hint gives 66 × the hint's height.
    return QSize(qMin(width, standard.width()), standard.height());
}

} // namespace kovra::widgets
