#pragma once

#include <QString>

namespace kovra::data {

// "host:path" or "host/port:path" names a database on a Firebird server; a single letter before
// the colon is a drive, not a host.
class ServerAddress
{
public:
    static bool matches(const QString &database);
};

} // namespace kovra::data
