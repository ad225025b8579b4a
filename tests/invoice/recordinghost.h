#pragma once

#include "invoice/invoiceeditorhost.h"

#include <QList>
#include <QStringList>

namespace kovra::invoicetest {

// Stands in for the main window: keeps every message and focus move, and answers the questions
// with the queued answers (Yes when none is queued).
class RecordingHost : public invoice::InvoiceEditorHost
{
public:
    messages::MessageAnswer present(const messages::Message &message) override;
    void endLineEditing() override { m_events.append(QStringLiteral("end line editing")); }
    void focusCustomerName() override { m_events.append(QStringLiteral("focus customer name")); }
    void focusLineCode() override { m_events.append(QStringLiteral("focus line code")); }

    void answerNext(messages::MessageAnswer answer) { m_answers.append(answer); }
    const QList<messages::Message> &messages() const { return m_messages; }
    // Focus moves and messages in order; a message as "title: text".
    const QStringList &events() const { return m_events; }
    void clear();

private:
    QList<messages::MessageAnswer> m_answers;
    QList<messages::Message> m_messages;
    QStringList m_events;
};

} // namespace kovra::invoicetest
