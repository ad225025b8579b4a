#pragma once

#include "designer/designercommand.h"

namespace kovra::designer {

// Moves objects out of their bands into another band, at new rects in that band's own
// coordinates, after the objects already there. Undo puts them back where they were.
class MoveToBandCommand : public DesignerCommand
{
public:
    MoveToBandCommand(DesignerDocument &document, QList<ObjectAddress> addresses,
                      const BandPath &target, const QList<QRectF> &targetRects);

    void redo() override;
    void undo() override;

private:
    QList<ObjectAddress> m_addresses; // ascending
    QList<report::ReportObject> m_objects;
    BandPath m_target;
    QList<QRectF> m_targetRects;
};

} // namespace kovra::designer
