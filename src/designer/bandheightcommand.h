#pragma once

#include "designer/designercommand.h"

namespace kovra::designer {

// Changes a band's height; the steps of one drag of its lower edge merge into one command.
class BandHeightCommand : public DesignerCommand
{
public:
    BandHeightCommand(DesignerDocument &document, const BandPath &path, double height, int gesture);

    void redo() override;
    void undo() override;
    int id() const override { return BandHeightId; }
    bool mergeWith(const QUndoCommand *other) override;

private:
    void apply(double height);

    BandPath m_path;
    double m_before;
    double m_after;
    int m_gesture;
};

} // namespace kovra::designer
