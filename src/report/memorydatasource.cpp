/*
 * Keeps a data source's rows in memory and lets a report walk them through a list of visible row
 * indexes. addRow appends a padded row and makes it visible, setFilter and clearFilter rebuild the
 * visible list and rewind, and next and value move over it and read from it.
 */
#include "report/memorydatasource.h"

#include "report/valuetext.h"

namespace kovra::report {

MemoryDataSource::MemoryDataSource(const QString &name, const QStringList &fieldNames)
    : m_name(name), m_fieldNames(fieldNames)
{
    // Keys are upper-cased, so field lookups ignore case; when two names upper-case alike, such as
    // "ad" and "AD", the later column wins.
    for (int i = 0; i < fieldNames.size(); ++i)
        m_columnByUpperName.insert(fieldNames[i].toUpper(), i);
}

void MemoryDataSource::addRow(const QVariantList &values)
{
    // Short rows are padded with null values so that every column index below the field count can
    // be read; longer rows are kept as given.
    QVariantList row = values;
    while (row.size() < m_fieldNames.size())
        row.append(QVariant());
    m_rows.append(row);
    // A new row is made visible without being checked against any filter currently set.
    m_visible.append(m_rows.size() - 1);
}

void MemoryDataSource::setFilter(const QString &field, const QVariant &value)
{
    m_visible.clear();
    // An unknown field gives -1, which leaves no rows visible.
    const int column = m_columnByUpperName.value(field.toUpper(), -1);
    for (int i = 0; i < m_rows.size(); ++i) {
        if (column >= 0 && valuesEqual(m_rows[i][column], value))
            m_visible.append(i);
    }
    m_position = 0;
}

void MemoryDataSource::clearFilter()
{
    m_visible.clear();
    for (int i = 0; i < m_rows.size(); ++i)
        m_visible.append(i);
    m_position = 0;
}

void MemoryDataSource::next()
{
    // The position stops at one past the last visible row, which is the end of the data.
    if (m_position < m_visible.size())
        ++m_position;
}

QVariant MemoryDataSource::value(const QString &field) const
{
    if (eof())
        return {};
    // Layouts mostly name fields in capitals already: look them up without a copy first.
    auto column = m_columnByUpperName.constFind(field);
    if (column == m_columnByUpperName.cend())
        column = m_columnByUpperName.constFind(field.toUpper());
    if (column == m_columnByUpperName.cend())
        return {};
    // The position indexes the visible list, which in turn gives the real row.
    return m_rows[m_visible[m_position]][*column];
}

} // namespace kovra::report
