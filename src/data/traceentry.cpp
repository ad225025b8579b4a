/*
 * Formats a recorded statement for display and finds its parameter values by name. NULL values
 * print as NULL, strings are put in single quotes, and every other value goes through
 * fieldvalue::toText.
 */
#include "data/traceentry.h"

#include "data/fieldvalue.h"

#include <QStringList>

namespace kovra::data {

QString TraceEntry::toString() const
{
    if (parameters.isEmpty())
        return sql;
    QStringList shown;
    for (const auto &[name, value] : parameters) {
        QString text;
        // The null test comes first, so a null QString prints NULL rather than ''.
        if (value.isNull())
            text = QStringLiteral("NULL");
        else if (value.metaType().id() == QMetaType::QString)
            text = '\'' + value.toString() + '\'';
        else
            text = fieldvalue::toText(value);
        shown << name + '=' + text;
    }
    return sql + QStringLiteral(" [") + shown.join(QStringLiteral(", ")) + ']';
}

bool TraceEntry::startsWith(const QString &prefix) const
{
    return sql.trimmed().startsWith(prefix.trimmed(), Qt::CaseInsensitive);
}

QVariant TraceEntry::parameter(const QString &name) const
{
    // Returns the first pair whose name matches regardless of case; when none matches, an invalid
    // QVariant is returned.
    for (const auto &[parameterName, value] : parameters) {
        if (parameterName.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

} // namespace kovra::data
