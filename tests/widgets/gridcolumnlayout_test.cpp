/*
 * Checks that GridColumnLayout::save writes a grid's column order, widths, visibility and sort
 * into an ini file, and that restore puts them back onto a fresh LinesFixture grid. stateOf takes
 * a snapshot of each column, so two grids can be compared in one equality. A missing file makes
 * restore return false and leave the designed layout unchanged, and a damaged file is expected to
 * change nothing at all.
 */
#include "widgets/gridcolumnlayout.h"

#include "ini/inifile.h"
#include "linesfixture.h"

#include "qtprinters.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kovra::widgets {
namespace {

// One column's snapshot; the defaulted == compares every field, so two lists are equal only if
// every column matches.
struct ColumnState
{
    QString name;
    int position;
    int width;
    bool visible;

    bool operator==(const ColumnState &) const = default;
};

QList<ColumnState> stateOf(const DataGrid &grid)
{
    QList<ColumnState> state;
    // Goes through columns() in their defined order rather than their shown order, so list indexes
    // line up between grids and a move shows up only in the position field.
    for (const GridColumn &column : grid.columns()) {
        state.append({column.name, grid.visualPosition(column.name), grid.columnWidth(column.name),
                      grid.isColumnVisible(column.name)});
    }
    return state;
}

TEST(GridColumnLayout, RestoresOrderWidthsVisibilityAndSortingButNotTheFilter)
{
    QTemporaryDir folder;
    ini::IniFile file(folder.filePath("Fatura"));
    LinesFixture saved;
    // Moves, a width, a hidden column, a sort and a filter make the layout differ from the
    // designed one, which the ASSERT below confirms before restoring.
    saved.grid->moveColumn("MIKTAR", saved.grid->visualPosition("STOK_KODU"));
    saved.grid->moveColumn("STOK_KODU", saved.grid->visualPosition("TARIH"));
    saved.grid->setColumnWidth("STOK_ADI", 250);
    saved.grid->setColumnVisible("TUTAR", false);
    saved.grid->sortBy("MIKTAR", Qt::DescendingOrder);
    saved.grid->setFilterText("STOK_ADI", "i");
    GridColumnLayout::save(*saved.grid, file);

    LinesFixture restored;
    ASSERT_NE(stateOf(*restored.grid), stateOf(*saved.grid));
    EXPECT_TRUE(GridColumnLayout::restore(*restored.grid, file));
    EXPECT_EQ(stateOf(*restored.grid), stateOf(*saved.grid));
    EXPECT_EQ(restored.grid->shownColumns(), saved.grid->shownColumns());
    EXPECT_EQ(restored.grid->sortColumn(), "MIKTAR");
    EXPECT_EQ(restored.grid->sortOrder(), Qt::DescendingOrder);
    // MIKTAR descending over the quantities 20, 10, 5 and 1 gives this order, and all four rows
    // are shown, so the filter "i" was not restored.
    EXPECT_EQ(restored.shownNames(), QStringList({"Iğdır", "İSTANBUL", "ISPARTA", "izmir"}));
}

TEST(GridColumnLayout, AnUnsortedGridIsRestoredUnsorted)
{
    QTemporaryDir folder;
    ini::IniFile file(folder.filePath("Fatura"));
    LinesFixture saved;
    GridColumnLayout::save(*saved.grid, file);
    LinesFixture restored;
    // The sort is set before restoring, so the empty sortColumn afterwards shows that a saved
    // unsorted state clears it and the rows return to model order.
    restored.grid->sortBy("MIKTAR", Qt::AscendingOrder);
    GridColumnLayout::restore(*restored.grid, file);
    EXPECT_EQ(restored.grid->sortColumn(), "");
    EXPECT_EQ(restored.shownNames(), QStringList({"İSTANBUL", "ISPARTA", "izmir", "Iğdır"}));
}

TEST(GridColumnLayout, AMissingOrDamagedFileLeavesTheDesignedLayout)
{
    QTemporaryDir folder;
    LinesFixture designed;
    const QList<ColumnState> before = stateOf(*designed.grid);

    EXPECT_FALSE(GridColumnLayout::restore(*designed.grid, ini::IniFile(folder.filePath("none"))));
    EXPECT_EQ(stateOf(*designed.grid), before);

    QFile damaged(folder.filePath("Fatura"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // Position is not a number, Width is negative, Visible is not a boolean, one section names an
    // unknown column and Sort names a missing one; each value is expected to be ignored.
    damaged.write("[Column STOK_ADI]\nPosition=x\nWidth=-5\nVisible=maybe\n"
                  "[Column UNKNOWN]\nPosition=0\n[Sort]\nColumn=NOPE\nOrder=Descending\n");
    damaged.close();
    GridColumnLayout::restore(*designed.grid, ini::IniFile(damaged.fileName()));
    EXPECT_EQ(stateOf(*designed.grid), before);
    EXPECT_EQ(designed.grid->sortColumn(), "");
}

} // namespace
} // namespace kovra::widgets
