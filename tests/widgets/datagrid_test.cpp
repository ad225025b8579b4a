/*
 * Exercises DataGrid through LinesFixture, a four-row model whose columns are named by field names
 * such as STOK_KODU and addressed by field constants. The tests cover keyboard movement and row
 * appending, editing and write-back, display formats, sorting, the filter row and its conditions,
 * and footer summaries. They also cover column sizing and visibility, the user's layout across
 * full model resets, focus, and read-only activation. Each test builds its own fixture and drives
 * the grid with QTest keys and clicks or with direct calls. It reads results back through
 * currentCell, shownNames, shownText or the model's items. processEvents follows steps whose
 * effects arrive through queued events.
 */
#include "linesfixture.h"

#include "widgets/choiceedit.h"
#include "widgets/gridview.h"

#include "qtprinters.h"
#include "typing.h"

#include <QApplication>
#include <QDate>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace kovra::widgets {
namespace {

// One key press, with the row and column name that must be current after it.
struct Step
{
    Qt::Key key;
    int row;
    const char *column;
};

// alwaysShowEditor chooses whether keys reach an open editor or the table itself. The same walk
// must behave the same either way.
struct MoveCase
{
    bool alwaysShowEditor;
    QList<Step> steps;
};

class GridMoves : public testing::TestWithParam<MoveCase>
{};

// Every key goes to whatever has the focus: the open editor, or the table itself.
TEST_P(GridMoves, EnterAndTabWalkTheCellsAndWrapToTheNextRow)
{
    const MoveCase &test = GetParam();
    LinesFixture lines;
    lines.grid->setAlwaysShowEditor(test.alwaysShowEditor);
    lines.grid->setCurrentCell(0, "STOK_KODU");
    QSignalSpy writes(&lines.model, &QStandardItemModel::itemChanged);
    for (const Step &step : test.steps) {
        // Keys go to lines.focused(), so in editor mode the open editor receives them, not the
        // view.
        QTest::keyClick(lines.focused(), step.key);
        QApplication::processEvents();
        EXPECT_EQ(lines.currentCell(), std::make_pair(step.row, QString(step.column)))
            << "after key " << step.key;
    }
    // Moving between cells must not emit itemChanged, so editors opened in passing must not write
    // back unchanged values.
    EXPECT_TRUE(writes.isEmpty()) << "passing cells changes nothing";
}

// Enter, Return and Tab all advance. From KDV_DURUM the next stop is TARIH, so TUTAR is skipped.
// Return on TARIH wraps to row 1's STOK_KODU, and Backtab from there wraps back to row 0's TARIH.
const QList<Step> kWalk = {{Qt::Key_Tab, 0, "STOK_ADI"},      {Qt::Key_Return, 0, "MIKTAR"},
                           {Qt::Key_Tab, 0, "KDV_DURUM"},     {Qt::Key_Enter, 0, "TARIH"},
                           {Qt::Key_Return, 1, "STOK_KODU"},  {Qt::Key_Backtab, 0, "TARIH"},
                           {Qt::Key_Backtab, 0, "KDV_DURUM"}, {Qt::Key_Tab, 0, "TARIH"},
                           {Qt::Key_Tab, 1, "STOK_KODU"}};

INSTANTIATE_TEST_SUITE_P(Modes, GridMoves,
                         testing::Values(MoveCase{true, kWalk}, MoveCase{false, kWalk}));

TEST(GridMoves, FollowTheColumnsAsTheUserOrderedThem)
{
    LinesFixture lines;
    // MIKTAR moves to STOK_KODU's visual position. Tab from TARIH on row 0 then wraps to row 1's
    // new first column, MIKTAR, and follows the visual order from there.
    lines.grid->moveColumn("MIKTAR", lines.grid->visualPosition("STOK_KODU"));
    lines.grid->setCurrentCell(0, "TARIH");
    const QList<Step> steps = {
        {Qt::Key_Tab, 1, "MIKTAR"}, {Qt::Key_Tab, 1, "STOK_KODU"}, {Qt::Key_Tab, 1, "STOK_ADI"}};
    for (const Step &step : steps) {
        QTest::keyClick(lines.focused(), step.key);
        EXPECT_EQ(lines.currentCell(), std::make_pair(step.row, QString(step.column)));
    }
}

// allowed is passed to setAppendAllowed. landsOn is the current cell expected after the key.
struct AppendCase
{
    bool allowed;
    Qt::Key key;
    const char *fromColumn;
    std::pair<int, QString> landsOn;
};

class GridAppend : public testing::TestWithParam<AppendCase>
{};

// Row 3 is the last of four. Moving on past TARIH with append allowed emits appendRequested,
// leaves five rows in the model and lands on row 4's STOK_KODU. With append refused, nothing moves
// and no signal is sent.
TEST_P(GridAppend, MovingOnFromTheLastRowAsksForANewRowAndFocusesItsFirstCell)
{
    const AppendCase &test = GetParam();
    LinesFixture lines;
    lines.grid->setAppendAllowed(test.allowed);
    lines.grid->setAlwaysShowEditor(true);
    QSignalSpy asked(lines.grid.get(), &DataGrid::appendRequested);
    lines.grid->setCurrentCell(3, test.fromColumn);
    QTest::keyClick(lines.focused(), test.key);
    QApplication::processEvents();
    EXPECT_EQ(lines.currentCell(), test.landsOn);
    EXPECT_EQ(lines.model.rowCount(), test.allowed ? 5 : 4);
    EXPECT_EQ(asked.isEmpty(), !test.allowed);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, GridAppend,
    testing::Values(AppendCase{true, Qt::Key_Return, "TARIH", {4, "STOK_KODU"}},
                    AppendCase{true, Qt::Key_Tab, "TARIH", {4, "STOK_KODU"}},
                    AppendCase{false, Qt::Key_Return, "TARIH", {3, "TARIH"}},
                    AppendCase{false, Qt::Key_Tab, "TARIH", {3, "TARIH"}}));

// Down sent to the view on the last row lands on row 4's first column, although setAppendAllowed
// is never called here.
TEST(GridAppend, DownInTheLastRowAppendsToo)
{
    LinesFixture lines;
    lines.grid->setCurrentCell(3, "MIKTAR");
    QTest::keyClick(lines.grid->view(), Qt::Key_Down);
    EXPECT_EQ(lines.currentCell(), std::make_pair(4, QString("STOK_KODU")));
}

TEST(GridEditing, TypedValuesAreWrittenAndEnterMovesOn)
{
    LinesFixture lines;
    lines.grid->setAlwaysShowEditor(true);
    lines.grid->setCurrentCell(1, "MIKTAR");
    auto *quantity = qobject_cast<QLineEdit *>(lines.focused());
    ASSERT_NE(quantity, nullptr);
    // "1.250" is read with '.' as the thousands separator, so the model receives 1250.0, not 1.25.
    QTest::keyClicks(quantity, "1.250");
    QTest::keyClick(quantity, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(lines.model.item(1, LinesFixture::Quantity)->data(Qt::EditRole), QVariant(1250.0));
    EXPECT_EQ(lines.currentCell(), std::make_pair(1, QString("KDV_DURUM")));

    auto *status = qobject_cast<ChoiceEdit *>(lines.focused());
    ASSERT_NE(status, nullptr);
    // Row 1 shows "Dahil". Choosing index 0 and pressing Return stores 1, so the model holds the
    // choice's value, not the combo's index.
    EXPECT_EQ(status->currentText(), "Dahil");
    status->setCurrentIndex(0);
    QTest::keyClick(status, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(lines.model.item(1, LinesFixture::Status)->data(Qt::EditRole), QVariant(1));
    EXPECT_EQ(lines.currentCell(), std::make_pair(1, QString("TARIH")));
}

TEST(GridEditing, ReadOnlyColumnsAreNotEditedNorFocusedByAClick)
{
    LinesFixture lines;
    lines.grid->setCurrentCell(0, "STOK_ADI");
    const QRect amountCell =
        lines.grid->view()->visualRect(lines.grid->view()->model()->index(2, LinesFixture::Amount));
    // The click on row 2's read-only amount cell moves the current row to 2 but keeps the column
    // STOK_ADI, because that column takes no focus from a click.
    QTest::mouseClick(lines.grid->view()->viewport(), Qt::LeftButton, {}, amountCell.center());
    EXPECT_EQ(lines.currentCell(), std::make_pair(2, QString("STOK_ADI")));
    EXPECT_FALSE(lines.grid->view()->model()->index(2, LinesFixture::Amount).flags() &
                 Qt::ItemIsEditable);
}

TEST(GridEditing, TheButtonInACellReportsItsRowInTheModel)
{
    LinesFixture lines;
    lines.grid->sortBy("MIKTAR", Qt::AscendingOrder); // izmir, row 2 in the model, comes first
    lines.grid->setAlwaysShowEditor(true);
    QSignalSpy clicked(lines.grid.get(), &DataGrid::cellButtonClicked);
    lines.grid->view()->setFocus();
    lines.grid->view()->setCurrentIndex(lines.grid->view()->model()->index(0, LinesFixture::Code));
    auto *editor = qobject_cast<QLineEdit *>(lines.focused());
    ASSERT_NE(editor, nullptr);
    ASSERT_FALSE(editor->actions().isEmpty());
    editor->actions().first()->trigger();
    ASSERT_FALSE(clicked.isEmpty());
    // Sorting puts model row 2 first in the view, yet the signal carries 2, the source row, not
    // view row 0.
    EXPECT_EQ(clicked.first().at(0).toInt(), 2);
    EXPECT_EQ(clicked.first().at(1).toString(), "STOK_KODU");
}

TEST(GridDisplay, CellsShowChoicesNumbersAndDatesInTheirFormats)
{
    LinesFixture lines;
    // Choices show their labels and numbers use ',' for decimals and '.' for thousands. Amounts
    // have two decimals and a trailing space, and dates show as dd.MM.yyyy. An empty cell shows as
    // an empty string.
    const QList<QStringList> expected = {{"Hariç", "10,00 ", "10", "01.01.2025"},
                                         {"Dahil", "1.234,50 ", "5", "15.01.2025"},
                                         {"Hariç", "-20,00 ", "1", "01.02.2025"},
                                         {"", "0,25 ", "20", ""}};
    for (int row = 0; row < 4; ++row) {
        const QStringList shown = {
            lines.grid->shownText(row, "KDV_DURUM"), lines.grid->shownText(row, "TUTAR"),
            lines.grid->shownText(row, "MIKTAR"), lines.grid->shownText(row, "TARIH")};
        EXPECT_EQ(shown, expected[row]) << "row " << row;
    }
    // Changing the fixture's quantity format to two decimals changes what the grid shows at once,
    // with no refresh call.
    lines.quantityFormat.setFormat(*format::quantityFormat(2));
    EXPECT_EQ(lines.grid->shownText(0, "MIKTAR"), "10,00 ");
}

TEST(GridDisplay, EverySecondRowIsTintedInTheTooltipColour)
{
    LinesFixture lines;
    const QPalette palette = lines.grid->view()->palette();
    EXPECT_TRUE(lines.grid->view()->alternatingRowColors());
    EXPECT_EQ(palette.color(QPalette::AlternateBase), palette.color(QPalette::ToolTipBase));
}

TEST(GridSorting, ACaptionClickSortsByValueAndClearingRestoresTheModelOrder)
{
    LinesFixture lines;
    QHeaderView *header = lines.grid->view()->horizontalHeader();
    // Clicks 10 pixels into the MIKTAR caption. The quantities 10, 5, 1, 20 sort ascending as
    // izmir (1), ISPARTA (5), İSTANBUL (10), Iğdır (20), and a second click reverses that order.
    const auto clickCaption = [&] {
        const int x = header->sectionViewportPosition(LinesFixture::Quantity) + 10;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    };
    clickCaption();
    EXPECT_EQ(lines.shownNames(), QStringList({"izmir", "ISPARTA", "İSTANBUL", "Iğdır"}));
    clickCaption();
    EXPECT_EQ(lines.shownNames(), QStringList({"Iğdır", "İSTANBUL", "ISPARTA", "izmir"}));
    EXPECT_EQ(lines.grid->sortColumn(), "MIKTAR");
    lines.grid->clearSorting();
    // clearSorting brings back the model's own order and leaves sortColumn empty.
    EXPECT_EQ(lines.shownNames(), QStringList({"İSTANBUL", "ISPARTA", "izmir", "Iğdır"}));
    EXPECT_EQ(lines.grid->sortColumn(), "");
}

struct FilterCase
{
    const char *column;
    QString typed;
    QStringList shown;
};

class GridFilter : public testing::TestWithParam<FilterCase>
{};

TEST_P(GridFilter, ShowsOnlyTheRowsPassingTheTypedCondition)
{
    const FilterCase &test = GetParam();
    LinesFixture lines;
    lines.grid->setFilterRowVisible(true);
    lines.grid->setFilterText(test.column, test.typed);
    EXPECT_EQ(lines.shownNames(), test.shown);
}

// Name matching follows Turkish case rules. "is" finds İSTANBUL but not ISPARTA, "IS" finds only
// ISPARTA, and "IZ" finds nothing. Quantities take >, <>, <= and inclusive a..b ranges, and text
// that is not a number matches no row. Amounts are typed in the shown format, choices match their
// labels in any case, and dates accept d.M.yyyy. A reversed date range is empty.
INSTANTIATE_TEST_SUITE_P(
    Conditions, GridFilter,
    testing::Values(FilterCase{"STOK_ADI", "istanbul", {"İSTANBUL"}},
                    FilterCase{"STOK_ADI", "is", {"İSTANBUL"}},
                    FilterCase{"STOK_ADI", "IS", {"ISPARTA"}},
                    FilterCase{"STOK_ADI", "ığ", {"Iğdır"}}, FilterCase{"STOK_ADI", "IZ", {}},
                    FilterCase{"STOK_ADI", "", {"İSTANBUL", "ISPARTA", "izmir", "Iğdır"}},
                    FilterCase{"MIKTAR", ">5", {"İSTANBUL", "Iğdır"}},
                    FilterCase{"MIKTAR", "5..10", {"İSTANBUL", "ISPARTA"}},
                    FilterCase{"MIKTAR", "<>5", {"İSTANBUL", "izmir", "Iğdır"}},
                    FilterCase{"MIKTAR", "<=5", {"ISPARTA", "izmir"}},
                    FilterCase{"MIKTAR", "abc", {}}, FilterCase{"TUTAR", "1.234,5", {"ISPARTA"}},
                    FilterCase{"TUTAR", "<0", {"izmir"}},
                    FilterCase{"KDV_DURUM", "hariç", {"İSTANBUL", "izmir"}},
                    FilterCase{"KDV_DURUM", "DAHİL", {"ISPARTA"}},
                    FilterCase{"TARIH", "01.01.2025..31.01.2025", {"İSTANBUL", "ISPARTA"}},
                    FilterCase{"TARIH", ">=1.2.2025", {"izmir"}},
                    FilterCase{"TARIH", "31.01.2025..01.01.2025", {}}));

TEST(GridFilterRow, ConditionsCombineAndCanBeSwitchedOffOrCleared)
{
    LinesFixture lines;
    lines.grid->setFilterRowVisible(true);
    QSignalSpy changed(lines.grid.get(), &DataGrid::filterChanged);
    lines.grid->setFilterText("STOK_ADI", "i");
    lines.grid->setFilterText("MIKTAR", "<10");
    EXPECT_EQ(lines.shownNames(), QStringList({"izmir"}));
    EXPECT_FALSE(changed.isEmpty());

    // Switching the filter off shows all four rows but keeps the typed conditions, so switching it
    // on restores the same result.
    lines.grid->setFilterActive(false);
    EXPECT_EQ(lines.shownNames().size(), 4);
    EXPECT_EQ(lines.grid->filterText("MIKTAR"), "<10");
    lines.grid->setFilterActive(true);
    EXPECT_EQ(lines.shownNames(), QStringList({"izmir"}));

    lines.grid->clearFilter();
    EXPECT_EQ(lines.shownNames().size(), 4);
    EXPECT_EQ(lines.grid->filterText("STOK_ADI"), "");
}

TEST(GridFilterRow, TypingInACellFiltersAtOnce)
{
    LinesFixture lines;
    lines.grid->setFilterRowVisible(true);
    // focusFilterCell opens that column's filter editor, whose accessible name is the column
    // caption. typeText filters without Enter.
    lines.grid->focusFilterCell("STOK_ADI");
    auto *cell = qobject_cast<QLineEdit *>(lines.focused());
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->accessibleName(), "Ürün/Hizmet Adı");
    typeText(cell, "İST");
    EXPECT_EQ(lines.shownNames(), QStringList({"İSTANBUL"}));
}

TEST(GridFooter, SummariesFollowTheShownRowsInTheirPatterns)
{
    LinesFixture lines;
    // In a pattern, text before ",0" is kept, and ",0" or ",0.00" formats the number with
    // grouping. The sum of all rows is 10 + 1234.5 − 20 + 0.25 = 1224.75. With quantity >5, only
    // 10 and 0.25 remain, giving 10,25. After row 0 becomes 1000000, the sum is 1.000.000,25, and
    // removing every row gives 0 and 0,00.
    lines.grid->addSummary("STOK_KODU", GridSummary::Kind::Count, "Toplam Satır: ,0");
    lines.grid->addSummary("TUTAR", GridSummary::Kind::Sum, ",0.00");
    EXPECT_EQ(lines.grid->summaryText("STOK_KODU"), "Toplam Satır: 4");
    EXPECT_EQ(lines.grid->summaryText("TUTAR"), "1.224,75");

    lines.grid->setFilterText("MIKTAR", ">5");
    EXPECT_EQ(lines.grid->summaryText("STOK_KODU"), "Toplam Satır: 2");
    EXPECT_EQ(lines.grid->summaryText("TUTAR"), "10,25");

    lines.model.item(0, LinesFixture::Amount)->setData(1000000.0, Qt::EditRole);
    EXPECT_EQ(lines.grid->summaryText("TUTAR"), "1.000.000,25");

    lines.model.removeRows(0, 4);
    EXPECT_EQ(lines.grid->summaryText("STOK_KODU"), "Toplam Satır: 0");
    EXPECT_EQ(lines.grid->summaryText("TUTAR"), "0,00");
}

TEST(GridColumns, SharedWidthFillsTheGridInProportion)
{
    LinesFixture lines;
    // With fit width on, the visible sections sum exactly to the viewport's width and keep their
    // designed ratio, with STOK_ADI about twice STOK_KODU. columnWidth still reports the designed
    // 180.
    lines.grid->setColumnsFitWidth(true);
    lines.grid->resize(900, 300);
    QApplication::processEvents();
    const QHeaderView *header = lines.grid->view()->horizontalHeader();
    int total = 0;
    for (const GridColumn &column : lines.grid->columns()) {
        if (lines.grid->isColumnVisible(column.name))
            total += header->sectionSize(column.field);
    }
    EXPECT_EQ(total, lines.grid->view()->viewport()->width());
    EXPECT_NEAR(double(header->sectionSize(LinesFixture::Name)) /
                    header->sectionSize(LinesFixture::Code),
                2.0, 0.05);
    EXPECT_EQ(lines.grid->columnWidth("STOK_ADI"), 180) << "the designed width is kept";
}

TEST(GridColumns, TheChooserHidesAndShowsColumnsButNeverTheHiddenKey)
{
    LinesFixture lines;
    // Hiding TARIH removes only that column from shownColumns. ID is never visible, even after
    // TARIH is shown again.
    lines.grid->setColumnVisible("TARIH", false);
    EXPECT_EQ(lines.grid->shownColumns(),
              QStringList({"STOK_KODU", "STOK_ADI", "MIKTAR", "KDV_DURUM", "TUTAR"}));
    lines.grid->setColumnVisible("TARIH", true);
    EXPECT_TRUE(lines.grid->isColumnVisible("TARIH"));
    EXPECT_FALSE(lines.grid->isColumnVisible("ID"));
}

// In read-only mode, Enter on the view emits rowActivated with row 2 and opens no editor, so the
// focus stays on the view.
TEST(GridReadOnly, EnterActivatesTheRowInsteadOfEditing)
{
    LinesFixture lines;
    lines.grid->setReadOnly(true);
    lines.grid->setAlwaysShowEditor(false);
    QSignalSpy activated(lines.grid.get(), &DataGrid::rowActivated);
    lines.grid->setCurrentCell(2);
    QTest::keyClick(lines.grid->view(), Qt::Key_Return);
    ASSERT_FALSE(activated.isEmpty());
    EXPECT_EQ(activated.first().at(0).toInt(), 2);
    EXPECT_EQ(lines.focused(), lines.grid->view()) << "no editor opened";
}

} // namespace
} // namespace kovra::widgets

