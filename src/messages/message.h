#pragma once

#include <QString>

class QWidget;

namespace kovra::messages {

enum class MessageIcon { None, Information, Warning, Critical };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

// One message box as the program asks for it, before any window shows it.
struct Message
{
    QWidget *parent = nullptr; // the window that owns the box
    MessageIcon icon = MessageIcon::None;
    QString title;
    QString text;
    MessageButtons buttons = MessageButtons::Ok;
    MessageAnswer defaultAnswer = MessageAnswer::Ok;

    bool operator==(const Message &) const = default;
};

} // namespace kovra::messages
