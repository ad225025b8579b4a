/*
 * Exercises Dataset, an editable cursor over a select, against an InvoiceStore with fatura headers
 * and kalem lines. Traces of the SQL sent show several sequences. A post runs its statement and
 * then re-reads its own row and the master's computed totals. A new record draws its generator key
 * before defaults and the OnNewRecord handler run. A detail re-selects by its master's key. Other
 * tests pin down filters, locate, refreshes, insert/append/cancel, cloning, error states, reading
 * large selects only as far as needed, and walks that go on across commitRetaining.
 */
#include "data/databaseerror.h"
#include "data/dataset.h"
#include "data/decimal.h"
#include "data/statement.h"
#include "invoicestore.h"

#include <gtest/gtest.h>

using namespace kovra::data;

namespace {

// Each entry prints as its SQL followed by the bound parameters in brackets. Tracing is off until
// setTracing(true), so only the steps after that call appear.
QStringList traceTexts(const Connection &connection)
{
    QStringList texts;
    for (const TraceEntry &entry : connection.trace())
        texts << entry.toString();
    return texts;
}

// The titles of the visible rows, walked with first/next/eof.
QStringList walk(Dataset &dataset)
{
    QStringList titles;
    for (dataset.first(); !dataset.eof(); dataset.next())
        titles << dataset.asText("UNVANI");
    return titles;
}

} // namespace

TEST(Dataset, PostRunsTheStatementThenRereadsWhatTheStoreComputed)
{
    InvoiceStore store;
    store.addHeaders(1);
    auto headers = store.headers();
    auto lines = store.lines(*headers);
    headers->open();
    lines->open();

    store.connection().setTracing(true);
    // append draws the key from GEN_KALEM_ID at once. That is why the generator select is the
    // first traced statement and lineId is known before the post.
    lines->append();
    const int lineId = lines->asInt("ID");
    lines->setValue("FATURA_ID", 1);
    lines->setValue("MIKTAR", 3);
    // FIYAT is given as the text '2.5' and is sent as that string. TUTAR goes out as NULL, and the
    // store computes it as 3 × 2.5 = 7.50, read back as a Decimal.
    lines->setValue("FIYAT", QString("2.5"));
    lines->post();

    EXPECT_EQ(lines->value("TUTAR").value<Decimal>().toText(), "7.50");
    EXPECT_DOUBLE_EQ(headers->asDouble("TOPLAM"), 7.5) << "the master is re-read after a post";
    // The order is: key, insert, a re-read of the line through the detail select narrowed by
    // kalem.id = :old_id, then a re-read of master row 1.
    EXPECT_EQ(traceTexts(store.connection()),
              (QStringList{
                  "select gen_id(\"GEN_KALEM_ID\", 1) from rdb$database",
                  QString("insert into kalem (id, fatura_id, miktar, fiyat, tutar) values (:id, "
                          ":fatura_id, :miktar, :fiyat, :tutar) [ID=%1, FATURA_ID=1, MIKTAR=3, "
                          "FIYAT='2.5', TUTAR=NULL]")
                      .arg(lineId),
                  QString("select * from kalem where (fatura_id = :id) and (kalem.id = :old_id) "
                          "[ID=1, OLD_ID=%1]")
                      .arg(lineId),
                  "select * from fatura where id = :old_id [OLD_ID=1]",
              }));
    EXPECT_EQ(lines->state(), Dataset::State::Browse);
}

