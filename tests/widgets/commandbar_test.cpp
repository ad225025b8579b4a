#include "widgets/commandbar.h"

#include "widgets/commandicons.h"

#include "qtprinters.h"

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
    QMenu lines;
    QToolButton *add = bar.addCommand(CommandIcons::icon(Glyph::Add), "Fatura Ekle");
    QToolButton *lineMenu = nullptr;
    QToolButton *about = nullptr;
    QToolButton *exit = nullptr;

    Bar()
    {
        lines.addAction("Ürün/Hizmet Seç");
        bar.addDivider();
        lineMenu = bar.addMenuCommand(CommandIcons::icon(Glyph::Lines), "Fatura Satır", &lines);
        bar.addStretch();
        about = bar.addCommand(CommandIcons::icon(Glyph::About), "Hakkında");
        bar.addDivider();
        exit = bar.addCommand(CommandIcons::icon(Glyph::Exit), "Programdan &Çıkış");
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
    EXPECT_EQ(bar.add->toolTip(), "Fatura Ekle");
    EXPECT_EQ(bar.add->accessibleName(), "Fatura Ekle");
    EXPECT_EQ(bar.exit->text(), "Programdan &Çıkış");
    EXPECT_EQ(bar.exit->accessibleName(), "Programdan Çıkış");
    EXPECT_FALSE(bar.bar.isMovable());
}

TEST(CommandBar, TheLastCommandsStandAtTheRightEnd)
{
    Bar bar;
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
    EXPECT_EQ(bar.lineMenu->menu(), &bar.lines);
    QTest::mouseClick(bar.lineMenu, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(bar.lines.isVisible());
    bar.lines.hide();
}

TEST(CommandIcons, EveryGlyphHasADrawnPicture)
{
    for (int glyph = int(Glyph::Add); glyph <= int(Glyph::Copy); ++glyph) {
        const QImage picture = CommandIcons::drawn(Glyph(glyph)).pixmap(32, 32).toImage();
        EXPECT_NE(picture.pixelColor(16, 16), picture.pixelColor(1, 1)) << glyph;
        EXPECT_FALSE(CommandIcons::icon(Glyph(glyph)).isNull()) << glyph;
    }
}

} // namespace
} // namespace kovra::widgets
