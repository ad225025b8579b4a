#pragma once

#include "report/reportlayout.h"

#include <QByteArray>

namespace kovra::report {

// Writes a layout as ".fr3": one element per band and object, lengths in millimetres, enums by
// name, defaults left out and attributes always in the same order, so that files diff cleanly.
// Embedded pictures are written as base64; pictures read from a file keep only the file name.
class LayoutWriter
{
public:
    static QByteArray write(const ReportLayout &layout);
    static bool writeFile(const ReportLayout &layout, const QString &path, QString *error);
};

} // namespace kovra::report
