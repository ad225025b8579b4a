#pragma once

#include "messages/message.h"

#include <exception>
#include <functional>

class QWidget;

namespace kovra::messages {

class MessagePresenter;

enum class QuestionTitle { Warning, Confirmation };  // "Uyarı", "Onay"
enum class NoticeTitle { Warning, Information };     // "Uyarı", "Bilgi"
enum class DeletionTitle { Attention, Information }; // "Dikkat", "Bilgi"

// The program's message boxes, one function per kind, each with its fixed title, icon and
// buttons. parent is the window that shows the box.
class Messages
{
public:
    // The message of this kind, with its title, icon and buttons, not yet shown.
    static Message compose(MessageKind kind, const QString &text, QWidget *parent = nullptr);
    // Shows a message through the presenter in place and returns the answer.
    static MessageAnswer present(const Message &message);

    // "... istiyor musunuz?": Yes and No, Yes the default, information icon. True only for Yes.
    static bool askQuestion(QWidget *parent, QuestionTitle title, const QString &text);
    // A question before deleting: "Dikkat" (or "Bilgi" where a window titles it so), warning
    // icon, Yes and No, Yes the default.
    static bool askDeletion(QWidget *parent, const QString &text,
                            DeletionTitle title = DeletionTitle::Attention);
    // OK box: "Uyarı" with the warning icon, or "Bilgi" with the information icon.
    static void showNotice(QWidget *parent, NoticeTitle title, const QString &text);
    // Wrong sign-in data: "Uyarı", stop icon, OK.
    static void showSignInError(QWidget *parent, const QString &text);
    // Plain box: no icon, OK, the application's display name as title.
    static void showValidation(QWidget *parent, const QString &text);
    // The general error box: the error's own text, stop icon, the application's display name.
    static void showError(QWidget *parent, const std::exception &error);
    static void showError(QWidget *parent, const QString &text);

    // Runs one command of a window. An exception stops the command where it was thrown and is
    // shown in the general error box; nothing is undone. True when the command ran to its end.
    static bool runCommand(QWidget *parent, const std::function<void()> &command);

    // Replaces the presenter that shows the boxes; nullptr restores the message boxes.
    // Returns the presenter that was in place (nullptr when it was the message boxes).
    static MessagePresenter *setPresenter(MessagePresenter *presenter);
};

} // namespace kovra::messages
