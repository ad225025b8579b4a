/*
 * Keeps the layout's page setup and name from when the command is built, next to the requested
 * ones. Redo and undo each pass one of these pairs to apply.
 */
#include "designer/pagecommand.h"

namespace kovra::designer {

PageCommand::PageCommand(DesignerDocument &document, const report::PageSetup &page,
                         const QString &name)
    : DesignerCommand(document, QStringLiteral("Sayfa Ayarları")),
      m_pageBefore(document.layout().page), m_pageAfter(page), m_nameBefore(document.layout().name),
      m_nameAfter(name)
{}

void PageCommand::apply(const report::PageSetup &page, const QString &name)
{
    layout().page = page;
    layout().name = name;
    // Reports page and geometry changes and leaves the current selection as it is.
    applied(DesignerDocument::Page | DesignerDocument::Geometry, m_document.selection());
}

void PageCommand::redo()
{
    apply(m_pageAfter, m_nameAfter);
}

void PageCommand::undo()
{
    apply(m_pageBefore, m_nameBefore);
}

} // namespace kovra::designer
