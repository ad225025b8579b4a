/*
 * Drives the page setup dialog through its child widgets, found by type and position. It checks
 * that the dialog starts from a given PageSetup and hands back the paper, orientation, size and
 * margins chosen in it.
 */
#include "reportpreview/pagesetupdialog.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace kovra::reportpreview {
namespace {

// Spin boxes come in creation order; the tests use 0 and 1 for width and height, 2 for the left
// margin, 3 for the top and 5 for the bottom.
QDoubleSpinBox *spinBox(const PageSetupDialog &dialog, int index)
{
    return dialog.findChildren<QDoubleSpinBox *>().at(index); // width, height, margins
}

TEST(PageSetupDialog, ShowsTheSettingsAndGivesBackWhatWasChosen)
{
    report::PageSetup setup;
    setup.marginLeft = 12;
    setup.marginBottom = 7.5;
    PageSetupDialog dialog(setup);
    auto *paper = dialog.findChild<QComboBox *>();
    ASSERT_NE(paper, nullptr);
    EXPECT_EQ(paper->currentText(), QStringLiteral("A4 (210 × 297 mm)"));
    EXPECT_EQ(spinBox(dialog, 0)->value(), 210);
    EXPECT_FALSE(spinBox(dialog, 0)->isEnabled());
    EXPECT_EQ(spinBox(dialog, 2)->value(), 12);
    EXPECT_EQ(spinBox(dialog, 5)->value(), 7.5);

    // The cases run in turn on one dialog, so the left margin of 12 set before them must survive
    // every change. Paper index 0 is A4, 1 is A5 and 2 is custom, and A5 turned landscape gives
    // 210 x 148.
    const struct
    {
        int paperIndex;
        bool landscape;
        double width;
        double height;
        double top;
        report::PaperSize expectedPaper;
        QSizeF expectedSize;
    } cases[] = {
        {1, true, 0, 0, 5, report::PaperSize::A5, QSizeF(210, 148)},
        {0, false, 0, 0, 20, report::PaperSize::A4, QSizeF(210, 297)},
        {2, false, 240, 140, 0, report::PaperSize::Custom, QSizeF(240, 140)},
    };
    for (const auto &c : cases) {
        paper->setCurrentIndex(c.paperIndex);
        // Width and height become editable only for custom paper, where they are taken as entered.
        if (c.expectedPaper == report::PaperSize::Custom) {
            EXPECT_TRUE(spinBox(dialog, 0)->isEnabled());
            spinBox(dialog, 0)->setValue(c.width);
            spinBox(dialog, 1)->setValue(c.height);
        }
        dialog.findChildren<QRadioButton *>().at(c.landscape ? 1 : 0)->setChecked(true);
        spinBox(dialog, 3)->setValue(c.top);
        const report::PageSetup chosen = dialog.pageSetup();
        EXPECT_EQ(chosen.paper, c.expectedPaper);
        EXPECT_EQ(chosen.size(), c.expectedSize);
        EXPECT_EQ(chosen.marginTop, c.top);
        EXPECT_EQ(chosen.marginLeft, 12);
    }
}

} // namespace
} // namespace kovra::reportpreview
