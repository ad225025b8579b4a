/*
 * Installs itself as event filter on registered fields and turns Enter presses into focus moves.
 * moveOn and jump both register through watch, which maps each watched object (the field, and an
 * editable combo's line edit) to its field. eventFilter looks the field up there and consults
 * m_jumps first, then m_movingOn. step walks m_order for the next widget that takes Tab focus.
 * setOrder may come before or after registration, since step reads m_order only when a key
 * arrives.
 */
#include "widgets/enternavigation.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace kovra::widgets {

namespace {

bool isEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

bool takesTabFocus(const QWidget *widget)
{
    return widget && widget->isEnabled() && widget->isVisible() &&
           (widget->focusPolicy() & Qt::TabFocus);
}

} // namespace

EnterNavigation::EnterNavigation(QObject *parent) : QObject(parent) {}

void EnterNavigation::setOrder(const QList<QWidget *> &order)
{
    // Each widget is held by QPointer, so one destroyed later reads as null and step skips it.
    m_order.clear();
    for (QWidget *widget : order)
        m_order.append(widget);
}

void EnterNavigation::moveOn(const QList<QWidget *> &fields)
{
    for (QWidget *field : fields) {
        m_movingOn.insert(field);
        watch(field);
    }
}

void EnterNavigation::jump(QWidget *from, QWidget *to)
{
    m_jumps.insert(from, to);
    watch(from);
}

void EnterNavigation::watch(QWidget *field)
{
    QList<QObject *> receivers{field};
    if (auto *combo = qobject_cast<QComboBox *>(field); combo && combo->lineEdit())
        receivers.append(combo->lineEdit());
    for (QObject *receiver : receivers) {
        // A field registered by both moveOn and jump, or registered twice, gets one filter and
        // keeps its first mapping.
        if (m_watched.contains(receiver))
            continue;
        m_watched.insert(receiver, field);
        receiver->installEventFilter(this);
        connect(receiver, &QObject::destroyed, this,
                [this](QObject *gone) { m_watched.remove(gone); });
    }
}

bool EnterNavigation::eventFilter(QObject *watched, QEvent *event)
{
    QWidget *field = m_watched.value(watched);
    if (!field || event->type() != QEvent::KeyPress || !isEnter(static_cast<QKeyEvent *>(event)))
        return QObject::eventFilter(watched, event);
    const Qt::KeyboardModifiers modifiers =
        static_cast<QKeyEvent *>(event)->modifiers() & ~Qt::KeypadModifier;
    if (m_jumps.contains(field)) {
        QWidget *target = m_jumps.value(field);
        if (takesTabFocus(target))
            target->setFocus(Qt::TabFocusReason);
        else
            step(field, true);
        return true;
    }
    if (m_movingOn.contains(field)) {
        step(field, modifiers != Qt::ShiftModifier);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void EnterNavigation::step(QWidget *from, bool forward) const
{
    const qsizetype count = m_order.size();
    qsizetype index = m_order.indexOf(from);
    // index is -1 for a widget not in the order, so nothing moves; at most count tries, so an
    // order where no widget can take the focus still ends the loop. Adding count-1 steps back
    // without going negative: with count 5 and index 0 it gives 4.
    for (qsizetype tried = 0; index >= 0 && tried < count; ++tried) {
        index = (index + (forward ? 1 : count - 1)) % count;
        QWidget *next = m_order[index];
        if (takesTabFocus(next)) {
            next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

} // namespace kovra::widgets
