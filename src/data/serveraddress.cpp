/*
 * Accepts host:path or host/port:path, where the host has at least two characters.
 */
#include "data/serveraddress.h"

#include <QRegularExpression>

namespace kovra::data {

bool ServerAddress::matches(const QString &database)
{
    static const QRegularExpression pattern(QStringLiteral("^([^:/\\\\]{2,})(/[^:]+)?:.+$"));
    return pattern.match(database).hasMatch();
}

} // namespace kovra::data
