#pragma once

#include "widgets/datagrid.h"
#include "widgets/numberformatdefinition.h"

#include <QStandardItemModel>
#include <QVariant>

#include <memory>

namespace kovra::widgets {

// An invoice-lines grid over a plain item model, shown offscreen:
//
//   ID  STOK_KODU  STOK_ADI  MIKTAR  KDV_DURUM  TUTAR    TARIH
//   1   A1         İSTANBUL  10      1          10       01.01.2025
//   2   B2         ISPARTA   5       2          1234.5   15.01.2025
//   3   C3         izmir     1       1          -20      01.02.2025
//   4   D4         Iğdır     20      3          0.25     (none)
//
// ID is hidden, TUTAR is read-only and never takes the cursor; the grid appends an empty row when
// asked.
class LinesFixture
{
public:
    enum Field { Id, Code, Name, Quantity, Status, Amount, Date, FieldCount };

    LinesFixture();

    void appendLine(const QList<QVariant> &values);
    // STOK_ADI of every shown row, in shown order.
    QStringList shownNames() const;
    // Name of the current cell's column and its row in the model.
    std::pair<int, QString> currentCell() const;
    QWidget *focused() const;

    QStandardItemModel model{0, FieldCount};
    NumberFormatDefinition quantityFormat{format::NumberFormat{0, {}, {}}};
    std::unique_ptr<DataGrid> grid;
};

} // namespace kovra::widgets
