#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace kovra::reportexport {

// A file an export produces, kept in memory until the whole export is ready.
struct ExportFile
{
    QString path;
    QByteArray data;
};

using ExportFiles = QList<ExportFile>;

} // namespace kovra::reportexport