TEST(Dataset, NewRecordDrawsTheKeyPutsDefaultsThenRunsTheHandler)
{
    InvoiceStore store;
    auto headers = store.headers();
    QList<QVariantList> seenByHandler;
    headers->setOnNewRecord([&](Dataset &dataset) {
        seenByHandler.append({dataset.value("ID"), dataset.value("BIRIM"),
                              dataset.value("KDV_ORANI"), dataset.value("UNVANI")});
        dataset.setValue("UNVANI", "Yeni");
    });
    headers->open();
    EXPECT_TRUE(headers->isEmpty());

    // The inserted record is dropped by cancel, but it has already used key 1, so the later append
    // gets 2.
    headers->insert();
    headers->cancel();
    EXPECT_TRUE(headers->isEmpty());
    headers->append();
    EXPECT_FALSE(headers->isModified()) << "the handler's writes do not count as a change";
    headers->post();

    ASSERT_EQ(seenByHandler.size(), 2);
    // The handler sees the drawn key and the defaults BIRIM 'Adet' and KDV_ORANI 18 already in
    // place, with UNVANI still NULL.
    EXPECT_EQ(seenByHandler[0], (QVariantList{1, "Adet", 18, QVariant()}));
    EXPECT_EQ(seenByHandler[1][0], 2) << "a cancelled record still used up its key";
    EXPECT_EQ(headers->recordCount(), 1);
    EXPECT_EQ(headers->asInt("ID"), 2);
    EXPECT_EQ(headers->asText("UNVANI"), "Yeni");
}

TEST(Dataset, DetailFollowsItsMaster)
{
    InvoiceStore store;
    store.addHeaders(2);
    {
        Transaction writer(store.connection());
        Statement insert(writer, "insert into kalem (id, fatura_id, miktar, fiyat) values "
                                 "(:id, :fatura, 1, :fiyat)");
        const int rows[][3] = {{10, 1, 5}, {11, 1, 6}, {12, 2, 7}};
        for (const auto &row : rows) {
            insert.setParameter("id", row[0]);
            insert.setParameter("fatura", row[1]);
            insert.setParameter("fiyat", row[2]);
            insert.execute();
        }
        writer.commit();
    }
    auto headers = store.headers();
    auto lines = store.lines(*headers);
    headers->open();
    lines->open();

    auto lineIds = [&] {
        QList<int> ids;
        for (lines->first(); !lines->eof(); lines->next())
            ids << lines->asInt("ID");
        return ids;
    };
    ASSERT_TRUE(headers->locate("ID", 1));
    EXPECT_EQ(lineIds(), (QList<int>{10, 11}));
    headers->next();
    EXPECT_EQ(lineIds(), (QList<int>{12}));
    headers->append();
    EXPECT_TRUE(lines->isEmpty()) << "a new header has no lines";
    headers->cancel();

    // A line's delete re-reads the master's total; the master does not move.
    ASSERT_TRUE(headers->locate("ID", 1));
    lines->first();
    lines->remove();
    EXPECT_DOUBLE_EQ(headers->asDouble("TOPLAM"), 6);
    EXPECT_EQ(lines->asInt("ID"), 11);
    EXPECT_EQ(lineIds(), (QList<int>{11}));

    headers->close();
    EXPECT_TRUE(lines->isEmpty()) << "with the master closed its parameters are NULL";
}

TEST(Dataset, FilterHidesRowsFromEveryWalker)
{
    InvoiceStore store;
    store.addHeaders(6);
    auto headers = store.headers();
    headers->open();
    // Only even IDs stay visible, so 6 headers leave 3: Firma 2, 4 and 6.
    headers->setFilter([](const Record &row) { return row.asInt("ID") % 2 == 0; });

    EXPECT_EQ(walk(*headers), (QStringList{"Firma 2", "Firma 4", "Firma 6"}));
    EXPECT_EQ(headers->recordCount(), 3);
    EXPECT_FALSE(headers->locate("UNVANI", "Firma 3"));
    EXPECT_FALSE(headers->locate("ID", 5));
    EXPECT_TRUE(headers->locate("UNVANI", "Firma 4"));
    // recNo counts visible rows only: Firma 4 is the second of them, not the fourth.
    EXPECT_EQ(headers->recNo(), 2);
    headers->last();
    EXPECT_EQ(headers->asInt("ID"), 6);
    // After last, eof() is already true while the row with ID 6 can still be read.
    EXPECT_TRUE(headers->eof());

    headers->setFilter({});
    EXPECT_EQ(headers->recordCount(), 6);
}

