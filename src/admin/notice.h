#pragma once

#include <QString>

namespace kovra::admin {

// What a command of the administration leaves for its window to tell the user instead of
// doing its work.
struct Notice
{
    enum class Kind {
        Plain,      // a plain box without icon, titled with the program's name
        Information // "Bilgi" with the information icon
    };

    Kind kind;
    QString text;

    bool operator==(const Notice &) const = default;
};

} // namespace kovra::admin
