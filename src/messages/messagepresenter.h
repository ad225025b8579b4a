#pragma once

#include "messages/message.h"

namespace kovra::messages {

// Shows a message and returns the user's answer. The program uses MessageBoxPresenter; tests put
// a RecordingPresenter in its place.
class MessagePresenter
{
public:
    virtual ~MessagePresenter() = default;
    virtual MessageAnswer present(const Message &message) = 0;
};

} // namespace kovra::messages
