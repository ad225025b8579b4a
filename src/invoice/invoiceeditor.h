#pragma once

#include "messages/message.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace kovra::data {
class Dataset;
}

namespace kovra::store {
class CompanyStore;
}

namespace kovra::invoice {

class InvoiceEditorHost;

// The editing of the current invoice, without a window: which invoice is current, new invoices
// and lines, the passes that have the store recompute an invoice, save, cancel and deletion.
// The store computes every amount; each operation writes the user's inputs and posts and
// re-reads the header (`invoiceHeaders`), the lines (`lines`), the VAT totals
// (`vatTotals`) and the settings row (`settings`) in a fixed order, inside the editing
// transaction. No operation catches a database error: it stops the operation where it was
// raised, and cancel() is the way back.
class InvoiceEditor
{
public:
    // The header inputs whose change has the store recompute the whole invoice.
    enum class TotalsInput {
        SubDiscountRate,       // ALT_ISK_ORAN
        SubDiscountAmount,     // ALT_ISK_TUTAR
        Levy,                  // ALAN_VERGISI
        Rounding,              // YUVARLA
        WithholdingNumerator,  // TEVKIFAT_PAY
        WithholdingDenominator // TEVKIFAT_PAYDA
    };

    InvoiceEditor(store::CompanyStore &companyStore, InvoiceEditorHost &host);

    // Opens the header, the lines, the settings and the VAT totals, in this order; the first
    // invoice the store returns becomes current.
    void showFirstInvoice();
    // Moves to the invoice with this ID (a pending edit of the one left is posted first); stays
    // where it was when there is none.
    bool showInvoice(int id);

    void newInvoice();
    void addBlankLine();

    // Writes the value into the current invoice and runs the recomputation for that input.
    void changeTotalsInput(TotalsInput input, const QVariant &value);
    // The recomputation for an input whose new value is already in the header row.
    void recompute(TotalsInput input);

    // The GİB withholding code (`TEVKIFAT_KODU`) chosen for the current invoice; null clears
    // it. A code of the table also sets the ratio it takes (`TEVKIFAT_PAY` / `TEVKIFAT_PAYDA`,
    // n/10) and runs the recomputation of a ratio change; a cleared code leaves the ratio, which
    // still serves the paper invoice.
    void chooseWithholdingCode(const QVariant &code);

    // Writes the value into a cell of the current line and runs the line pass.
    void changeLineValue(const QString &column, const QVariant &value);
    // The line pass after a cell of the current line has changed.
    void linePass();

    // The term (VADE) or due date (VADE_TARIHI) field gained or lost the focus.
    void postTerm();

    void deleteLine();
    void deleteAllLines();
    void save();
    void cancel();
    void deleteInvoice();

    // The exit command. True when the program is to end: the store is then closed.
    bool exit();
    // The window is being closed by its close box: posts a pending edit of the settings, the
    // header and the current line, in this order, so that closing commits it.
    void postPendingEdits();
    // The window closed by its close box: the store is closed without a question, which commits
    // what was posted.
    void closeWithoutQuestion();

    bool unsavedChanges() const;
    bool savedSinceStart() const { return m_savedSinceStart; }
    // The TARIH the current invoice had at the last save; invalid before it or when it had none.
    const QDateTime &lastSavedDate() const { return m_lastSavedDate; }

private:
    data::Dataset &header() const;
    data::Dataset &lines() const;
    data::Dataset &vatTotals() const;
    data::Dataset &settings() const;

    void fullRecompute(TotalsInput input);
    void shortRecompute();
    void deleteLines(bool all, const QString &question);
    void readVatTotals();
    // True only for Yes.
    bool ask(messages::MessageKind kind, const QString &text);
    void notify(messages::MessageKind kind, const QString &text);
    void closeStore();

    store::CompanyStore &m_companyStore;
    InvoiceEditorHost &m_host;
    bool m_savedSinceStart = false;
    QDateTime m_lastSavedDate;
};

} // namespace kovra::invoice