namespace kovra::widgets {
namespace {

// A model whose rows are all read anew, as a dataset's full refresh does.
class RefreshingModel : public QStandardItemModel
{
public:
    using QStandardItemModel::QStandardItemModel;
    // Begins and ends a reset with nothing in between, so the rows stay the same but attached
    // views see every row and column as new.
    void refresh()
    {
        beginResetModel();
        endResetModel();
    }
};

TEST(GridColumns, TheUsersLayoutSurvivesAFullRefreshOfTheModel)
{
    LinesFixture lines;
    // Clones the fixture's items into a model that can be reset. The moved column, the hidden
    // column, the width of 222 and the quantity sort must all survive the reset, so izmir stays
    // first.
    RefreshingModel model(0, LinesFixture::FieldCount);
    for (int row = 0; row < lines.model.rowCount(); ++row) {
        QList<QStandardItem *> items;
        for (int field = 0; field < LinesFixture::FieldCount; ++field)
            items.append(lines.model.item(row, field)->clone());
        model.appendRow(items);
    }
    lines.grid->setModel(&model);
    lines.grid->moveColumn("TARIH", 1);
    lines.grid->setColumnVisible("KDV_DURUM", false);
    lines.grid->setColumnWidth("STOK_ADI", 222);
    lines.grid->sortBy("MIKTAR", Qt::AscendingOrder);
    const QStringList columns = lines.grid->shownColumns();

    model.refresh();
    EXPECT_EQ(lines.grid->shownColumns(), columns);
    EXPECT_EQ(lines.grid->view()->horizontalHeader()->sectionSize(LinesFixture::Name), 222);
    EXPECT_FALSE(lines.grid->isColumnVisible("ID"));
    EXPECT_EQ(lines.grid->shownValue(0, "STOK_ADI"), QVariant("izmir"));
}

TEST(GridColumns, ColumnsThatArriveLaterTakeTheirDesignedPlaces)
{
    LinesFixture lines;
    RefreshingModel model;
    lines.grid->setModel(&model);
    EXPECT_TRUE(lines.grid->shownColumns().isEmpty());
    // With no columns the grid shows none. Once FieldCount + 2 columns appear, the six designed
    // columns show in their designed order, and ID and the two extra columns stay out.
    model.setColumnCount(LinesFixture::FieldCount + 2);
    EXPECT_EQ(lines.grid->shownColumns(),
              QStringList({"STOK_KODU", "STOK_ADI", "MIKTAR", "KDV_DURUM", "TUTAR", "TARIH"}));
}

TEST(GridFocus, MovingTheCurrentRowFromOutsideLeavesTheFocusWhereItIs)
{
    LinesFixture lines;
    lines.grid->setAlwaysShowEditor(true);
    QLineEdit elsewhere;
    elsewhere.show();
    QApplication::setActiveWindow(&elsewhere);
    elsewhere.setFocus();
    // Setting the current index from code while another window holds the focus moves the current
    // row to 2 but must not pull the focus into the grid.
    lines.grid->view()->setCurrentIndex(lines.grid->view()->model()->index(2, LinesFixture::Name));
    EXPECT_EQ(lines.focused(), &elsewhere);
    EXPECT_EQ(lines.grid->currentSourceRow(), 2);
}

TEST(GridEditing, AnOpenEditorShowsWhatTheStoreWroteUnlessTheUserIsTyping)
{
    LinesFixture lines;
    lines.grid->setAlwaysShowEditor(true);
    lines.grid->setCurrentCell(0, "STOK_ADI");
    auto *editor = qobject_cast<QLineEdit *>(lines.focused());
    ASSERT_NE(editor, nullptr);
    // While the editor is untouched it shows model writes. Once the user types, later writes do
    // not replace the typing, and Tab commits "BURSA" over "KONYA".
    lines.model.item(0, LinesFixture::Name)->setText("ANKARA");
    EXPECT_EQ(editor->text(), "ANKARA");

    editor->selectAll();
    QTest::keyClicks(editor, "BURSA");
    lines.model.item(0, LinesFixture::Name)->setText("KONYA");
    EXPECT_EQ(editor->text(), "BURSA");
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(lines.model.item(0, LinesFixture::Name)->text(), "BURSA");
}

TEST(GridColumns, AFullRefreshKeepsTheCurrentCell)
{
    LinesFixture lines;
    RefreshingModel model(0, LinesFixture::FieldCount);
    // Three empty rows are enough for the current cell (1, MIKTAR) to be kept across the reset.
    model.setRowCount(3);
    lines.grid->setModel(&model);
    lines.grid->setCurrentCell(1, "MIKTAR");
    model.refresh();
    EXPECT_EQ(lines.currentCell(), std::make_pair(1, QString("MIKTAR")));
}

TEST(GridColumns, TheChooserInTheCaptionsListsTheColumnsTheUserMayShow)
{
    LinesFixture lines;
    lines.grid->setColumnChooserEnabled(true);
    QStringList listed;
    // The menu runs its own loop; it is read and used once it is up.
    QTimer::singleShot(0, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction *action : menu->actions()) {
            listed.append(action->text());
            if (action->text() == "Tarih")
                action->trigger();
        }
        menu->close();
    });
    QHeaderView *header = lines.grid->view()->horizontalHeader();
    // Emitting the header's signal directly opens the chooser without a real right-click.
    emit header->customContextMenuRequested(QPoint(10, 5));
    // The listed captions are the six designed columns, and ID is not among them.
    EXPECT_EQ(listed, QStringList({"Ürün/Hizmet Kodu", "Ürün/Hizmet Adı", "Miktar", "Kdv Durumu",
                                   "Tutar", "Tarih"}));
    EXPECT_FALSE(lines.grid->isColumnVisible("TARIH"));
}

