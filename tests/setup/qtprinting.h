#pragma once

#include <QString>

#include <ostream>

// Readable Qt strings in the tests' failure messages.
inline void PrintTo(const QString &value, std::ostream *stream)
{
    *stream << '"' << value.toStdString() << '"';
}
