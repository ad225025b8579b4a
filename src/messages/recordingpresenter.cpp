/*
 * Records message boxes instead of showing them and answers from a first-in, first-out queue. It
 * installs itself through Messages::setPresenter when constructed, and on destruction puts back
 * whichever presenter it displaced, so nested recorders unwind in reverse order.
 */
#include "messages/recordingpresenter.h"

#include "messages/messages.h"

namespace kovra::messages {

RecordingPresenter::RecordingPresenter() : m_previous(Messages::setPresenter(this)) {}

RecordingPresenter::~RecordingPresenter()
{
    Messages::setPresenter(m_previous);
}

MessageAnswer RecordingPresenter::present(const Message &message)
{
    m_messages.append(message);
    return m_answers.isEmpty() ? message.defaultAnswer : m_answers.takeFirst();
}

void RecordingPresenter::clear()
{
    m_messages.clear();
    m_answers.clear();
}

} // namespace kovra::messages
