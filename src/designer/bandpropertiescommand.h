#pragma once

#include "designer/designercommand.h"

namespace kovra::designer {

// Changes a band's own options: name, dataset, condition, print condition and flags. Its
// height, objects and inner bands stay as they are.
class BandPropertiesCommand : public DesignerCommand
{
public:
    BandPropertiesCommand(DesignerDocument &document, const BandPath &path,
                          const report::Band &properties);

    void redo() override;
    void undo() override;

    // The band's options only, for comparing and copying.
    static report::Band optionsOf(const report::Band &band);

private:
    void apply(const report::Band &options);

    BandPath m_path;
    report::Band m_before;
    report::Band m_after;
};

} // namespace kovra::designer
