#pragma once

#include "designer/designercommand.h"

namespace kovra::designer {

// Changes properties of objects (text, font, colours, formats, ...), keeping each object as
// it was before and after. Changes with the same non-zero merge key on the same objects in a
// row become one command.
class ChangeObjectsCommand : public DesignerCommand
{
public:
    ChangeObjectsCommand(DesignerDocument &document, const QString &text,
                         const QList<ObjectAddress> &addresses,
                         const QList<report::ReportObject> &after, int mergeKey);

    void redo() override;
    void undo() override;
    int id() const override { return ChangeId; }
    bool mergeWith(const QUndoCommand *other) override;

private:
    void apply(const QList<report::ReportObject> &objects);

    QList<ObjectAddress> m_addresses;
    QList<report::ReportObject> m_before;
    QList<report::ReportObject> m_after;
    int m_mergeKey;
};

} // namespace kovra::designer
