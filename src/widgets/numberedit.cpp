/*
 * Number editor that holds a committed double and shows it through NumberText: in the edit form
 * while focused, in the display form otherwise. value() parses the text only while it is modified.
 * acceptEntry(), run by Enter or focus loss, commits the text and emits valueEdited on a change.
 * The validator and the text are rebuilt whenever the format changes, whether it is fixed by
 * setNumberFormat() or followed from a NumberFormatDefinition through its changed signal.
 */
#include "widgets/numberedit.h"

#include "widgets/numberformatdefinition.h"
#include "widgets/numbertext.h"

#include <QFocusEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace kovra::widgets {

NumberEdit::NumberEdit(QWidget *parent)
    : QLineEdit(parent), m_validator(new QRegularExpressionValidator(this))
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(m_validator);
    updateValidator();
    connect(this, &QLineEdit::returnPressed, this, &NumberEdit::acceptEntry);
}

void NumberEdit::setNumberFormat(const format::NumberFormat &format)
{
    // Cutting the old definition's connection stops a fixed format from being overwritten later by
    // a definition no longer followed.
    if (m_definition)
        disconnect(m_definition, nullptr, this, nullptr);
    m_definition = nullptr;
    m_format = format;
    updateValidator();
    showValue();
}

void NumberEdit::setFormatDefinition(NumberFormatDefinition *definition)
{
    // This goes first because setNumberFormat() clears m_definition and disconnects; the new
    // definition is stored only afterwards.
    setNumberFormat(definition->format());
    m_definition = definition;
    connect(definition, &NumberFormatDefinition::changed, this, [this] {
        // An entry in progress keeps what was typed; it is read with the new digits.
        if (isModified())
            m_value = value();
        m_format = m_definition->format();
        updateValidator();
        showValue();
    });
}

void NumberEdit::setDisplayPatternWhileEditing(bool on)
{
    m_displayWhileEditing = on;
    showValue();
}

QVariant NumberEdit::value() const
{
    // Unmodified text shows m_value, perhaps rounded for display, so the exact stored number is
    // returned.
    if (!isModified())
        return m_value;
    // Empty or unparsable text counts as null, so there is no revert as in the masked editors.
    const std::optional<double> typed = NumberText::parse(text(), m_format, locale());
    return typed ? QVariant(*typed) : QVariant();
}

void NumberEdit::setValue(const QVariant &value)
{
    // A value that does not convert to double, such as a non-numeric string, is stored as null.
    bool isNumber = false;
    const double number = value.toDouble(&isNumber);
    m_value = value.isNull() || !isNumber ? QVariant() : QVariant(number);
    showValue();
}

void NumberEdit::focusInEvent(QFocusEvent *event)
{
    // An untouched field switches to the edit form on focus, while a field being typed in keeps
    // its text. A full selection is restored because setText() drops it.
    if (!isModified()) {
        const bool allSelected = !text().isEmpty() && selectedText() == text();
        showValue();
        if (allSelected)
            selectAll();
    }
    QLineEdit::focusInEvent(event);
}

void NumberEdit::focusOutEvent(QFocusEvent *event)
{
    // Losing focus commits a typed entry; otherwise the text goes back to the display form.
    if (isModified())
        acceptEntry();
    else
        showValue();
    QLineEdit::focusOutEvent(event);
}

void NumberEdit::acceptEntry()
{
    if (!isModified())
        return;
    const QVariant before = m_value;
    m_value = value();
    showValue();
    // Still counts as the user's change until a bound model has taken it.
    setModified(m_value != before);
    // Only a real change is signalled, so retyping the same number emits nothing.
    if (m_value != before)
        emit valueEdited(m_value);
}

void NumberEdit::showValue()
{
    if (m_value.isNull()) {
        setText(QString());
        return;
    }
    const double number = m_value.toDouble();
    // The form depends on hasFocus(), which is why both focus handlers call this again.
    setText(hasFocus() ? NumberText::edit(number, m_format, m_displayWhileEditing, locale())
                       : NumberText::display(number, m_format, locale()));
}

void NumberEdit::updateValidator()
{
    const QString group = QRegularExpression::escape(locale().groupSeparator());
    const QString point = QRegularExpression::escape(locale().decimalPoint());
    const QString minus = QRegularExpression::escape(locale().negativeSign());
    // With 0 decimals no fraction is accepted. A negative count leaves the bound of \d{0,} open,
    // allowing any number of digits. With 2, a decimal point may follow with at most two digits.
    const QString fraction =
        m_format.decimals == 0
            ? QString()
            : QStringLiteral("(%1\\d{0,%2})?")
                  .arg(point,
                       m_format.decimals < 0 ? QString() : QString::number(m_format.decimals));
    // Allows the locale's minus or an ASCII hyphen, then digits, group separators and spaces in
    // any order, then the fraction. Whether the whole is a number is left to NumberText::parse.
    const QString pattern =
        QStringLiteral("\\s*(%1|-)?[\\d%2\\s]*%3\\s*").arg(minus, group, fraction);
    m_validator->setRegularExpression(QRegularExpression(pattern));
}

} // namespace kovra::widgets
