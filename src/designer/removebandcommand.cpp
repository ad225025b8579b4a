/*
 * Copies the band, with everything inside it, when built. Redo erases it from its sibling list at
 * the path's last index, and undo inserts the copy back at that index.
 */
#include "designer/removebandcommand.h"

#include "designer/layouttree.h"

namespace kovra::designer {

RemoveBandCommand::RemoveBandCommand(DesignerDocument &document, const BandPath &path)
    : DesignerCommand(document, QStringLiteral("Bandı Sil")), m_path(path),
      m_band(*LayoutTree::band(document.layout(), path))
{}

void RemoveBandCommand::redo()
{
    std::vector<report::Band> &siblings = *LayoutTree::siblings(layout(), m_path);
    siblings.erase(siblings.begin() + m_path.last());
    appliedToBand(DesignerDocument::Structure, {});
}

void RemoveBandCommand::undo()
{
    std::vector<report::Band> &siblings = *LayoutTree::siblings(layout(), m_path);
    siblings.insert(siblings.begin() + m_path.last(), m_band);
    // Reports the restored band's path, where redo reports an empty one.
    appliedToBand(DesignerDocument::Structure, m_path);
}

} // namespace kovra::designer
