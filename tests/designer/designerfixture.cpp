/*
 * Helpers shared by the designer tests: paths to the shipped layouts and the standard invoice
 * under KOVRA_SOURCE_DIR, the bytes LayoutWriter makes of a document's layout, and a report of the
 * first line where two texts differ.
 */
#include "designerfixture.h"

#include "report/layoutwriter.h"

namespace kovra::designer {

QString shippedLayoutFolder()
{
    return qEnvironmentVariable("KOVRA_SOURCE_DIR") + QStringLiteral("/Rapor");
}

QString standardInvoicePath()
{
    return shippedLayoutFolder() + QStringLiteral("/5.fr3");
}

QByteArray savedBytes(const DesignerDocument &document)
{
    return report::LayoutWriter::write(document.layout());
}

std::string firstDifference(const QByteArray &actual, const QByteArray &expected)
{
    const QList<QByteArray> actualLines = actual.split('\n');
    const QList<QByteArray> expectedLines = expected.split('\n');
    // Runs to the longer list; value gives an empty line past the shorter one's end, so an extra
    // line counts as a difference.
    for (qsizetype i = 0; i < std::max(actualLines.size(), expectedLines.size()); ++i) {
        const QByteArray a = actualLines.value(i);
        const QByteArray e = expectedLines.value(i);
        if (a != e)
            return "line " + std::to_string(i + 1) + "\n  saved:    " + a.toStdString() +
                   "\n  expected: " + e.toStdString();
    }
    return {};
}

} // namespace kovra::designer
