#pragma once

#include "spreadsheet/sheetimport.h"

#include <QString>
#include <QVector>

namespace kovra::data {
class Dataset;
class Transaction;
} // namespace kovra::data

namespace kovra::store {
class CompanyStore;
}

namespace kovra::cards {

// Cards taken over from the first sheet of a spreadsheet file into the product or the customer
// cards, within the cards' transaction (`cardsTransaction`), without a window.
//
// Order of effects of run(): the card dataset is opened when it is not; each sheet row of the
// range, in order, becomes a new card (its key from the card table's generator) whose mapped
// columns are set in the order of fields() and which is posted at once; after the last row the
// pending changes are applied and the transaction committed (retaining), which also commits every
// other uncommitted change of the cards and templates. On a failure or a cancel nothing is
// committed: the cards posted before stay pending for the card window's "Kaydet" or "Vazgeç",
// and a card the store refused stays in the dataset being inserted.
class CardImport
{
public:
    enum class Kind { Products, Customers };

    CardImport(store::CompanyStore &store, Kind kind);

    const QVector<spreadsheet::SheetImport::Field> &fields() const { return m_fields; }
    data::Dataset &cards() const { return m_cards; }

    // columns: the sheet column of each field, from 1; rows firstRow to lastRow from 1, both
    // included, none when lastRow is smaller.
    spreadsheet::SheetImport::Result run(spreadsheet::SheetReader &reader,
                                         const QVector<int> &columns, int firstRow, int lastRow,
                                         const spreadsheet::SheetImport::Progress &progress = {});
    // The Turkish reason of a failed run: the file, the sheet row, the column and the cell's
    // text, or the database's own text.
    const QString &errorString() const { return m_errorString; }
    // The cards posted by the last run.
    int importedCards() const { return m_importedCards; }

private:
    data::Dataset &m_cards;
    data::Transaction &m_transaction;
    QVector<spreadsheet::SheetImport::Field> m_fields;
    QString m_errorString;
    int m_importedCards = 0;
};

} // namespace kovra::cards
