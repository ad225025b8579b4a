/*
 * Tests that a DatasetModel shows a Dataset's rows to Qt views. It shows only the rows that pass
 * the dataset's filter and follows appends and cancels. Edits go through the dataset's edit and
 * post rules, and rows of a large select arrive in batches. Each test builds its own InvoiceStore,
 * opens the headers dataset and wraps it in a model. A QAbstractItemModelTester in fatal mode
 * watches every signal the model emits for the rest of the test.
 */
#include "data/dataset.h"
#include "data/datasetmodel.h"
#include "invoicestore.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace kovra::data;

namespace {

// Creates the QCoreApplication on the first call and returns the same one after that. argc and
// argv are static because QCoreApplication keeps using them for as long as it lives.
QCoreApplication &application()
{
    static int argc = 1;
    static char name[] = "test";
    static char *argv[] = {name, nullptr};
    static QCoreApplication instance(argc, argv);
    return instance;
}

} // namespace

TEST(DatasetModel, ShowsTheVisibleRowsAndFollowsRowsAddedAndDropped)
{
    application();
    InvoiceStore store;
    store.addHeaders(5);
    auto headers = store.headers();
    headers->open();
    // Dropping ID 2 from five headers leaves ids 1, 3, 4 and 5, so the model has four rows and row
    // 1 is "Firma 3".
    headers->setFilter([](const Record &row) { return row.asInt("ID") != 2; });

    DatasetModel model(*headers);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const int title = headers->columnNames().indexOf("UNVANI");

    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.headerData(title, Qt::Horizontal).toString(), "UNVANI");
    EXPECT_EQ(model.index(1, title).data().toString(), "Firma 3");
    // TOPLAM reads 0.0 from the column default, because addHeaders writes only id and unvani.
    EXPECT_EQ(model.index(0, headers->columnNames().indexOf("TOPLAM")).data(), QVariant(0.0));

    // The appended row shows as soon as append is called, and cancel takes it out again. The
    // tester checks the insert and remove signals both ways.
    headers->append();
    EXPECT_EQ(model.rowCount(), 5);
    headers->cancel();
    EXPECT_EQ(model.rowCount(), 4);
}

TEST(DatasetModel, EditsGoThroughTheDatasetRules)
{
    application();
    InvoiceStore store;
    store.addHeaders(3);
    auto headers = store.headers();
    headers->open();
    DatasetModel model(*headers);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const int title = headers->columnNames().indexOf("UNVANI");

    // A new model is read-only: setData refuses and leaves the dataset in Browse instead of
    // starting an edit.
    EXPECT_FALSE(model.flags(model.index(0, title)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.setData(model.index(0, title), "Salt okunur"));
    EXPECT_EQ(headers->state(), Dataset::State::Browse);

    model.setEditable(true);
    EXPECT_TRUE(model.flags(model.index(0, title)) & Qt::ItemIsEditable);
    // setData on row 1 moves the dataset to that row (ID 2) and puts it into Edit before it writes
    // the value.
    ASSERT_TRUE(model.setData(model.index(1, title), "Yeni Unvan"));
    EXPECT_EQ(headers->state(), Dataset::State::Edit);
    EXPECT_EQ(headers->asInt("ID"), 2);
    EXPECT_EQ(model.index(1, title).data().toString(), "Yeni Unvan");

    // Tracing starts only here, so the first traced statement is the post that moveTo causes.
    store.connection().setTracing(true);
    headers->moveTo(2);
    EXPECT_EQ(headers->state(), Dataset::State::Browse) << "moving to another row posted";
    ASSERT_FALSE(store.connection().trace().isEmpty());
    EXPECT_TRUE(store.connection().trace().first().startsWith("update fatura"));
    // fullRefresh rereads from the database, so the located title shows the update was stored and
    // not just held in the edit buffer.
    headers->fullRefresh();
    ASSERT_TRUE(headers->locate("ID", 2));
    EXPECT_EQ(headers->asText("UNVANI"), "Yeni Unvan");
}

// Over a large select the model holds only the rows read so far and reads more as a view asks,
// each batch joining after the rows already shown; rows read by the dataset's own walkers join
// at its next move.
TEST(DatasetModel, ShowsTheFirstRowsAtOnceAndFetchesTheRestOnDemand)
{
    application();
    InvoiceStore store;
    store.addHeaders(3000);
    auto headers = store.headers();
    headers->setSelectSql("select * from fatura order by id");
    headers->open();
    DatasetModel model(*headers);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const int id = headers->columnNames().indexOf("ID");

    // What open() read is all the model shows before any fetch.
    const int first = model.rowCount();
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 3000);
    EXPECT_TRUE(headers->canFetchMore()) << "opening read only the first rows";
    ASSERT_TRUE(model.canFetchMore({}));
    model.fetchMore({});
    EXPECT_EQ(model.rowCount(), first + DatasetModel::kFetchBatch);
    // Ids are ordered from 1, so the first row of the new batch, at index first, has ID first + 1.
    EXPECT_EQ(model.index(first, id).data().toInt(), first + 1);

    headers->moveTo(5);
    EXPECT_EQ(headers->asInt("ID"), 6);
    // last() reads every remaining row. The model takes them in when the move is reported, so
    // nothing is left to fetch.
    headers->last();
    EXPECT_EQ(model.rowCount(), 3000) << "the rows last() read joined with its move";
    EXPECT_EQ(headers->currentRow(), 2999);
    EXPECT_FALSE(model.canFetchMore({}));
}

// A filter that passes few rows still gives a view a batch to show per fetch; an edit that takes
// the current row out of the filter resets the model without it.
TEST(DatasetModel, FilteredRowsComeInBatchesAndLeaveWhenAnEditTakesThemOut)
{
    application();
    InvoiceStore store;
    store.addHeaders(3000);
    auto headers = store.headers();
    headers->setSelectSql("select * from fatura order by id");
    headers->open();
    // Only the titles Firma 10, 20, … 3000 end in "0", so one row in ten passes: 300 rows in all.
    headers->setFilter([](const Record &row) { return row.asText("UNVANI").endsWith("0"); });
    DatasetModel model(*headers);
    model.setEditable(true);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const int title = headers->columnNames().indexOf("UNVANI");

    // Row 0 is Firma 10 and row 1 is Firma 20.
    while (model.rowCount() < 20 && model.canFetchMore({}))
        model.fetchMore({});
    ASSERT_GE(model.rowCount(), 20);
    EXPECT_EQ(model.index(1, title).data().toString(), "Firma 20");

    // "Firma 21" fails the filter, but the row stays shown until the edit is posted.
    ASSERT_TRUE(model.setData(model.index(1, title), "Firma 21"));
    EXPECT_EQ(model.index(1, title).data().toString(), "Firma 21") << "shown while being edited";
    headers->post();
    // With Firma 20 gone, Firma 30 moves up to row 1, and the 300 passing rows drop to 299.
    EXPECT_EQ(model.index(1, title).data().toString(), "Firma 30")
        << "the posted row no longer passes and left the model";
    EXPECT_EQ(headers->recordCount(), 299);
}
