#pragma once

#include <QString>

namespace kovra::store {

// Store files are named in more than one spelling ("FIRMA.FDB", "<name>.Fdb" at sign-in and
// "<name>.FDB" when the company is created); on a case-sensitive file system they must still
// name one file.
class StoreFile
{
public:
    // folder + "/" + fileName when that file exists or when no file in the folder matches it
    // without regard to case; otherwise the path of the first such file in name order.
    static QString find(const QString &folder, const QString &fileName);
};

} // namespace kovra::store
