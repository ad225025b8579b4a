/*
 * Undoable change of a band's height that records the old height on construction and sets the new
 * one on redo. Steps of one drag share a nonzero gesture number and fold into the first command of
 * that gesture.
 */
#include "designer/bandheightcommand.h"

#include "designer/layouttree.h"

namespace kovra::designer {

BandHeightCommand::BandHeightCommand(DesignerDocument &document, const BandPath &path,
                                     double height, int gesture)
    : DesignerCommand(document, QStringLiteral("Bant Yüksekliği")), m_path(path),
      m_before(LayoutTree::band(document.layout(), path)->height), m_after(height),
      m_gesture(gesture)
{}

void BandHeightCommand::apply(double height)
{
    LayoutTree::band(layout(), m_path)->height = height;
    appliedToBand(DesignerDocument::Geometry, m_path);
}

void BandHeightCommand::redo()
{
    apply(m_after);
}

void BandHeightCommand::undo()
{
    apply(m_before);
}

bool BandHeightCommand::mergeWith(const QUndoCommand *other)
{
    const auto *change = static_cast<const BandHeightCommand *>(other);
    // QUndoStack calls this only for commands with the same id, which makes the cast hold. Gesture
    // 0 never merges.
    if (m_gesture == 0 || change->m_gesture != m_gesture || change->m_path != m_path)
        return false;
    m_after = change->m_after;
    // A drag that ends at its starting height marks the command obsolete, so the undo stack drops
    // it.
    setObsolete(m_after == m_before);
    return true;
}

} // namespace kovra::designer
