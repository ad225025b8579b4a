/*
 * Builds a small CommandBar shaped like the main window's: one command, a divider, a menu command,
 * a stretch, then two commands split by a divider. It checks button style, naming, tracking of the
 * action, placement and the menu popup. Each test builds its own Bar, which is shown and made the
 * active window before anything is read. A last test checks that CommandIcons draws a picture for
 * every glyph.
 */
#include "widgets/commandbar.h"

#include "widgets/commandicons.h"

#include "qtprinters.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kovra::widgets {
namespace {

using Glyph = CommandIcons::Glyph;

// The main window's bar in short: two groups, a menu command, and two commands at the right end.
struct Bar
{
    CommandBar bar;
    QAction addAction{CommandIcons::icon(Glyph::Add), "Fatura Ekle"};
    QAction aboutAction{CommandIcons::icon(Glyph::About), "Hakkında"};
    QAction exitAction{CommandIcons::icon(Glyph::Exit), "Programdan &Çıkış"};
    QMenu lines{"Fatura Satır"};
    // Members are initialised in declaration order, after bar and addAction, so this first command
    // is added before the constructor body adds the rest.
    QToolButton *add = bar.addCommand(&addAction);
    QToolButton *lineMenu = nullptr;
    QToolButton *about = nullptr;
    QToolButton *exit = nullptr;

    Bar()
    {
        lines.menuAction()->setIcon(CommandIcons::icon(Glyph::Lines));
        lines.addAction("Ürün/Hizmet Seç");
        bar.addDivider();
        lineMenu = bar.addCommand(lines.menuAction());
        // The stretch takes the spare width, which pushes the commands added after it toward the
        // right end.
        bar.addStretch();
        about = bar.addCommand(&aboutAction);
        bar.addDivider();
        exit = bar.addCommand(&exitAction);
        // A fixed width of 918 gives the placement test a known half-width. processEvents lets the
        // show and resize settle before any geometry is read.
        bar.resize(918, 56);
        bar.show();
        QApplication::setActiveWindow(&bar);
        QApplication::processEvents();
    }
};

TEST(CommandBar, ButtonsShowPictureAboveCaptionAndAreNamedByIt)
{
    Bar bar;
    for (QToolButton *button : {bar.add, bar.lineMenu, bar.exit}) {
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        EXPECT_FALSE(button->icon().isNull());
    }
    EXPECT_EQ(bar.add->text(), "Fatura Ekle");
    EXPECT_EQ(bar.add->toolTip(), "Fatura Ekle");
    EXPECT_EQ(bar.add->accessibleName(), "Fatura Ekle");
    EXPECT_EQ(bar.lineMenu->text(), "Fatura Satır");
    // The accessible name and tooltip drop the '&' mnemonic marker from the action's text.
    EXPECT_EQ(bar.exit->accessibleName(), "Programdan Çıkış");
    EXPECT_EQ(bar.exit->toolTip(), "Programdan Çıkış");
    EXPECT_FALSE(bar.bar.isMovable());
    EXPECT_EQ(bar.bar.buttonFor(&bar.exitAction), bar.exit);
    EXPECT_EQ(bar.bar.buttonFor(bar.lines.menuAction()), bar.lineMenu);
}

// A button is its action: a click triggers it, and it is enabled and captioned as the action is.
TEST(CommandBar, ButtonsTriggerAndFollowTheirActions)
{
    Bar bar;
    QSignalSpy triggered(&bar.addAction, &QAction::triggered);
    QTest::mouseClick(bar.add, Qt::LeftButton);
    EXPECT_EQ(triggered.count(), 1);

    bar.addAction.setEnabled(false);
    EXPECT_FALSE(bar.add->isEnabled());
    QTest::mouseClick(bar.add, Qt::LeftButton);
    EXPECT_EQ(triggered.count(), 1);

    bar.addAction.setText("Yeni Fatura");
    EXPECT_EQ(bar.add->text(), "Yeni Fatura");
    EXPECT_EQ(bar.add->accessibleName(), "Yeni Fatura");
}

TEST(CommandBar, TheLastCommandsStandAtTheRightEnd)
{
    Bar bar;
    // The exit button must end within 12 pixels of the contents' right edge, and about must sit in
    // the right half, before exit. The menu command stays in the left half, which shows that the
    // stretch separates the two groups.
    const int barRight = bar.bar.contentsRect().right();
    EXPECT_GE(bar.exit->geometry().right(), barRight - 12);
    EXPECT_GT(bar.about->geometry().left(), bar.bar.width() / 2);
    EXPECT_LT(bar.about->geometry().right(), bar.exit->geometry().left());
    EXPECT_LT(bar.lineMenu->geometry().right(), bar.bar.width() / 2);
}

TEST(CommandBar, TheFaceOfAMenuCommandOpensItsMenuToo)
{
    Bar bar;
    EXPECT_EQ(bar.lineMenu->popupMode(), QToolButton::MenuButtonPopup);
    EXPECT_EQ(bar.lineMenu->defaultAction()->menu(), &bar.lines);
    // The click at (10,10) hits the button's face, not its arrow, yet the menu must still open.
    // The menu is hidden afterwards so that no popup outlives the test.
    QTest::mouseClick(bar.lineMenu, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(bar.lines.isVisible());
    bar.lines.hide();
}

TEST(CommandIcons, EveryGlyphHasADrawnPicture)
{
    // Walks the enum by integer from Add through Copy, so every glyph must be numbered in that
    // range. A picture counts as drawn when its centre pixel differs from the pixel at (1,1).
    for (int glyph = int(Glyph::Add); glyph <= int(Glyph::Copy); ++glyph) {
        const QImage picture = CommandIcons::drawn(Glyph(glyph)).pixmap(32, 32).toImage();
        EXPECT_NE(picture.pixelColor(16, 16), picture.pixelColor(1, 1)) << glyph;
        EXPECT_FALSE(CommandIcons::icon(Glyph(glyph)).isNull()) << glyph;
    }
}

} // namespace
} // namespace kovra::widgets
