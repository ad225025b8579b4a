#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace kovra::report {

// A named set of rows that a layout reads through [Dataset."FIELD"]. The engine walks the
// datasets that drive data bands with first/next/eof and only reads the current row of the
// others. Field names are matched without regard to case.
class DataSource
{
public:
    virtual ~DataSource() = default;

    virtual QString name() const = 0;
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    // The current row's value; an unknown field, or no current row, gives an invalid QVariant.
    virtual QVariant value(const QString &field) const = 0;
    virtual QStringList fieldNames() const = 0;
};

} // namespace kovra::report
