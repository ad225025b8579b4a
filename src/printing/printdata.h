#pragma once

#include "printing/reportdataset.h"
#include "printing/reportviewer.h"

#include "report/preparedreport.h"
#include "report/reportlayout.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <optional>
#include <utility>

namespace kovra::store {
class CompanyStore;
class SystemStore;
} // namespace kovra::store

namespace kovra::printing {

// The print data module: the one report of the program (its loaded layout), the six report
// datasets a layout reads the company data through, `Fr_Firma` with the seller's data (the
// signed-in company's row of the system store), and the variables that give the invoice's
// amount in words and its e-document's QR code. Every command binds the datasets it needs, loads
// a layout and shows it.
//
//   PrintData rapor(company);
//   rapor.setCompany(systemStore, companyId);           // once signed in
//   rapor.setViewer(&preview);
//   rapor.header().bind(&company.invoiceHeaders());   // ... and the others
//   rapor.loadFromFile(folder + "5.fr3");
//   rapor.showReport();
//
// Before any command binds them, `Fr_FA` reads the invoice headers and `Fr_FT` and `Fr_FK` the
// lines; the invoice commands rebind all four.
class PrintData : public QObject
{
    Q_OBJECT

public:
    explicit PrintData(store::CompanyStore &companyStore, QObject *parent = nullptr);

    store::CompanyStore &companyStore() const { return m_companyStore; }

    ReportDataset &header() { return m_header; }
    ReportDataset &lines() { return m_lines; }
    ReportDataset &settings() { return m_settings; }
    ReportDataset &vatTotals() { return m_vatTotals; }
    ReportDataset &listHeaders() { return m_listHeaders; }
    ReportDataset &listLines() { return m_listLines; }
    ReportDataset &company() { return m_company; }

    // Binds `Fr_Firma` to the company row `companyId` of the system store. Until then `Fr_Firma`
    // has no row and its fields print empty.
    void setCompany(store::SystemStore &systemStore, int companyId);
    // Reads the company row afresh, so that what "Firma Bilgisi" changed shows on the next
    // print. Throws the database's error.
    void refreshCompany();

    // Clears the previous layout and loads the file's. A file that is not there leaves the report
    // empty without an error; one that cannot be read throws LayoutError and also leaves it
    // empty.
    void loadFromFile(const QString &path);
    // The loaded layout; nothing when the report is empty.
    const std::optional<report::ReportLayout> &layout() const { return m_layout; }
    // Puts a layout in place of the loaded one: the designer's layout as it stands, unsaved.
    void setLayout(report::ReportLayout layout) { m_layout = std::move(layout); }

    // The preview that showReport() hands the report to; not owned.
    void setViewer(ReportViewer *viewer) { m_viewer = viewer; }
    // Shows the report in the viewer, which prepares it afresh: the pages of an earlier run are
    // not kept. Without a viewer nothing is shown.
    void showReport();

    // Runs the loaded layout over the bound datasets, on the layout's own page settings unless
    // others are given; an empty report has no pages. The datasets that the run walked are put
    // back on the rows they were on.
    report::PreparedReport prepareReport(const std::optional<report::PageSetup> &page = {},
                                         const report::PageSink &sink = {});

    // The engine asks for every variable it does not know itself. `Fatura_Yazi`, `Fatura_Yazi1`,
    // `Fatura_Yazi_DVZ` and `Fatura_Yazi_Doviz` (letter case ignored) are answered with the
    // amount in words of the current row of the editor's `invoiceHeaders`, a null column or a
    // missing row counting as 0. `EBelge_Karekod` is the QR code text of that invoice's e-document
    // (eDocumentQrCode()). Any other name leaves value as it was.
    void variableValue(const QString &name, QVariant &value) const;

    // What the QR code on the paper copy of the current invoice of `invoiceHeaders` holds: the
    // invoice read from the store as its UBL-TR export reads it (edocument::StoredInvoice, in the
    // editing transaction, so pending posts count) and the seller of `Fr_Firma`'s `FIRMA_KODU`
    // read as the export reads it, put into the administration's QR content
    // (edocument::QrContent). Empty, and nothing read, for an invoice that has no `ETTN` or no
    // `EBELGE_NO` yet (it is not an e-document until "e-Belge Oluştur" gives it both) and when
    // no company is set. Four queries; during prepareReport() once per invoice. Throws
    // data::DatabaseError.
    QString eDocumentQrCode() const;

private:
    double headerAmount(const QString &column) const;

    store::CompanyStore &m_companyStore;
    ReportDataset m_header{QStringLiteral("Fr_FU")};
    ReportDataset m_lines{QStringLiteral("Fr_FA")};
    ReportDataset m_settings{QStringLiteral("Fr_FT")};
    ReportDataset m_vatTotals{QStringLiteral("Fr_FK")};
    ReportDataset m_listHeaders{QStringLiteral("Fr_RaporUst")};
    ReportDataset m_listLines{QStringLiteral("Fr_RaporAlt")};
    ReportDataset m_company{QStringLiteral("Fr_Firma")};
    store::SystemStore *m_systemStore = nullptr;
    std::optional<report::ReportLayout> m_layout;
    ReportViewer *m_viewer = nullptr;
    // The QR code text of one invoice (by `ID`), kept while a report is prepared.
    mutable std::optional<std::pair<QVariant, QString>> m_qrCode;
};

} // namespace kovra::printing
