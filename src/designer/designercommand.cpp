/*
 * Shared base of the undo commands: applied() reports the changes and selects the given objects,
 * or keeps the current band when none are given; appliedToBand() selects one band and no objects.
 */
#include "designer/designercommand.h"

namespace kovra::designer {

DesignerCommand::DesignerCommand(DesignerDocument &document, const QString &text)
    : QUndoCommand(text), m_document(document)
{}

void DesignerCommand::applied(int changes, const QList<ObjectAddress> &selection)
{
    m_document.applied(changes, selection,
                       selection.isEmpty() ? m_document.currentBand() : selection.first().band);
}

void DesignerCommand::appliedToBand(int changes, const BandPath &band)
{
    m_document.applied(changes, {}, band);
}

} // namespace kovra::designer
