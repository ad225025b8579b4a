/*
 * Tests InvoiceEditor through EditorFixture. Invoices are stored and committed through the
 * fixture's store, and the editor works on them through its CompanyStore. Each test checks three
 * things: the messages and events the RecordingHost records, the datasets' rows and states, and
 * what the store holds once committed. Messages are compared whole, so notice and question build
 * the expected ones with the exact kind, title, icon and text. Where a case needs a state of its
 * own, such as a save behind it or a closed connection, it opens a separate CompanyStore and
 * editor on the same store inside the case loop.
 */
#include "data/databaseerror.h"
#include "invoice/editorfixture.h"

#include <QDate>

using namespace kovra;
using kovra::messages::Message;
using kovra::messages::MessageAnswer;
using kovra::messages::MessageButtons;
using kovra::messages::MessageIcon;
using kovra::messages::MessageKind;
using Input = kovra::invoice::InvoiceEditor::TotalsInput;

namespace {

// Both helpers read through the fixture's store, not the module, so they see only what the
// editor's transaction has committed, as the empty result after a new invoice shows.
class InvoiceEditorTest : public invoicetest::EditorFixture
{
protected:
    // The settings row's series as committed in the store.
    QString committedSeries() const
    {
        return store.queryValue("select seri from tanimlar").toString();
    }
    QStringList committedInvoices() const
    {
        return store.queryRows("select id from satis_faturasi_ust order by id");
    }
};

// Takes the title before the icon, while Message holds the icon first; the expected notice has no
// parent, Ok as its only button and Ok as its answer.
Message notice(MessageKind kind, const QString &title, MessageIcon icon, const QString &text)
{
    return Message{nullptr, kind, icon, title, text, MessageButtons::Ok, MessageAnswer::Ok};
}

// Same argument order as notice, with Yes and No as buttons and Yes as the answer; the tests use
// it also where the host was told to answer No.
Message question(MessageKind kind, const QString &title, MessageIcon icon, const QString &text)
{
    return Message{nullptr, kind, icon, title, text, MessageButtons::YesNo, MessageAnswer::Yes};
}

const Message nothingToDelete = notice(MessageKind::WarningNotice, "Uyarı", MessageIcon::Warning,
                                       "Silinecek kayıt bulunamadı !");

} // namespace

// A store without invoices opens empty; the three deletions say there is nothing to delete
// and ask nothing; "Fatura Ekle" begins the first invoice.
TEST_F(InvoiceEditorTest, StoreWithoutInvoices)
{
    editor.showFirstInvoice();
    EXPECT_TRUE(header().isEmpty());
    EXPECT_TRUE(lines().isEmpty());

    editor.deleteInvoice();
    editor.deleteLine();
    editor.deleteAllLines();
    // Three equal notices and nothing else: no deletion question is asked when there is nothing to
    // delete.
    EXPECT_EQ(host.messages(), QList<Message>({nothingToDelete, nothingToDelete, nothingToDelete}));

    editor.newInvoice();
    EXPECT_EQ(host.events().last(), "focus customer name");
    EXPECT_GT(header().asInt("ID"), 0);
    EXPECT_EQ(header().asText("EVRAK_NO"), "000001") << "numbered by the store";
    EXPECT_EQ(header().state(), data::Dataset::State::Edit);
    EXPECT_TRUE(editor.unsavedChanges());
    // The new row is stored in the module's transaction but not committed, so the fixture's store
    // still sees no invoice.
    EXPECT_TRUE(committedInvoices().isEmpty()) << "stored, not committed";
}

