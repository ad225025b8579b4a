#pragma once

#include "data/dataset.h"
#include "data/transaction.h"
#include "support/temporarydatabase.h"

#include <memory>

// A small invoice store for the dataset tests: headers with defaults, lines whose amount a
// trigger computes and whose sum another trigger writes into the header.
class InvoiceStore
{
public:
    InvoiceStore();

    kovra::data::Connection &connection() { return m_database.connection(); }
    kovra::data::Transaction &transaction() { return *m_transaction; }
    // Inserts `count` headers with ids 1..count and title "Firma <id>", committed.
    void addHeaders(int count);

    std::unique_ptr<kovra::data::Dataset> headers();
    std::unique_ptr<kovra::data::Dataset> lines(kovra::data::Dataset &headers);

private:
    kovra::testsupport::TemporaryDatabase m_database;
    std::unique_ptr<kovra::data::Transaction> m_transaction;
};
