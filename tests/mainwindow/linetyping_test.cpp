/*
 * Types invoice lines key by key into the lines grid and checks which cell is current after each
 * key and what the line stores. The fixture subclass turns the view's current model column back
 * into a grid column name. It feeds entries: each entry's text goes in as single characters, then
 * one key is pressed, then the expected column is compared. The tests end by checking the stored
 * values and the derived TUTAR.
 */
#include "mainwindow/windowfixture.h"

#include "widgets/actionbutton.h"
#include "widgets/datagrid.h"
#include "widgets/gridview.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace kovra::windowtest {
namespace {

// Entry is one typing step: text, then key with modifiers, then the column expected to be current.
struct Entry
{
    QString text; // typed into the focused widget before the key
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char *cellAfter;
};

// A line typed with the keyboard the way the system delivers keys: every key to the focused
// widget, which in the grid is the current cell's editor. Each value written runs the line pass,
// which re-reads the lines.
class LineTypingTest : public WindowFixture
{
protected:
    // Returns the name of the grid column whose field equals the current index's model column, or
    // an empty string when no shown column matches.
    QString currentColumn() const
    {
        // The const_cast is there because window() is called on a non-const fixture.
        widgets::DataGrid *grid = const_cast<LineTypingTest *>(this)->window().linesGrid();
        const int field = grid->view()->currentIndex().column();
        for (const widgets::GridColumn &column : grid->columns()) {
            if (column.field == field)
                return column.name;
        }
        return QString();
    }

    // Each entry first asserts that the focus is inside the lines grid, so a key that moved the
    // focus out stops the sequence at the next entry.
    void enter(const QList<Entry> &entries)
    {
        for (const Entry &entry : entries) {
            SCOPED_TRACE(entry.text.toStdString() + " then key " + std::to_string(entry.key));
            QWidget *focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            ASSERT_TRUE(window().linesGrid()->isAncestorOf(focus));
            // Characters go in with Key_unknown and only their text, and the focus widget is
            // looked up again for every character rather than reused.
            for (const QChar c : entry.text)
                QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown,
                                    QString(c), Qt::NoModifier);
            QTest::keyClick(QApplication::focusWidget(), entry.key, entry.modifiers);
            EXPECT_EQ(currentColumn(), QString::fromUtf8(entry.cellAfter));
        }
    }

    // Clicks the named column's cell in the current row; an unknown name leaves field at -1, which
    // gives an invalid index.
    void clickCell(const QString &column)
    {
        widgets::GridView *view = window().linesGrid()->view();
        int field = -1;
        for (const widgets::GridColumn &shown : window().linesGrid()->columns()) {
            if (shown.name == column)
                field = shown.field;
        }
        const QModelIndex cell = view->model()->index(view->currentIndex().row(), field);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          view->visualRect(cell).center());
    }
};

TEST_F(LineTypingTest, ABlankLineTypedCellByCellWithTab)
{
    // Clicks the AddBlankLine button.
    QTest::mouseClick(window().button(Command::AddBlankLine), Qt::LeftButton);
    // The new line's code cell is being edited, its text selected.
    EXPECT_EQ(currentColumn(), "STOK_KODU");
    auto *code = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(code, nullptr);
    // The whole text is selected, so the first typed character replaces it.
    EXPECT_EQ(code->selectedText(), code->text());

    enter({{"STK-1", Qt::Key_Tab, Qt::NoModifier, "STOK_ADI"},
           {"Kalem", Qt::Key_Tab, Qt::NoModifier, "MIKTAR"},
           {"3", Qt::Key_Tab, Qt::NoModifier, "BIRIM"},
           {"Adet", Qt::Key_Tab, Qt::NoModifier, "BIRIM_FIYAT"},
           {"12,50", Qt::Key_Tab, Qt::NoModifier, "KDV_DURUM"}});
    EXPECT_EQ(messageTexts(), QStringList());
    EXPECT_NE(lines().asInt("ID"), 701);
    EXPECT_EQ(lines().asText("STOK_KODU"), "STK-1");
    EXPECT_EQ(lines().asText("STOK_ADI"), "Kalem");
    EXPECT_EQ(lines().asDouble("MIKTAR"), 3.0);
    EXPECT_EQ(lines().asText("BIRIM"), "Adet");
    EXPECT_EQ(lines().asDouble("BIRIM_FIYAT"), 12.5);
    // TUTAR is derived as 3 × 12.5 = 37.5.
    EXPECT_EQ(lines().asDouble("TUTAR"), 37.5);
}

// Clicking a cell, then Enter, Tab and Shift+Tab, and the VAT status chosen with the keyboard.
TEST_F(LineTypingTest, EnterTabAndShiftTabAfterAClickedCell)
{
    // The current cell is set to STOK_ADI first, so the click on MIKTAR moves to a different cell.
    window().linesGrid()->setCurrentCell(lines().currentRow(), "STOK_ADI");
    clickCell("MIKTAR");
    ASSERT_EQ(currentColumn(), "MIKTAR");
    if (auto *quantity = qobject_cast<QLineEdit *>(QApplication::focusWidget()))
        quantity->selectAll();

    // Return moves forward like Tab, and Shift+Tab and Backtab move back. Text typed before a key
    // is written to the cell it leaves, here "Kutu" into BIRIM. Down in KDV_DURUM keeps the column
    // and changes the chosen status.
    enter({{"3", Qt::Key_Tab, Qt::NoModifier, "BIRIM"},
           {"Adet", Qt::Key_Tab, Qt::NoModifier, "BIRIM_FIYAT"},
           {"12,50", Qt::Key_Return, Qt::NoModifier, "KDV_DURUM"},
           {"", Qt::Key_Tab, Qt::ShiftModifier, "BIRIM_FIYAT"},
           {"", Qt::Key_Tab, Qt::ShiftModifier, "BIRIM"},
           {"Kutu", Qt::Key_Backtab, Qt::ShiftModifier, "MIKTAR"},
           {"", Qt::Key_Return, Qt::NoModifier, "BIRIM"},
           {"", Qt::Key_Tab, Qt::NoModifier, "BIRIM_FIYAT"},
           {"", Qt::Key_Return, Qt::NoModifier, "KDV_DURUM"},
           {"", Qt::Key_Down, Qt::NoModifier, "KDV_DURUM"},
           {"", Qt::Key_Return, Qt::NoModifier, "KDV_ORANI"}});
    EXPECT_EQ(messageTexts(), QStringList());
    ASSERT_TRUE(lines().locate("ID", 701));
    EXPECT_EQ(lines().asDouble("MIKTAR"), 3.0);
    EXPECT_EQ(lines().asText("BIRIM"), "Kutu");
    EXPECT_EQ(lines().asDouble("BIRIM_FIYAT"), 12.5);
    EXPECT_EQ(lines().asInt("KDV_DURUM"), 2) << "Dahil";
    // Quantity and price are the same as in the first test, yet TUTAR is 31.25 instead of 37.5, so
    // the chosen status changes how the amount is worked out (37.5 / 31.25 = 1.2).
    EXPECT_EQ(lines().asDouble("TUTAR"), 31.25);
}

} // namespace
} // namespace kovra::windowtest
