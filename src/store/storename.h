#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

namespace kovra::store {

// The file name (without extension) of a new company store: the year, "_", and the time of day
// with "_" between hours, minutes and seconds, e.g. 2024_14_05_09 for 3 March 2024 14:05:09.
// The name is the same whatever the regional formats of the system, and forming it changes no
// format of the program. The store file is the data folder + "/" + name + ".FDB".
class StoreName
{
public:
    static QString at(const QDateTime &moment);
    static QString fileName(const QString &storeName) { return storeName + QStringLiteral(".FDB"); }
    // The system store's file in the data folder.
    static QString systemStoreFileName() { return QStringLiteral("FIRMA.FDB"); }
    // The name holds neither month nor day, so it repeats: `name` when it is not taken, else the
    // first of name_2, name_3, ... that is not.
    static QString firstFree(const QString &name,
                             const std::function<bool(const QString &)> &isTaken);
};

} // namespace kovra::store