TEST(Dataset, LocateIsExactAndCaseSensitive)
{
    InvoiceStore store;
    store.addHeaders(3);
    auto headers = store.headers();
    headers->open();
    headers->last();
    // Matching is by whole value with exact case: neither "firma 1" nor the prefix "Firma" finds a
    // row.
    EXPECT_FALSE(headers->locate("UNVANI", "firma 1"));
    EXPECT_FALSE(headers->locate("UNVANI", "Firma"));
    EXPECT_EQ(headers->asInt("ID"), 3) << "a failed locate leaves the current row";
    // The field name, unlike the value, is matched without regard to case.
    EXPECT_TRUE(headers->locate("unvani", "Firma 1"));
    EXPECT_EQ(headers->asInt("id"), 1);
    EXPECT_THROW(headers->locate("YOK", 1), DatabaseError);
}

TEST(Dataset, FullRefreshKeepsTheCurrentRowOrFallsBackToTheFirst)
{
    InvoiceStore store;
    store.addHeaders(100);
    auto headers = store.headers();
    headers->open();

    // Here each ID equals its recNo, so the refresh must keep both the row and its position, near
    // the start (3) and deep in the list (80).
    for (const int id : {3, 80}) {
        ASSERT_TRUE(headers->locate("ID", id));
        headers->fullRefresh();
        EXPECT_EQ(headers->asInt("ID"), id);
        EXPECT_EQ(headers->recNo(), id);
        headers->next();
        EXPECT_EQ(headers->asInt("ID"), id + 1);
    }

    ASSERT_TRUE(headers->locate("ID", 90));
    {
        // The delete runs in a separate transaction that commits. The dataset's refresh then no
        // longer finds row 90, falls back to ID 1, and counts 99 rows.
        auto other = std::make_unique<Transaction>(store.connection());
        Statement erase(*other, "delete from fatura where id = 90");
        erase.execute();
        other->commit();
    }
    headers->fullRefresh();
    EXPECT_EQ(headers->asInt("ID"), 1);
    EXPECT_EQ(headers->recordCount(), 99);
}

TEST(Dataset, MovesAndRefreshesFinishAPendingEditCloseDropsIt)
{
    InvoiceStore store;
    store.addHeaders(3);
    auto headers = store.headers();
    int beforeEditCalls = 0;
    headers->setBeforeEdit([&](Dataset &) { ++beforeEditCalls; });
    headers->open();

    headers->edit();
    headers->edit();
    EXPECT_EQ(beforeEditCalls, 1) << "edit while editing changes nothing";
    headers->setValue("UNVANI", "Değişti");
    // Moving away posts the pending edit, which is why returning to the first row shows the new
    // title.
    headers->next();
    headers->first();
    EXPECT_EQ(headers->asText("UNVANI"), "Değişti") << "a move posted the change";

    store.connection().setTracing(true);
    headers->edit();
    // The edit has no change, so refreshRecord cancels it and sends only the re-read select.
    headers->refreshRecord();
    EXPECT_EQ(traceTexts(store.connection()),
              (QStringList{"select * from fatura where id = :old_id [OLD_ID=1]"}))
        << "an unchanged edit is cancelled, then the row re-read";
    EXPECT_EQ(headers->state(), Dataset::State::Browse);

    headers->edit();
    headers->setValue("UNVANI", "Kapanmadan");
    // close drops the unposted "Kapanmadan", so the reopened dataset shows the value posted
    // earlier.
    headers->close();
    headers->open();
    EXPECT_EQ(headers->asText("UNVANI"), "Değişti");
}

