#pragma once

namespace kovra::data {
class Connection;
}

namespace kovra::store {

// The computing rules of a company store (the exceptions, functions, procedures and triggers of
// data.sql, numbered by its function KURAL_SURUMU) and bringing the rules of a store made by an
// earlier version of the program up to them. A store keeps the rules of the program that made it,
// so without this an older store would go on computing the old way.
//
// The work, each step committed on its own, each safe to stop after and to run again:
//   1. the index that compared product codes through the ICU collation TR_CI is dropped. Alone,
//      because Firebird cannot build a new index of the table in the transaction that drops one,
//      and on a machine whose ICU differs from the store's the old index cannot even be read;
//   2. every rule of data.sql is created or altered, all in one transaction: a store has either
//      all of its old rules or all of the new ones;
//   3. the indexes of data.sql the store lacks are built;
//   4. TR_CI, no longer used, is dropped where Firebird lets it go.
// A store at the version of data.sql or above costs one query and is not touched.
class CompanyRules
{
public:
    // KURAL_SURUMU of this program's data.sql.
    static int scriptVersion();
    // KURAL_SURUMU of the store; 1 for a store made before the rules were numbered.
    static int storeVersion(data::Connection &connection);
    // Runs the steps above on an open connection when the store's version is lower; true when it
    // did. Throws data::DatabaseError with a Turkish text and the database's cause; the store then
    // computes as before.
    static bool bringUpToDate(data::Connection &connection);
};

} // namespace kovra::store
