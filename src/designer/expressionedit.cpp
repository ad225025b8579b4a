/*
 * Multi-line editor for text with expressions that emits committed only when the text differs from
 * the last shown or committed one, on focus loss or Ctrl+Enter; showText moves that reference
 * point without emitting.
 */
#include "designer/expressionedit.h"

#include <QFontDatabase>
#include <QKeyEvent>

namespace kovra::designer {

ExpressionEdit::ExpressionEdit(QWidget *parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    const int lines = 3;
    // Three lines of the fixed font plus 12 pixels; e.g. a 15 px line spacing gives 57 px.
    setFixedHeight(fontMetrics().lineSpacing() * lines + 12);
}

void ExpressionEdit::showText(const QString &text)
{
    m_shown = text;
    // setPlainText is skipped when the text is already there, so the cursor and the edit's undo
    // history stay as they are.
    if (toPlainText() != text)
        setPlainText(text);
}

void ExpressionEdit::commit()
{
    const QString text = toPlainText();
    if (text == m_shown)
        return;
    m_shown = text;
    emit committed(text);
}

void ExpressionEdit::focusOutEvent(QFocusEvent *event)
{
    commit();
    QPlainTextEdit::focusOutEvent(event);
}

void ExpressionEdit::keyPressEvent(QKeyEvent *event)
{
    // Plain Enter still inserts a line break; only Ctrl with Return or Enter commits, and that key
    // press is consumed.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & Qt::ControlModifier)) {
        commit();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

} // namespace kovra::designer
