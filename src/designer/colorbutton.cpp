/*
 * A tool button that shows its colour as a framed swatch with the colour's name beside it, or
 * "Yok" for none. With none allowed, a menu offers the dialog or an invalid colour; otherwise a
 * click opens the dialog. colorChosen is emitted only when the user picks a colour, never by
 * setColor().
 */
#include "designer/colorbutton.h"

#include <QColorDialog>
#include <QMenu>
#include <QPainter>

namespace kovra::designer {

ColorButton::ColorButton(const QString &accessibleName, bool noneAllowed, QWidget *parent)
    : QToolButton(parent)
{
    setAccessibleName(accessibleName);
    setToolTip(accessibleName);
    setIconSize(QSize(36, 14));
    if (noneAllowed) {
        auto *menu = new QMenu(this);
        menu->addAction(QStringLiteral("Renk Seç..."), this, &ColorButton::choose);
        menu->addAction(QStringLiteral("Renk Yok"), this, [this] {
            setColor(QColor());
            emit colorChosen(QColor());
        });
        setMenu(menu);
        setPopupMode(QToolButton::InstantPopup);
    } else {
        connect(this, &QToolButton::clicked, this, &ColorButton::choose);
    }
    setColor(Qt::black);
}

void ColorButton::setColor(const QColor &color)
{
    m_color = color;
    QPixmap swatch(iconSize());
    swatch.fill(Qt::transparent);
    QPainter painter(&swatch);
    // drawRect's outline reaches one pixel past a QRect's right and bottom, so shrinking by one
    // keeps it inside: on the 36 by 14 swatch it spans pixels 0 to 35 across and 0 to 13 down.
    const QRect box = swatch.rect().adjusted(0, 0, -1, -1);
    if (color.isValid()) {
        painter.fillRect(box, color);
    } else {
        painter.fillRect(box, Qt::white);
        painter.setPen(QColor(0xd9, 0x30, 0x25));
        painter.drawLine(box.bottomLeft(), box.topRight());
    }
    painter.setPen(QColor(0x80, 0x86, 0x8b));
    painter.drawRect(box);
    painter.end();
    setIcon(QIcon(swatch));
    setText(color.isValid() ? color.name() : QStringLiteral("Yok"));
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

void ColorButton::choose()
{
    // The dialog starts from white when there is no colour. A cancelled dialog returns an invalid
    // colour, which leaves the button and its colour unchanged and emits nothing.
    const QColor chosen = QColorDialog::getColor(m_color.isValid() ? m_color : Qt::white, this,
                                                 QStringLiteral("Renk Seçin"));
    if (!chosen.isValid())
        return;
    setColor(chosen);
    emit colorChosen(chosen);
}

} // namespace kovra::designer