TEST(Dataset, TextTravelsAsItIsTypedQuotesAndTurkishLettersIncluded)
{
    InvoiceStore store;
    auto headers = store.headers();
    headers->open();
    // The second title would break a statement if pasted into the SQL text. It must come back
    // unchanged, because values travel as parameters.
    const QStringList titles{"ĞÜŞİÖÇ ğüşıöç", "O'Neil'); delete from fatura; --", ""};
    for (const QString &title : titles) {
        headers->append();
        headers->setValue("UNVANI", title);
        headers->setValue("KOD", "AB");
        headers->post();
    }
    headers->fullRefresh();
    QStringList read;
    for (headers->first(); !headers->eof(); headers->next()) {
        read << headers->asText("UNVANI");
        EXPECT_EQ(headers->asText("KOD"), "AB") << "CHAR values come without trailing blanks";
    }
    EXPECT_EQ(read, titles);
    // asText gives an empty string for NULL, so the walk matches the titles list, while the last
    // row's column is really NULL.
    EXPECT_TRUE(headers->isNull("UNVANI")) << "an empty text is written as NULL";
}

TEST(Dataset, LargeSelectsAreReadOnlyAsFarAsNeeded)
{
    InvoiceStore store;
    store.addHeaders(20000);
    auto headers = store.headers();
    Transaction probe(store.connection());
    Statement reads(probe, "select r.mon$record_seq_reads from mon$record_stats r join "
                           "mon$attachments a on "
                           "a.mon$stat_id = r.mon$stat_id where a.mon$attachment_id = "
                           "current_connection");
    // The probe is committed first, so that the monitoring tables, which stay fixed within one
    // transaction, are read anew.
    auto sequentialReads = [&] {
        probe.commit();
        reads.execute();
        reads.next();
        return reads.value(0).toLongLong();
    };
    const qint64 before = sequentialReads();
    headers->open();
    ASSERT_TRUE(headers->locate("ID", 19999));
    headers->edit();
    headers->setValue("UNVANI", "Son");
    headers->post();
    headers->fullRefresh();
    headers->append();
    headers->post();
    // All of the steps above together must cause fewer than 1000 sequential reads, against a table
    // of 20000 rows.
    EXPECT_LT(sequentialReads() - before, 1000) << "rows read by the engine for all of the above";
    EXPECT_EQ(headers->asInt("ID"), 20001);

    ASSERT_TRUE(headers->locate("ID", 19999));
    EXPECT_EQ(headers->asText("UNVANI"), "Son");
    headers->next();
    EXPECT_EQ(headers->asInt("ID"), 20000);
    headers->next();
    EXPECT_EQ(headers->asInt("ID"), 20001) << "the appended row follows the selected ones";
    headers->next();
    EXPECT_TRUE(headers->eof());
    EXPECT_EQ(headers->recordCount(), 20001);
}

