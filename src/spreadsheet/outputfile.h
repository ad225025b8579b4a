#pragma once

#include <QByteArray>
#include <QString>

namespace kovra::spreadsheet {

// Writes a finished file in one go, replacing an existing file without asking; a failed write
// leaves the old file as it was.
class OutputFile
{
public:
    // On failure returns false and puts a Turkish message naming the file and the cause into
    // errorMessage.
    static bool write(const QString &path, const QByteArray &data, QString *errorMessage);
};

} // namespace kovra::spreadsheet
