#pragma once

#include "designer/designercommand.h"

namespace kovra::designer {

// Puts new objects at the given addresses (in ascending order, each counted after the ones
// before it are in): insert, paste, duplicate, a field dropped from the data tree.
class InsertObjectsCommand : public DesignerCommand
{
public:
    InsertObjectsCommand(DesignerDocument &document, const QString &text,
                         const QList<ObjectAddress> &addresses,
                         const QList<report::ReportObject> &objects);

    void redo() override;
    void undo() override;

private:
    QList<ObjectAddress> m_addresses;
    QList<report::ReportObject> m_objects;
};

} // namespace kovra::designer
