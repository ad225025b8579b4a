#include "messages/messages.h"

#include "messages/messageboxpresenter.h"

#include <QGuiApplication>

namespace kovra::messages {

namespace {

MessagePresenter *g_presenter = nullptr;

MessageAnswer present(const Message &message)
{
    if (g_presenter)
        return g_presenter->present(message);
    MessageBoxPresenter boxes;
    return boxes.present(message);
}

MessageAnswer ask(QWidget *parent, MessageIcon icon, const QString &title, const QString &text)
{
    return present({parent, icon, title, text, MessageButtons::YesNo, MessageAnswer::Yes});
}

void tell(QWidget *parent, MessageIcon icon, const QString &title, const QString &text)
{
    present({parent, icon, title, text, MessageButtons::Ok, MessageAnswer::Ok});
}

} // namespace

bool Messages::askQuestion(QWidget *parent, QuestionTitle title, const QString &text)
{
    const QString caption =
        title == QuestionTitle::Warning ? QStringLiteral("Uyarı") : QStringLiteral("Onay");
    return ask(parent, MessageIcon::Information, caption, text) == MessageAnswer::Yes;
}

bool Messages::askDeletion(QWidget *parent, const QString &text, DeletionTitle title)
{
    const QString caption =
        title == DeletionTitle::Attention ? QStringLiteral("Dikkat") : QStringLiteral("Bilgi");
    return ask(parent, MessageIcon::Warning, caption, text) == MessageAnswer::Yes;
}

void Messages::showNotice(QWidget *parent, NoticeTitle title, const QString &text)
{
    if (title == NoticeTitle::Warning)
        tell(parent, MessageIcon::Warning, QStringLiteral("Uyarı"), text);
    else
        tell(parent, MessageIcon::Information, QStringLiteral("Bilgi"), text);
}

void Messages::showSignInError(QWidget *parent, const QString &text)
{
    tell(parent, MessageIcon::Critical, QStringLiteral("Uyarı"), text);
}

void Messages::showValidation(QWidget *parent, const QString &text)
{
    tell(parent, MessageIcon::None, QGuiApplication::applicationDisplayName(), text);
}

void Messages::showError(QWidget *parent, const std::exception &error)
{
    showError(parent, QString::fromUtf8(error.what()));
}

void Messages::showError(QWidget *parent, const QString &text)
{
    tell(parent, MessageIcon::Critical, QGuiApplication::applicationDisplayName(), text);
}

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

MessagePresenter *Messages::setPresenter(MessagePresenter *presenter)
{
    MessagePresenter *previous = g_presenter;
    g_presenter = presenter;
    return previous;
}

} // namespace kovra::messages
