#pragma once

#include <QFrame>
#include <QHash>
#include <QString>

namespace kovra::widgets {
class NumberFormatDefinition;
}

namespace kovra::invoice {

class CurrentRowBinding;
class InvoiceEditor;

// The payment and delivery panel of the main window: the term and due date (VADE, VADE_TARIHI),
// the persons delivering and receiving, the withholding ratio with its amount, and the extra
// levy, bound to the current invoice. A change of the ratio or the levy has the editor recompute
// the invoice.
class PaymentPanel : public QFrame
{
    Q_OBJECT

public:
    PaymentPanel(CurrentRowBinding &binding, InvoiceEditor &editor,
                 widgets::NumberFormatDefinition *moneyFormat, QWidget *parent = nullptr);

    // The fields by column name (VADE, ..., ALAN_VERGISI).
    const QHash<QString, QWidget *> &fields() const { return m_fields; }

signals:
    // The focus entered or left the term or the due date field, after the field has taken in
    // its entry. Another window becoming active, or a popup opening, is neither.
    void termFieldEnteredOrLeft();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QHash<QString, QWidget *> m_fields;
    QWidget *m_term;
    QWidget *m_dueDate;
};

} // namespace kovra::invoice
