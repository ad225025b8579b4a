/*
 * Builds the totals panel as a two-column grid of right-aligned captions and fields, each bound to
 * a column of the current invoice and recorded in m_fields. Computed totals are CurrencyFields
 * bound through bindCurrency with no writer. The sub-discount rate and amount and the rounding are
 * NumberEdits whose writer passes each new value to InvoiceEditor::changeTotalsInput with the
 * matching TotalsInput. The grand total and its caption are shown in bold.
 */
#include "invoice/totalspanel.h"

#include "invoice/currentrowbinding.h"
#include "invoice/invoiceeditor.h"
#include "invoice/invoiceformats.h"
#include "invoice/panellayout.h"
#include "widgets/captions.h"
#include "widgets/currencyfield.h"
#include "widgets/numberedit.h"

#include <QGridLayout>
#include <QLabel>

namespace kovra::invoice {

TotalsPanel::TotalsPanel(CurrentRowBinding &binding, InvoiceEditor &editor,
                         widgets::NumberFormatDefinition *moneyFormat, QWidget *parent)
    : QFrame(parent)
{
    setFixedWidth(220);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    using TotalsInput = InvoiceEditor::TotalsInput;

    // Display-only totals: bound in currency form with no writer, so they only show what the store
    // holds.
    auto currency = [&](const QString &column) {
        auto *field = new widgets::CurrencyField;
        binding.bindCurrency(field, column);
        m_fields.insert(column, field);
        return field;
    };
    // The writer holds the editor by reference and its own TotalsInput by value, one per field, so
    // the editor has to outlive these bindings.
    auto input = [&](const QString &column, TotalsInput totalsInput) {
        auto *edit = new widgets::NumberEdit;
        binding.bindNumber(edit, column, [&editor, totalsInput](const QVariant &value) {
            editor.changeTotalsInput(totalsInput, value);
        });
        m_fields.insert(column, edit);
        return edit;
    };

    widgets::CurrencyField *total = currency(QStringLiteral("TOPLAM"));
    widgets::NumberEdit *discountRate =
        input(QStringLiteral("ALT_ISK_ORAN"), TotalsInput::SubDiscountRate);
    // The rate takes InvoiceFormats::amount(), while the discount amount and the rounding take the
    // money format passed in.
    discountRate->setNumberFormat(InvoiceFormats::amount());
    discountRate->setFixedWidth(46);
    widgets::NumberEdit *discountAmount =
        input(QStringLiteral("ALT_ISK_TUTAR"), TotalsInput::SubDiscountAmount);
    discountAmount->setFormatDefinition(moneyFormat);
    widgets::Captions::nameField(discountAmount, QStringLiteral("Alt İskonto :"));
    widgets::CurrencyField *discountTotal = currency(QStringLiteral("ISKONTO_TOPLAM"));
    widgets::CurrencyField *vatTotal = currency(QStringLiteral("KDV_TOPLAM"));
    widgets::NumberEdit *rounding = input(QStringLiteral("YUVARLA"), TotalsInput::Rounding);
    rounding->setFormatDefinition(moneyFormat);
    widgets::CurrencyField *grandTotal = currency(QStringLiteral("GENEL_TOPLAM"));
    // The same bold font is reused below for the grand total's caption, so the two match.
    QFont bold = grandTotal->font();
    bold.setBold(true);
    grandTotal->setFont(bold);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setHorizontalSpacing(3);
    grid->setVerticalSpacing(3);
    grid->addWidget(PanelLayout::caption(QStringLiteral("Toplam :"), total), 0, 0);
    grid->addWidget(total, 0, 1);
    grid->addWidget(PanelLayout::caption(QStringLiteral("Alt İskonto :"), discountRate), 1, 0);
    // The rate and the amount share row 1, side by side after a single caption.
    grid->addLayout(PanelLayout::row({discountRate, discountAmount}), 1, 1);
    grid->addWidget(PanelLayout::caption(QStringLiteral("İskonto Toplam :"), discountTotal), 2, 0);
    grid->addWidget(discountTotal, 2, 1);
    grid->addWidget(PanelLayout::caption(QStringLiteral("Kdv Toplam :"), vatTotal), 3, 0);
    grid->addWidget(vatTotal, 3, 1);
    grid->addWidget(PanelLayout::caption(QStringLiteral("Yuvarla :"), rounding), 4, 0);
    grid->addWidget(rounding, 4, 1);
    QLabel *grandCaption = PanelLayout::caption(QStringLiteral("Genel Toplam :"), grandTotal);
    grandCaption->setFont(bold);
    grid->addWidget(grandCaption, 5, 0);
    grid->addWidget(grandTotal, 5, 1);
    grid->setColumnStretch(1, 1);
    // Each of rows 0 to 5 has a caption in column 0, so itemAtPosition finds an item on every row;
    // a new row without a caption there would leave this loop calling through a null item.
    for (int row = 0; row < grid->rowCount(); ++row)
        grid->itemAtPosition(row, 0)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace kovra::invoice
