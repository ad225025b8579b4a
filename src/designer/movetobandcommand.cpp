/*
 * Copies the objects in ascending address order when the command is built. Redo removes them from
 * their bands and appends the copies, with their new rects, to the target band. Undo removes that
 * tail and puts the copies back at their old indexes.
 */
#include "designer/movetobandcommand.h"

#include "designer/layouttree.h"

#include <algorithm>

namespace kovra::designer {

MoveToBandCommand::MoveToBandCommand(DesignerDocument &document, QList<ObjectAddress> addresses,
                                     const BandPath &target, const QList<QRectF> &targetRects)
    : DesignerCommand(document, QStringLiteral("Başka Banda Taşı")), m_target(target)
{
    // Keep each rect with its object while putting the addresses in order.
    QList<std::pair<ObjectAddress, QRectF>> pairs;
    for (int i = 0; i < addresses.size(); ++i)
        pairs.append({addresses[i], targetRects[i]});
    std::sort(pairs.begin(), pairs.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[address, rect] : pairs) {
        m_addresses.append(address);
        m_targetRects.append(rect);
        m_objects.append(*LayoutTree::object(document.layout(), address));
    }
}

void MoveToBandCommand::redo()
{
    // Removes from the highest address down, so a removal never shifts an index still to be used.
    // For example, with indexes 1 and 3 in one band, removing 3 first leaves 1 valid.
    for (int i = int(m_addresses.size()) - 1; i >= 0; --i)
        LayoutTree::objects(layout(), m_addresses[i].band)->removeAt(m_addresses[i].index);
    QList<report::ReportObject> &target = *LayoutTree::objects(layout(), m_target);
    QList<ObjectAddress> selection;
    for (int i = 0; i < m_objects.size(); ++i) {
        report::ReportObject moved = m_objects[i];
        moved.rect = m_targetRects[i];
        selection.append({m_target, int(target.size())});
        target.append(moved);
    }
    applied(DesignerDocument::Structure | DesignerDocument::Geometry, selection);
}

void MoveToBandCommand::undo()
{
    QList<report::ReportObject> &target = *LayoutTree::objects(layout(), m_target);
    target.remove(target.size() - m_objects.size(), m_objects.size());
    // Inserting in ascending order restores each index, because every lower index in that band is
    // already back in place.
    for (int i = 0; i < m_addresses.size(); ++i)
        LayoutTree::objects(layout(), m_addresses[i].band)
            ->insert(m_addresses[i].index, m_objects[i]);
    applied(DesignerDocument::Structure | DesignerDocument::Geometry, m_addresses);
}

} // namespace kovra::designer
