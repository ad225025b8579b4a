/*
 * Turns a prepared report into plain text, one line per page and one per placed object, so that a
 * layout's result can be compared as a string.
 */
#include "report/preparedreport.h"

#include "report/layoutnames.h"

namespace kovra::report {

namespace {

// Lengths are written with one decimal, so 12.345 mm becomes "12.3" and 210 becomes "210.0".
QString millimetreText(double value)
{
    return QString::number(value, 'f', 1);
}

} // namespace

QString PreparedReport::describe() const
{
    QString text;
    for (int i = 0; i < pages.size(); ++i) {
        const PreparedPage &page = pages[i];
        // Page numbers count from 1; the size reads like "page 1 210.0x297.0".
        text += QStringLiteral("page %1 %2x%3\n")
                    .arg(i + 1)
                    .arg(millimetreText(page.size.width()), millimetreText(page.size.height()));
        for (const PlacedObject &placed : page.objects) {
            const ReportObject &object = placed.object;
            const QRectF &r = object.rect;
            // An object line is indented by two spaces, e.g. "  background Text 10.0 20.0 50.0
            // 5.0", with the kind written by nameOf.
            text += QStringLiteral("  %1%2 %3 %4 %5 %6")
                        .arg(placed.background ? QStringLiteral("background ") : QString(),
                             nameOf(objectKindNames(), object.kind), millimetreText(r.x()),
                             millimetreText(r.y()), millimetreText(r.width()),
                             millimetreText(r.height()));
            // Only texts and barcodes carry their final text; line breaks are written as \n so
            // each object stays on one line.
            if (object.kind == ObjectKind::Text || object.kind == ObjectKind::Barcode)
                text += QStringLiteral(" \"%1\"").arg(
                    QString(object.text).replace(QLatin1Char('\n'), QLatin1String("\\n")));
            text += QLatin1Char('\n');
        }
    }
    return text;
}

} // namespace kovra::report
