/*
 * Turns a kind of message into a Message with that kind's fixed title, icon and buttons, and hands
 * it to the current presenter. Every public helper composes first and then presents. present uses
 * the presenter set through setPresenter or, when none is set, a fresh MessageBoxPresenter for
 * each call. runCommand wraps a command so that any exception it throws becomes an error message
 * and a false result.
 */
#include "messages/messages.h"

#include "messages/messageboxpresenter.h"

#include <QGuiApplication>

namespace kovra::messages {

namespace {

// Shared by the whole process and not owned here: setPresenter only swaps the pointer, so whoever
// sets a presenter keeps it alive while it is in place.
MessagePresenter *g_presenter = nullptr;

// The three kinds that get Yes and No buttons; every other kind keeps the single OK button.
bool isQuestion(MessageKind kind)
{
    return kind == MessageKind::Question || kind == MessageKind::Confirmation ||
           kind == MessageKind::DeletionQuestion;
}

// Any answer other than Yes, No included, gives false.
bool answeredYes(QWidget *parent, MessageKind kind, const QString &text)
{
    return Messages::present(Messages::compose(kind, text, parent)) == MessageAnswer::Yes;
}

void tell(QWidget *parent, MessageKind kind, const QString &text)
{
    Messages::present(Messages::compose(kind, text, parent));
}

} // namespace

// For example, compose(DeletionQuestion, text, w) gives the title "Dikkat", the warning icon, and
// Yes/No buttons with Yes as the default.
Message Messages::compose(MessageKind kind, const QString &text, QWidget *parent)
{
    Message message;
    message.parent = parent;
    message.kind = kind;
    message.text = text;
    switch (kind) {
    case MessageKind::Question:
        message.icon = MessageIcon::Information;
        message.title = QStringLiteral("Uyarı");
        break;
    case MessageKind::Confirmation:
        message.icon = MessageIcon::Information;
        message.title = QStringLiteral("Onay");
        break;
    case MessageKind::DeletionQuestion:
        message.icon = MessageIcon::Warning;
        message.title = QStringLiteral("Dikkat");
        break;
    case MessageKind::WarningNotice:
        message.icon = MessageIcon::Warning;
        message.title = QStringLiteral("Uyarı");
        break;
    case MessageKind::InformationNotice:
        message.icon = MessageIcon::Information;
        message.title = QStringLiteral("Bilgi");
        break;
    case MessageKind::SignInError:
        message.icon = MessageIcon::Critical;
        message.title = QStringLiteral("Uyarı");
        break;
    case MessageKind::Validation:
        message.icon = MessageIcon::None;
        // Validation and Error read the application's display name on each call, so the title
        // follows whatever name is set by then.
        message.title = QGuiApplication::applicationDisplayName();
        break;
    case MessageKind::Error:
        message.icon = MessageIcon::Critical;
        message.title = QGuiApplication::applicationDisplayName();
        break;
    }
    if (isQuestion(kind)) {
        message.buttons = MessageButtons::YesNo;
        message.defaultAnswer = MessageAnswer::Yes;
    }
    return message;
}

MessageAnswer Messages::present(const Message &message)
{
    if (g_presenter)
        return g_presenter->present(message);
    MessageBoxPresenter boxes;
    return boxes.present(message);
}

bool Messages::askQuestion(QWidget *parent, QuestionTitle title, const QString &text)
{
    return answeredYes(
        parent, title == QuestionTitle::Warning ? MessageKind::Question : MessageKind::Confirmation,
        text);
}

// Only the title can be changed; the warning icon and the Yes/No buttons stay those of a deletion
// question.
bool Messages::askDeletion(QWidget *parent, const QString &text, DeletionTitle title)
{
    Message message = compose(MessageKind::DeletionQuestion, text, parent);
    if (title == DeletionTitle::Information)
        message.title = QStringLiteral("Bilgi");
    return present(message) == MessageAnswer::Yes;
}

void Messages::showNotice(QWidget *parent, NoticeTitle title, const QString &text)
{
    tell(parent,
         title == NoticeTitle::Warning ? MessageKind::WarningNotice
                                       : MessageKind::InformationNotice,
         text);
}

void Messages::showSignInError(QWidget *parent, const QString &text)
{
    tell(parent, MessageKind::SignInError, text);
}

void Messages::showValidation(QWidget *parent, const QString &text)
{
    tell(parent, MessageKind::Validation, text);
}

// The exception text is read as UTF-8, so what() may carry Turkish letters.
void Messages::showError(QWidget *parent, const std::exception &error)
{
    showError(parent, QString::fromUtf8(error.what()));
}

void Messages::showError(QWidget *parent, const QString &text)
{
    tell(parent, MessageKind::Error, text);
}

// Returns true only when the command ran without throwing. An exception not derived from
// std::exception gets a fixed Turkish text instead of its own.
bool Messages::runCommand(QWidget *parent, const std::function<void()> &command)
{
    try {
        command();
        return true;
    } catch (const std::exception &error) {
        showError(parent, error);
    } catch (...) {
        showError(parent, QStringLiteral("Bilinmeyen bir hata oluştu."));
    }
    return false;
}

// Passing nullptr goes back to real message boxes; the previous presenter is returned so that a
// test can put it back.
MessagePresenter *Messages::setPresenter(MessagePresenter *presenter)
{
    MessagePresenter *previous = g_presenter;
    g_presenter = presenter;
    return previous;
}

} // namespace kovra::messages
