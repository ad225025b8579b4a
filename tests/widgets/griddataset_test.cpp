#include "data/dataset.h"
#include "data/datasetmodel.h"
#include "store/companystore.h"
#include "store/listquery.h"
#include "support/temporarycompanystore.h"
#include "widgets/currentrowlink.h"
#include "widgets/datagrid.h"
#include "widgets/griddatasetfilter.h"
#include "widgets/gridview.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace kovra;
using widgets::CurrentRowLink;
using widgets::DataGrid;
using widgets::GridColumn;
using widgets::GridDatasetFilter;

namespace {

// The customer cards of a company store in a grid over their dataset: ID hidden, then UNVANI and
// VERGI_NO. `count` cards, titled in turn "IŞIK <n>", "Işıklar <n>", "Demir <n>".
class CardsGrid : public ::testing::Test
{
protected:
    void fill(int count)
    {
        const QStringList titles = {"IŞIK %1", "Işıklar %1", "Demir %1"};
        store.execute({QString("execute block as declare i integer = 1; begin while (i <= %1) do "
                               "begin insert into cari_kart (id, unvani, vergi_no) values (:i, "
                               "case mod(:i, 3) when 1 then 'IŞIK ' when 2 then 'Işıklar ' "
                               "else 'Demir ' end || :i, :i); i = i + 1; end end")
                           .arg(count)});
        module.open(store.path(), store.user(), store.password());
        cards().setSelectSql("select * from cari_kart order by id");
        cards().open();
        model = std::make_unique<data::DatasetModel>(cards());
        model->setEditable(true);
        grid = std::make_unique<DataGrid>();
        grid->setModel(model.get());
        const QStringList names = cards().columnNames();
        grid->addColumn({.name = "ID",
                         .field = int(names.indexOf("ID")),
                         .caption = "ID",
                         .kind = GridColumn::Kind::Number,
                         .visible = false});
        grid->addColumn(
            {.name = "UNVANI", .field = int(names.indexOf("UNVANI")), .caption = "Adı/Ünvanı"});
        grid->addColumn(
            {.name = "VERGI_NO", .field = int(names.indexOf("VERGI_NO")), .caption = "Vergi No"});
        grid->resize(500, 300);
        grid->show();
        QApplication::setActiveWindow(grid.get());
    }

    data::Dataset &cards() { return module.customers(); }
    QStringList walked()
    {
        QStringList titles;
        for (cards().first(); !cards().eof(); cards().next())
            titles.append(cards().asText("UNVANI"));
        return titles;
    }
    QStringList shown() const
    {
        QStringList titles;
        for (int row = 0; row < grid->shownRowCount(); ++row)
            titles.append(grid->shownValue(row, "UNVANI").toString());
        return titles;
    }

    testsupport::TemporaryCompanyStore store;
    store::CompanyStore module;
    std::unique_ptr<data::DatasetModel> model;
    std::unique_ptr<DataGrid> grid;
    QStringList errors;
    GridDatasetFilter::Runner run = [this](const std::function<void()> &command) {
        try {
            command();
        } catch (const std::exception &error) {
            errors.append(QString::fromUtf8(error.what()));
        }
    };
};

} // namespace

// Filtered through the dataset, the grid and every walker of the dataset see the same rows, so a
// walk that deletes "all" rows deletes only those that pass.
TEST_F(CardsGrid, TheFilterRowFiltersTheDatasetItself)
{
    fill(9);
    GridDatasetFilter filter(grid.get(), cards(), run);
    grid->setFilterText("UNVANI", "ışık");
    EXPECT_EQ(walked(),
              QStringList({"IŞIK 1", "Işıklar 2", "IŞIK 4", "Işıklar 5", "IŞIK 7", "Işıklar 8"}));
    EXPECT_EQ(shown(), walked());
    grid->setFilterText("VERGI_NO", "5");
    EXPECT_EQ(shown(), QStringList({"Işıklar 5"}));

    cards().first();
    while (!cards().eof())
        cards().remove();
    grid->clearFilter();
    EXPECT_EQ(cards().recordCount(), 8);
    EXPECT_EQ(shown().size(), 8);
    EXPECT_FALSE(shown().contains("Işıklar 5"));
}

// With the store answering, a caption click reads the rows again in that order, and the grid
// shows the dataset's rows as they come, in the dataset's order.
TEST_F(CardsGrid, AStoreQueryAnswersConditionsAndSorting)
{
    fill(9);
    store::ListQuery query(cards(), "select * from cari_kart", "ID");
    GridDatasetFilter filter(grid.get(), cards(), run);
    filter.setApplier([&](const QList<data::ColumnFilter> &filters,
                          const data::ColumnOrder &order) { query.apply(filters, order); });
    grid->setSortingEnabled(true);
    filter.apply();

    grid->setFilterText("UNVANI", "IŞIK 1");
    EXPECT_EQ(shown(), QStringList({"IŞIK 1"}));
    grid->setFilterText("UNVANI", "IŞIK");
    EXPECT_EQ(shown().size(), 6);
    EXPECT_TRUE(query.statement().contains("WHERE"));

    QHeaderView *header = grid->view()->horizontalHeader();
    const int x = header->sectionViewportPosition(cards().columnNames().indexOf("VERGI_NO")) + 5;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    EXPECT_EQ(grid->sortColumn(), "VERGI_NO");
    EXPECT_EQ(walked(),
              QStringList({"Işıklar 8", "IŞIK 7", "Işıklar 5", "IŞIK 4", "Işıklar 2", "IŞIK 1"}));
    EXPECT_EQ(shown(), walked());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// The grid follows the dataset and the dataset the user; a move the dataset refuses (its pending
// edit cannot be posted) leaves the grid on the dataset's row and reports why.
TEST_F(CardsGrid, CurrentRowsMoveTogether)
{
    fill(3000);
    CurrentRowLink link(grid.get(), model.get(), run);
    EXPECT_TRUE(cards().canFetchMore()) << "the grid shows its first rows without reading all";

    cards().last();
    EXPECT_EQ(grid->currentSourceRow(), 2999);
    EXPECT_EQ(grid->shownValue(grid->view()->currentIndex().row(), "UNVANI"), "Demir 3000");

    grid->setCurrentCell(4, "UNVANI");
    EXPECT_EQ(cards().asInt("ID"), 5);

    cards().edit();
    cards().setValue("VERGI_NO", QString(60, QLatin1Char('9')));
    grid->setCurrentCell(7, "UNVANI");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(cards().asInt("ID"), 5);
    EXPECT_EQ(grid->currentSourceRow(), 4) << "the grid went back to the dataset's row";
}
