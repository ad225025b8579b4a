#pragma once

#include <QDateTime>
#include <QString>

namespace kovra::store {

// The file name (without extension) of a new company store: the year, "_", and the time of day
// with "_" between hours, minutes and seconds, e.g. 2024_14_05_09 for 3 March 2024 14:05:09.
// The store file is the data folder + "/" + name + ".FDB".
class StoreName
{
public:
    static QString at(const QDateTime &moment);
    static QString fileName(const QString &storeName) { return storeName + QStringLiteral(".FDB"); }
};

} // namespace kovra::store
