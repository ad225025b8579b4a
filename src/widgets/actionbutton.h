#pragma once

#include <QPushButton>

class QAction;

namespace kovra::widgets {

// A push button that stands for an action of its window: a click triggers the action, and the
// button is enabled while the action is. It shows the action's text, or a caption of its own
// where the window words the same command differently at that place ("Satır Ekle >>" for
// "Ürün/Hizmet Seç"); its accessible name is what it shows.
class ActionButton : public QPushButton
{
    Q_OBJECT

public:
    explicit ActionButton(QAction *action, QWidget *parent = nullptr);
    ActionButton(QAction *action, const QString &caption, QWidget *parent = nullptr);

    QAction *action() const { return m_action; }

private:
    void followAction();

    QAction *m_action;
    bool m_ownCaption;
};

} // namespace kovra::widgets
