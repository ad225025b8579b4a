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

    // A picture is held whole in memory, 4 bytes a pixel, so a page or object that would need
    // more pixels than this at the chosen resolution is refused rather than filling the memory.
    static constexpr qint64 largestImagePixels = 40'000'000;
    // Empty when an image of sizeMm at dpi stays within largestImagePixels, otherwise the reason
    // in Turkish ("5000 × 5000 mm, 150 dpi'de 29528 × 29528 nokta; …").
    static QString imageSizeError(const QSizeF &sizeMm, double dpi);
    // Null when the page is larger than imageSizeError allows.
    static QImage pageImage(const PreparedPage &page, double dpi, bool withBackground);
    static void print(const PreparedReport &report, QPrinter &printer);
};

} // namespace kovra::report
