/*
 * Shows the stored value as a currency amount in the widget's locale, and formats it again when
 * that locale changes.
 */
#include "widgets/currencyfield.h"

#include <QEvent>
#include <QLocale>

namespace kovra::widgets {

CurrencyField::CurrencyField(QWidget *parent) : QLineEdit(parent)
{
    setReadOnly(true);
    setFocusPolicy(Qt::NoFocus);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void CurrencyField::setValue(const QVariant &value)
{
    m_value = value;
    showValue();
}

void CurrencyField::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::LocaleChange)
        showValue();
}

void CurrencyField::showValue()
{
    // A null value, or one that does not convert to a number, is shown as empty text while still
    // being kept in m_value.
    bool isNumber = false;
    const double amount = m_value.toDouble(&isNumber);
    setText(m_value.isNull() || !isNumber ? QString() : locale().toCurrencyString(amount));
}

} // namespace kovra::widgets
