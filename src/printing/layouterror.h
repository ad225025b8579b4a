#pragma once

#include <QString>

#include <stdexcept>

namespace kovra::printing {

// A layout file that is there but cannot be read: malformed or unknown content. The text names
// the file, the line and the element, in Turkish.
class LayoutError : public std::runtime_error
{
public:
    explicit LayoutError(const QString &message);

    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace kovra::printing
