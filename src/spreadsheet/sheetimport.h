#pragma once

#include "spreadsheet/importvalue.h"
#include "spreadsheet/sheetreader.h"

#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>

namespace kovra::spreadsheet {

// The import of cards from the first sheet of a spreadsheet file: every sheet row of a range
// becomes one card, empty rows included (all its columns NULL), in the order of the rows.
//
//     SheetImport import(*reader, SheetImport::productFields(), {1, 2, 3, 4, 5, 6});
//     const auto result = import.run(firstRow, lastRow, [&](int row, const auto &values,
//                                                            QString *error) {
//         ...post a card, or set *error and return false...
//     });
//     if (result == SheetImport::Result::Failed)
//         showError(import.errorString());
//
// Order of effects: the column numbers are checked first (none is read when one is below 1);
// then each row is read, converted whole and handed to the handler, which posts the card, before
// the next row is read. A failure stops the run at that row: the rows handled before it stay
// handled; a row whose cell cannot be converted is never handed over.
class SheetImport
{
public:
    // One card column filled from a sheet column: its name in the store, the name of its field
    // in the import window ("Stok Kodu", labelled "Stok Kodu Kolon No"), how it converts, the
    // window's default column number and its lowest value (0 for none).
    struct Field
    {
        QString column;
        QString name;
        ImportValue::Kind kind;
        int defaultColumn;
        int lowest;
    };
    enum class Result { Done, Failed, Cancelled };

    // Called with the sheet row (from 1) and the values in the order of the fields; returns
    // false with a Turkish error (the database's own text) when the card cannot be posted.
    using RowHandler =
        std::function<bool(int sheetRow, const QVector<QVariant> &values, QString *error)>;
    // Called after each row with the rows done and the rows of the range; false cancels.
    using Progress = std::function<bool(int done, int total)>;

    static const QString missingCountMessage;
    static const QString doneMessage;
    // The field labels of the window: the name and " Kolon No".
    static QString label(const Field &field);
    // Product cards (`STOK_KODU`, `STOK_ADI`, `KDV`, `BIRIM`, `BIRIM_FIYAT`, `OZEL_ALAN`) and
    // customer cards (`UNVANI`, `ADRES_1`, `ADRES_2`, `VERGI_DAIRESI`, `VERGI_NO`), in the
    // windows' tab order.
    static QVector<Field> productFields();
    static QVector<Field> customerFields();
    // Whether the window's record count, the last sheet row to read, allows an import at all.
    static bool isCountChosen(int lastRow) { return lastRow > 0; }

    // columns: the sheet column number of each field, from 1, as the user typed it.
    SheetImport(SheetReader &reader, QVector<Field> fields, QVector<int> columns);

    // Imports sheet rows firstRow to lastRow (from 1, both included; none when lastRow is
    // smaller than firstRow).
    Result run(int firstRow, int lastRow, const RowHandler &handle, const Progress &progress = {});
    // The Turkish reason of a failed run, naming the file and, for a row, the sheet row, the
    // column and the cell's text.
    const QString &errorString() const { return m_errorString; }
    int handledRows() const { return m_handledRows; }

private:
    QString rowFailure(int sheetRow, const QString &cause) const;

    SheetReader &m_reader;
    QVector<Field> m_fields;
    QVector<int> m_columns;
    QString m_errorString;
    int m_handledRows = 0;
};

} // namespace kovra::spreadsheet
