#pragma once

#include <QString>

class QWidget;

namespace kovra::messages {

enum class MessageIcon { None, Information, Warning, Critical };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

// What a message is for. Each kind has its fixed title, icon and buttons (Messages::compose).
enum class MessageKind {
    Question,          // "Uyarı", information icon, Yes and No
    Confirmation,      // "Onay", information icon, Yes and No
    DeletionQuestion,  // "Dikkat", warning icon, Yes and No
    WarningNotice,     // "Uyarı", warning icon, OK
    InformationNotice, // "Bilgi", information icon, OK
    SignInError,       // "Uyarı", stop icon, OK
    Validation,        // the application's name, no icon, OK
    Error,             // the application's name, stop icon, OK
};

// One message box as the program asks for it, before any window shows it.
struct Message
{
    QWidget *parent = nullptr; // the window that owns the box
    MessageKind kind = MessageKind::Error;
    MessageIcon icon = MessageIcon::None;
    QString title;
    QString text;
    MessageButtons buttons = MessageButtons::Ok;
    MessageAnswer defaultAnswer = MessageAnswer::Ok;

    bool operator==(const Message &) const = default;
};

} // namespace kovra::messages
