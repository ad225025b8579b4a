/*
 * Undoable swap of the layout's form background between the value it had when the command was made
 * and the new one; both directions report a page change and keep the current selection.
 */
#include "designer/formbackgroundcommand.h"

namespace kovra::designer {

FormBackgroundCommand::FormBackgroundCommand(DesignerDocument &document,
                                             const report::FormBackground &form)
    : DesignerCommand(document, QStringLiteral("Form Arka Planı")),
      m_before(document.layout().form), m_after(form)
{}

void FormBackgroundCommand::apply(const report::FormBackground &form)
{
    layout().form = form;
    applied(DesignerDocument::Page, m_document.selection());
}

void FormBackgroundCommand::redo()
{
    apply(m_after);
}

void FormBackgroundCommand::undo()
{
    apply(m_before);
}

} // namespace kovra::designer
