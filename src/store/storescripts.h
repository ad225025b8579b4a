#pragma once

#include <QString>

namespace kovra::store {

// The two store scripts, built into the program from src/store/firma.sql and src/store/data.sql.
class StoreScripts
{
public:
    // The system store: companies and users.
    static QString systemStore();
    // The empty company store with its computing rules and its settings row.
    static QString companyStore();
};

} // namespace kovra::store
