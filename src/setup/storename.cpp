/*
 * Names a store by a moment's year, hour, minute and second, joined by underscores.
 */
#include "setup/storename.h"

namespace kovra::setup {

QString StoreName::at(const QDateTime &moment)
{
    return moment.toString(QStringLiteral("yyyy_HH_mm_ss"));
}

} // namespace kovra::setup
