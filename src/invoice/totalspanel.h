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

// The totals block of the main window, a raised panel: the total, the sub-discount as rate and
// amount, the discount and VAT totals, the rounding and the grand total of the current invoice.
// The store's totals are shown in the system's currency format; a change of the sub-discount or
// the rounding has the editor recompute the invoice.
class TotalsPanel : public QFrame
{
    Q_OBJECT

public:
    TotalsPanel(CurrentRowBinding &binding, InvoiceEditor &editor,
                widgets::NumberFormatDefinition *moneyFormat, QWidget *parent = nullptr);

    // The fields by column name (TOPLAM, ..., GENEL_TOPLAM).
    const QHash<QString, QWidget *> &fields() const { return m_fields; }

private:
    QHash<QString, QWidget *> m_fields;
};

} // namespace kovra::invoice
