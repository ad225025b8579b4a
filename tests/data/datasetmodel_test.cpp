#include "data/dataset.h"
#include "data/datasetmodel.h"
#include "invoicestore.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace kovra::data;

namespace {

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
    headers->setFilter([](const Record &row) { return row.asInt("ID") != 2; });

    DatasetModel model(*headers);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const int title = headers->columnNames().indexOf("UNVANI");

    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.headerData(title, Qt::Horizontal).toString(), "UNVANI");
    EXPECT_EQ(model.index(1, title).data().toString(), "Firma 3");
    EXPECT_EQ(model.index(0, headers->columnNames().indexOf("TOPLAM")).data(), QVariant(0.0));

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

    EXPECT_FALSE(model.flags(model.index(0, title)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.setData(model.index(0, title), "Salt okunur"));
    EXPECT_EQ(headers->state(), Dataset::State::Browse);

    model.setEditable(true);
    EXPECT_TRUE(model.flags(model.index(0, title)) & Qt::ItemIsEditable);
    ASSERT_TRUE(model.setData(model.index(1, title), "Yeni Unvan"));
    EXPECT_EQ(headers->state(), Dataset::State::Edit);
    EXPECT_EQ(headers->asInt("ID"), 2);
    EXPECT_EQ(model.index(1, title).data().toString(), "Yeni Unvan");

    store.connection().setTracing(true);
    headers->moveTo(2);
    EXPECT_EQ(headers->state(), Dataset::State::Browse) << "moving to another row posted";
    ASSERT_FALSE(store.connection().trace().isEmpty());
    EXPECT_TRUE(store.connection().trace().first().startsWith("update fatura"));
    headers->fullRefresh();
    ASSERT_TRUE(headers->locate("ID", 2));
    EXPECT_EQ(headers->asText("UNVANI"), "Yeni Unvan");
}
