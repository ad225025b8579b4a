/*
 * Undoable bring-to-front or send-to-back inside each band. The constructor groups addresses by
 * band and records, per band, a permutation of the object list plus the new indexes of the moved
 * objects. redo applies the permutation and selects the moved objects; undo applies its inverse
 * and restores the original addresses.
 */
#include "designer/zordercommand.h"

#include "designer/layouttree.h"

#include <QMap>

namespace kovra::designer {

ZOrderCommand::ZOrderCommand(DesignerDocument &document, const QList<ObjectAddress> &addresses,
                             Direction direction)
    : DesignerCommand(document, direction == Direction::Front ? QStringLiteral("Öne Getir")
                                                              : QStringLiteral("Arkaya Gönder")),
      m_before(addresses)
{
    // QMap keeps the bands in key order and gathers each band's indexes together.
    QMap<BandPath, QList<int>> byBand;
    for (const ObjectAddress &address : addresses)
        byBand[address.band].append(address.index);
    for (auto it = byBand.begin(); it != byBand.end(); ++it) {
        QList<int> moved = it.value();
        // Sorting keeps the moved objects in their existing relative order.
        std::sort(moved.begin(), moved.end());
        // The band's size is taken now; redo and undo assume it has not changed since.
        const int count = int(LayoutTree::objects(document.layout(), it.key())->size());
        QList<int> others;
        for (int i = 0; i < count; ++i) {
            if (!moved.contains(i))
                others.append(i);
        }
        Reorder reorder{it.key(), {}, {}};
        // With 5 objects and moved {1,3}: Front gives [0,2,4,1,3] with selected {3,4}; Back gives
        // [1,3,0,2,4] with selected {0,1}.
        reorder.order = direction == Direction::Front ? others + moved : moved + others;
        for (int i = 0; i < count; ++i) {
            if (moved.contains(reorder.order[i]))
                reorder.selected.append(i);
        }
        m_reorders.append(reorder);
    }
}

bool ZOrderCommand::changesOrder() const
{
    for (const Reorder &reorder : m_reorders) {
        for (int i = 0; i < reorder.order.size(); ++i) {
            // Any entry away from its own index means the permutation is not the identity.
            if (reorder.order[i] != i)
                return true;
        }
    }
    return false;
}

void ZOrderCommand::redo()
{
    QList<ObjectAddress> selection;
    for (const Reorder &reorder : m_reorders) {
        QList<report::ReportObject> &objects = *LayoutTree::objects(layout(), reorder.band);
        // A copy is needed: the loop overwrites objects while still reading old entries.
        const QList<report::ReportObject> before = objects;
        for (int i = 0; i < reorder.order.size(); ++i)
            objects[i] = before[reorder.order[i]];
        for (int index : reorder.selected)
            selection.append({reorder.band, index});
    }
    applied(DesignerDocument::Structure, selection);
}

void ZOrderCommand::undo()
{
    for (const Reorder &reorder : m_reorders) {
        QList<report::ReportObject> &objects = *LayoutTree::objects(layout(), reorder.band);
        // Scattering each entry back to order[i] inverts the gather that redo did.
        const QList<report::ReportObject> after = objects;
        for (int i = 0; i < reorder.order.size(); ++i)
            objects[reorder.order[i]] = after[i];
    }
    applied(DesignerDocument::Structure, m_before);
}

} // namespace kovra::designer
