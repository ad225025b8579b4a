#pragma once

#include <QToolButton>

namespace kovra::designer {

// A button that shows a colour and lets the user choose another; with "none" allowed, its menu
// also offers no colour at all (an invalid QColor).
class ColorButton : public QToolButton
{
    Q_OBJECT

public:
    ColorButton(const QString &accessibleName, bool noneAllowed, QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);

signals:
    void colorChosen(const QColor &color);

private:
    void choose();

    QColor m_color;
};

} // namespace kovra::designer
