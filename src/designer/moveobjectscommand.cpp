/*
 * Stores each addressed object's rect before and after the move when the command is built, so redo
 * and undo only assign stored rects and never add the delta again. mergeWith folds a later step of
 * the same gesture into this command by taking over that step's after rects.
 */
#include "designer/moveobjectscommand.h"

#include "designer/layouttree.h"

namespace kovra::designer {

MoveObjectsCommand::MoveObjectsCommand(DesignerDocument &document,
                                       const QList<ObjectAddress> &addresses, QPointF delta,
                                       int gesture)
    : DesignerCommand(document, QStringLiteral("Taşı")), m_addresses(addresses), m_gesture(gesture)
{
    for (const ObjectAddress &address : addresses) {
        const QRectF rect = LayoutTree::object(document.layout(), address)->rect;
        m_before.append(rect);
        m_after.append(rect.translated(delta));
    }
}

void MoveObjectsCommand::redo()
{
    for (int i = 0; i < m_addresses.size(); ++i)
        LayoutTree::object(layout(), m_addresses[i])->rect = m_after[i];
    applied(DesignerDocument::Geometry, m_addresses);
}

void MoveObjectsCommand::undo()
{
    for (int i = 0; i < m_addresses.size(); ++i)
        LayoutTree::object(layout(), m_addresses[i])->rect = m_before[i];
    applied(DesignerDocument::Geometry, m_addresses);
}

bool MoveObjectsCommand::mergeWith(const QUndoCommand *other)
{
    // The cast relies on id(): QUndoStack only offers a command for merging when its id matches,
    // and MoveId is returned only by this class.
    const auto *move = static_cast<const MoveObjectsCommand *>(other);
    if (move->m_gesture != m_gesture || move->m_addresses != m_addresses)
        return false;
    m_after = move->m_after;
    // A drag that ends where it began leaves m_after equal to m_before, and the stack can then
    // drop the command.
    setObsolete(m_after == m_before);
    return true;
}

} // namespace kovra::designer
