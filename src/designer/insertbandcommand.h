#pragma once

#include "designer/designercommand.h"

namespace kovra::designer {

// Puts a band, with its objects and inner bands, at a path, and selects it (or, for a group,
// the band given to select: its header).
class InsertBandCommand : public DesignerCommand
{
public:
    InsertBandCommand(DesignerDocument &document, const BandPath &path, report::Band band,
                      const BandPath &select);

    void redo() override;
    void undo() override;

private:
    BandPath m_path;
    report::Band m_band;
    BandPath m_select;
    BandPath m_selectedBefore;
};

} // namespace kovra::designer
