/*
 * Maps column names to positions and reads row values by name. A ColumnLayout is built once per
 * select and keys each upper-cased name to the first column that carries it. Each Record shares
 * that layout and holds its own values, so a name lookup is one hash probe. A default-constructed
 * Record has no layout and finds no field.
 */
#include "data/record.h"

#include "data/databaseerror.h"
#include "data/fieldvalue.h"

namespace kovra::data {

ColumnLayout::ColumnLayout(QStringList names) : m_names(std::move(names))
{
    for (int i = 0; i < m_names.size(); ++i) {
        // With a repeated name (a join selecting ID twice) the first column answers.
        if (!m_index.contains(m_names[i].toUpper()))
            m_index.insert(m_names[i].toUpper(), i);
    }
}

int ColumnLayout::indexOf(const QString &name) const
{
    const auto exact = m_index.constFind(name);
    if (exact != m_index.cend())
        return *exact;
    return m_index.value(name.toUpper(), -1);
}

Record::Record(std::shared_ptr<const ColumnLayout> layout, QVector<QVariant> values)
    : m_layout(std::move(layout)), m_values(std::move(values))
{}

const ColumnLayout &Record::layout() const
{
    // A record without a layout gets this shared empty one, so callers can ask for names or size
    // without checking first.
    static const ColumnLayout empty{QStringList()};
    return m_layout ? *m_layout : empty;
}

int Record::index(const QString &name) const
{
    const int found = m_layout ? m_layout->indexOf(name) : -1;
    // An unknown name, and any name on a record without a layout, throws instead of yielding -1.
    if (found < 0)
        throw DatabaseError(QStringLiteral("%1 alanı bulunamadı").arg(name));
    return found;
}

int Record::asInt(const QString &name) const
{
    // Every typed read goes through value(), so it throws on an unknown field and leaves the
    // conversion itself to fieldvalue.
    return fieldvalue::toInt(value(name));
}

qint64 Record::asInt64(const QString &name) const
{
    return fieldvalue::toInt64(value(name));
}

double Record::asDouble(const QString &name) const
{
    return fieldvalue::toDouble(value(name));
}

QString Record::asText(const QString &name) const
{
    return fieldvalue::toText(value(name));
}

QDateTime Record::asDateTime(const QString &name) const
{
    return fieldvalue::toDateTime(value(name));
}

} // namespace kovra::data
