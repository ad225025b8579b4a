#pragma once

#include "designer/designercommand.h"

namespace kovra::designer {

// Changes the paper, orientation, margins and the layout's name.
class PageCommand : public DesignerCommand
{
public:
    PageCommand(DesignerDocument &document, const report::PageSetup &page, const QString &name);

    void redo() override;
    void undo() override;

private:
    void apply(const report::PageSetup &page, const QString &name);

    report::PageSetup m_pageBefore;
    report::PageSetup m_pageAfter;
    QString m_nameBefore;
    QString m_nameAfter;
};

} // namespace kovra::designer
