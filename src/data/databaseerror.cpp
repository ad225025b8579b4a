#include "data/databaseerror.h"

#include <algorithm>

namespace kovra::data {

DatabaseError::DatabaseError(const QString &message, const QString &sqlState,
                             std::vector<long> gdsCodes)
    : std::runtime_error(message.toStdString()), m_message(message), m_sqlState(sqlState),
      m_gdsCodes(std::move(gdsCodes))
{}

bool DatabaseError::hasGdsCode(long code) const
{
    return std::find(m_gdsCodes.begin(), m_gdsCodes.end(), code) != m_gdsCodes.end();
}

} // namespace kovra::data
