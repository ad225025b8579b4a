#pragma once

#include "designer/designercommand.h"

namespace kovra::designer {

// Gives objects new rects: a resize by handles, align, same size, distribute, or a position
// typed in. The steps of one resize gesture merge into one command.
class SetGeometryCommand : public DesignerCommand
{
public:
    SetGeometryCommand(DesignerDocument &document, const QString &text,
                       const QList<ObjectAddress> &addresses, const QList<QRectF> &rects,
                       int gesture);

    void redo() override;
    void undo() override;
    int id() const override { return GeometryId; }
    bool mergeWith(const QUndoCommand *other) override;

private:
    void apply(const QList<QRectF> &rects);

    QList<ObjectAddress> m_addresses;
    QList<QRectF> m_before;
    QList<QRectF> m_after;
    int m_gesture;
};

} // namespace kovra::designer
