#pragma once

#include "designer/designercommand.h"

namespace kovra::designer {

// Moves objects by one delta. The steps of one gesture (a drag, or arrow keys pressed in a
// row) merge into one command; steps that add up to nothing make it obsolete. Undo puts back
// the exact positions the objects had.
class MoveObjectsCommand : public DesignerCommand
{
public:
    MoveObjectsCommand(DesignerDocument &document, const QList<ObjectAddress> &addresses,
                       QPointF delta, int gesture);

    void redo() override;
    void undo() override;
    int id() const override { return MoveId; }
    bool mergeWith(const QUndoCommand *other) override;

    int gesture() const { return m_gesture; }
    const QList<ObjectAddress> &addresses() const { return m_addresses; }
    const QList<QRectF> &before() const { return m_before; }
    const QList<QRectF> &after() const { return m_after; }

private:
    QList<ObjectAddress> m_addresses;
    QList<QRectF> m_before;
    QList<QRectF> m_after;
    int m_gesture;
};

} // namespace kovra::designer