TEST(Dataset, CommitPointsLetTheEngineCleanUpWithoutDisturbingDatasets)
{
    InvoiceStore store;
    store.addHeaders(500);
    auto headers = store.headers();
    headers->open();
    Statement transactionId(store.transaction(), "select current_transaction from rdb$database");
    auto currentTransaction = [&] {
        transactionId.execute();
        transactionId.next();
        const qint64 id = transactionId.value(0).toLongLong();
        // The cursor is closed so the same statement can be executed again on the next call.
        transactionId.closeCursor();
        return id;
    };

    // The same walk over a select without a key column.
    Dataset numbers(store.transaction());
    numbers.setSelectSql("select id * 10 as n from fatura order by id");
    numbers.open();

    QList<int> ids;
    QList<int> tens;
    // Both datasets are walked halfway, 250 of 500 rows, before the commit, and the rest after it.
    for (int i = 0; i < 250; ++i, headers->next(), numbers.next()) {
        ids << headers->asInt("ID");
        tens << numbers.asInt("N");
    }
    const qint64 first = currentTransaction();
    headers->edit();
    headers->setValue("UNVANI", "Kaydedildi");
    headers->post();
    // commitRetaining must start a new transaction number while the open datasets keep their
    // position.
    store.transaction().commitRetaining();
    EXPECT_GT(currentTransaction(), first) << "a fresh transaction, so old versions can go";
    Transaction probe(store.connection());
    Statement oldestSnapshot(probe, "select mon$oldest_snapshot from mon$database");
    oldestSnapshot.execute();
    ASSERT_TRUE(oldestSnapshot.next());
    // The oldest snapshot passing the pre-commit number shows that the open datasets do not pin
    // old record versions.
    EXPECT_GT(oldestSnapshot.value(0).toLongLong(), first)
        << "the engine's oldest snapshot moved past the committed transaction";

    for (; !headers->eof(); headers->next())
        ids << headers->asInt("ID");
    for (; !numbers.eof(); numbers.next())
        tens << numbers.asInt("N");
    QList<int> expected;
    QList<int> expectedTens;
    for (int id = 1; id <= 500; ++id) {
        expected << id;
        expectedTens << id * 10;
    }
    EXPECT_EQ(ids, expected) << "the walk goes on across the commit, no row twice or missing";
    EXPECT_EQ(tens, expectedTens);

    // An open cursor that nobody can re-open keeps the plain retaining commit.
    Statement bare(store.transaction(), "select id from fatura");
    bare.execute();
    ASSERT_TRUE(bare.next());
    const qint64 kept = currentTransaction();
    store.transaction().commitRetaining();
    EXPECT_TRUE(bare.next()) << "the cursor survived";
    EXPECT_EQ(bare.value(0).toInt(), 2);
    // Here the transaction number may stay the same, because the open cursor cannot be re-opened
    // by a dataset.
    EXPECT_GE(currentTransaction(), kept);
}

TEST(Dataset, RefreshingTheCurrentRowPostsAChangedEditFirst)
{
    InvoiceStore store;
    store.addHeaders(2);
    auto headers = store.headers();
    headers->open();
    headers->edit();
    headers->setValue("UNVANI", "Yeni");
    store.connection().setTracing(true);
    // The edit holds a change, so refreshRecord first posts it (an update and its re-read) and
    // then re-reads the row again.
    headers->refreshRecord();

    QStringList kinds;
    for (const TraceEntry &entry : store.connection().trace())
        kinds << entry.sql.section(' ', 0, 0) + ' ' + entry.parameter("OLD_ID").toString();
    EXPECT_EQ(kinds, (QStringList{"update 1", "select 1", "select 1"}))
        << "post (statement, re-read), then the refresh's own re-read";
    EXPECT_EQ(headers->asText("UNVANI"), "Yeni");
}

TEST(Dataset, InsertGoesBeforeTheCurrentRowAppendAfterTheLastCancelReturns)
{
    InvoiceStore store;
    store.addHeaders(3);
    auto headers = store.headers();
    headers->open();
    headers->next();
    // insert places the new row before the current second row, so after the post it sits at recNo
    // 2.
    headers->insert();
    headers->setValue("UNVANI", "Araya");
    headers->post();
    EXPECT_EQ(headers->recNo(), 2);
    EXPECT_EQ(walk(*headers), (QStringList{"Firma 1", "Araya", "Firma 2", "Firma 3"}));

    headers->first();
    headers->append();
    // append goes after the last row even when called from the first, so with 4 rows the new one
    // is at 5.
    EXPECT_EQ(headers->recNo(), 5);
    headers->cancel();
    EXPECT_EQ(headers->asText("UNVANI"), "Firma 1") << "cancel returns to the row before";
    EXPECT_EQ(headers->recordCount(), 4);

    headers->append();
    headers->setValue("UNVANI", "Sona");
    // cancelUpdates drops the pending append; applyUpdates posts the second one, leaving the
    // dataset in Browse.
    headers->cancelUpdates();
    headers->append();
    headers->setValue("UNVANI", "Sona");
    headers->applyUpdates();
    EXPECT_EQ(headers->state(), Dataset::State::Browse);
    EXPECT_EQ(walk(*headers), (QStringList{"Firma 1", "Araya", "Firma 2", "Firma 3", "Sona"}));
}

