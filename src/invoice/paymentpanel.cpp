/*
 * Builds the payment panel's fields, binds each one to a column of the current invoice through
 * CurrentRowBinding, records it in m_fields by column name and lays them out in a nine-row grid.
 * The withholding ratio parts and the levy write through InvoiceEditor::changeTotalsInput, and the
 * withholding code through chooseWithholdingCode, so edits there reach the editor. The panel also
 * filters the focus events of the term and due date fields and emits termFieldEnteredOrLeft after
 * each real entry or exit.
 */
#include "invoice/paymentpanel.h"

#include "edocument/codecaptions.h"
#include "invoice/currentrowbinding.h"
#include "invoice/invoiceeditor.h"
#include "invoice/invoiceformats.h"
#include "invoice/panellayout.h"
#include "widgets/captions.h"
#include "widgets/codechoiceedit.h"
#include "widgets/maskeddateedit.h"
#include "widgets/numberedit.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace kovra::invoice {

PaymentPanel::PaymentPanel(CurrentRowBinding &binding, InvoiceEditor &editor,
                           widgets::NumberFormatDefinition *moneyFormat, QWidget *parent)
    : QFrame(parent)
{
    setFixedWidth(237);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    using TotalsInput = InvoiceEditor::TotalsInput;

    // Makes a line edit for a text column, binds it and records it. The helper lambdas capture
    // locals by reference, so they are only called within the constructor.
    auto text = [&](const QString &column) {
        auto *edit = new QLineEdit;
        binding.bindText(edit, column);
        m_fields.insert(column, edit);
        return edit;
    };
    // The writer forwards each new value to the editor tagged with its TotalsInput; it holds the
    // editor by reference and the TotalsInput by value, so the editor has to outlive these
    // bindings.
    auto input = [&](const QString &column, TotalsInput totalsInput) {
        auto *edit = new widgets::NumberEdit;
        binding.bindNumber(edit, column, [&editor, totalsInput](const QVariant &value) {
            editor.changeTotalsInput(totalsInput, value);
        });
        m_fields.insert(column, edit);
        return edit;
    };

    QLineEdit *term = text(QStringLiteral("VADE"));
    term->setFixedWidth(40);
    // The due date is bound with bindMasked rather than bindText, so it is recorded in m_fields by
    // hand instead of through a helper.
    auto *dueDate = new widgets::MaskedDateEdit;
    binding.bindMasked(dueDate, QStringLiteral("VADE_TARIHI"));
    m_fields.insert(QStringLiteral("VADE_TARIHI"), dueDate);
    widgets::Captions::nameField(dueDate, QStringLiteral("Ödeme Tarihi :"));
    m_term = term;
    m_dueDate = dueDate;
    // The two members are assigned before the filters go in, so eventFilter can tell these fields
    // apart from anything else it sees.
    m_term->installEventFilter(this);
    m_dueDate->installEventFilter(this);

    QLineEdit *deliveredBy = text(QStringLiteral("TESLIM_EDEN"));
    QLineEdit *receivedBy = text(QStringLiteral("TESLIM_ALAN"));

    widgets::NumberEdit *numerator =
        input(QStringLiteral("TEVKIFAT_PAY"), TotalsInput::WithholdingNumerator);
    widgets::NumberEdit *denominator =
        input(QStringLiteral("TEVKIFAT_PAYDA"), TotalsInput::WithholdingDenominator);
    // The ratio is two small whole numbers, e.g. 5 / 10, so both parts use the whole-number format
    // and a narrow width.
    for (widgets::NumberEdit *part : {numerator, denominator}) {
        part->setNumberFormat(InvoiceFormats::whole());
        part->setFixedWidth(34);
    }
    widgets::Captions::nameField(denominator, QStringLiteral("Tevkifat :"));
    // The withholding amount is computed, not typed: it is read-only, kept out of the tab order
    // and bound with no writer.
    auto *withholding = new widgets::NumberEdit;
    withholding->setFormatDefinition(moneyFormat);
    withholding->setReadOnly(true);
    withholding->setFocusPolicy(Qt::NoFocus);
    binding.bindNumber(withholding, QStringLiteral("TEVKIFAT"));
    m_fields.insert(QStringLiteral("TEVKIFAT"), withholding);
    widgets::Captions::nameField(withholding, QStringLiteral("Tevkifat :"));
    widgets::NumberEdit *levy = input(QStringLiteral("ALAN_VERGISI"), TotalsInput::Levy);
    levy->setFormatDefinition(moneyFormat);

    // The GİB codes an e-document needs with the ratio, the levy and lines at 0 % VAT.
    auto code = [&](const QString &column, const edocument::CodeCaptions::Choices &choices,
                    const QString &name, CurrentRowBinding::Writer writer) {
        auto *edit = new widgets::CodeChoiceEdit;
        edit->setChoices(choices);
        binding.bindCode(edit, column, std::move(writer));
        widgets::Captions::nameField(edit, name);
        m_fields.insert(column, edit);
        return edit;
    };
    // Choosing a withholding code is passed to InvoiceEditor::chooseWithholdingCode.
    widgets::CodeChoiceEdit *withholdingCode =
        code(QStringLiteral("TEVKIFAT_KODU"), edocument::CodeCaptions::withholdingCodes(),
             QStringLiteral("Tevkifat Kodu"),
             [&editor](const QVariant &value) { editor.chooseWithholdingCode(value); });
    // The levy type and the exemption code pass an empty Writer, so choosing one of them does not
    // call the editor.
    widgets::CodeChoiceEdit *levyType =
        code(QStringLiteral("ALAN_VERGISI_KODU"), edocument::CodeCaptions::levyTypes(),
             QStringLiteral("Alan Vergisi Türü"), {});
    widgets::CodeChoiceEdit *exemptionCode =
        code(QStringLiteral("ISTISNA_KODU"), edocument::CodeCaptions::exemptionCodes(),
             QStringLiteral("Kdv İstisna Kodu"), {});

    // Column 0 holds the captions and column 1 the fields. The delivery rows span both columns,
    // with the caption above its field, to leave room for the names.
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 3, 4, 3);
    grid->setHorizontalSpacing(3);
    grid->setVerticalSpacing(1);
    grid->addWidget(PanelLayout::caption(QStringLiteral("Ödeme Tarihi :"), term), 0, 0);
    grid->addLayout(PanelLayout::row({term, dueDate}), 0, 1);
    grid->addWidget(PanelLayout::caption(QStringLiteral("Teslim Eden :"), deliveredBy), 1, 0, 1, 2);
    grid->addWidget(deliveredBy, 2, 0, 1, 2);
    grid->addWidget(PanelLayout::caption(QStringLiteral("Teslim Alan :"), receivedBy), 3, 0, 1, 2);
    grid->addWidget(receivedBy, 4, 0, 1, 2);
    grid->addWidget(PanelLayout::caption(QStringLiteral("Tevkifat :"), numerator), 5, 0);
    grid->addLayout(
        PanelLayout::row({numerator, new QLabel(QStringLiteral("/")), denominator, withholding}), 5,
        1);
    grid->addWidget(PanelLayout::caption(QStringLiteral("Tevkifat Kodu :"), withholdingCode), 6, 0);
    grid->addWidget(withholdingCode, 6, 1);
    grid->addWidget(PanelLayout::caption(QStringLiteral("Alan Vergisi :"), levy), 7, 0);
    grid->addLayout(PanelLayout::row({levy, levyType}), 7, 1);
    grid->addWidget(PanelLayout::caption(QStringLiteral("İstisna Kodu :"), exemptionCode), 8, 0);
    grid->addWidget(exemptionCode, 8, 1);
    // Only column 1 grows, so the captions keep their natural width inside the fixed 237-pixel
    // panel.
    grid->setColumnStretch(1, 1);
}

// Objects other than the two fields, and event types other than focus in and out, go on to QFrame
// untouched.
bool PaymentPanel::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((watched != m_term && watched != m_dueDate) ||
        (type != QEvent::FocusIn && type != QEvent::FocusOut))
        return QFrame::eventFilter(watched, event);
    // A message box or another window taking the focus from the whole window and giving it
    // back, or a popup over the field, does not leave the field.
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    // Returning false lets the event reach the field in the normal way, without the signal.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return false;
    // The field takes in the entry first, so that what follows sees it.
    watched->event(event);
    emit termFieldEnteredOrLeft();
    // Returning true keeps Qt from delivering the event a second time, since the field has already
    // handled it above.
    return true;
}

} // namespace kovra::invoice
