/*
 * Tests RecordBinder, which maps the columns of one model row to editors. It loads values when
 * binding and writes back only what the user changed, when the field is left or Enter is pressed.
 * It follows model edits, row changes and row removal. ChoiceEdit's value-to-text mapping and
 * Captions' label-derived names are checked too. BoundRecord builds a two-row model and one editor
 * per column, labels each editor with Captions::labelField, binds them and shows the window.
 */
#include "widgets/recordbinder.h"

#include "widgets/captions.h"
#include "widgets/choiceedit.h"
#include "widgets/currencyfield.h"
#include "widgets/maskeddateedit.h"
#include "widgets/numberedit.h"

#include "format/numberformat.h"
#include "qtprinters.h"

#include <QApplication>
#include <QDate>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

namespace kovra::widgets {
namespace {

// ColumnCount comes last, so it equals the number of columns, 6, and sizes the model.
enum Column { Title, Amount, Date, Status, Notes, Total, ColumnCount };

// A header row bound to labelled editors, as a record window lays them out.
struct BoundRecord
{
    // Row 0 fills Amount, Date, Status and Total and leaves Title and Notes null; row 1 holds only
    // Title, for switching rows.
    QStandardItemModel model{2, ColumnCount};
    QWidget window;
    // The editors start without a parent; addRow reparents them into the window, which then
    // deletes them.
    QLineEdit *title = new QLineEdit;
    NumberEdit *amount = new NumberEdit;
    MaskedDateEdit *date = new MaskedDateEdit;
    ChoiceEdit *status = new ChoiceEdit;
    QPlainTextEdit *notes = new QPlainTextEdit;
    CurrencyField *total = new CurrencyField;
    RecordBinder binder;

