/*
 * Forms the timestamp name of a company store and picks the first variant of it that is not
 * already taken.
 */
#include "store/storename.h"

namespace kovra::store {

QString StoreName::at(const QDateTime &moment)
{
    return moment.toString(QStringLiteral("yyyy_HH_mm_ss"));
}

QString StoreName::firstFree(const QString &name,
                             const std::function<bool(const QString &)> &isTaken)
{
    QString candidate = name;
    // With "name" and "name_2" taken, the loop tests name, name_2 and name_3, and returns name_3.
    for (int suffix = 2; isTaken(candidate); ++suffix)
        candidate = name + u'_' + QString::number(suffix);
    return candidate;
}

} // namespace kovra::store
