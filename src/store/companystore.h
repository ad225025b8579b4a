#pragma once

#include "data/connection.h"
#include "data/dataset.h"
#include "data/transaction.h"

#include <QObject>
#include <QString>

namespace kovra::store {

// The company data module: the one connection to the company store, its two transactions and
// every dataset the windows read and write through. `Transaction` carries the invoices, their
// lines and VAT totals, the settings row and the invoice lists; `Transaction1` the customer and
// product cards and the print templates. Both are committed when the connection closes.
class CompanyStore : public QObject
{
    Q_OBJECT

public:
    explicit CompanyStore(QObject *parent = nullptr);
    ~CompanyStore() override;

    // Opens the company store and brings one made by an earlier version of the program up to this
    // one: the row-version column where a table lacks it, the e-document columns (StoreUpgrade),
    // then the computing rules (CompanyRules), each in one transaction. Throws data::DatabaseError,
    // closed again, when any fails. The datasets stay closed until their windows open them.
    void open(const QString &database, const QString &user, const QString &password);
    // Closes every dataset (dropping pending edits) and then the connection, which commits what
    // both transactions still hold.
    void close();

    data::Connection &connection() { return m_connection; }
    data::Transaction &editingTransaction() { return m_editingTransaction; }
    data::Transaction &cardsTransaction() { return m_cardsTransaction; }

    data::Dataset &invoiceHeaders() { return m_invoiceHeaders; }
    data::Dataset &lines() { return m_lines; }
    data::Dataset &vatTotals() { return m_vatTotals; }
    data::Dataset &settings() { return m_settings; }
    data::Dataset &customers() { return m_customers; }
    data::Dataset &products() { return m_products; }
    data::Dataset &templates() { return m_templates; }
    data::Dataset &issuedInvoices() { return m_issuedInvoices; }
    data::Dataset &issuedInvoiceLines() { return m_issuedInvoiceLines; }
    data::Dataset &lineCopies() { return m_lineCopies; }
    data::Dataset &lineList() { return m_lineList; }

    // Set whenever the current header or a line enters editing; cleared by the invoice editor's
    // save and cancel.
    bool unsavedChanges() const { return m_unsavedChanges; }
    void setUnsavedChanges(bool on) { m_unsavedChanges = on; }

    // A value of the settings row read as a whole number: 0 when the row or the value is missing.
    int settingAsInt(const QString &column);
    // A value of the settings row as text: empty when the row or the value is missing.
    QString settingAsText(const QString &column);

    // The template window's list: the templates of one place of use (1 = invoice printing).
    void prepareTemplatesForPlace(int place);
    // The invoice line list: every line with the texts of its invoice.
    void prepareLineList();

    // Handlers of the invoice datasets.
    void beforeHeaderEdit(data::Dataset &dataset);
    void beforeLineEdit(data::Dataset &dataset);
    void onNewLine(data::Dataset &dataset);

private:
    void addRowVersions();

    data::Connection m_connection;
    data::Transaction m_editingTransaction;
    data::Transaction m_cardsTransaction;
    data::Dataset m_invoiceHeaders;
    data::Dataset m_lines;
    data::Dataset m_vatTotals;
    data::Dataset m_settings;
    data::Dataset m_customers;
    data::Dataset m_products;
    data::Dataset m_templates;
    data::Dataset m_issuedInvoices;
    data::Dataset m_issuedInvoiceLines;
    data::Dataset m_lineCopies;
    data::Dataset m_lineList;
    bool m_unsavedChanges = false;
};

} // namespace kovra::store
