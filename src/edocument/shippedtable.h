#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace kovra::edocument {

// The tables the program ships as data (units, withholding codes, levy types): tab-separated
// text files among the library's resources, "#" starting a comment line.
class ShippedTable
{
public:
    // The rows of the table file `name` ("units.tsv"), each split at tabs. Stops the program
    // when the file is missing from the build, which no user can fix.
    static QList<QStringList> rows(const QString &name);
};

} // namespace kovra::edocument
