#pragma once

#include <QString>

namespace kovra::printing {

class PrintData;

// Printing with the fixed layouts: the print preparation every invoice print and design command
// performs, running one of the layouts of the shipped "Rapor" folder (the user's own layout of
// the same name first, see store::ProgramLocations), and the print of the issued-invoices list.
//
//   InvoicePrinting printing(printData);
//   printing.runFixedLayout(QStringLiteral("5.fr3"));   // "5- Fatura Standart (A4)"
class InvoicePrinting
{
public:
    explicit InvoicePrinting(PrintData &printData) : m_printData(printData) {}

    // The shipped "Rapor" folder followed by "/".
    static QString layoutFolder();

    // Refreshes the current invoice header, then its current line, then the settings row (a
    // pending edit is posted when it changed something and dropped when it did not; nothing is
    // committed), reads the seller's row of `Fr_Firma` afresh and binds `Fr_FU`, `Fr_FA`,
    // `Fr_FT` and `Fr_FK` to the invoice datasets. A failing post throws the database's error
    // before anything is bound.
    void prepare();

    // The print preparation, then the layout `fileName` from `folder` shown in the preview. A
    // layout file that is not there shows an empty preview.
    void runFixedLayout(const QString &fileName, const QString &folder = layoutFolder());

    // The issued-invoices list: binds `Fr_RaporUst` and `Fr_RaporAlt` only, refreshes nothing
    // but the seller's row of `Fr_Firma`, and shows "Rapor.fr3" from `folder`.
    void runListPrint(const QString &folder = layoutFolder());

private:
    PrintData &m_printData;
};

} // namespace kovra::printing
