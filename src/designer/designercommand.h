#pragma once

#include "designer/designerdocument.h"

#include <QUndoCommand>

namespace kovra::designer {

// Base of the document's undo commands: gives them the layout to change and tells the
// document what changed and what to select afterwards.
class DesignerCommand : public QUndoCommand
{
public:
    // Command ids for merging.
    enum Id { MoveId = 1, GeometryId, ChangeId, BandHeightId };

protected:
    DesignerCommand(DesignerDocument &document, const QString &text);

    report::ReportLayout &layout() { return m_document.editableLayout(); }
    void applied(int changes, const QList<ObjectAddress> &selection);
    void appliedToBand(int changes, const BandPath &band);

    DesignerDocument &m_document;
};

} // namespace kovra::designer