// TARIH of a new invoice: the store's before the first save; after a save, the TARIH the
// invoice current at that save had, left pending in the row.
TEST_F(InvoiceEditorTest, NewInvoiceDateFollowsTheLastSave)
{
    struct Case
    {
        const char *name;
        bool saveFirst;
        QVariant savedDate; // TARIH of the invoice current at the save
        QDate expected;
        bool pending;
    };
    const QDate today = QDate::currentDate();
    const Case cases[] = {
        {"before any save", false, {}, today, false},
        {"after a save", true, QDate(2024, 3, 5), QDate(2024, 3, 5), true},
        {"after saving an invoice without a date", true, QVariant(), today, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh host, module and editor per case, so the save of one case does not set the date
        // the next case's new invoice starts with.
        invoicetest::RecordingHost host;
        store::CompanyStore module;
        module.open(store.path(), store.user(), store.password());
        invoice::InvoiceEditor editor(module, host);
        // &c - cases is the case's index, so the cases store invoices 1, 2 and 3.
        storeInvoice(int(&c - cases) + 1, 0);
        editor.showFirstInvoice();
        ASSERT_TRUE(editor.showInvoice(int(&c - cases) + 1));
        if (c.saveFirst) {
            module.invoiceHeaders().edit();
            // The third case sets a null TARIH, which the new invoice does not take: it falls back
            // to today with nothing pending.
            module.invoiceHeaders().setValue("TARIH", c.savedDate);
            editor.save();
        }
        editor.newInvoice();
        data::Dataset &header = module.invoiceHeaders();
        EXPECT_EQ(header.asDateTime("TARIH").date(), c.expected);
        EXPECT_EQ(header.isModified(), c.pending);
        const QString stored =
            QString("select tarih from satis_faturasi_ust where id = %1").arg(header.asInt("ID"));
        // Commits what the module posted; the pending TARIH of the second case is not among it, so
        // the table holds today in every case.
        module.editingTransaction().commitRetaining();
        EXPECT_EQ(store.queryValue(stored).toDate(), today) << "the store's own date is stored";
    }
}

// "Vazgeç" throws away everything since the last commit, the general settings included, and
// the first invoice becomes current when the current one was begun since.
TEST_F(InvoiceEditorTest, CancelDropsEverythingSinceTheLastCommit)
{
    struct Case
    {
        const char *name;
        std::function<void()> change;
    };
    // Each change leaves something for cancel to undo: a new row, a new line, a settings edit
    // pending or posted, or a recomputation flag posted by hand.
    const Case cases[] = {
        {"new invoice", [&] { editor.newInvoice(); }},
        {"blank line", [&] { editor.addBlankLine(); }},
        {"settings edit pending",
         [&] {
             settings().edit();
             settings().setValue("SERI", "Z");
         }},
        {"settings posted",
         [&] {
             settings().edit();
             settings().setValue("SERI", "Z");
             settings().refreshRecord();
         }},
        {"recomputation left at ISLEM 1 by hand",
         [&] {
             header().edit();
             header().setValue("ISLEM", 1);
             header().post();
         }},
    };
    // Each case starts on invoice 1 with its one line; invoice 2 makes the header count two, so a
    // new invoice left behind would show as a third.
    storeInvoice(1, 1);
    storeInvoice(2, 0);
    editor.showFirstInvoice();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A case that began a new invoice leaves the first invoice current after cancel, so
        // invoice 1 is chosen again before each change.
        ASSERT_TRUE(editor.showInvoice(1));
        c.change();
        host.clear();
        editor.cancel();
        EXPECT_EQ(host.messages(),
                  QList<Message>(
                      {question(MessageKind::Question, "Uyarı", MessageIcon::Information,
                                "Düzenlemeleri iptal etmek istiyor musunuz?"),
                       notice(MessageKind::InformationNotice, "Bilgi", MessageIcon::Information,
                              "Yapılan Düzenlemeler İptal Edildi.")}));
        // Line editing ends as the second event, right after the question is asked.
        EXPECT_EQ(host.events().at(1), "end line editing");
        EXPECT_FALSE(editor.unsavedChanges());
        EXPECT_EQ(header().asInt("ID"), 1);
        // ISLEM goes back to 0 even when 1 was posted by hand. SERI goes back to the committed A,
        // whether the settings edit was pending or posted.
        EXPECT_EQ(header().asInt("ISLEM"), 0);
        EXPECT_EQ(lines().recordCount(), 1);
        EXPECT_EQ(settings().asText("SERI"), "A");
        EXPECT_EQ(settings().state(), data::Dataset::State::Browse);
        EXPECT_EQ(module.invoiceHeaders().recordCount(), 2);
    }

    // Answering No to the cancel question keeps everything: the new invoice stays as a third
    // header and no notice follows.
    host.answerNext(MessageAnswer::No);
    editor.newInvoice();
    host.clear();
    editor.cancel();
    EXPECT_EQ(host.messages().size(), 1) << "only the question";
    EXPECT_EQ(module.invoiceHeaders().recordCount(), 3) << "No leaves the new invoice";
}

