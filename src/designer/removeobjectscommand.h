#pragma once

#include "designer/designercommand.h"

namespace kovra::designer {

// Removes objects (delete, cut); undo puts each back at its place in its band's order.
class RemoveObjectsCommand : public DesignerCommand
{
public:
    RemoveObjectsCommand(DesignerDocument &document, const QString &text,
                         QList<ObjectAddress> addresses);

    void redo() override;
    void undo() override;

private:
    QList<ObjectAddress> m_selected;  // as selected, for undo to select again
    QList<ObjectAddress> m_addresses; // ascending
    QList<report::ReportObject> m_objects;
};

} // namespace kovra::designer
