#pragma once

#include "spreadsheet/sheetreader.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace kovra::spreadsheet {

// Opens a spreadsheet file by name with the reader its content calls for: an OLE2 compound file
// is an Excel 97-2003 workbook (.xls); a zip file an OpenDocument spreadsheet (.ods) when its
// "mimetype" says so, else an Excel workbook (.xlsx); anything else a CSV file, unless its
// extension promises a workbook, which it then is not.
//
//     QString error;
//     const std::unique_ptr<SheetReader> reader = SheetFile::open(path, &error);
//     if (!reader)
//         return showError(error);
//     reader->readRows(0, 0, 19, 10, [&](int row, const QVector<CellValue> &cells) {
//         ...
//         return true;
//     });
class SheetFile
{
public:
    enum class Format { Xls, Xlsx, Ods, Csv };

    // Null with a Turkish message naming the file in error when the file is missing, no regular
    // file, or not in a form it claims or can be read as.
    static std::unique_ptr<SheetReader> open(const QString &path, QString *error,
                                             const SheetReader::Limits &limits = {});
    // The format by content as open() tells it; nullopt when the file cannot be read.
    static std::optional<Format> detect(const QString &path);

    // The file dialog's filters for the formats read, the .xls one first.
    static QStringList openFilters();
};

} // namespace kovra::spreadsheet