// "Kaydet" posts and commits even when nothing changed; it clears the unsaved-changes flag and
// remembers that a save happened.
TEST_F(InvoiceEditorTest, SaveCommitsPendingWorkAndSaysSo)
{
    storeInvoice(1, 1);
    editor.showFirstInvoice();
    // Edits pending in all three datasets, none posted; the checks below read all three back as
    // committed.
    settings().edit();
    settings().setValue("SERI", "K");
    header().edit();
    header().setValue("TESLIM_ALAN", "Ömer");
    lines().edit();
    lines().setValue("STOK_ADI", "Çivi");
    ASSERT_TRUE(editor.unsavedChanges());

    editor.save();
    // Line editing ends before the save, and the save's notice is the only other event.
    EXPECT_EQ(host.events(),
              QStringList({"end line editing", "Bilgi: Fatura Bilgileri Kaydedildi."}));
    EXPECT_EQ(host.messages().last(),
              notice(MessageKind::InformationNotice, "Bilgi", MessageIcon::Information,
                     "Fatura Bilgileri Kaydedildi."));
    EXPECT_FALSE(editor.unsavedChanges());
    EXPECT_TRUE(editor.savedSinceStart());
    // The TARIH of the saved invoice, the date storeInvoice gives every invoice.
    EXPECT_EQ(editor.lastSavedDate().date(), QDate(2024, 3, 5));
    EXPECT_EQ(committedSeries(), "K");
    EXPECT_EQ(store.queryValue("select teslim_alan from satis_faturasi_ust"), "Ömer");
    EXPECT_EQ(store.queryValue("select stok_adi from satis_faturasi_alt"), "Çivi");
    EXPECT_EQ(header().asInt("ID"), 1);

    EXPECT_EQ(writesOf([&] { editor.save(); }),
              QStringList({"update header ISLEM=0", "COMMIT RETAINING"}))
        << "nothing changed, saved all the same";
}

// "Fatura Sil" deletes the invoice with its lines and commits every change pending since the
// last commit; a "Vazgeç" afterwards brings neither back. The flag stays as it was.
TEST_F(InvoiceEditorTest, DeleteInvoiceCommitsEverythingPending)
{
    storeInvoice(1, 2);
    storeInvoice(2, 1);
    editor.showFirstInvoice();
    settings().edit();
    settings().setValue("SERI", "S");
    // refreshRecord leaves the settings change posted, so it waits in the transaction that the
    // deletion commits.
    settings().refreshRecord();
    ASSERT_TRUE(editor.showInvoice(1));
    // Cleared by hand, so the check after the deletion shows the flag left as it was rather than
    // set.
    module.setUnsavedChanges(false);

    // The first of the two questions is answered No; the second, with no answer queued, goes
    // ahead.
    host.answerNext(MessageAnswer::No);
    editor.deleteInvoice();
    EXPECT_EQ(header().asInt("ID"), 1) << "No deletes nothing";

    editor.deleteInvoice();
    EXPECT_EQ(host.messages(), QList<Message>(2, question(MessageKind::DeletionQuestion, "Dikkat",
                                                          MessageIcon::Warning,
                                                          "Faturayı silmek istiyor musunuz?")));
    EXPECT_EQ(header().asInt("ID"), 2);
    EXPECT_EQ(lines().recordCount(), 1);
    EXPECT_FALSE(editor.unsavedChanges());
    EXPECT_EQ(committedInvoices(), QStringList({"2"}));
    EXPECT_EQ(store.queryRows("select fatura_id from satis_faturasi_alt"), QStringList({"2"}));
    // The settings change posted before the deletion is committed with it.
    EXPECT_EQ(committedSeries(), "S");

    // Cancel after the deletion finds nothing to roll back: invoice 1 stays deleted and SERI stays
    // S.
    editor.cancel();
    EXPECT_EQ(committedInvoices(), QStringList({"2"}));
    EXPECT_EQ(settings().asText("SERI"), "S");
}

