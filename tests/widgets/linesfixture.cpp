/*
 * Builds the invoice-lines grid described in linesfixture.h: four seed rows in a
 * QStandardItemModel and seven columns mapped onto the Field enum. It then shows the grid as the
 * active window so that key and focus events reach it. appendLine fills both the seed rows and
 * every row the grid requests through appendRequested. shownNames and currentCell read back what
 * the grid shows and where its cursor stands.
 */
#include "linesfixture.h"

#include "widgets/gridview.h"

#include <QApplication>
#include <QDate>

namespace kovra::widgets {

// model and quantityFormat are declared before grid, so they are destroyed after it and the grid
// never outlives the model or format it points to.
LinesFixture::LinesFixture() : grid(std::make_unique<DataGrid>())
{
    // Values follow Field order: Id, Code, Name, Quantity, Status, Amount, Date; the fourth row's
    // date is a null QVariant.
    appendLine({1, "A1", "İSTANBUL", 10, 1, 10.0, QDate(2025, 1, 1)});
    appendLine({2, "B2", "ISPARTA", 5, 2, 1234.5, QDate(2025, 1, 15)});
    appendLine({3, "C3", "izmir", 1, 1, -20.0, QDate(2025, 2, 1)});
    appendLine({4, "D4", "Iğdır", 20, 3, 0.25, QVariant()});

    grid->setModel(&model);
    grid->addColumn(
        {.name = "ID", .field = Id, .caption = "ID", .visible = false, .userCanShow = false});
    grid->addColumn({.name = "STOK_KODU",
                     .field = Code,
                     .caption = "Ürün/Hizmet Kodu",
                     .width = 90,
                     .hasButton = true});
    grid->addColumn(
        {.name = "STOK_ADI", .field = Name, .caption = "Ürün/Hizmet Adı", .width = 180});
    // The column holds the address of the fixture's own quantityFormat, so that member must stay
    // alive while the grid is in use.
    grid->addColumn({.name = "MIKTAR",
                     .field = Quantity,
                     .caption = "Miktar",
                     .width = 60,
                     .kind = GridColumn::Kind::Number,
                     .definition = &quantityFormat});
    grid->addColumn({.name = "KDV_DURUM",
                     .field = Status,
                     .caption = "Kdv Durumu",
                     .width = 80,
                     .kind = GridColumn::Kind::Choice,
                     .choices = ChoiceList::vatStatus()});
    grid->addColumn({.name = "TUTAR",
                     .field = Amount,
                     .caption = "Tutar",
                     .width = 90,
                     .kind = GridColumn::Kind::Number,
                     .number = {2, ",0.00 ;-,0.00 ", ",0.00 ;-,0.00 "},
                     .readOnly = true,
                     .focusable = false});
    grid->addColumn({.name = "TARIH",
                     .field = Date,
                     .caption = "Tarih",
                     .width = 90,
                     .kind = GridColumn::Kind::Date});
    grid->setSortingEnabled(true);
    grid->setAppendAllowed(true);
    // A requested row gets only its ID, one past the row count, for example 5 after the four seed
    // rows; its other cells stay empty.
    QObject::connect(grid.get(), &DataGrid::appendRequested, grid.get(),
                     [this] { appendLine({int(model.rowCount() + 1)}); });
    grid->resize(700, 300);
    grid->show();
    QApplication::setActiveWindow(grid.get());
}

void LinesFixture::appendLine(const QList<QVariant> &values)
{
    QList<QStandardItem *> items;
    for (int field = 0; field < FieldCount; ++field) {
        auto *item = new QStandardItem;
        // Fields past the end of values get an item with no data, so a list like {5} yields a row
        // with only its ID set.
        if (field < values.size())
            item->setData(values[field], Qt::EditRole);
        items.append(item);
    }
    model.appendRow(items);
}

QStringList LinesFixture::shownNames() const
{
    QStringList names;
    for (int row = 0; row < grid->shownRowCount(); ++row)
        names.append(grid->shownValue(row, "STOK_ADI").toString());
    return names;
}

// Maps the view's current column to the grid column whose field has that number, because view
// columns are model fields. If nothing matches, the name stays empty. The row comes from
// currentSourceRow, which is the model row, so the result stays correct when the grid is sorted.
std::pair<int, QString> LinesFixture::currentCell() const
{
    const QModelIndex current = grid->view()->currentIndex();
    QString name;
    for (const GridColumn &column : grid->columns()) {
        if (column.field == current.column())
            name = column.name;
    }
    return {grid->currentSourceRow(), name};
}

QWidget *LinesFixture::focused() const
{
    return QApplication::focusWidget();
}

} // namespace kovra::widgets
