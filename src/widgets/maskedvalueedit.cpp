/*
 * Keeps a committed value beside the masked text. setValue() normalizes the value and shows it.
 * value() reads the text only while it is modified. acceptEntry(), run by Enter and by focus loss,
 * folds the typed text into the committed value and reports an invalid entry. Subclasses supply
 * parsing, formatting, normalizing and the current value.
 */
#include "widgets/maskedvalueedit.h"

#include <QFocusEvent>

namespace kovra::widgets {

MaskedValueEdit::MaskedValueEdit(const QString &inputMask, QWidget *parent) : QLineEdit(parent)
{
    setInputMask(inputMask);
    connect(this, &QLineEdit::returnPressed, this, &MaskedValueEdit::acceptEntry);
}

QVariant MaskedValueEdit::value() const
{
    // Unmodified text only shows the committed value, so that value is returned without parsing.
    if (!isModified())
        return m_value;
    if (isBlank())
        return QVariant();
    const QVariant typed = parse(text());
    if (typed.isValid())
        return typed;
    return m_invalidEntry == InvalidEntry::Now ? now() : m_value;
}

void MaskedValueEdit::setValue(const QVariant &value)
{
    m_value = normalized(value);
    setText(m_value.isNull() ? QString() : textOf(m_value));
}

void MaskedValueEdit::focusOutEvent(QFocusEvent *event)
{
    acceptEntry();
    QLineEdit::focusOutEvent(event);
}

bool MaskedValueEdit::isBlank() const
{
    // A masked field keeps its separators and blank characters even when empty, so it counts as
    // blank only if no digit was typed.
    for (const QChar c : text()) {
        if (c.isDigit())
            return false;
    }
    return true;
}

void MaskedValueEdit::acceptEntry()
{
    if (!isModified())
        return;
    const QString typed = text();
    // Validity is taken before setValue(), because its setText() replaces the typed text and
    // clears the modified flag.
    const bool invalid = !isBlank() && !parse(typed).isValid();
    const QVariant before = m_value;
    setValue(value());
    // Still counts as the user's change until a bound model has taken it.
    setModified(m_value != before);
    if (invalid)
        emit invalidEntered(typed);
}

} // namespace kovra::widgets
