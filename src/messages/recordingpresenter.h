#pragma once

#include "messages/messagepresenter.h"

#include <QList>

namespace kovra::messages {

// Stands in for the message boxes while it lives: shows nothing, keeps every message and gives
// the answers queued with answerNext(), or the box's default answer when none is queued. Puts
// itself in place when constructed and the previous presenter back when destroyed.
class RecordingPresenter : public MessagePresenter
{
public:
    RecordingPresenter();
    ~RecordingPresenter() override;
    RecordingPresenter(const RecordingPresenter &) = delete;
    RecordingPresenter &operator=(const RecordingPresenter &) = delete;

    MessageAnswer present(const Message &message) override;

    void answerNext(MessageAnswer answer) { m_answers.append(answer); }
    const QList<Message> &messages() const { return m_messages; }
    void clear();

private:
    MessagePresenter *m_previous;
    QList<MessageAnswer> m_answers;
    QList<Message> m_messages;
};

} // namespace kovra::messages
