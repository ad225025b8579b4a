#include "widgets/commandbutton.h"

#include "widgets/captions.h"

#include <QCursor>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionToolButton>

namespace kovra::widgets {

namespace {
constexpr int kSidePadding = 3;
}

CommandButton::CommandButton(const QIcon &icon, const QString &caption, QWidget *parent)
    : QToolButton(parent)
{
    setIcon(icon);
    setText(caption);
    setToolTip(Captions::plain(caption));
    setAccessibleName(Captions::plain(caption));
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
}

void CommandButton::setCommandMenu(QMenu *menu)
{
    setMenu(menu);
    setPopupMode(QToolButton::MenuButtonPopup);
    connect(this, &QToolButton::clicked, menu, [menu] { menu->popup(QCursor::pos()); });
}

QSize CommandButton::sizeHint() const
{
    const QSize standard = QToolButton::sizeHint();
    const QFontMetrics metrics = fontMetrics();
    int width = qMax(iconSize().width(),
                     metrics.size(Qt::TextShowMnemonic, text()).width() + 2 * kSidePadding);
    if (popupMode() == QToolButton::MenuButtonPopup) {
        QStyleOptionToolButton option;
        initStyleOption(&option);
        width += style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, this);
    }
    return QSize(qMin(width, standard.width()), standard.height());
}

} // namespace kovra::widgets
