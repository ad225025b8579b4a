/*
 * Undoable insertion of a band at a path among its siblings; redo selects the chosen band, and
 * undo removes the band at the same index and reselects the band that was current when the command
 * was made.
 */
#include "designer/insertbandcommand.h"

#include "designer/layouttree.h"

namespace kovra::designer {

InsertBandCommand::InsertBandCommand(DesignerDocument &document, const BandPath &path,
                                     report::Band band, const BandPath &select)
    : DesignerCommand(document, QStringLiteral("Bant Ekle")), m_path(path), m_band(std::move(band)),
      m_select(select), m_selectedBefore(document.currentBand())
{}

void InsertBandCommand::redo()
{
    std::vector<report::Band> &siblings = *LayoutTree::siblings(layout(), m_path);
    // The last path index is the position in the sibling list, so the band goes before the one
    // already there; an index equal to the list size appends.
    siblings.insert(siblings.begin() + m_path.last(), m_band);
    appliedToBand(DesignerDocument::Structure, m_select);
}

void InsertBandCommand::undo()
{
    std::vector<report::Band> &siblings = *LayoutTree::siblings(layout(), m_path);
    // Undo relies on the layout being as redo left it, with the inserted band still at that index.
    siblings.erase(siblings.begin() + m_path.last());
    appliedToBand(DesignerDocument::Structure, m_selectedBefore);
}

} // namespace kovra::designer
