/*
 * Undoable insertion of objects, each at its own address: in list order on redo and in reverse on
 * undo, reporting a structure change with the new objects selected after redo and nothing selected
 * after undo.
 */
#include "designer/insertobjectscommand.h"

#include "designer/layouttree.h"

namespace kovra::designer {

InsertObjectsCommand::InsertObjectsCommand(DesignerDocument &document, const QString &text,
                                           const QList<ObjectAddress> &addresses,
                                           const QList<report::ReportObject> &objects)
    : DesignerCommand(document, text), m_addresses(addresses), m_objects(objects)
{}

void InsertObjectsCommand::redo()
{
    for (int i = 0; i < m_addresses.size(); ++i) {
        const ObjectAddress &address = m_addresses[i];
        LayoutTree::objects(layout(), address.band)->insert(address.index, m_objects[i]);
    }
    applied(DesignerDocument::Structure, m_addresses);
}

void InsertObjectsCommand::undo()
{
    // Removing in reverse keeps each index valid, since later addresses were counted with the
    // earlier objects already in; e.g. addresses 2 and 3 in one band are removed as 3, then 2.
    for (int i = int(m_addresses.size()) - 1; i >= 0; --i) {
        const ObjectAddress &address = m_addresses[i];
        LayoutTree::objects(layout(), address.band)->removeAt(address.index);
    }
    applied(DesignerDocument::Structure, {});
}

} // namespace kovra::designer
