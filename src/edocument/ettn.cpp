/*
 * Makes ETTN strings from Qt's random UUIDs, without braces and in upper case, and checks the
 * 8-4-4-4-12 hex shape with a regex that is compiled once.
 */
#include "edocument/ettn.h"

#include <QRegularExpression>
#include <QUuid>

namespace kovra::edocument {

QString Ettn::create()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

bool Ettn::isValid(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral(
        "^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$"));
    return pattern.match(text).hasMatch();
}

} // namespace kovra::edocument
