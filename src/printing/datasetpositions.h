#pragma once

#include <QVariant>

#include <vector>

namespace kovra::data {
class Dataset;
}

namespace kovra::printing {

// The current rows of a few datasets, put back after a report has walked them, so that the
// editor finds its invoice and its current line where they were. Masters are put back before
// their details, which re-open when the master moves.
class DatasetPositions
{
public:
    // Closed datasets, and ones already remembered, are left out.
    void remember(data::Dataset *dataset);
    void restore();

private:
    struct Position
    {
        data::Dataset *dataset;
        QVariant key; // the ID of the current row, when the dataset has that column
        int row;      // else its visible position
        int depth;    // how many masters it has above it
    };

    std::vector<Position> m_positions;
};

} // namespace kovra::printing
