#pragma once

#include "messages/message.h"

namespace kovra::invoice {

// What the invoice editor needs from the window that shows it: its message boxes and the few
// focus moves of its commands. The main window implements it with the program's message boxes;
// tests answer the questions themselves.
class InvoiceEditorHost
{
public:
    virtual ~InvoiceEditorHost() = default;

    // A message the editor composed by its kind (messages::Messages::compose), shown as the
    // window's own.
    virtual messages::MessageAnswer present(const messages::Message &message) = 0;
    // Writes a value being typed in the lines grid into its line and stops keeping an editor
    // open on the focused cell.
    virtual void endLineEditing() = 0;
    // The "Adı/Ünvanı :" field of the header.
    virtual void focusCustomerName() = 0;
    // The "Ürün/Hizmet Kodu" cell of the current line, its text selected, in the lines grid.
    virtual void focusLineCode() = 0;
};

} // namespace kovra::invoice
