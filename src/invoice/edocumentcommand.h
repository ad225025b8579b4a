#pragma once

#include "edocument/party.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace kovra::edocument {
class UblExport;
}

namespace kovra::store {
class CompanyStore;
}

namespace kovra::invoice {

// "e-Belge Oluştur" for the current invoice of the main window: the user picks a folder, and the
// invoice is written there as "<EBELGE_NO>.xml" through edocument::StoredExport, in a
// transaction of its own. An invoice with unsaved changes is refused first (the document must
// show what the store holds); a document the checks or the schema refuse is not written, and the
// message names each failed rule and field.
class EDocumentCommand
{
public:
    // `ublTrFolder`: the folder holding the administration's schema (xsdrt/...), read on the
    // first run. `seller`: the signed-in company's row, read at each run.
    EDocumentCommand(store::CompanyStore &store, const QString &ublTrFolder,
                     std::function<edocument::Party()> seller);
    ~EDocumentCommand();

    void run(QWidget *parent);
    // The same for several invoices (the issued-invoices list), one folder for all: every
    // invoice is tried, and one message lists what was written and what was refused and why.
    void runFor(QWidget *parent, const QList<int> &invoiceIds);

private:
    // Reads the schema on first use; throws its Turkish error when it cannot be read.
    void prepare();
    QString chooseFolder(QWidget *parent);

    store::CompanyStore &m_store;
    QString m_ublTrFolder;
    std::function<edocument::Party()> m_seller;
    std::unique_ptr<edocument::UblExport> m_exporter;
    QString m_lastFolder;
};

} // namespace kovra::invoice
