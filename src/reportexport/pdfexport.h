#pragma once

#include "report/preparedreport.h"

#include <QByteArray>
#include <QString>

namespace kovra::reportexport {

// Writes the pages as a PDF whose document information names the program as author, subject
// and creator.
class PdfExport
{
public:
    static QByteArray encoded(const report::PreparedReport &report, const QString &title);
};

} // namespace kovra::reportexport
