/*
 * Sorts the addresses and copies each object in that order when built, keeping the selection's own
 * order aside for undo.
 */
#include "designer/removeobjectscommand.h"

#include "designer/layouttree.h"

#include <algorithm>

namespace kovra::designer {

RemoveObjectsCommand::RemoveObjectsCommand(DesignerDocument &document, const QString &text,
                                           QList<ObjectAddress> addresses)
    : DesignerCommand(document, text), m_selected(addresses), m_addresses(std::move(addresses))
{
    std::sort(m_addresses.begin(), m_addresses.end());
    for (const ObjectAddress &address : m_addresses)
        m_objects.append(*LayoutTree::object(document.layout(), address));
}

void RemoveObjectsCommand::redo()
{
    // Removing from the last address backwards keeps earlier indexes in a band valid: removing 2
    // before 5 would move object 5 to index 4.
    for (int i = int(m_addresses.size()) - 1; i >= 0; --i) {
        const ObjectAddress &address = m_addresses[i];
        LayoutTree::objects(layout(), address.band)->removeAt(address.index);
    }
    applied(DesignerDocument::Structure, {});
}

void RemoveObjectsCommand::undo()
{
    // Inserting in ascending order rebuilds each band in sequence, so every object returns to its
    // old index.
    for (int i = 0; i < m_addresses.size(); ++i) {
        const ObjectAddress &address = m_addresses[i];
        LayoutTree::objects(layout(), address.band)->insert(address.index, m_objects[i]);
    }
    applied(DesignerDocument::Structure, m_selected);
}

} // namespace kovra::designer
