#pragma once

#include "format/numberformat.h"

#include <QObject>

namespace kovra::widgets {

// A numeric format shared by several editors and grid columns (the money and the quantity format
// of the main window): every editor that follows it shows its numbers anew when it changes.
class NumberFormatDefinition : public QObject
{
    Q_OBJECT

public:
    explicit NumberFormatDefinition(format::NumberFormat format, QObject *parent = nullptr);

    const format::NumberFormat &format() const { return m_format; }
    void setFormat(const format::NumberFormat &format);

signals:
    void changed();

private:
    format::NumberFormat m_format;
};

} // namespace kovra::widgets
