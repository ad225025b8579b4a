#include "store/storename.h"

namespace kovra::store {

QString StoreName::at(const QDateTime &moment)
{
    return moment.toString(QStringLiteral("yyyy_HH_mm_ss"));
}

} // namespace kovra::store
