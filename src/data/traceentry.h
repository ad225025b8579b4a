#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

namespace kovra::data {

// One statement as it was sent: its text with the named parameters and their values. The
// transaction ends appear too, as "COMMIT RETAINING" and the like, without parameters.
struct TraceEntry
{
    QString sql;
    QList<std::pair<QString, QVariant>> parameters;

    // "sql" or "sql [NAME=value, NAME=NULL]"; text values in single quotes.
    QString toString() const;
    // Whether the text starts with `prefix` (case-insensitive, blanks at either end ignored).
    bool startsWith(const QString &prefix) const;
    // The value of parameter `name` (case-insensitive); invalid when it is NULL or not there.
    QVariant parameter(const QString &name) const;
};

} // namespace kovra::data
