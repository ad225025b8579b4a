#pragma once

#include <QStringList>
#include <QTextStream>

namespace kovra::tools {

// kovra-rapor --check: every layout file given (a folder gives its .fr3 files, in number order)
// read, compared with what the layout writer writes for it, tried out with every sample
// invoice (printing::LayoutCheck) and its findings written one a line:
//   5.fr3 [120 satır] sayfa 2: "…" kutusuna sığmıyor (…)
// With an output folder every page is also written there as PNG, the form background shown:
// "5-2-1.png" is page 1 of layout 5 with the second sample.
class LayoutCheckCommand
{
public:
    // The number of findings; a file that cannot be read counts as one.
    static int run(const QStringList &paths, const QString &outputFolder, QTextStream &out);
    // The layout files named by the paths, folders opened, in number order.
    static QStringList layoutFiles(const QStringList &paths);
};

} // namespace kovra::tools
