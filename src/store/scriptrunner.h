#pragma once

#include <QString>

namespace kovra::data {
class Connection;
}

namespace kovra::store {

// Runs an isql-form script (IsqlScript) on an open connection in a transaction of its own. As
// isql does, every definition (CREATE, ALTER, DROP, ...) is committed at once so the next
// statements can use it; other statements wait for the script's COMMIT, and what is still
// pending at the end is committed.
class ScriptRunner
{
public:
    // Throws std::invalid_argument for a script that cannot be read, and data::DatabaseError,
    // its text naming the script line, for a statement the database refuses; work not yet
    // committed is then rolled back.
    static void run(data::Connection &connection, const QString &script);
};

} // namespace kovra::store
