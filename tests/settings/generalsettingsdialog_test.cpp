/*
 * Tests the general settings dialog by driving it with real focus changes and key events against a
 * temporary company store, then checking the settings dataset and the stored table. Each test
 * calls openWindow first. It opens the company store, opens its settings dataset, builds the
 * dialog on that dataset and waits until the dialog is the active window. Edits land in the
 * dataset and stay pending there. The tests read the table through store to tell pending values
 * from posted ones. Message boxes are checked by building a RecordingPresenter in the test and
 * reading the messages it recorded, or scripting its next answer.
 */
#include "messages/recordingpresenter.h"
#include "settings/generalsettingsdialog.h"
#include "settings/unitcodespage.h"
#include "store/companystore.h"
#include "support/temporarycompanystore.h"
#include "widgets/choiceedit.h"
#include "widgets/codechoiceedit.h"
#include "widgets/numberedit.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace kovra;
using kovra::settings::GeneralSettingsDialog;

namespace {

// Shared fixture. store owns the temporary database, module opens it, and window is held in a
// QPointer so a dialog that deletes itself leaves it null rather than dangling.
class SettingsWindowTest : public ::testing::Test
{
protected:
    // The order matters: the store must be open before its settings dataset is opened, and the
    // dataset must be open before the dialog is built on it. Making the dialog active is needed
    // because typeInto and the Tab loops send keys to QApplication::focusWidget, which is only set
    // inside the active window.
    void openWindow()
    {
        module.open(store.path(), store.user(), store.password());
        module.settings().open();
        window = new GeneralSettingsDialog(module.settings());
        window->show();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    // Deleting through data() is harmless once the dialog has released itself on closing, because
    // the QPointer is then null and deleting null does nothing.
    void TearDown() override { delete window.data(); }

    // Types into a field as the user does: focus, keys, then Tab on to the next field.
    void typeInto(QWidget *field, const QString &text)
    {
        // Each character goes to whatever widget holds focus after setFocus, not to field itself.
        // For an editable drop-down, that is its inner line edit. The final Tab leaves the field
        // the way a user would, which is when the tests expect the value to be written.
        field->setFocus();
        // Sending the character as event text with Key_unknown lets letters such as "Ş" arrive
        // exactly as typed.
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown,
                                QString(c), Qt::NoModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }

    testsupport::TemporaryCompanyStore store;
    store::CompanyStore module;
    QPointer<GeneralSettingsDialog> window;
};

} // namespace

TEST_F(SettingsWindowTest, LayoutTabOrderAndTextPages)
{
    openWindow();
    EXPECT_EQ(window->windowTitle(), "Genel Ayarlar");
    EXPECT_TRUE(window->isModal());
    EXPECT_FALSE(window->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(window->textPages()->tabText(0), "Varsayılan Açıklama");
    EXPECT_EQ(window->textPages()->tabText(1), "Fatura Dip Notları");
    EXPECT_EQ(window->textPages()->currentIndex(), 0);
    EXPECT_EQ(window->closeButton()->text(), "Kapat");

    // Tab walks the fields in the order of the settings, then the text of the front page (the
    // other page's text when that page is in front).
    const QList<QWidget *> expected = {window->seriesEdit(),
                                       window->invoiceNumberEdit(),
                                       window->moneyDigitsEdit(),
                                       window->quantityDigitsEdit(),
                                       window->defaultVatEdit(),
                                       window->defaultVatStatusEdit(),
                                       window->withholdingNumeratorEdit(),
                                       window->withholdingDenominatorEdit(),
                                       window->withholdingCodeEdit(),
                                       window->exemptionCodeEdit(),
                                       window->levyTypeEdit(),
                                       window->documentPrefixEdit(),
                                       window->defaultRemarksEdit(),
                                       window->closeButton()};
    // The loop records the focused widget, then presses Tab, once per expected widget. The last
    // one recorded is therefore the close button, and the page text checked is the remarks editor
    // on the front page.
    window->seriesEdit()->setFocus();
    QList<QWidget *> visited;
    for (int i = 0; i < expected.size(); ++i) {
        QWidget *focused = QApplication::focusWidget();
        // An editable drop-down's line edit stands for the drop-down.
        if (focused && qobject_cast<QComboBox *>(focused->parentWidget()))
            focused = focused->parentWidget();
        visited.append(focused);
        // Tab goes to the real focus holder, not the mapped parent, so the drop-down's own focus
        // chain is exercised.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(visited, expected);

    // With the second page in front, Tab from the prefix reaches the footnotes editor instead of
    // the remarks editor on the hidden first page.
    window->textPages()->setCurrentIndex(1);
    window->documentPrefixEdit()->setFocus();
    QTest::keyClick(window->documentPrefixEdit(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window->footnotesEdit());
}

// The editors show the settings row and write what the user enters into it, left pending
// (posted by the invoice editor's save). Enter moves on as Tab does.
TEST_F(SettingsWindowTest, EditorsShowAndWriteTheSettingsRow)
{
    // Only the invoice number and remarks are set here. The other values checked below ("A", "2",
    // "20", "Hariç") are the ones the temporary store already holds.
    store.execute({"update tanimlar set fatura_no = 12345, varsayilan_aciklama = 'Teşekkürler'"});
    openWindow();
    EXPECT_EQ(window->seriesEdit()->text(), "A");
    EXPECT_EQ(window->invoiceNumberEdit()->text(), "12345");
    EXPECT_EQ(window->moneyDigitsEdit()->currentText(), "2");
    EXPECT_EQ(window->defaultVatEdit()->text(), "20");
    EXPECT_EQ(window->defaultVatStatusEdit()->currentText(), "Hariç");
    EXPECT_EQ(window->defaultRemarksEdit()->toPlainText(), "Teşekkürler");

    // Without a selection the typed letter is added to the shown "A", so the row ends up with "AŞ"
    // (checked below).
    typeInto(window->seriesEdit(), "Ş");
    // Selecting first makes the typed "5" replace the old numerator instead of being added to it.
    window->withholdingNumeratorEdit()->selectAll();
    typeInto(window->withholdingNumeratorEdit(), "5");
    window->withholdingDenominatorEdit()->setFocus();
    window->withholdingDenominatorEdit()->selectAll();
    QTest::keyClicks(window->withholdingDenominatorEdit(), "10");
    // Return is pressed instead of Tab to show that Enter also moves focus to the next field and
    // writes the value.
    QTest::keyClick(window->withholdingDenominatorEdit(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), window->withholdingCodeEdit()) << "Enter moves on";
    // Replacing the digit count with "7", which is outside the usual range, checks that the
    // editable drop-down writes any typed count.
    window->moneyDigitsEdit()->lineEdit()->selectAll();
    typeInto(window->moneyDigitsEdit()->lineEdit(), "7");
    window->defaultVatStatusEdit()->setFocus();
    // Down picks the item after "Hariç", which the dataset then holds as status 2.
    QTest::keyClick(window->defaultVatStatusEdit(), Qt::Key_Down);
    // The footnotes editor sits on the second page, which must be in front before it can take
    // focus.
    window->textPages()->setCurrentIndex(1);
    typeInto(window->footnotesEdit(), "İyi günler");

    data::Dataset &settings = module.settings();
    // Edit state with the new values shows the dialog writes into the current row without posting
    // it.
    EXPECT_EQ(settings.state(), data::Dataset::State::Edit);
    EXPECT_EQ(settings.asText("SERI"), "AŞ");
    EXPECT_EQ(settings.asInt("TEVKIFAT_PAY"), 5);
    EXPECT_EQ(settings.asInt("TEVKIFAT_PAYDA"), 10);
    EXPECT_EQ(settings.asInt("PARA_ONDALIK"), 7) << "any typed count is written";
    EXPECT_EQ(settings.asInt("VARSAYILAN_KDV_DURUM"), 2);
    EXPECT_EQ(settings.asText("DIP_NOTLAR"), "İyi günler");
    EXPECT_EQ(store.queryValue("select seri from tanimlar"), "A") << "nothing posted";

    // Closing queues the dialog's own deletion. The posted DeferredDelete events must be delivered
    // before the QPointer can turn null.
    QTest::mouseClick(window->closeButton(), Qt::LeftButton);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull()) << "released on closing";
    // Closing the window neither posts nor cancels the pending edit.
    EXPECT_EQ(settings.asText("SERI"), "AŞ") << "still pending after the window closed";
}

// Without a settings row the editors are empty; typing into one begins the row.
TEST_F(SettingsWindowTest, TypingIntoAnEmptyTableBeginsTheRow)
{
    // With every row deleted, the dataset has no current row, so the editors open empty and the
    // status drop-down has no item selected (index -1).
    store.execute({"delete from tanimlar"});
    openWindow();
    EXPECT_TRUE(window->seriesEdit()->text().isEmpty());
    EXPECT_TRUE(window->defaultVatEdit()->text().isEmpty());
    EXPECT_EQ(window->defaultVatStatusEdit()->currentIndex(), -1);

    // The first keystroke turns the empty dataset into an insert with a new ID, and the typed
    // value is written into that new row.
    typeInto(window->seriesEdit(), "B");
    data::Dataset &settings = module.settings();
    EXPECT_EQ(settings.state(), data::Dataset::State::Insert);
    EXPECT_GT(settings.asInt("ID"), 0) << "keyed from GEN_TANIMLAR_ID";
    EXPECT_EQ(settings.asText("SERI"), "B");
    EXPECT_EQ(window->seriesEdit()->text(), "B");

    typeInto(window->defaultVatEdit(), "18");
    // Posting alone is not enough for the check below: the editing transaction must commit
    // (retaining) before the row is read back from the table.
    settings.post();
    module.editingTransaction().commitRetaining();
    EXPECT_EQ(store.queryRows("select seri, varsayilan_kdv from tanimlar"), QStringList({"B|18"}));
}

// A whole number beyond the INTEGER column is refused with a message naming the field; the
// stored value stays and comes back into the editor instead of wrapping round.
TEST_F(SettingsWindowTest, WholeNumbersBeyondTheirColumnAreRefusedNamingTheField)
{
    // The invoice number is seeded so the first case has a known stored value to fall back to.
    store.execute({"update tanimlar set fatura_no = 12345"});
    openWindow();
    struct Case
    {
        widgets::NumberEdit *edit;
        const char *column;
        const char *typed;
        const char *caption;
    };
    // Each typed value is just outside the 32-bit range. For example, 2147483648 is one above
    // 2147483647, and -2147483649 is one below -2147483648. The middle value is far outside it.
    const Case cases[] = {
        {window->invoiceNumberEdit(), "FATURA_NO", "2147483648", "Fatura No"},
        {window->defaultVatEdit(), "VARSAYILAN_KDV", "99999999999", "Varsayılan Kdv"},
        {window->withholdingDenominatorEdit(), "TEVKIFAT_PAYDA", "-2147483649",
         "Tevkifat Oranı Payda"},
    };
    data::Dataset &settings = module.settings();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.column);
        // The dataset value and the editor text are captured before typing, so the test can check
        // that both come back unchanged after the refusal.
        const QVariant before = settings.value(c.column);
        const QString shown = c.edit->text();
        // A fresh presenter per case makes the count of exactly one message hold for each case on
        // its own.
        messages::RecordingPresenter presenter;
        c.edit->selectAll();
        typeInto(c.edit, c.typed);
        ASSERT_EQ(presenter.messages().size(), 1);
        EXPECT_EQ(presenter.messages().first().kind, messages::MessageKind::WarningNotice);
        EXPECT_EQ(presenter.messages().first().text,
                  QString::fromUtf8(c.caption) +
                      " için -2.147.483.648 ile 2.147.483.647 arasında bir tam sayı girin.");
        EXPECT_EQ(settings.value(c.column), before);
        EXPECT_EQ(c.edit->text(), shown);
    }

    // The upper bound itself, 2147483647, is accepted with no message.
    messages::RecordingPresenter presenter;
    window->invoiceNumberEdit()->selectAll();
    typeInto(window->invoiceNumberEdit(), "2147483647");
    EXPECT_TRUE(presenter.messages().isEmpty());
    EXPECT_EQ(settings.asInt("FATURA_NO"), 2147483647) << "the largest one is taken";
}

// Choosing a withholding code writes the code and the ratio it takes, the exemption and levy
// codes are written as chosen and the empty item clears them; a code the tables do not hold is
// shown as it is. The e-document prefix is written in capitals.
TEST_F(SettingsWindowTest, CodesAreChosenFromTheTablesAndThePrefixIsCapitals)
{
    // This code is seeded on purpose so the levy editor has to show a code that is missing from
    // its lookup list.
    store.execute({"UPDATE TANIMLAR SET ALAN_VERGISI_KODU = '7777'"});
    openWindow();
    // Index 0 is taken as the empty item. setCurrentIndex alone does not emit activated, so the
    // lambda emits it to run the dialog's handling of a user's choice.
    const auto choose = [](widgets::CodeChoiceEdit *codes, const QString &code) {
        const int index = code.isEmpty() ? 0 : codes->findData(code);
        ASSERT_GE(index, 0) << code.toStdString();
        codes->setCurrentIndex(index);
        emit codes->activated(index);
    };
    // An unknown code is shown with a marker after it, while value() still returns the raw code.
    EXPECT_EQ(window->levyTypeEdit()->currentText(), "7777 - (listede yok)");
    EXPECT_EQ(window->levyTypeEdit()->value().toString(), "7777");

    widgets::CodeChoiceEdit *codes = window->withholdingCodeEdit();
    EXPECT_TRUE(codes->itemText(codes->findData("601")).startsWith("601 - Yapım işleri"));
    choose(codes, "601");
    choose(window->exemptionCodeEdit(), "351");
    choose(window->levyTypeEdit(), "8001");
    // The prefix is typed in lower case to check that it is written as "KVR".
    typeInto(window->documentPrefixEdit(), "kvr");

    data::Dataset &settings = module.settings();
    EXPECT_EQ(settings.asText("TEVKIFAT_KODU"), "601");
    // Choosing code 601 also writes its ratio, 4/10, and refreshes the numerator editor to "4".
    EXPECT_EQ(settings.asInt("TEVKIFAT_PAY"), 4);
    EXPECT_EQ(settings.asInt("TEVKIFAT_PAYDA"), 10);
    EXPECT_EQ(window->withholdingNumeratorEdit()->text(), "4");
    EXPECT_EQ(settings.asText("ISTISNA_KODU"), "351");
    EXPECT_EQ(settings.asText("ALAN_VERGISI_KODU"), "8001");
    EXPECT_EQ(settings.asText("EBELGE_ONEK"), "KVR");

    // The empty item clears the code and leaves the ratio for the paper invoice.
    choose(codes, QString());
    EXPECT_TRUE(settings.isNull("TEVKIFAT_KODU"));
    EXPECT_EQ(settings.asInt("TEVKIFAT_PAY"), 4);
}

// The page "Birim Kodları" stores a unit's code at once, shows it, refuses a code the rules do
// not accept with a message, and drops the selected mapping.
TEST_F(SettingsWindowTest, UnitCodesPageStoresAndDrops)
{
    openWindow();
    // The unit codes page is added on demand with the module's connection and becomes the third
    // tab. It is brought to the front so its widgets can be used.
    window->showUnitCodes(module.connection());
    settings::UnitCodesPage *page = window->unitCodesPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(window->textPages()->tabText(2), "Birim Kodları");
    window->textPages()->setCurrentIndex(2);

    messages::RecordingPresenter presenter;
    // "XYZ" is typed but refused. The message mentions UN/ECE and no row is added.
    page->unitEdit()->setText("deste");
    page->codeEdit()->setEditText("XYZ");
    page->saveButton()->click();
    ASSERT_EQ(presenter.messages().size(), 1);
    EXPECT_TRUE(presenter.messages()[0].text.contains("UN/ECE"))
        << presenter.messages()[0].text.toStdString();
    EXPECT_EQ(page->table()->rowCount(), 0);

    // Picking BX from the list keeps the unit text "deste" from the refused attempt.
    page->codeEdit()->setCurrentIndex(page->codeEdit()->findData("BX"));
    page->saveButton()->click();
    page->unitEdit()->setText("Bağ");
    // A lower-case "bd" is typed, and the stored codes below show it kept as "BD".
    page->codeEdit()->setEditText("bd");
    page->saveButton()->click();
    ASSERT_EQ(page->table()->rowCount(), 2);
    EXPECT_EQ(page->table()->item(1, 0)->text() + "=" + page->table()->item(1, 1)->text(),
              "deste=BX");

    // Stored at once: another connection sees it without the editor's save.
    EXPECT_EQ(store
                  .queryValue("SELECT LIST(KOD) FROM (SELECT KOD FROM BIRIM_KODLARI ORDER BY "
                              "ANAHTAR)")
                  .toString(),
              "BD,BX");

    // The scripted No keeps both rows. The next click has no scripted answer, and its confirmation
    // goes ahead, leaving one row.
    page->table()->selectRow(1);
    presenter.answerNext(messages::MessageAnswer::No);
    page->removeButton()->click();
    EXPECT_EQ(presenter.messages().last().text,
              "\"deste\" biriminin kodunu silmek istiyor musunuz?");
    EXPECT_EQ(page->table()->rowCount(), 2);
    page->removeButton()->click();
    EXPECT_EQ(page->table()->rowCount(), 1);
    // With nothing selected, removal only reports that there is no record to delete.
    page->table()->clearSelection();
    page->removeButton()->click();
    EXPECT_EQ(presenter.messages().last().text, "Silinecek kayıt bulunamadı !");
    // The table holds one row, so the deletion that went ahead reached the database at once.
    EXPECT_EQ(store.queryValue("SELECT COUNT(*) FROM BIRIM_KODLARI").toInt(), 1);
}
