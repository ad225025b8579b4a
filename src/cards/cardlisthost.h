#pragma once

#include "messages/message.h"

#include <QString>

namespace kovra::cards {

// What a card list needs from the window that shows it: its message boxes and one focus move.
// The card windows implement it with the program's message boxes; tests answer themselves.
class CardListHost
{
public:
    virtual ~CardListHost() = default;

    virtual messages::MessageAnswer present(const messages::Message &message) = 0;
    // Puts the focus into a cell of the current card, by column.
    virtual void focusCell(const QString &column) = 0;
};

} // namespace kovra::cards
