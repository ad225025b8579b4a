#pragma once

#include "designer/designercommand.h"

namespace kovra::designer {

// Sets, places or removes the form background (the scan of a pre-printed form).
class FormBackgroundCommand : public DesignerCommand
{
public:
    FormBackgroundCommand(DesignerDocument &document, const report::FormBackground &form);

    void redo() override;
    void undo() override;

private:
    void apply(const report::FormBackground &form);

    report::FormBackground m_before;
    report::FormBackground m_after;
};

} // namespace kovra::designer
