/*
 * Builds the design snapshot in drawing order: background objects unmoved and flagged true, then
 * each stacked band's objects moved into design mm by the band stack, then the page objects. Each
 * object that is not a background object also gets an Item, whose address is its band path and its
 * index in that band's list, with the same moved rect.
 */
#include "designer/designpage.h"

#include "designer/layouttree.h"

namespace kovra::designer {

DesignPage::DesignPage(const DesignerDocument &document)
{
    const report::ReportLayout &layout = document.layout();
    const BandStack &stack = document.stack();
    page.size = layout.page.size();
    for (const report::ReportObject &object : layout.backgroundObjects)
        page.objects.append({object, true});
    auto add = [&](const BandPath &band, const QList<report::ReportObject> &objects) {
        for (int i = 0; i < objects.size(); ++i) {
            report::ReportObject placed = objects[i];
            placed.rect = stack.toDesign(band, placed.rect);
            items.append({{band, i}, placed.rect});
            page.objects.append({std::move(placed), false});
        }
    };
    for (const StackedBand &band : stack.bands())
        add(band.path, LayoutTree::band(layout, band.path)->objects);
    // Page objects take an empty band path, both for toDesign and for their address.
    add({}, layout.pageObjects);
}

} // namespace kovra::designer
