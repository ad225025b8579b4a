/*
 * Drives MaskedDateEdit and MaskedTimeEdit through the keyboard. TypedEntry empties the editor,
 * types digits from its first position, then moves the focus to another line edit so the editor
 * judges the entry. Parameter tables give, for each key string and InvalidEntry policy, the
 * expected value, the shown text, and whether invalidEntered fired. Separate tests check how
 * setValue shows a QDateTime, a null value, a date string and a time with seconds.
 */
#include "widgets/maskeddateedit.h"
#include "widgets/maskedtimeedit.h"

#include "qtprinters.h"

#include <QApplication>
#include <QDate>
#include <QSignalSpy>
#include <QTest>
#include <QTime>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace kovra::widgets {
namespace {

// Types keys into a fresh editor showing before and moves the focus away, as a user would.
template <typename Edit> struct TypedEntry
{
    QWidget window;
    // edit and other are children of window, which deletes them.
    Edit *edit = new Edit(&window);
    QLineEdit *other = new QLineEdit(&window);
    std::unique_ptr<QSignalSpy> invalid;

    TypedEntry(const QVariant &before, MaskedValueEdit::InvalidEntry policy, const QString &keys)
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        edit->setInvalidEntry(policy);
        edit->setValue(before);
        // The spy is created after setValue(before), so only the typed entry can count as invalid.
        invalid = std::make_unique<QSignalSpy>(edit, &MaskedValueEdit::invalidEntered);
        window.show();
        QApplication::setActiveWindow(&window);
        edit->setFocus();
        // Selecting everything and pressing Delete empties the mask; home(false) then puts the
        // cursor at the start without a selection, so the keys fill the fields from the first
        // position.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        edit->home(false);
        QTest::keyClicks(edit, keys);
        // Taking the focus away makes the editor judge what was typed; processEvents delivers the
        // focus events before the test reads the result.
        other->setFocus();
        QApplication::processEvents();
    }
};

struct DateRow
{
    QString keys;
    MaskedValueEdit::InvalidEntry policy;
    QVariant value; // null: today's date
    QString shown;
    bool invalid;
};

class DateEntry : public testing::TestWithParam<DateRow>
{};

TEST_P(DateEntry, AcceptsValidDatesAndDealsWithBadOnesAsTold)
{
    const DateRow &row = GetParam();
    const QDate before(2024, 6, 15);
    TypedEntry<MaskedDateEdit> entry(before, row.policy, row.keys);
    EXPECT_EQ(entry.edit->value(), row.value.isNull() ? QVariant(QDate::currentDate()) : row.value);
    EXPECT_EQ(entry.edit->text(), row.shown.isEmpty()
                                      ? QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))
                                      : row.shown);
    EXPECT_EQ(!entry.invalid->isEmpty(), row.invalid);
}

using Policy = MaskedValueEdit::InvalidEntry;
// 29.02.2024 is a leap day, while 29.02.2023 and 31.04.2024 are not real dates and "1212" leaves
// the year empty. Under Revert these bring back 15.06.2024; under Now, day 99 yields today's date
// but still reports invalid.
INSTANTIATE_TEST_SUITE_P(
    Typed, DateEntry,
    testing::Values(DateRow{"31122024", Policy::Revert, QDate(2024, 12, 31), "31.12.2024", false},
                    DateRow{"29022024", Policy::Revert, QDate(2024, 2, 29), "29.02.2024", false},
                    DateRow{"29022023", Policy::Revert, QDate(2024, 6, 15), "15.06.2024", true},
                    DateRow{"31042024", Policy::Revert, QDate(2024, 6, 15), "15.06.2024", true},
                    DateRow{"1212", Policy::Revert, QDate(2024, 6, 15), "15.06.2024", true},
                    DateRow{"99992024", Policy::Now, QVariant(), QString(), true},
                    DateRow{"99992024", Policy::Revert, QDate(2024, 6, 15), "15.06.2024", true}));

TEST(DateEntryBlank, ClearedEntryIsNull)
{
    // Nothing is typed, so the editor is left cleared: the value is null, the empty mask is shown,
    // and no invalid signal fires even under Now.
    TypedEntry<MaskedDateEdit> entry(QDate(2024, 6, 15), Policy::Now, QString());
    EXPECT_TRUE(entry.edit->value().isNull());
    EXPECT_EQ(entry.edit->displayText(), "__.__.____");
    EXPECT_TRUE(entry.invalid->isEmpty());
}

TEST(DateEntryMask, ShowsTheMaskAndStoredValuesOfEveryDateType)
{
    MaskedDateEdit edit;
    // A QDateTime is shown and stored as its date alone, dropping 10:30; an ISO date string is
    // read and shown as day.month.year.
    edit.setValue(QDateTime(QDate(2025, 1, 2), QTime(10, 30)));
    EXPECT_EQ(edit.text(), "02.01.2025");
    EXPECT_EQ(edit.value(), QVariant(QDate(2025, 1, 2)));
    edit.setValue(QVariant());
    EXPECT_EQ(edit.displayText(), "__.__.____");
    EXPECT_TRUE(edit.value().isNull());
    edit.setValue(QStringLiteral("2025-03-04"));
    EXPECT_EQ(edit.text(), "04.03.2025");
}

struct TimeRow
{
    QString keys;
    QVariant value;
    bool invalid;
};

class TimeEntry : public testing::TestWithParam<TimeRow>
{};

TEST_P(TimeEntry, TakesHoursAndMinutes)
{
    const TimeRow &row = GetParam();
    TypedEntry<MaskedTimeEdit> entry(QTime(9, 5), Policy::Revert, row.keys);
    EXPECT_EQ(entry.edit->value(), row.value);
    EXPECT_EQ(!entry.invalid->isEmpty(), row.invalid);
}

// 24:00 and 12:75 are out of range and revert to 09:05; empty keys give a null value without the
// signal.
INSTANTIATE_TEST_SUITE_P(Typed, TimeEntry,
                         testing::Values(TimeRow{"2359", QTime(23, 59), false},
                                         TimeRow{"0000", QTime(0, 0), false},
                                         TimeRow{"2400", QTime(9, 5), true},
                                         TimeRow{"1275", QTime(9, 5), true},
                                         TimeRow{"", QVariant(), false}));

TEST(TimeEntryMask, KeepsStoredSecondsUntilTheUserTypes)
{
    MaskedTimeEdit edit;
    // Only hours and minutes are shown, yet the value keeps its 12 seconds because nothing was
    // typed.
    edit.setValue(QTime(14, 35, 12));
    EXPECT_EQ(edit.text(), "14:35");
    EXPECT_EQ(edit.value(), QVariant(QTime(14, 35, 12)));
}

} // namespace
} // namespace kovra::widgets
