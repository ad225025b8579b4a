#pragma once

#include "report/preparedreport.h"

#include <QList>
#include <QPageLayout>
#include <QPointF>

class QPrinter;

namespace kovra::reportpreview {

// Prints prepared pages as a print dialog left the printer: all pages, a page range or the
// current page, in as many copies as asked (collated or not) when the printer does not make
// the copies itself, on the paper and in the orientation the printer is set to. Pages are
// printed at their own scale from the paper's corner, shifted by the printer's calibration
// offset; paper chosen in the dialog is never overridden.
class PagePrinter
{
public:
    // The paper a page of this size (mm, as it lies) asks for: a named size (A4, A5, ...) in
    // portrait or landscape where one fits within a millimetre, otherwise a custom size, always
    // given upright with the orientation set apart, as printer drivers expect.
    static QPageLayout pageLayout(const QSizeF &pageSize);
    // currentPage counts from 0; offset (mm) moves everything printed right and down. A printer
    // that refuses the job, or fails on the way, is reported in the general error box with the
    // printer's (or the PDF file's) name.
    static void print(const report::PreparedReport &report, int currentPage, QPrinter &printer,
                      const QPointF &offset = QPointF());
    // The indexes of the pages to print, copies included, in print order.
    static QList<int> pageOrder(const report::PreparedReport &report, int currentPage,
                                const QPrinter &printer);
};

} // namespace kovra::reportpreview
