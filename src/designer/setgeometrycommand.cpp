/*
 * Undoable change of object rects. It stores the old rects read at construction and the new ones
 * given by the caller, and both redo and undo write a whole list through apply. Steps sharing a
 * non-zero gesture number and the same addresses fold into one command.
 */
#include "designer/setgeometrycommand.h"

#include "designer/layouttree.h"

namespace kovra::designer {

SetGeometryCommand::SetGeometryCommand(DesignerDocument &document, const QString &text,
                                       const QList<ObjectAddress> &addresses,
                                       const QList<QRectF> &rects, int gesture)
    : DesignerCommand(document, text), m_addresses(addresses), m_after(rects), m_gesture(gesture)
{
    // Reads the current rects, so the command has to be built before the document's rects change.
    for (const ObjectAddress &address : addresses)
        m_before.append(LayoutTree::object(document.layout(), address)->rect);
}

void SetGeometryCommand::apply(const QList<QRectF> &rects)
{
    // rects is parallel to m_addresses by index.
    for (int i = 0; i < m_addresses.size(); ++i)
        LayoutTree::object(layout(), m_addresses[i])->rect = rects[i];
    applied(DesignerDocument::Geometry, m_addresses);
}

void SetGeometryCommand::redo()
{
    apply(m_after);
}

void SetGeometryCommand::undo()
{
    apply(m_before);
}

bool SetGeometryCommand::mergeWith(const QUndoCommand *other)
{
    const auto *change = static_cast<const SetGeometryCommand *>(other);
    // Gesture 0 never merges. Merging also needs the same addresses in the same order, so before
    // and after stay parallel.
    if (m_gesture == 0 || change->m_gesture != m_gesture || change->m_addresses != m_addresses)
        return false;
    m_after = change->m_after;
    // A gesture that ends where it began becomes obsolete, and QUndoStack then drops it.
    setObsolete(m_after == m_before);
    return true;
}

} // namespace kovra::designer
