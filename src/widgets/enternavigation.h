#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>

class QKeyEvent;
class QWidget;

namespace kovra::widgets {

// Enter moves the focus from field to field as Tab does, along the order a window gives. Enter in
// a field that moves on focuses the next widget of the order that can take the focus (enabled,
// visible, reached by Tab), wrapping at the end; Shift+Enter with no other modifier focuses the
// previous one. A jump sends Enter in one field to a fixed widget whatever the modifiers, or on
// along the order while that widget cannot take the focus. Either way the Enter is consumed: the
// field receives no character and no returnPressed from it. Enter in any other widget is left to
// that widget. An editable combo box is handled together with its line edit, which receives the key
// when it is sent there directly.
//
//     auto *enter = new EnterNavigation(window);
//     enter->setOrder({title, address, shipDate, notes, addLineButton});
//     enter->moveOn({title, address});
//     enter->jump(shipDate, addLineButton);
class EnterNavigation : public QObject
{
    Q_OBJECT

public:
    explicit EnterNavigation(QObject *parent = nullptr);

    void setOrder(const QList<QWidget *> &order);
    void moveOn(const QList<QWidget *> &fields);
    void jump(QWidget *from, QWidget *to);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QWidget *field);
    void step(QWidget *from, bool forward) const;

    QList<QPointer<QWidget>> m_order;
    QSet<QWidget *> m_movingOn;
    QHash<QWidget *, QPointer<QWidget>> m_jumps;
    QHash<QObject *, QWidget *> m_watched; // a watched widget and the field it belongs to
};

} // namespace kovra::widgets
