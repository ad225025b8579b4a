#pragma once

#include <QIcon>

namespace kovra::widgets {

// Pictures of the program's commands: from the Adwaita icon theme that the program depends on,
// or drawn here when the theme lacks one.
class CommandIcons
{
public:
    enum class Glyph {
        Add,
        Delete,
        Save,
        Cancel,
        Customer,
        Lines,
        List,
        Print,
        Settings,
        About,
        Exit,
        Find,
        Import,
        Export,
        Pick,
        Close,
        Copy,
        Edit,
        Company,
        User
    };

    static QIcon icon(Glyph glyph);
    // The drawn picture alone, whatever the theme holds.
    static QIcon drawn(Glyph glyph);
};

} // namespace kovra::widgets
