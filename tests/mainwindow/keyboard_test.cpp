/*
 * Drives the invoice window with key presses through the fixture and checks where the focus lands,
 * which screens the commands open and what the header and lines hold afterwards. Each test reads
 * results back through the fixture's recorders: opened lists the screens that were opened, and
 * presenter keeps the messages and gives the next answer. focused() names the widget that has the
 * focus. Before any Shift+Delete the presenter is given the answer No, so the confirmation is
 * recorded but no line is removed.
 */
#include "mainwindow/windowfixture.h"

#include "widgets/datagrid.h"
#include "widgets/gridview.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace kovra::windowtest {
namespace {

using KeyboardTest = WindowFixture;

// The command keys answer wherever the focus is: a header text field, a number field, the notes,
// the lines grid.
TEST_F(KeyboardTest, CommandKeysWorkWhereverTheFocusIs)
{
    // "lines grid" is not a column name, so the grid's view is picked instead of a header field.
    for (const char *place : {"UNVANI", "YUVARLA", "ACIKLAMA", "lines grid"}) {
        SCOPED_TRACE(place);
        QWidget *target =
            QString(place) == "lines grid" ? window().linesGrid()->view() : window().field(place);
        target->setFocus();
        // Both recorders are cleared for each place, so each round's expectations count only its
        // own presses.
        opened.clear();
        presenter.clear();

        press(Qt::Key_Insert);
        press(Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(opened, QStringList({"product cards", "template print"}));

        // Shift+Delete asks to delete the current line; the answer No keeps it.
        presenter.answerNext(messages::MessageAnswer::No);
        press(Qt::Key_Delete, Qt::ShiftModifier);
        ASSERT_EQ(presenter.messages().size(), 1);
        EXPECT_EQ(presenter.messages()[0].title, "Dikkat");
        EXPECT_TRUE(lines().locate("ID", 701));
    }
}

// In a text field Shift+Insert and Shift+Delete are the window's commands, not paste and cut:
// the field keeps its text and the clipboard stays as it was.
TEST_F(KeyboardTest, CommandKeysAreNotPasteAndCutInTextFields)
{
    // A known clipboard text makes a cut by Shift+Delete or a paste by Shift+Insert visible.
    QGuiApplication::clipboard()->setText("PANO");
    for (const char *column : {"UNVANI", "ACIKLAMA"}) {
        SCOPED_TRACE(column);
        QWidget *field = window().field(column);
        // The notes field is a QPlainTextEdit and the title a QLineEdit, so the lambda reads
        // whichever one it is.
        auto text = [field] {
            if (auto *edit = qobject_cast<QLineEdit *>(field))
                return edit->text();
            return qobject_cast<QPlainTextEdit *>(field)->toPlainText();
        };
        const QString before = text();
        const int linesBefore = lines().recordCount();
        field->setFocus();
        // With all text selected, a cut would empty the field and a paste would replace its whole
        // text, so an unchanged text shows that neither happened.
        QMetaObject::invokeMethod(field, "selectAll");
        presenter.clear();

        presenter.answerNext(messages::MessageAnswer::No);
        press(Qt::Key_Delete, Qt::ShiftModifier);
        EXPECT_EQ(messageTexts(), QStringList({"Dikkat: Fatura satırını silmek istiyor musunuz?"}));
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "PANO");
        press(Qt::Key_Insert, Qt::ShiftModifier);
        // Shift+Insert added exactly one line instead of pasting "PANO".
        EXPECT_EQ(lines().recordCount(), linesBefore + 1);
        EXPECT_EQ(text(), before);
    }
}

TEST_F(KeyboardTest, ShiftInsertAddsABlankLineWithTheDefaultsFromATextField)
{
    window().field("ADRES_1")->setFocus();
    EXPECT_FALSE(module.unsavedChanges());
    press(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(messageTexts(), QStringList());
    lines().last();
    // last() moves to the newly added line, whose ID differs from the existing 701.
    EXPECT_NE(lines().asInt("ID"), 701);
    // The new line's defaults are a quantity of 1 and the invoice id 7.
    EXPECT_EQ(lines().asDouble("MIKTAR"), 1.0);
    EXPECT_EQ(lines().asInt("FATURA_ID"), 7);
    // The new line's code cell has the focus.
    EXPECT_EQ(focused(), "lines grid");
}

TEST_F(KeyboardTest, EnterWalksTheHeaderAndJumpsToTheLinesButton)
{
    window().field("UNVANI")->setFocus();
    QStringList route;
    // There are 13 presses: twelve header fields and then the pickProduct button.
    for (int i = 0; i < 13; ++i) {
        press(Qt::Key_Return);
        route << focused();
    }
    EXPECT_EQ(route, QStringList({"ADRES_1", "ADRES_2", "VERGI_DAIRESI", "VERGI_NO", "OZEL_ALAN_1",
                                  "OZEL_ALAN_2", "SERI", "EVRAK_NO", "TARIH", "SAAT", "SEVK_NO",
                                  "SEVK_TARIHI", "pickProduct"}));
    // Reaching the button with Enter does not press it.
    EXPECT_TRUE(opened.isEmpty());
    // The next Enter presses the button.
    press(Qt::Key_Return);
    EXPECT_EQ(opened, QStringList({"product cards"}));
}

TEST_F(KeyboardTest, EnterMovesOneFieldThroughTotalsAndDeliveryAndBackToTheTitle)
{
    struct Case
    {
        const char *from;
        Qt::KeyboardModifiers modifiers;
        int key;
        const char *to;
    };
    // Shift+Return goes back one field, keypad Enter acts like Return, and TESLIM_ALAN wraps round
    // to UNVANI.
    const Case cases[] = {
        {"ALT_ISK_ORAN", Qt::NoModifier, Qt::Key_Return, "ALT_ISK_TUTAR"},
        {"YUVARLA", Qt::NoModifier, Qt::Key_Return, "VADE"},
        {"YUVARLA", Qt::KeypadModifier, Qt::Key_Enter, "VADE"},
        {"VADE", Qt::ShiftModifier, Qt::Key_Return, "YUVARLA"},
        {"VADE", Qt::NoModifier, Qt::Key_Return, "VADE_TARIHI"},
        {"VADE_TARIHI", Qt::NoModifier, Qt::Key_Return, "TESLIM_EDEN"},
        {"TESLIM_EDEN", Qt::NoModifier, Qt::Key_Return, "TESLIM_ALAN"},
        {"TESLIM_ALAN", Qt::NoModifier, Qt::Key_Return, "UNVANI"},
        {"TESLIM_ALAN", Qt::ShiftModifier | Qt::ControlModifier, Qt::Key_Return, "UNVANI"},
        {"ADRES_1", Qt::ShiftModifier, Qt::Key_Return, "UNVANI"},
        // Left to the field: the notes take the line break, the ratio stays.
        {"ACIKLAMA", Qt::NoModifier, Qt::Key_Return, "ACIKLAMA"},
        {"TEVKIFAT_PAY", Qt::NoModifier, Qt::Key_Return, "TEVKIFAT_PAY"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        window().field(c.from)->setFocus();
        press(c.key, c.modifiers);
        EXPECT_EQ(focused(), c.to);
    }
    // None of these Enter presses reached a button.
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(KeyboardTest, EnterInAFieldWritesTheEntryWithoutTypingIntoIt)
{
    auto *title = qobject_cast<QLineEdit *>(window().field("UNVANI"));
    title->setFocus();
    title->selectAll();
    typeInto(title, "YENI UNVAN");
    // Return writes the typed text to the header record, which marks the module as having unsaved
    // changes.
    press(Qt::Key_Return);
    EXPECT_EQ(header().asText("UNVANI"), "YENI UNVAN");
    EXPECT_EQ(title->text(), "YENI UNVAN");
    EXPECT_TRUE(module.unsavedChanges());
}

} // namespace
} // namespace kovra::windowtest
