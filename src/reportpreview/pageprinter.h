#pragma once

#include "report/preparedreport.h"

#include <QList>

class QPrinter;

namespace kovra::reportpreview {

// Prints prepared pages as a print dialog left the printer: all pages, a page range or the
// current page, in as many copies as asked (collated or not) when the printer does not make
// the copies itself.
class PagePrinter
{
public:
    // currentPage counts from 0. A printer that refuses the job, or fails on the way, is
    // reported in the general error box with the printer's (or the PDF file's) name.
    static void print(const report::PreparedReport &report, int currentPage, QPrinter &printer);
    // The indexes of the pages to print, copies included, in print order.
    static QList<int> pageOrder(const report::PreparedReport &report, int currentPage,
                                const QPrinter &printer);
};

} // namespace kovra::reportpreview
