/*
 * Maps a Message onto a modal QMessageBox, runs it, and turns the clicked button back into a
 * MessageAnswer.
 */
#include "messages/messageboxpresenter.h"

#include <QMessageBox>

namespace kovra::messages {

namespace {

// MessageIcon::None, and any value outside the enum, falls through to NoIcon.
QMessageBox::Icon boxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

MessageAnswer MessageBoxPresenter::present(const Message &message)
{
    const bool question = message.buttons == MessageButtons::YesNo;
    QMessageBox box(boxIcon(message.icon), message.title, message.text,
                    question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
                    message.parent);
    // For Yes/No, Enter picks No only when the message's default is No, otherwise Yes, and Escape
    // answers No.
    if (question) {
        box.setDefaultButton(message.defaultAnswer == MessageAnswer::No ? QMessageBox::No
                                                                        : QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
    }
    box.exec();
    // A box with only OK has a single answer, whatever closed it.
    if (!question)
        return MessageAnswer::Ok;
    // Any close other than the Yes button, Escape included, counts as No.
    return box.clickedButton() == box.button(QMessageBox::Yes) ? MessageAnswer::Yes
                                                               : MessageAnswer::No;
}

} // namespace kovra::messages
