#include "widgets/actionbutton.h"

#include "qtprinters.h"

#include <QAction>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace kovra::widgets {
namespace {

// The button is its action wherever it stands: it triggers it, is enabled as it is, and shows
// its text unless the place words the command itself.
TEST(ActionButton, TriggersAndFollowsItsAction)
{
    QAction action(QStringLiteral("Ürün/Hizmet &Seç"));
    ActionButton own(&action);
    ActionButton worded(&action, QStringLiteral("Satır Ekle >>"));
    QSignalSpy triggered(&action, &QAction::triggered);
    for (ActionButton *button : {&own, &worded}) {
        button->show();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    EXPECT_EQ(triggered.count(), 2);
    EXPECT_EQ(own.text(), "Ürün/Hizmet &Seç");
    EXPECT_EQ(own.accessibleName(), "Ürün/Hizmet Seç");
    EXPECT_EQ(worded.text(), "Satır Ekle >>");

    action.setEnabled(false);
    action.setText(QStringLiteral("Ürün Seç"));
    for (ActionButton *button : {&own, &worded}) {
        EXPECT_FALSE(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
    }
    EXPECT_EQ(triggered.count(), 2);
    EXPECT_EQ(own.text(), "Ürün Seç");
    EXPECT_EQ(worded.text(), "Satır Ekle >>");
    EXPECT_EQ(worded.accessibleName(), "Satır Ekle >>");
}

} // namespace
} // namespace kovra::widgets
