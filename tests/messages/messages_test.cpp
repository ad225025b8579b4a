/*
 * These tests check the message scheme without showing any window. While a RecordingPresenter is
 * alive, every Messages call is recorded as a Message value: owner, kind, icon, title, text,
 * buttons and default answer. Questions get queued answers, or the default answer when none is
 * queued. Each Kind row pairs one Messages call with the fields it must produce, and compose()
 * must build the same value from the kind alone. The remaining tests check how questions read
 * answers, how runCommand turns exceptions into error boxes, and that nested recorders restore the
 * outer one.
 */
#include "messages/messages.h"
#include "version.h"

#include "messages/recordingpresenter.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace kovra::messages {
namespace {

// A Kind is one row of the scheme. name becomes the test-name suffix, show is the call under test,
// and the other fields are the Message it must record.
struct Kind
{
    const char *name;
    std::function<void(QWidget *, const QString &)> show;
    MessageKind kind;
    MessageIcon icon;
    QString title;
    MessageButtons buttons;
    MessageAnswer defaultAnswer;
};

// Validation and error boxes carry no fixed word as their title: they use the application name
// plus version.
const QString kAppTitle = QStringLiteral("Kovra Fatura ") + kovra::programVersion();

class MessageKinds : public testing::TestWithParam<Kind>
{};

TEST_P(MessageKinds, FollowTheScheme)
{
    const Kind &kind = GetParam();
    QWidget owner;
    RecordingPresenter recorder;
    // Text with Turkish letters checks that the text reaches the record unchanged.
    kind.show(&owner, QStringLiteral("Metin çğıöşü"));
    const Message expected{&owner,         kind.kind,    kind.icon,         kind.title,
                           "Metin çğıöşü", kind.buttons, kind.defaultAnswer};
    // Exactly one box is recorded per call, so nothing else is shown alongside it.
    EXPECT_EQ(recorder.messages(), QList<Message>{expected});
    // A message composed by its kind is the same box.
    EXPECT_EQ(Messages::compose(kind.kind, "Metin çğıöşü", &owner), expected);
}

// The name lambda returns the name field, so each row runs as e.g.
// All/MessageKinds.FollowTheScheme/Deletion.
INSTANTIATE_TEST_SUITE_P(
    All, MessageKinds,
    testing::Values(
        Kind{"QuestionUyari",
             [](QWidget *p, const QString &t) {
                 // A warning question is still kind Question, with the Information icon and the
                 // title "Uyarı". Only the notice of the same title uses the Warning icon.
                 Messages::askQuestion(p, QuestionTitle::Warning, t);
             },
             MessageKind::Question, MessageIcon::Information, QStringLiteral("Uyarı"),
             MessageButtons::YesNo, MessageAnswer::Yes},
        Kind{"QuestionOnay",
             [](QWidget *p, const QString &t) {
                 Messages::askQuestion(p, QuestionTitle::Confirmation, t);
             },
             MessageKind::Confirmation, MessageIcon::Information, QStringLiteral("Onay"),
             MessageButtons::YesNo, MessageAnswer::Yes},
        Kind{"Deletion", [](QWidget *p, const QString &t) { Messages::askDeletion(p, t); },
             MessageKind::DeletionQuestion, MessageIcon::Warning, QStringLiteral("Dikkat"),
             MessageButtons::YesNo, MessageAnswer::Yes},
        Kind{"NoticeUyari",
             [](QWidget *p, const QString &t) { Messages::showNotice(p, NoticeTitle::Warning, t); },
             MessageKind::WarningNotice, MessageIcon::Warning, QStringLiteral("Uyarı"),
             MessageButtons::Ok, MessageAnswer::Ok},
        Kind{"NoticeBilgi",
             [](QWidget *p, const QString &t) {
                 Messages::showNotice(p, NoticeTitle::Information, t);
             },
             MessageKind::InformationNotice, MessageIcon::Information, QStringLiteral("Bilgi"),
             MessageButtons::Ok, MessageAnswer::Ok},
        Kind{"SignIn", [](QWidget *p, const QString &t) { Messages::showSignInError(p, t); },
             MessageKind::SignInError, MessageIcon::Critical, QStringLiteral("Uyarı"),
             MessageButtons::Ok, MessageAnswer::Ok},
        Kind{"Validation", [](QWidget *p, const QString &t) { Messages::showValidation(p, t); },
             MessageKind::Validation, MessageIcon::None, kAppTitle, MessageButtons::Ok,
             MessageAnswer::Ok},
        Kind{"ErrorText", [](QWidget *p, const QString &t) { Messages::showError(p, t); },
             MessageKind::Error, MessageIcon::Critical, kAppTitle, MessageButtons::Ok,
             MessageAnswer::Ok},
        Kind{"ErrorException",
             [](QWidget *p, const QString &t) {
                 // An exception is shown exactly like the plain text it carries: same kind, icon,
                 // title and text.
                 Messages::showError(p, std::runtime_error(t.toStdString()));
             },
             MessageKind::Error, MessageIcon::Critical, kAppTitle, MessageButtons::Ok,
             MessageAnswer::Ok}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Questions, OnlyYesIsActedOn)
{
    const struct
    {
        std::function<bool()> ask;
    } questions[] = {
        {[] { return Messages::askQuestion(nullptr, QuestionTitle::Confirmation, "?"); }},
        {[] { return Messages::askQuestion(nullptr, QuestionTitle::Warning, "?"); }},
        {[] { return Messages::askDeletion(nullptr, "?"); }},
    };
    RecordingPresenter recorder;
    for (const auto &question : questions) {
        // answerNext() queues one answer, and the next question takes it. No therefore makes each
        // question return false.
        recorder.answerNext(MessageAnswer::No);
        EXPECT_FALSE(question.ask());
        recorder.answerNext(MessageAnswer::Yes);
        EXPECT_TRUE(question.ask());
        EXPECT_TRUE(question.ask()); // nothing queued: the default button, Yes
    }
}

TEST(Commands, AnErrorStopsTheCommandAndShowsItsOwnText)
{
    const QString unknownError = QStringLiteral("Bilinmeyen bir hata oluştu.");
    const struct
    {
        const char *name;
        std::function<void()> throwing;
        bool completes;
        QString shown;
    } cases[] = {
        {"none", [] {}, true, QString()},
        {"std", [] { throw std::runtime_error("lock conflict on no wait transaction: çakışma"); },
         false, QStringLiteral("lock conflict on no wait transaction: çakışma")},
        {"other", [] { throw 42; }, false, unknownError},
    };
    QWidget owner;
    for (const auto &c : cases) {
        // A fresh recorder per case keeps one case's error box out of the next case's
        // expectations.
        RecordingPresenter recorder;
        bool reachedEnd = false;
        // runCommand returns true only when the body returns normally. When the body throws,
        // reachedEnd stays false, one Error box is recorded, and the call returns false.
        const bool completed = Messages::runCommand(&owner, [&] {
            c.throwing();
            reachedEnd = true;
        });
        EXPECT_EQ(completed, c.completes) << c.name;
        EXPECT_EQ(reachedEnd, c.completes) << c.name;
        const QList<Message> expected =
            c.completes
                ? QList<Message>()
                : QList<Message>{{&owner, MessageKind::Error, MessageIcon::Critical, kAppTitle,
                                  c.shown, MessageButtons::Ok, MessageAnswer::Ok}};
        EXPECT_EQ(recorder.messages(), expected) << c.name;
    }
}

TEST(Recorder, PutsThePreviousPresenterBack)
{
    RecordingPresenter outer;
    {
        // The inner recorder takes over for as long as it lives, so the first notice lands only in
        // inner.
        RecordingPresenter inner;
        Messages::showNotice(nullptr, NoticeTitle::Information, QStringLiteral("iç"));
        ASSERT_FALSE(inner.messages().isEmpty());
        EXPECT_EQ(inner.messages().back().text, QStringLiteral("iç"));
    }
    Messages::showNotice(nullptr, NoticeTitle::Information, QStringLiteral("dış"));
    // After inner is destroyed, outer receives the second notice and holds only that one. This
    // proves inner's notice never reached outer.
    EXPECT_EQ(outer.messages(),
              (QList<Message>{{nullptr, MessageKind::InformationNotice, MessageIcon::Information,
                               QStringLiteral("Bilgi"), QStringLiteral("dış"), MessageButtons::Ok,
                               MessageAnswer::Ok}}));
}

} // namespace
} // namespace kovra::messages
