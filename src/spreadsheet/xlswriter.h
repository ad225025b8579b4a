#pragma once

#include "spreadsheet/sheet.h"

#include <QString>
#include <QVector>

namespace kovra::spreadsheet {

// Writes an Excel 97-2003 workbook (.xls): numbers stay numbers, texts are Unicode, dates are
// date-formatted numbers, header rows are bold, column widths and number formats are kept.
//
//     XlsWriter writer;
//     if (!writer.write({sheet}, path))
//         QMessageBox::warning(parent, title, writer.errorString());
class XlsWriter
{
public:
    static constexpr int maximumRows = 65536;
    static constexpr int maximumColumns = 256;

    // Replaces the file without asking; with no sheets an empty one is written.
    bool write(const QVector<Sheet> &sheets, const QString &path);
    // The Turkish reason of the last failed write, naming the file.
    const QString &errorString() const { return m_errorString; }

    // The file's bytes, for sheets within the limits.
    static QByteArray encoded(const QVector<Sheet> &sheets);

private:
    QString m_errorString;
};

} // namespace kovra::spreadsheet
