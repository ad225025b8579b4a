#pragma once

#include "designer/designercommand.h"

namespace kovra::designer {

// Removes a band with everything inside it; undo puts the whole band back in its place.
class RemoveBandCommand : public DesignerCommand
{
public:
    RemoveBandCommand(DesignerDocument &document, const BandPath &path);

    void redo() override;
    void undo() override;

private:
    BandPath m_path;
    report::Band m_band;
};

} // namespace kovra::designer
