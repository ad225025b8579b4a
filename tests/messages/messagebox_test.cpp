/*
 * These tests drive real QMessageBox instances, with the Turkish translation installed once per
 * suite. A modal box blocks the calling test, so whenBoxShows() must be armed before the call that
 * shows it. It polls every 10 ms for the active modal widget and inspects the box when one
 * appears. It then clicks the chosen button, which ends the box and lets the call return its
 * answer.
 */
#include "messages/messages.h"
#include "messages/turkishtranslation.h"
#include "version.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace kovra::messages {
namespace {

// Runs inspect on the message box as soon as it shows, then presses the button named by press.
void whenBoxShows(std::function<void(QMessageBox &)> inspect, QMessageBox::StandardButton press)
{
    // The timer has no parent. Once it finds the box it stops itself and is deleted later by the
    // event loop. Until then it keeps polling.
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, inspect, press] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // The modal loop may not have shown the box yet, so this tick does nothing and the next
        // one tries again.
        if (!box || !box->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        inspect(*box);
        // The click closes the box, so the blocked Messages call returns with this button as its
        // answer.
        box->button(press)->click();
    });
    poll->start(10);
}

QString shownText(const QAbstractButton *button)
{
    return button ? button->text().remove(QLatin1Char('&')) : QStringLiteral("<none>");
}

class RealMessageBox : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // This runs once before the suite. A failed install stops every test in it.
        ASSERT_TRUE(installTurkishTranslation(*QCoreApplication::instance()));
    }
};

TEST_F(RealMessageBox, TurkishTranslationSetsLocaleAndButtonTexts)
{
    EXPECT_EQ(QLocale().name(), QStringLiteral("tr_TR"));
    QMessageBox box(QMessageBox::Information, "t", "t", QMessageBox::Yes | QMessageBox::No);
    // A box built directly, outside Messages, already carries the translated button texts.
    EXPECT_EQ(shownText(box.button(QMessageBox::Yes)), QStringLiteral("Evet"));
    EXPECT_EQ(shownText(box.button(QMessageBox::No)), QStringLiteral("Hayır"));
}

TEST_F(RealMessageBox, DeletionQuestionShowsItsSchemeAndReturnsTheAnswer)
{
    QWidget owner;
    owner.show();
    const struct
    {
        QMessageBox::StandardButton press;
        bool expected;
    } answers[] = {{QMessageBox::No, false}, {QMessageBox::Yes, true}};
    // No comes first and Yes second. Each round arms a fresh poller before askDeletion blocks.
    for (const auto &answer : answers) {
        whenBoxShows(
            [&owner](QMessageBox &box) {
                EXPECT_EQ(box.parentWidget(), &owner);
                EXPECT_EQ(box.windowTitle(), QStringLiteral("Dikkat"));
                EXPECT_EQ(box.text(), QStringLiteral("Kayıt silinsin mi istiyor musunuz?"));
                EXPECT_EQ(box.icon(), QMessageBox::Warning);
                // defaultButton() returns a QPushButton, so it is cast to QAbstractButton to
                // compare with button().
                EXPECT_EQ(static_cast<QAbstractButton *>(box.defaultButton()),
                          box.button(QMessageBox::Yes));
                EXPECT_EQ(shownText(box.button(QMessageBox::Yes)), QStringLiteral("Evet"));
                EXPECT_EQ(shownText(box.button(QMessageBox::No)), QStringLiteral("Hayır"));
            },
            answer.press);
        EXPECT_EQ(
            Messages::askDeletion(&owner, QStringLiteral("Kayıt silinsin mi istiyor musunuz?")),
            answer.expected);
    }
}

TEST_F(RealMessageBox, ValidationBoxIsPlainWithTheApplicationTitle)
{
    whenBoxShows(
        [](QMessageBox &box) {
            // The title is the application name followed by the program version.
            EXPECT_EQ(box.windowTitle(), QStringLiteral("Kovra Fatura ") + kovra::programVersion());
            EXPECT_EQ(box.icon(), QMessageBox::NoIcon);
            EXPECT_EQ(box.standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
            EXPECT_EQ(shownText(box.button(QMessageBox::Ok)), QStringLiteral("Tamam"));
        },
        QMessageBox::Ok);
    // A null parent is accepted. The poller finds the box through the active modal widget, not
    // through an owner.
    Messages::showValidation(nullptr, QStringLiteral("Firma Kodu boş bırakılamaz"));
}

} // namespace
} // namespace kovra::messages