TEST(GridEditing, LeavingTheGridKeepsWhatWasTyped)
{
    LinesFixture lines;
    // Moving the focus to another widget commits the typed text with no Enter or Tab.
    QLineEdit elsewhere(lines.grid.get());
    lines.grid->setAlwaysShowEditor(true);
    lines.grid->setCurrentCell(2, "STOK_ADI");
    QTest::keyClicks(lines.focused(), "IZMIT");
    elsewhere.show();
    elsewhere.setFocus();
    ASSERT_EQ(lines.focused(), &elsewhere);
    EXPECT_EQ(lines.model.item(2, LinesFixture::Name)->text(), "IZMIT");
}

// What the owner's commands do before they read the lines: the value being typed goes into the
// model and the editor closes, the focus staying in the grid.
TEST(GridEditing, FinishingTheEditWritesTheOpenValueAndClosesTheEditor)
{
    LinesFixture lines;
    lines.grid->setAlwaysShowEditor(true);
    lines.grid->setCurrentCell(2, "STOK_ADI");
    QWidget *editor = lines.focused();
    ASSERT_TRUE(lines.grid->isAncestorOf(editor));
    QTest::keyClicks(editor, "IZMIT");
    // finishEditing writes the typed value, closes the cell's editor and keeps the current cell.
    lines.grid->view()->finishEditing();
    EXPECT_EQ(lines.model.item(2, LinesFixture::Name)->text(), "IZMIT");
    EXPECT_EQ(lines.grid->view()->indexWidget(lines.grid->view()->currentIndex()), nullptr);
    EXPECT_EQ(lines.currentCell(), std::make_pair(2, QString("STOK_ADI")));
}

