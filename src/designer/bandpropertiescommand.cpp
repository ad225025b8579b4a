/*
 * Undoable change of a band's options that keeps before and after copies stripped of height,
 * objects and inner bands. apply puts an options copy in place and carries those three over from
 * the live band, so undo and redo leave size and contents as other commands set them.
 */
#include "designer/bandpropertiescommand.h"

#include "designer/layouttree.h"

namespace kovra::designer {

BandPropertiesCommand::BandPropertiesCommand(DesignerDocument &document, const BandPath &path,
                                             const report::Band &properties)
    : DesignerCommand(document, QStringLiteral("Bant Özellikleri")), m_path(path),
      m_before(optionsOf(*LayoutTree::band(document.layout(), path))),
      m_after(optionsOf(properties))
{}

// Clearing these three lets two results compare equal when their options match, and keeps the
// stored copies from holding objects and inner bands.
report::Band BandPropertiesCommand::optionsOf(const report::Band &band)
{
    report::Band options = band;
    options.height = 0;
    options.objects.clear();
    options.bands.clear();
    return options;
}

void BandPropertiesCommand::apply(const report::Band &options)
{
    report::Band &band = *LayoutTree::band(layout(), m_path);
    report::Band replaced = options;
    replaced.height = band.height;
    // Moves from the live band, which is overwritten right after, so its objects and inner bands
    // are not copied.
    replaced.objects = std::move(band.objects);
    replaced.bands = std::move(band.bands);
    band = std::move(replaced);
    appliedToBand(DesignerDocument::Structure, m_path);
}

void BandPropertiesCommand::redo()
{
    apply(m_after);
}

void BandPropertiesCommand::undo()
{
    apply(m_before);
}

} // namespace kovra::designer
