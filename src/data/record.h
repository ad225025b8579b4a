#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>

namespace kovra::data {

// The column names of a select, shared by every record read through it.
class ColumnLayout
{
public:
    explicit ColumnLayout(QStringList names);

    const QStringList &names() const { return m_names; }
    int size() const { return m_names.size(); }
    // -1 when there is no such column (case-insensitive).
    int indexOf(const QString &name) const;

private:
    QStringList m_names;
    QHash<QString, int> m_index;
};

// The values of one row with field access by name (case-insensitive). Reading an unknown field
// throws DatabaseError.
class Record
{
public:
    Record() = default;
    Record(std::shared_ptr<const ColumnLayout> layout, QVector<QVariant> values);

    const ColumnLayout &layout() const;
    bool isValid() const { return m_layout != nullptr; }
    bool hasField(const QString &name) const { return m_layout && m_layout->indexOf(name) >= 0; }
    const QVector<QVariant> &values() const { return m_values; }

    QVariant value(const QString &name) const { return m_values[index(name)]; }
    bool isNull(const QString &name) const { return value(name).isNull(); }
    int asInt(const QString &name) const;
    qint64 asInt64(const QString &name) const;
    double asDouble(const QString &name) const;
    QString asText(const QString &name) const;
    QDateTime asDateTime(const QString &name) const;

    void setValue(const QString &name, const QVariant &value) { m_values[index(name)] = value; }

private:
    int index(const QString &name) const;

    std::shared_ptr<const ColumnLayout> m_layout;
    QVector<QVariant> m_values;
};

} // namespace kovra::data
