/*
 * Tests how NumberEdit turns a value into text, and how a shared NumberFormatDefinition drives
 * that text. Out of focus the value is shown in the display pattern. On focus the editor switches
 * to an editing text, and on leaving it switches back. Typed input is held to the format's
 * fraction digits. An editor follows the shared definition until a format is set on it directly.
 * EditorWindow gives each test a shown, active window, so focusEditor and leaveEditor cause real
 * focus-in and focus-out events, which processEvents delivers before the next check.
 */
#include "widgets/numberedit.h"

#include "format/numberformat.h"
#include "widgets/numberformatdefinition.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

#include "qtprinters.h"

#include <gtest/gtest.h>

namespace kovra::widgets {
namespace {

// A window with the editor and a second field to move the focus to.
struct EditorWindow
{
    // The window parents both fields and deletes them with itself; it is declared first so it
    // exists when the member initializers below pass its address.
    QWidget window;
    NumberEdit *edit = new NumberEdit(&window);
    QLineEdit *other = new QLineEdit(&window);

    // The window must be shown and active for setFocus to send focus events; focus starts on the
    // other field so the first focusEditor is a real focus-in.
    EditorWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        window.show();
        QApplication::setActiveWindow(&window);
        other->setFocus();
    }
    void focusEditor()
    {
        edit->setFocus();
        QApplication::processEvents();
    }
    void leaveEditor()
    {
        other->setFocus();
        QApplication::processEvents();
    }
};

struct PatternRow
{
    int decimals;
    double value;
    bool displayWhileEditing;
    QString shown;
    QString whileEditing;
};

class NumberEditPatterns : public testing::TestWithParam<PatternRow>
{};

// The round trip must not touch the value: with 0 decimals 1234.4 shows "1.234 " yet value() still
// returns 1234.4.
TEST_P(NumberEditPatterns, ShowTheDisplayPatternAndWhileEditingTheChosenOne)
{
    const PatternRow &row = GetParam();
    EditorWindow editor;
    editor.edit->setNumberFormat(*format::moneyFormat(row.decimals));
    editor.edit->setDisplayPatternWhileEditing(row.displayWhileEditing);
    editor.edit->setValue(row.value);
    EXPECT_EQ(editor.edit->text(), row.shown);
    editor.focusEditor();
    EXPECT_EQ(editor.edit->text(), row.whileEditing);
    editor.leaveEditor();
    EXPECT_EQ(editor.edit->text(), row.shown);
    EXPECT_EQ(editor.edit->value(), QVariant(row.value));
}

// Only the row with displayWhileEditing false edits a different text, "1.234" without the trailing
// space; the other rows keep one text in both states.
INSTANTIATE_TEST_SUITE_P(Money, NumberEditPatterns,
                         testing::Values(PatternRow{2, 1234.5, true, "1.234,50 ", "1.234,50 "},
                                         PatternRow{2, -1234.5, true, "-1.234,50 ", "-1.234,50 "},
                                         PatternRow{0, 1234.4, true, "1.234 ", "1.234 "},
                                         PatternRow{0, 1234.4, false, "1.234 ", "1.234"},
                                         PatternRow{4, 0.5, true, "0,5000 ", "0,5000 "}));

struct TypingRow
{
    int decimals;
    QString typed;
    // An invalid QVariant here means the field is expected to hold null.
    QVariant value;
    QString shown;
};

class NumberEditTyping : public testing::TestWithParam<TypingRow>
{};

TEST_P(NumberEditTyping, KeepsToTheFractionDigitsAndShowsThePatternAfterwards)
{
    const TypingRow &row = GetParam();
    EditorWindow editor;
    editor.edit->setNumberFormat(*format::moneyFormat(row.decimals));
    editor.focusEditor();
    // Selecting all makes the keystrokes replace the current text; leaving the editor commits
    // them.
    editor.edit->selectAll();
    QTest::keyClicks(editor.edit, row.typed);
    editor.leaveEditor();
    EXPECT_EQ(editor.edit->value(), row.value);
    EXPECT_EQ(editor.edit->text(), row.shown);
}

// With 2 decimals "1234,567" keeps 1234.56, so the third digit is dropped rather than rounded.
// With 0 decimals "12,5" becomes 125. The letters in "1a2b" are ignored, and empty input leaves
// null and no text.
INSTANTIATE_TEST_SUITE_P(Typed, NumberEditTyping,
                         testing::Values(TypingRow{2, "1234,567", 1234.56, "1.234,56 "},
                                         TypingRow{2, "1.234,5", 1234.5, "1.234,50 "},
                                         TypingRow{2, "-12,5", -12.5, "-12,50 "},
                                         TypingRow{0, "12,5", 125.0, "125 "},
                                         TypingRow{2, "1a2b", 12.0, "12,00 "},
                                         TypingRow{2, "", QVariant(), ""}));

// Both editors share one definition, and setFormat on it re-renders every attached editor at once
// without setting the values again.
TEST(NumberEditDefinition, EveryFollowingEditorTakesANewFormatAtOnce)
{
    NumberFormatDefinition money(format::NumberFormat{3, {}, {}});
    EditorWindow first;
    EditorWindow second;
    first.edit->setFormatDefinition(&money);
    second.edit->setFormatDefinition(&money);
    first.edit->setValue(1234.4);
    second.edit->setValue(-7.25);
    EXPECT_EQ(first.edit->text(), "1234,4");

    money.setFormat(*format::moneyFormat(2));
    EXPECT_EQ(first.edit->text(), "1.234,40 ");
    EXPECT_EQ(second.edit->text(), "-7,25 ");

    money.setFormat(*format::moneyFormat(0));
    EXPECT_EQ(first.edit->text(), "1.234 ");
    EXPECT_EQ(first.edit->value(), QVariant(1234.4)) << "a format never changes the value";
}

// Setting a format directly after attaching a definition detaches the editor, so the later
// setFormat leaves the 4-decimal text.
TEST(NumberEditDefinition, AFixedFormatStopsFollowingTheDefinition)
{
    NumberFormatDefinition money(*format::moneyFormat(2));
    EditorWindow editor;
    editor.edit->setFormatDefinition(&money);
    editor.edit->setNumberFormat(*format::moneyFormat(4));
    editor.edit->setValue(1.0);
    money.setFormat(*format::moneyFormat(0));
    EXPECT_EQ(editor.edit->text(), "1,0000 ");
}

} // namespace
} // namespace kovra::widgets
