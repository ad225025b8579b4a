/*
 * Stores the message twice: as UTF-8 what() text and as QString.
 */
#include "printing/layouterror.h"

namespace kovra::printing {

LayoutError::LayoutError(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{}

} // namespace kovra::printing