TEST(Dataset, CloneCopiesEveryColumnButTheKey)
{
    InvoiceStore store;
    store.addHeaders(1);
    auto headers = store.headers();
    headers->open();
    headers->edit();
    headers->setValue("KOD", "K1");
    headers->setValue("TARIH", QDate(2026, 1, 2));
    headers->setValue("KDV_ORANI", 8);
    headers->post();

    // The copy is a new record with its own generator key 2, and it counts as modified, so it must
    // still be posted.
    headers->cloneRecord(headers->record());
    EXPECT_TRUE(headers->isModified());
    headers->post();
    EXPECT_EQ(headers->asInt("ID"), 2);
    EXPECT_EQ(headers->asText("UNVANI"), "Firma 1");
    EXPECT_EQ(headers->asText("KOD"), "K1");
    EXPECT_EQ(headers->asDateTime("TARIH").date(), QDate(2026, 1, 2));
    EXPECT_EQ(headers->asInt("KDV_ORANI"), 8);
}

TEST(Dataset, FailingPostLeavesTheRecordInEditing)
{
    InvoiceStore store;
    store.addHeaders(2);
    auto headers = store.headers();
    headers->open();
    headers->edit();
    // This text is too long for the column, so the post throws and the record stays in Edit with
    // the value still changeable.
    headers->setValue("UNVANI", QString(61, 'x'));
    EXPECT_THROW(headers->post(), DatabaseError);
    EXPECT_EQ(headers->state(), Dataset::State::Edit);
    headers->setValue("UNVANI", "Sığdı");
    headers->post();
    EXPECT_EQ(headers->asText("UNVANI"), "Sığdı");

    // setValue outside Edit or Insert throws, as does reading a field that does not exist.
    EXPECT_THROW(headers->setValue("UNVANI", "düzenleme yok"), DatabaseError);
    EXPECT_THROW(headers->value("YOK"), DatabaseError);
}

// An update that finds its row gone (another user deleted it) is no silent success.
TEST(Dataset, UpdatingARowAnotherUserDeletedFailsAndKeepsTheEdit)
{
    InvoiceStore store;
    store.addHeaders(2);
    auto headers = store.headers();
    headers->open();
    {
        Transaction other(store.connection());
        Statement remove(other, "delete from fatura where id = 1");
        remove.execute();
        other.commit();
    }
    headers->edit();
    headers->setValue("UNVANI", "Kayıp");
    // The update finds no row, so the post throws RowConflictError while the edit and its value
    // stay on the record.
    EXPECT_THROW(headers->post(), RowConflictError);
    EXPECT_EQ(headers->state(), Dataset::State::Edit);
    EXPECT_EQ(headers->asText("UNVANI"), "Kayıp");
}

TEST(Dataset, ReplacedSelectTakesItsParametersByName)
{
    InvoiceStore store;
    store.addHeaders(5);
    Dataset dataset(store.transaction());
    // A dataset without a select statement refuses to open.
    EXPECT_THROW(dataset.open(), DatabaseError) << "no statement yet";
    dataset.prepareSelect("select * from fatura where id > :p1 order by id desc");
    // "P1" binds ":p1", so replaced selects take their parameters by name regardless of case.
    dataset.setParameter("P1", 3);
    dataset.open();
    EXPECT_EQ(walk(dataset), (QStringList{"Firma 5", "Firma 4"}));
    // Only a select was prepared, so insert throws instead of building a record that could never
    // be posted.
    EXPECT_THROW(dataset.insert(), DatabaseError) << "a dataset without insert statement";
}
