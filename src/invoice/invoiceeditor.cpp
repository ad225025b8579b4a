/*
 * Drives the invoice datasets held by the company store through sequences of edit, setValue, post,
 * re-read, and apply or cancel. Totals inputs go through changeTotalsInput() or recompute(), which
 * choose either the full pass (the ISLEM switch raised, except for the levy, the current line
 * re-posted and the VAT totals re-read) or the shorter header-only pass. Line cells go through
 * linePass(). Save and cancel apply or discard the pending updates of settings, lines and header,
 * then commit or roll back the editing transaction while keeping it open. Every question and
 * notice goes through the host's present().
 */
#include "invoice/invoiceeditor.h"

#include "data/dataset.h"
#include "edocument/withholdingcodes.h"

#include "invoice/invoiceeditorhost.h"
#include "messages/messages.h"
#include "store/companystore.h"
#include <QStringList>

namespace kovra::invoice {

namespace {

using messages::MessageKind;

// Header column set to 1 and posted to have the store recompute the whole invoice, then reset to 0
// and posted again.
const QString kRecomputeSwitch = QStringLiteral("ISLEM");

// Maps each totals input to its header column. A value outside the listed enumerators yields an
// empty name.
QString columnOf(InvoiceEditor::TotalsInput input)
{
    switch (input) {
    case InvoiceEditor::TotalsInput::SubDiscountRate:
        return QStringLiteral("ALT_ISK_ORAN");
    case InvoiceEditor::TotalsInput::SubDiscountAmount:
        return QStringLiteral("ALT_ISK_TUTAR");
    case InvoiceEditor::TotalsInput::Levy:
        return QStringLiteral("ALAN_VERGISI");
    case InvoiceEditor::TotalsInput::Rounding:
        return QStringLiteral("YUVARLA");
    case InvoiceEditor::TotalsInput::WithholdingNumerator:
        return QStringLiteral("TEVKIFAT_PAY");
    case InvoiceEditor::TotalsInput::WithholdingDenominator:
        return QStringLiteral("TEVKIFAT_PAYDA");
    }
    return {};
}

const QString kNothingToDelete = QStringLiteral("Silinecek kayıt bulunamadı !");

const QString kWithholdingCode = QStringLiteral("TEVKIFAT_KODU");
// Code columns copied into a new invoice from the settings under the same column names.
const QStringList kDefaultCodes = {kWithholdingCode, QStringLiteral("ISTISNA_KODU"),
                                   QStringLiteral("ALAN_VERGISI_KODU")};

} // namespace

InvoiceEditor::InvoiceEditor(store::CompanyStore &companyStore, InvoiceEditorHost &host)
    : m_companyStore(companyStore), m_host(host)
{}

data::Dataset &InvoiceEditor::header() const
{
    return m_companyStore.invoiceHeaders();
}

data::Dataset &InvoiceEditor::lines() const
{
    return m_companyStore.lines();
}

data::Dataset &InvoiceEditor::vatTotals() const
{
    return m_companyStore.vatTotals();
}

data::Dataset &InvoiceEditor::settings() const
{
    return m_companyStore.settings();
}

bool InvoiceEditor::unsavedChanges() const
{
    return m_companyStore.unsavedChanges();
}

void InvoiceEditor::showFirstInvoice()
{
    header().open();
    lines().open();
    settings().open();
    vatTotals().open();
}

bool InvoiceEditor::showInvoice(int id)
{
    return header().locate(QStringLiteral("ID"), id);
}

void InvoiceEditor::newInvoice()
{
    m_host.focusCustomerName();
    // Appended rather than inserted before the current row: the header rows have no order, and
    // an insert in front of a row found by its key would first read every invoice before it.
    header().append();
    header().setValue(QStringLiteral("TEVKIFAT_PAY"),
                      m_companyStore.settingAsInt(QStringLiteral("TEVKIFAT_PAY")));
    header().setValue(QStringLiteral("TEVKIFAT_PAYDA"),
                      m_companyStore.settingAsInt(QStringLiteral("TEVKIFAT_PAYDA")));
    // The e-document codes the settings hold come with the ratio as defaults.
    for (const QString &column : kDefaultCodes)
        header().setValue(column, m_companyStore.settingAsText(column));
    // The row is posted with its defaults and reopened, so it stays in editing for the user's
    // inputs and for the date set below.
    header().post();
    header().edit();
    // When the invoice saved last had no date there is none to carry over: the store's stays.
    if (m_savedSinceStart && m_lastSavedDate.isValid())
        header().setValue(QStringLiteral("TARIH"), m_lastSavedDate.date());
}

void InvoiceEditor::addBlankLine()
{
    // Lines are reloaded and moved to the end so the new line lands last. The first post stores it
    // with its invoice ID and a zero stock card; the second edit sets the quantity and the VAT
    // defaults from the settings.
    lines().fullRefresh();
    lines().last();
    lines().insert();
    lines().setValue(QStringLiteral("FATURA_ID"), header().asInt(QStringLiteral("ID")));
    lines().setValue(QStringLiteral("STOK_KART_ID"), 0);
    lines().post();
    lines().edit();
    lines().setValue(QStringLiteral("KDV_DURUM"), 1);
    lines().setValue(QStringLiteral("MIKTAR"), 1);
    lines().setValue(QStringLiteral("KDV_ORANI"),
                     m_companyStore.settingAsInt(QStringLiteral("VARSAYILAN_KDV")));
    lines().setValue(QStringLiteral("KDV_DURUM"),
                     m_companyStore.settingAsInt(QStringLiteral("VARSAYILAN_KDV_DURUM")));
    lines().post();
    lines().fullRefresh();
    m_host.focusLineCode();
}

void InvoiceEditor::changeTotalsInput(TotalsInput input, const QVariant &value)
{
    // Editing first gives setValue an editable header row.
    header().edit();
    header().setValue(columnOf(input), value);
    recompute(input);
}

void InvoiceEditor::recompute(TotalsInput input)
{
    // With either dataset closed nothing is recomputed; a value written by changeTotalsInput()
    // stays in the edited row.
    if (!header().isOpen() || !lines().isOpen())
        return;
    // Discount and levy inputs take the full pass. Rounding and the withholding ratio take the
    // header-only short pass.
    switch (input) {
    case TotalsInput::SubDiscountRate:
    case TotalsInput::SubDiscountAmount:
    case TotalsInput::Levy:
        fullRecompute(input);
        break;
    case TotalsInput::Rounding:
    case TotalsInput::WithholdingNumerator:
    case TotalsInput::WithholdingDenominator:
        shortRecompute();
        break;
    }
}

void InvoiceEditor::chooseWithholdingCode(const QVariant &code)
{
    header().edit();
    header().setValue(kWithholdingCode, code);
    // A code missing from the shipped table returns right after being stored. A found row with
    // tenths 9 sets the ratio 9/10.
    const edocument::WithholdingCodes::Code *row =
        edocument::WithholdingCodes::shipped().find(code.toString());
    if (!row)
        return;
    header().setValue(columnOf(TotalsInput::WithholdingNumerator), row->tenths);
    header().setValue(columnOf(TotalsInput::WithholdingDenominator), 10);
    recompute(TotalsInput::WithholdingNumerator);
}

void InvoiceEditor::fullRecompute(TotalsInput input)
{
    // The levy is handed to the store without switching on the whole-invoice recomputation.
    const int recompute = input == TotalsInput::Levy ? 0 : 1;
    header().edit();
    // Posting sends the switch to the store. The re-read then brings back the computed header,
    // which is edited and posted once more.
    header().setValue(kRecomputeSwitch, recompute);
    header().post();
    header().edit();
    header().refreshRecord();
    header().edit();
    header().post();
    // An empty line set has no current row to re-post, so that step is skipped.
    if (!lines().isEmpty()) {
        lines().refreshRecord();
        lines().edit();
        lines().post();
    }
    header().edit();
    // The switch is reset and posted so later posts of the header do not trigger the recomputation
    // again.
    header().setValue(kRecomputeSwitch, 0);
    header().post();
    header().edit();
    // Only a sub-discount amount change reloads every line; the other inputs re-read just the
    // current line.
    if (input == TotalsInput::SubDiscountAmount)
        lines().fullRefresh();
    readVatTotals();
}

void InvoiceEditor::shortRecompute()
{
    // With no lines the short pass does nothing; the new value stays in the edited header.
    if (lines().isEmpty())
        return;
    header().edit();
    header().setValue(kRecomputeSwitch, 1);
    header().post();
    header().edit();
    header().refreshRecord();
    header().edit();
    header().setValue(kRecomputeSwitch, 0);
    header().post();
    header().edit();
}

void InvoiceEditor::changeLineValue(const QString &column, const QVariant &value)
{
    lines().edit();
    lines().setValue(column, value);
    linePass();
}

void InvoiceEditor::linePass()
{
    // The current line is posted, re-read, all lines reloaded, then posted once more and left in
    // editing, before the VAT totals are re-read.
    lines().edit();
    lines().post();
    lines().refreshRecord();
    lines().fullRefresh();
    lines().edit();
    lines().post();
    lines().edit();
    readVatTotals();
}

void InvoiceEditor::postTerm()
{
    header().edit();
    header().post();
}

void InvoiceEditor::deleteLine()
{
    deleteLines(false, QStringLiteral("Fatura satırını silmek istiyor musunuz?"));
}

void InvoiceEditor::deleteAllLines()
{
    deleteLines(true, QStringLiteral("Fatura satırlarını silmek istiyor musunuz?"));
}

void InvoiceEditor::deleteLines(bool all, const QString &question)
{
    if (lines().isEmpty()) {
        notify(MessageKind::WarningNotice, kNothingToDelete);
        return;
    }
    if (!ask(MessageKind::DeletionQuestion, question))
        return;
    // Starting from the first row, the loop removes rows until eof(), so it ends only when the
    // removals leave the cursor at the end.
    if (all) {
        lines().first();
        while (!lines().eof())
            lines().remove();
    } else {
        lines().remove();
    }
    lines().refreshRecord();
    header().refreshRecord();
    // When the sub-discount amount is zero or negative, the discount rate is reset to 0.
    if (!(header().asDouble(QStringLiteral("ALT_ISK_TUTAR")) > 0)) {
        header().edit();
        header().setValue(QStringLiteral("ALT_ISK_ORAN"), 0);
        header().post();
    }
    readVatTotals();
}

void InvoiceEditor::save()
{
    m_host.endLineEditing();
    header().edit();
    header().post();
    // Read after the post, so the next newInvoice() can carry this date over; it is invalid when
    // TARIH is empty.
    m_lastSavedDate = header().asDateTime(QStringLiteral("TARIH"));
    // Updates are applied as settings, lines, then header. The retaining commit keeps the
    // transaction open, and all three datasets are reloaded before the unsaved flag is cleared.
    settings().applyUpdates();
    lines().applyUpdates();
    header().applyUpdates();
    m_companyStore.editingTransaction().commitRetaining();
    settings().fullRefresh();
    lines().fullRefresh();
    header().fullRefresh();
    m_savedSinceStart = true;
    m_companyStore.setUnsavedChanges(false);
    notify(MessageKind::InformationNotice, QStringLiteral("Fatura Bilgileri Kaydedildi."));
}

void InvoiceEditor::cancel()
{
    if (!ask(MessageKind::Question, QStringLiteral("Düzenlemeleri iptal etmek istiyor musunuz?")))
        return;
    m_host.endLineEditing();
    // Pending updates are discarded in the same order as a save and the transaction is rolled
    // back, keeping it open, before the datasets are reloaded.
    settings().cancelUpdates();
    lines().cancelUpdates();
    header().cancelUpdates();
    m_companyStore.editingTransaction().rollbackRetaining();
    lines().fullRefresh();
    header().fullRefresh();
    settings().fullRefresh();
    m_companyStore.setUnsavedChanges(false);
    notify(MessageKind::InformationNotice, QStringLiteral("Yapılan Düzenlemeler İptal Edildi."));
}

void InvoiceEditor::deleteInvoice()
{
    if (header().isEmpty()) {
        notify(MessageKind::WarningNotice, kNothingToDelete);
        return;
    }
    if (!ask(MessageKind::DeletionQuestion, QStringLiteral("Faturayı silmek istiyor musunuz?")))
        return;
    // All lines of the invoice are removed before its header, and both removals are committed
    // together.
    lines().first();
    while (!lines().eof())
        lines().remove();
    header().remove();
    m_companyStore.editingTransaction().commitRetaining();
}

bool InvoiceEditor::exit()
{
    if (!ask(MessageKind::Question, QStringLiteral("Programdan çıkmak istiyor musunuz?")))
        return false;
    // The current records are re-read before the question. A yes applies settings, header, then
    // lines and commits; any other answer discards them and rolls back.
    if (m_companyStore.unsavedChanges()) {
        header().refreshRecord();
        lines().refreshRecord();
        if (ask(MessageKind::Confirmation,
                QStringLiteral("Yaptığınız değişiklikleri kaydetmek istiyor musunuz?"))) {
            settings().applyUpdates();
            header().applyUpdates();
            lines().applyUpdates();
            m_companyStore.editingTransaction().commitRetaining();
        } else {
            settings().cancelUpdates();
            lines().cancelUpdates();
            header().cancelUpdates();
            m_companyStore.editingTransaction().rollbackRetaining();
        }
    }
    // The datasets are closed before the store itself.
    settings().close();
    lines().close();
    header().close();
    closeStore();
    return true;
}

void InvoiceEditor::postPendingEdits()
{
    settings().applyUpdates();
    header().applyUpdates();
    lines().applyUpdates();
}

void InvoiceEditor::closeWithoutQuestion()
{
    closeStore();
}

void InvoiceEditor::closeStore()
{
    m_companyStore.close();
    // Clearing the flag stops the next new invoice from taking a date saved before the store was
    // closed.
    m_savedSinceStart = false;
}

void InvoiceEditor::readVatTotals()
{
    // Closing and reopening runs the VAT totals query again for the current invoice.
    vatTotals().close();
    vatTotals().open();
}

bool InvoiceEditor::ask(messages::MessageKind kind, const QString &text)
{
    // No, cancel and any answer other than Yes all count as false.
    return m_host.present(messages::Messages::compose(kind, text)) == messages::MessageAnswer::Yes;
}

void InvoiceEditor::notify(messages::MessageKind kind, const QString &text)
{
    m_host.present(messages::Messages::compose(kind, text));
}

} // namespace kovra::invoice
