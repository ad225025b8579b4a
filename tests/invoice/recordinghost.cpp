/*
 * Records each presented message as "title: text". An Ok-only message is answered with Ok; any
 * other takes the next queued answer, or Yes when none is queued.
 */
#include "invoice/recordinghost.h"

namespace kovra::invoicetest {

messages::MessageAnswer RecordingHost::present(const messages::Message &message)
{
    m_messages.append(message);
    m_events.append(message.title + QStringLiteral(": ") + message.text);
    if (message.buttons == messages::MessageButtons::Ok)
        return messages::MessageAnswer::Ok;
    return m_answers.isEmpty() ? messages::MessageAnswer::Yes : m_answers.takeFirst();
}

// Queued answers are kept.
void RecordingHost::clear()
{
    m_messages.clear();
    m_events.clear();
}

} // namespace kovra::invoicetest