// Deleting lines: ALT_ISK_ORAN is set to 0 only when the store's ALT_ISK_TUTAR is then not above
// 0; "No" deletes nothing.
TEST_F(InvoiceEditorTest, LineDeletionResetsTheSubDiscountRateOnlyWithoutAnAmount)
{
    struct Case
    {
        const char *name;
        int lines;
        bool all;
        MessageAnswer answer;
        int linesLeft;
        double rate;
        double amount;
        QString question;
    };
    const QString one = "Fatura satırını silmek istiyor musunuz?";
    const QString all = "Fatura satırlarını silmek istiyor musunuz?";
    // Each line is 1 × 100 and the rate is 10 %. Two lines give an amount of 20, and deleting one
    // leaves 10, so the rate stays. Deleting the only line or all lines leaves 0, so the rate
    // becomes 0.
    const Case cases[] = {
        {"one of two lines", 2, false, MessageAnswer::Yes, 1, 10, 10, one},
        {"the only line", 1, false, MessageAnswer::Yes, 0, 0, 0, one},
        {"all of three lines", 3, true, MessageAnswer::Yes, 0, 0, 0, all},
        {"answered No", 2, false, MessageAnswer::No, 2, 10, 20, one},
    };
    int id = 0;
    editor.showFirstInvoice();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        storeInvoice(++id, c.lines);
        // fullRefresh lets the header dataset see the invoice just committed through the fixture's
        // store before it is shown.
        header().fullRefresh();
        ASSERT_TRUE(editor.showInvoice(id));
        // Sets ALT_ISK_ORAN to 10 and has the store recompute ALT_ISK_TUTAR from the lines before
        // any deletion.
        editor.changeTotalsInput(Input::SubDiscountRate, 10.0);
        host.clear();
        host.answerNext(c.answer);
        c.all ? editor.deleteAllLines() : editor.deleteLine();
        EXPECT_EQ(host.messages(), QList<Message>({question(MessageKind::DeletionQuestion, "Dikkat",
                                                            MessageIcon::Warning, c.question)}));
        EXPECT_EQ(lines().recordCount(), c.linesLeft);
        EXPECT_DOUBLE_EQ(header().asDouble("ALT_ISK_ORAN"), c.rate);
        EXPECT_DOUBLE_EQ(header().asDouble("ALT_ISK_TUTAR"), c.amount);
        EXPECT_EQ(module.vatTotals().isEmpty(), c.linesLeft == 0);
    }
}

// A store error stops the operation at its step: a write conflict with a second user leaves
// ISLEM 1 pending in the row and commits nothing, not even what was posted before; "Vazgeç"
// recovers.
TEST_F(InvoiceEditorTest, WriteConflictStopsTheRecomputationWithNothingCommitted)
{
    storeInvoice(1, 1);
    editor.showFirstInvoice();
    // A settings change posted before the conflict, to show afterwards that it was not committed.
    settings().edit();
    settings().setValue("SERI", "Posted");
    settings().refreshRecord();

    // A second connection updates invoice 1 in a transaction it keeps open, so the editor's write
    // to that row conflicts.
    const auto other = store.openConnection();
    data::Transaction otherTransaction(*other);
    other->executeImmediate(otherTransaction,
                            "update satis_faturasi_ust set teslim_eden = 'Başka' where id = 1");

    EXPECT_THROW(editor.changeTotalsInput(Input::SubDiscountRate, 10.0), data::UpdateConflictError);
    // The header stays in Edit with ISLEM 1, the state the failed write left behind.
    EXPECT_EQ(header().state(), data::Dataset::State::Edit);
    EXPECT_EQ(header().asInt("ISLEM"), 1);
    // Rolling back the other transaction releases the row before the store is read.
    otherTransaction.rollback();
    EXPECT_EQ(committedSeries(), "A");
    // ALT_ISK_ORAN was never written; the stored null reads as an empty string.
    EXPECT_EQ(store.queryValue("select alt_isk_oran from satis_faturasi_ust").toString(),
              QString());

    // Cancel rolls back and resets ISLEM; the same change then succeeds: 10 % of the one line's
    // 100 is 10.
    editor.cancel();
    EXPECT_EQ(header().asInt("ISLEM"), 0);
    EXPECT_EQ(settings().asText("SERI"), "A");
    editor.changeTotalsInput(Input::SubDiscountRate, 10.0);
    EXPECT_DOUBLE_EQ(header().asDouble("ALT_ISK_TUTAR"), 10.0);
}

