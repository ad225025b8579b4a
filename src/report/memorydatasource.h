#pragma once

#include "report/datasource.h"

#include <QHash>
#include <QList>

namespace kovra::report {

// Rows held in memory. A filter on one field (a detail's link to its master row) hides the rows
// whose value differs; the current position then walks the visible rows only.
class MemoryDataSource : public DataSource
{
public:
    MemoryDataSource(const QString &name, const QStringList &fieldNames);

    // Values in the order of the field names; missing values are null.
    void addRow(const QVariantList &values);
    void setFilter(const QString &field, const QVariant &value);
    void clearFilter();
    int rowCount() const { return m_visible.size(); }

    QString name() const override { return m_name; }
    void first() override { m_position = 0; }
    void next() override;
    bool eof() const override { return m_position >= m_visible.size(); }
    QVariant value(const QString &field) const override;
    QStringList fieldNames() const override { return m_fieldNames; }

private:
    QString m_name;
    QStringList m_fieldNames;
    QHash<QString, int> m_columnByUpperName;
    QList<QVariantList> m_rows;
    QList<int> m_visible;
    int m_position = 0;
};

} // namespace kovra::report
