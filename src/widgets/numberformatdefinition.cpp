/*
 * Holds one number format and emits changed() only when setFormat() gives a different one, so
 * editors that follow it redraw only on real changes.
 */
#include "widgets/numberformatdefinition.h"

namespace kovra::widgets {

NumberFormatDefinition::NumberFormatDefinition(format::NumberFormat format, QObject *parent)
    : QObject(parent), m_format(std::move(format))
{}

void NumberFormatDefinition::setFormat(const format::NumberFormat &format)
{
    if (format == m_format)
        return;
    m_format = format;
    emit changed();
}

} // namespace kovra::widgets