// Another workstation saved or deleted the invoice since it was read here: "Kaydet" writes
// nothing, says nothing of a save, and the typed text stays for the user to redo.
TEST_F(InvoiceEditorTest, SaveOfAnInvoiceChangedOrDeletedElsewhereIsRefused)
{
    struct Case
    {
        const char *name;
        int id;
        bool deleted;
        data::DatabaseError::Cause cause;
        QString stored;
    };
    // Invoice 1 is changed elsewhere and invoice 2 is deleted elsewhere; stored is what the table
    // holds after the refused save, null for the deleted row.
    const Case cases[] = {
        {"changed", 1, false, data::DatabaseError::Cause::RowChanged, "A edit"},
        {"deleted", 2, true, data::DatabaseError::Cause::RowDeleted, QString()},
    };
    editor.showFirstInvoice();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        storeInvoice(c.id, 1);
        header().fullRefresh();
        ASSERT_TRUE(editor.showInvoice(c.id));
        // A second module on the same database plays the other workstation and commits its change
        // before this editor saves.
        store::CompanyStore other;
        other.open(store.path(), store.user(), store.password());
        other.invoiceHeaders().open();
        other.lines().open();
        ASSERT_TRUE(other.invoiceHeaders().locate("ID", c.id));
        if (c.deleted) {
            other.lines().remove();
            other.invoiceHeaders().remove();
        } else {
            other.invoiceHeaders().edit();
            other.invoiceHeaders().setValue("UNVANI", "A edit");
            other.invoiceHeaders().post();
        }
        other.editingTransaction().commitRetaining();
        other.close();

        host.clear();
        header().edit();
        header().setValue("UNVANI", "B edit");
        // The save must throw RowConflictError with the case's cause. Any other exception ends the
        // test, and a normal return is a failure.
        try {
            editor.save();
            ADD_FAILURE() << "saved";
        } catch (const data::RowConflictError &error) {
            EXPECT_EQ(error.cause(), c.cause);
        }
        EXPECT_EQ(host.messages(), QList<Message>());
        EXPECT_EQ(header().asText("UNVANI"), "B edit");
        EXPECT_TRUE(editor.unsavedChanges());
        EXPECT_EQ(store
                      .queryValue(
                          QString("select unvani from satis_faturasi_ust where id = %1").arg(c.id))
                      .toString(),
                  c.stored);

        // Cancel asks first; Yes drops the B edit, so the next case starts with nothing pending.
        host.answerNext(MessageAnswer::Yes);
        editor.cancel();
    }
}

// The end of the run: the exit command with its answers, and the close box, which asks nothing.
// Whatever was posted and not rolled back is committed as the store closes; a pending edit of
// the settings is lost unless the save question posts it.
TEST_F(InvoiceEditorTest, EndOfTheRun)
{
    struct Case
    {
        const char *name;
        bool closeBox;
        bool headerChanged; // a pending edit of the header sets the unsaved-changes flag
        QList<MessageAnswer> answers;
        bool ends;
        int questions;
        QString teslimEden; // committed afterwards
        QString series;     // committed afterwards
    };
    // At the end of the run, SERI holds P posted and Q pending. Saving commits Q together with the
    // header's Yeni, and declining the save rolls back to the committed A. The other endings
    // commit the posted P but lose the pending edits.
    const Case cases[] = {
        {"exit answered No", false, true, {MessageAnswer::No}, false, 1, "", "P"},
        {"exit, save Yes",
         false,
         true,
         {MessageAnswer::Yes, MessageAnswer::Yes},
         true,
         2,
         "Yeni",
         "Q"},
        {"exit, save No", false, true, {MessageAnswer::Yes, MessageAnswer::No}, true, 2, "", "A"},
        {"exit without changes", false, false, {MessageAnswer::Yes}, true, 1, "", "P"},
        {"close box", true, true, {}, true, 0, "", "P"},
    };
    storeInvoice(1, 0);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from SERI A and an empty TESLIM_EDEN, since earlier cases commit their
        // changes.
        store.execute(
            {"update tanimlar set seri = 'A'", "update satis_faturasi_ust set teslim_eden = null"});
        // A module and editor of the case's own, since an ending closes the connection.
        invoicetest::RecordingHost host;
        store::CompanyStore module;
        module.open(store.path(), store.user(), store.password());
        invoice::InvoiceEditor editor(module, host);
        editor.showFirstInvoice();
        // A posted settings change, then one left pending.
        module.settings().edit();
        module.settings().setValue("SERI", "P");
        module.settings().post();
        module.settings().edit();
        module.settings().setValue("SERI", "Q");
        if (c.headerChanged) {
            module.invoiceHeaders().edit();
            module.invoiceHeaders().setValue("TESLIM_EDEN", "Yeni");
        }
        for (MessageAnswer answer : c.answers)
            host.answerNext(answer);

        bool ended = true;
        if (c.closeBox)
            editor.closeWithoutQuestion();
        else
            ended = editor.exit();

        EXPECT_EQ(ended, c.ends);
        EXPECT_EQ(module.connection().isOpen(), !c.ends);
        EXPECT_EQ(host.messages().size(), c.questions);
        if (c.questions > 0) {
            EXPECT_EQ(host.messages().first(),
                      question(MessageKind::Question, "Uyarı", MessageIcon::Information,
                               "Programdan çıkmak istiyor musunuz?"));
        }
        if (c.questions > 1) {
            EXPECT_EQ(host.messages().at(1),
                      question(MessageKind::Confirmation, "Onay", MessageIcon::Information,
                               "Yaptığınız değişiklikleri kaydetmek istiyor musunuz?"));
        }
        // Stored values are checked only where the run ended and the store was closed.
        if (!c.ends)
            continue;
        EXPECT_FALSE(editor.savedSinceStart());
        EXPECT_EQ(store.queryValue("select teslim_eden from satis_faturasi_ust").toString(),
                  c.teslimEden);
        EXPECT_EQ(committedSeries(), c.series);
    }
}

