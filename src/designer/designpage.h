#pragma once

#include "designer/designerdocument.h"

#include "report/preparedreport.h"

namespace kovra::designer {

// The layout laid out as the design view shows it: every object at its place on the stacked
// bands (design mm), with its text as written, ready for the engine's page painter; and where
// each one is, in drawing order, for picking. Rebuilt after every change: a copy of the
// objects, well under a millisecond for 500.
class DesignPage
{
public:
    struct Item
    {
        ObjectAddress address;
        QRectF rect; // design mm, as drawn (a line keeps its direction)
    };

    DesignPage() = default;
    explicit DesignPage(const DesignerDocument &document);

    report::PreparedPage page;
    QList<Item> items;
};

} // namespace kovra::designer