TEST(GridFilterRow, AClickOnTheHintOpensTheCellUnderTheMouse)
{
    LinesFixture lines;
    lines.grid->setFilterRowVisible(true);
    lines.grid->setFilterHint("Filtreleme ve arama için burayı tıklayın");
    QApplication::processEvents();
    // The filter row is found by its object name. The click point uses the STOK_ADI cell's x,
    // mapped into grid coordinates, and half the row's height, so it lands in that column's filter
    // cell.
    QWidget *row = lines.grid->findChild<QWidget *>("kovraFilterRow");
    ASSERT_NE(row, nullptr);
    const QRect nameCell =
        lines.grid->view()->visualRect(lines.grid->view()->model()->index(0, LinesFixture::Name));
    const QPoint inRow(
        lines.grid->view()->viewport()->mapTo(lines.grid.get(), nameCell.center()).x(),
        row->height() / 2);
    QTest::mouseClick(row, Qt::LeftButton, {}, inRow);
    ASSERT_NE(lines.focused(), nullptr);
    // The focused widget must be the name column's filter editor, a child of the filter row.
    EXPECT_EQ(lines.focused()->accessibleName(), "Ürün/Hizmet Adı");
    EXPECT_EQ(lines.focused()->parentWidget(), row);
}

} // namespace
} // namespace kovra::widgets
