#pragma once

#include <QString>

namespace kovra::store {

// The store scripts, built into the program from src/store/firma.sql, src/store/data.sql and
// the later steps of the company store.
class StoreScripts
{
public:
    // The system store: companies and users.
    static QString systemStore();
    // The empty company store with its computing rules and its settings row: data.sql followed
    // by every later step.
    static QString companyStore();
    // The e-document step (edocumentcolumns.sql), which StoreUpgrade also runs on older stores.
    static QString edocumentStep();
    // The second e-document step (edocumentcodes.sql): exemption and levy codes, unit codes.
    static QString edocumentCodesStep();
};

} // namespace kovra::store
