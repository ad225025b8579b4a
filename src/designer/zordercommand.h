#pragma once

#include "designer/designercommand.h"

namespace kovra::designer {

// Brings objects to the front of their band (drawn last) or sends them to the back, keeping
// their order among themselves.
class ZOrderCommand : public DesignerCommand
{
public:
    enum class Direction { Front, Back };

    ZOrderCommand(DesignerDocument &document, const QList<ObjectAddress> &addresses,
                  Direction direction);

    void redo() override;
    void undo() override;
    // False when every object already is where it would go.
    bool changesOrder() const;

private:
    struct Reorder
    {
        BandPath band;
        QList<int> order;    // order[i]: the old index of the object that comes to index i
        QList<int> selected; // new indexes of the moved objects
    };

    QList<Reorder> m_reorders;
    QList<ObjectAddress> m_before;
};

} // namespace kovra::designer
