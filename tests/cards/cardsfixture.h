#pragma once

#include "cards/cardlisthost.h"
#include "store/companystore.h"
#include "support/temporarycompanystore.h"

#include <QList>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

namespace kovra::cardstest {

// Stands in for a card window: keeps every message ("title: text") and focus move ("focus
// COLUMN") in order and answers the questions with the queued answers, Yes when none is queued.
class RecordingCardHost : public cards::CardListHost
{
public:
    messages::MessageAnswer present(const messages::Message &message) override;
    void focusCell(const QString &column) override;

    void answerNext(messages::MessageAnswer answer) { m_answers.append(answer); }
    const QList<messages::Message> &messages() const { return m_messages; }
    const QStringList &events() const { return m_events; }

private:
    QList<messages::MessageAnswer> m_answers;
    QList<messages::Message> m_messages;
    QStringList m_events;
};

// A company store with one committed invoice (ID 1, no lines) open in the editor's datasets as
// the main window opens them, customers 1 "IŞIK TİCARET" and 2 "İSTANBUL GIDA" and products 1
// "VDA-01" (10.00, 20 %, Hariç) and 2 "SOM-02" (118.00, 10 %, Dahil), committed.
class CardsFixture : public ::testing::Test
{
protected:
    CardsFixture();

    // The statements an operation sends, in short words (testsupport::describe).
    QStringList traced(const std::function<void()> &operation);
    // The full text of each statement an operation sends, with its parameters.
    QStringList tracedTexts(const std::function<void()> &operation);

    data::Dataset &header() { return module.invoiceHeaders(); }
    data::Dataset &lines() { return module.lines(); }

    testsupport::TemporaryCompanyStore store;
    store::CompanyStore module;
    RecordingCardHost host;
};

} // namespace kovra::cardstest
