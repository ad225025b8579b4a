#pragma once

#include "report/preparedreport.h"

#include <QImage>
#include <QStringList>

class QPrinter;

namespace kovra::report {

// Writes prepared pages to paper, PDF and PNG. Background objects are never part of the output.
class ReportExporter
{
public:
    static bool toPdf(const PreparedReport &report, const QString &path, QString *error);
    // One file per page: the path itself for a single page, otherwise "name-1.png", "name-2.png"...
    static bool toPng(const PreparedReport &report, const QString &path, double dpi,
                      QString *error);
    static QStringList pngFileNames(const QString &path, int pageCount);
    static QImage pageImage(const PreparedPage &page, double dpi, bool withBackground);
    static void print(const PreparedReport &report, QPrinter &printer);
};

} // namespace kovra::report
