#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace kovra::reportexport {

// Png is no filter of the preview's export menu: one picture per page for batch use.
enum class ExportFormat { Pdf, Xls, XmlSpreadsheet, Html, Rtf, Text, Csv, Bmp, Jpeg, Tiff, Png };

// One export filter as the user picks it: its Turkish name and the file extensions it writes
// (the first is the one a new file gets).
struct ExportFilter
{
    ExportFormat format;
    QString name;
    QStringList extensions;

    // "PDF Dosyası (*.pdf)" for a save dialog.
    QString dialogFilter() const;
    QString defaultExtension() const { return extensions.first(); }
};

// The ten export filters in the order the preview's export menu lists them.
class ExportFilters
{
public:
    static const QList<ExportFilter> &all();
    static const ExportFilter &of(ExportFormat format);
    // The filter for a file's extension, case ignored; nullptr when no filter writes it.
    static const ExportFilter *forPath(const QString &path);
    // Every extension, "pdf, xls, ..." for messages and command-line help.
    static QString extensionList();
};

} // namespace kovra::reportexport
