#pragma once

#include <QLineEdit>
#include <QVariant>

namespace kovra::widgets {

// A read-only amount shown as the locale formats a currency amount. It takes no focus, so Tab
// passes it by.
class CurrencyField : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QVariant value READ value WRITE setValue USER true)

public:
    explicit CurrencyField(QWidget *parent = nullptr);

    QVariant value() const { return m_value; }
    void setValue(const QVariant &value);

protected:
    void changeEvent(QEvent *event) override;

private:
    void showValue();

    QVariant m_value;
};

} // namespace kovra::widgets
