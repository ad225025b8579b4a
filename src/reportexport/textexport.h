#pragma once

#include "report/preparedreport.h"

#include <QByteArray>
#include <QStringList>

namespace kovra::reportexport {

// Writes the pages as plain text in Windows code page 1254 with CRLF line ends: each text at
// the character column of its place on the page, one line per row of the page grid, no frame
// characters. Empty lines are dropped, and so are columns that no line uses (a run of them
// shrinks to one blank so that neighbouring texts stay apart). Pages are separated by a form
// feed.
class TextExport
{
public:
    static constexpr double millimetresPerCharacter = 2.0;

    static QByteArray encoded(const report::PreparedReport &report);
    // The lines of every page, before encoding.
    static QList<QStringList> pageLines(const report::PreparedReport &report);
};

} // namespace kovra::reportexport
