/*
 * An undo command that overwrites objects at fixed addresses with whole copies. The constructor
 * snapshots each addressed object as it stands before anything changes. redo() and undo() both go
 * through apply(), with the after and the before copies. Consecutive edits with the same non-zero
 * merge key on the same addresses fold into one step, which keeps the first before and the latest
 * after.
 */
#include "designer/changeobjectscommand.h"

#include "designer/layouttree.h"

namespace kovra::designer {

ChangeObjectsCommand::ChangeObjectsCommand(DesignerDocument &document, const QString &text,
                                           const QList<ObjectAddress> &addresses,
                                           const QList<report::ReportObject> &after, int mergeKey)
    : DesignerCommand(document, text), m_addresses(addresses), m_after(after), m_mergeKey(mergeKey)
{
    for (const ObjectAddress &address : addresses)
        m_before.append(*LayoutTree::object(document.layout(), address));
}

void ChangeObjectsCommand::apply(const QList<report::ReportObject> &objects)
{
    for (int i = 0; i < m_addresses.size(); ++i)
        *LayoutTree::object(layout(), m_addresses[i]) = objects[i];
    applied(DesignerDocument::Content | DesignerDocument::Geometry, m_addresses);
}

void ChangeObjectsCommand::redo()
{
    apply(m_after);
}

void ChangeObjectsCommand::undo()
{
    apply(m_before);
}

bool ChangeObjectsCommand::mergeWith(const QUndoCommand *other)
{
    // The static cast holds because QUndoStack only offers a merge between commands whose id()
    // matches, and ChangeId is this class's id.
    const auto *change = static_cast<const ChangeObjectsCommand *>(other);
    if (m_mergeKey == 0 || change->m_mergeKey != m_mergeKey || change->m_addresses != m_addresses)
        return false;
    m_after = change->m_after;
    return true;
}

} // namespace kovra::designer