// Which invoice is current: the first the store returns, then one chosen by its ID (the one left
// has its pending edit posted); an unknown ID leaves the editor where it was.
TEST_F(InvoiceEditorTest, ShowsTheFirstAndAChosenInvoice)
{
    storeInvoice(1, 2);
    storeInvoice(2, 1);
    editor.showFirstInvoice();
    // The store decides which invoice comes first, so the other one is worked out from it.
    const int first = header().asInt("ID");
    const int other = first == 1 ? 2 : 1;
    header().edit();
    // A pending edit on the first invoice, which the editor is to post when it leaves that
    // invoice.
    header().setValue("OZEL_ALAN_1", "not");

    EXPECT_TRUE(editor.showInvoice(other));
    EXPECT_EQ(header().asInt("ID"), other);
    EXPECT_EQ(lines().recordCount(), other == 1 ? 2 : 1);
    EXPECT_EQ(lines().asInt("FATURA_ID"), other);
    // MATRAH is 200 for invoice 1's two lines of 100 and 100 for invoice 2's one line.
    EXPECT_EQ(module.vatTotals().asDouble("MATRAH"), other == 1 ? 200.0 : 100.0);

    EXPECT_FALSE(editor.showInvoice(999));
    EXPECT_EQ(header().asInt("ID"), other);
    ASSERT_TRUE(editor.showInvoice(first));
    EXPECT_EQ(header().asText("OZEL_ALAN_1"), "not") << "posted on leaving";
}

// The unsaved-changes flag: set by every operation that edits the header or a line, cleared by
// save and cancel only.
TEST_F(InvoiceEditorTest, UnsavedChangesFlag)
{
    struct Case
    {
        const char *name;
        std::function<void()> operation;
        bool before;
        bool after;
    };
    // Each case presets the flag to before, runs the operation and expects after. The settings
    // edit expects false both times, since settings changes do not set the flag.
    const Case cases[] = {
        {"new invoice", [&] { editor.newInvoice(); }, false, true},
        {"blank line", [&] { editor.addBlankLine(); }, false, true},
        {"term post", [&] { editor.postTerm(); }, false, true},
        {"rounding", [&] { editor.changeTotalsInput(Input::Rounding, 1.0); }, false, true},
        {"line pass", [&] { editor.changeLineValue("ISKONTO_ORANI", 5.0); }, false, true},
        {"save", [&] { editor.save(); }, true, false},
        {"cancel", [&] { editor.cancel(); }, true, false},
        {"settings edit",
         [&] {
             settings().edit();
             settings().setValue("VARSAYILAN_KDV", 1);
         },
         false, false},
    };
    storeInvoice(1, 1);
    editor.showFirstInvoice();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        module.setUnsavedChanges(c.before);
        c.operation();
        EXPECT_EQ(editor.unsavedChanges(), c.after);
        // Drops any settings edit a case left. showInvoice(1) then makes invoice 1 current again
        // after a case that began a new invoice.
        settings().cancel();
        editor.showInvoice(1);
    }
}
