#pragma once

#include "report/preparedreport.h"
#include "report/textmeasurer.h"

#include <QRectF>
#include <QStringList>

namespace kovra::report {

// Looks over a prepared page for what spoils it on paper, each finding a Turkish sentence:
// - a text that does not fit its box (a word or unbroken line wider than the box, or more lines
//   than its height holds), so that it would run over its neighbours or be cut;
// - objects that overlap where the layout cannot have meant them to: objects placed with
//   different bands (a grown text running into the next band or the page footer), two texts,
//   a picture or barcode under anything, a text sticking out of a frame or crossed by a line
//   of its own band (lines and frames around and under texts of one band are meant);
// - an object outside the printable area (paper minus margins, as the caller gives it).
// Objects shown on screen only, and empty texts without frame or fill, are left out. Costs a
// text measurement per text and a comparison per pair of objects.
class PageCheck
{
public:
    static QStringList check(const PreparedPage &page, const QRectF &printable,
                             const TextMeasurer &measurer);

    // How a finding names an object: its text (cut short) or its kind and place.
    static QString describe(const ReportObject &object);
};

} // namespace kovra::report
