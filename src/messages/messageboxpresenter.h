#pragma once

#include "messages/messagepresenter.h"

namespace kovra::messages {

// Shows each message as a modal QMessageBox owned by the message's parent window.
class MessageBoxPresenter : public MessagePresenter
{
public:
    MessageAnswer present(const Message &message) override;
};

} // namespace kovra::messages