    BoundRecord()
    {
        model.setData(model.index(0, Amount), 1234.5);
        model.setData(model.index(0, Date), QDate(2025, 3, 4));
        model.setData(model.index(0, Status), 2);
        model.setData(model.index(0, Total), 1500.25);
        model.setData(model.index(1, Title), QStringLiteral("İKİNCİ"));

        amount->setNumberFormat(*format::moneyFormat(2));
        status->setChoices(ChoiceList::vatStatus());
        auto *layout = new QFormLayout(&window);
        const QList<std::pair<QString, QWidget *>> fields = {
            {"Adı/Ünvanı :", title},  {"Alan Vergisi :", amount},    {"Düzenleme Tarihi :", date},
            {"Kdv Durumu :", status}, {"Fatura Açıklamalar", notes}, {"Toplam :", total}};
        // Captions end in " :"; the accessible-name test expects that suffix removed.
        for (const auto &[caption, field] : fields) {
            auto *label = new QLabel(caption);
            layout->addRow(label, field);
            Captions::labelField(label, field);
        }
        // The model is set before binding, so each bind loads row 0 at once, as the first test's
        // checks show.
        binder.setSourceModel(&model);
        binder.bind(title, Title);
        binder.bind(amount, Amount);
        binder.bind(date, Date);
        binder.bind(status, Status);
        binder.bind(notes, Notes);
        binder.bind(total, Total);
        window.show();
        QApplication::setActiveWindow(&window);
        title->setFocus();
        QApplication::processEvents();
    }
};

// Passing focus through every field must emit no itemChanged, and the empty title must not be
// written back as an empty string.
TEST(RecordBinder, ShowsTheRowAndWritesNothingWhenTheUserOnlyPassesThrough)
{
    BoundRecord record;
    EXPECT_EQ(record.title->text(), "");
    EXPECT_EQ(record.amount->text(), "1.234,50 ");
    EXPECT_EQ(record.date->text(), "04.03.2025");
    EXPECT_EQ(record.status->currentText(), "Dahil");
    // The expected text comes from the default QLocale, so it follows the machine's locale.
    EXPECT_EQ(record.total->text(), QLocale().toCurrencyString(1500.25));

    QSignalSpy writes(&record.model, &QStandardItemModel::itemChanged);
    for (QWidget *field :
         QList<QWidget *>{record.amount, record.date, record.status, record.notes, record.title})
        field->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(writes.isEmpty());
    EXPECT_FALSE(record.model.index(0, Title).data().isValid()) << "an empty field stays null";
}

TEST(RecordBinder, WritesWhatTheUserTypedWhenLeavingTheField)
{
    BoundRecord record;
    QTest::keyClicks(record.title, "ACME");
    record.amount->setFocus();
    EXPECT_EQ(record.model.index(0, Title).data(), QVariant("ACME"));

    record.amount->selectAll();
    QTest::keyClicks(record.amount, "99,9");
    QTest::keyClick(record.amount, Qt::Key_Return);
    QApplication::processEvents(); // Enter commits once the editor has seen the key
    EXPECT_EQ(record.model.index(0, Amount).data(), QVariant(99.9));
    EXPECT_EQ(record.amount->text(), "99,90 ");

    record.date->setFocus();
    record.date->selectAll();
    // The date is cleared and the cursor sent home so the eight digits fill the mask from the
    // start: "01022025" gives 1 February 2025.
    QTest::keyClick(record.date, Qt::Key_Delete);
    record.date->home(false);
    QTest::keyClicks(record.date, "01022025");
    record.title->setFocus();
    EXPECT_EQ(record.model.index(0, Date).data(), QVariant(QDate(2025, 2, 1)));
}

// setRow(1) shows row 1, whose Amount is null and so empty; removing the rows empties the editors
// and the date shows its bare mask.
TEST(RecordBinder, FollowsTheModelAndTheChosenRow)
{
    BoundRecord record;
    record.model.setData(record.model.index(0, Amount), -5.0);
    EXPECT_EQ(record.amount->text(), "-5,00 ");

    record.binder.setRow(1);
    EXPECT_EQ(record.title->text(), "İKİNCİ");
    EXPECT_EQ(record.amount->text(), "");

    record.model.removeRows(0, 2);
    EXPECT_EQ(record.title->text(), "") << "without the row the editors are empty";
    EXPECT_EQ(record.date->displayText(), "__.__.____");
}

// Tab inside the notes inserts a tab character instead of moving focus, which hasFocus confirms.
TEST(RecordBinder, TabTypedInTheNotesIsPartOfTheText)
{
    BoundRecord record;
    record.notes->setFocus();
    QTest::keyClicks(record.notes, "a");
    QTest::keyClick(record.notes, Qt::Key_Tab);
    QTest::keyClicks(record.notes, "b");
    EXPECT_TRUE(record.notes->hasFocus());
    record.title->setFocus();
    EXPECT_EQ(record.model.index(0, Notes).data(), QVariant("a\tb"));
}

// Both int 2 and string "2" show "Dahil"; 3 and null show nothing, and value() still returns what
// was stored, with its type, until a choice is made.
TEST(ChoiceEdit, ShowsListedValuesAndNothingForOthers)
{
    ChoiceEdit edit;
    edit.setChoices(ChoiceList::vatStatus());
    const QList<std::pair<QVariant, QString>> rows = {
        {1, "Hariç"}, {2, "Dahil"}, {QStringLiteral("2"), "Dahil"}, {3, ""}, {QVariant(), ""}};
    for (const auto &[stored, shown] : rows) {
        edit.setValue(stored);
        EXPECT_EQ(edit.currentText(), shown) << stored.toString().toStdString();
        EXPECT_EQ(edit.value(), stored) << "an unknown value is kept until the user chooses";
    }
    edit.setCurrentIndex(0);
    EXPECT_EQ(edit.value(), QVariant(1));
}

TEST(Captions, FieldsAreNamedAfterTheirLabels)
{
    BoundRecord record;
    EXPECT_EQ(record.title->accessibleName(), "Adı/Ünvanı");
    EXPECT_EQ(record.notes->accessibleName(), "Fatura Açıklamalar");
    const QList<std::pair<QString, QString>> rows = {{"Kayıt &Ekle", "Kayıt Ekle"},
                                                     {"&Kapat", "Kapat"},
                                                     {"Seri/Sıra No :", "Seri/Sıra No"},
                                                     {"R&&D", "R&D"},
                                                     {"<< Kayıt Seç", "<< Kayıt Seç"}};
    // plain drops the trailing " :" and single '&' marks, turns "&&" into '&', and leaves "<<" as
    // it is.
    for (const auto &[caption, plain] : rows)
        EXPECT_EQ(Captions::plain(caption), plain);
}

} // namespace
} // namespace kovra::widgets
