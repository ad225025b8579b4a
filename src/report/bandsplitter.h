#pragma once

#include "report/preparedreport.h"
#include "report/textmeasurer.h"

#include <optional>

namespace kovra::report {

// Cuts a rendered band that is taller than the room left on a page, so that it goes on over
// the next pages instead of running over the page footer. Objects above the cut stay, objects
// below it move on; a growing text across the cut is cut between two of its lines, anything
// else across it moves on whole (the cut moves up to its top). Objects that followed the lower
// edge of a cut text follow the lower edge of its rest.
//
//     BandSplitter splitter(measurer);
//     while (auto rest = splitter.split(piece, room)) { place(piece); newPage(); piece = *rest; }
//
// Costs a layout and a few measurements of what of each text across the cut fits in the room,
// and a measurement of its rest when that is short, so that a long text over many pages takes
// time in proportion to its length.
class BandSplitter
{
public:
    // Objects with positions relative to the piece's top, and its height in mm.
    struct Piece
    {
        QList<PlacedObject> objects;
        double height = 0.0;
    };

    explicit BandSplitter(const TextMeasurer &measurer) : m_measurer(measurer) {}

    // Leaves in piece what fits in room (its height then room) and returns the rest; nullopt,
    // with piece as it was, when nothing of it fits above room.
    std::optional<Piece> split(Piece &piece, double room) const;

private:
    struct TextCut
    {
        int index = 0;       // of the object in the piece
        int lineStart = 0;   // where the rest of its text begins; 0 when not even a line fits
        double height = 0.0; // of the lines before it
    };

    // Where in object's text the first lines that fit in height end, and their height.
    TextCut linesFitting(const ReportObject &object, double height) const;

    const TextMeasurer &m_measurer;
};

} // namespace kovra::report
