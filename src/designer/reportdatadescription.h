#pragma once

#include <QList>
#include <QString>

namespace kovra::designer {

enum class FieldKind { Text, Integer, Number, Date, Time };

struct DataField
{
    QString name;
    FieldKind kind = FieldKind::Text;
    int decimals = 0; // Number
};

struct DatasetDescription
{
    QString name; // as layouts name it: Fr_FU
    QString caption;
    QList<DataField> fields;
};

struct VariableDescription
{
    QString name; // as layouts name it: Fatura_Yazi
    QString caption;
};

// What a layout may read, as the designer offers it in its data tree and checks expressions
// against: the report datasets with their columns and the variables the program answers. The
// engine's own variables (page number, total pages, line, date, time) are always there besides.
// Names match without regard to case, as the engine matches them.
struct ReportDataDescription
{
    QList<DatasetDescription> datasets;
    QList<VariableDescription> variables;

    const DatasetDescription *dataset(const QString &name) const;
    const DataField *field(const QString &dataset, const QString &name) const;
    bool hasVariable(const QString &name) const;

    // The invoice printing's datasets `Fr_FU`, `Fr_FA`, `Fr_FT`, `Fr_FK`, `Fr_Firma`,
    // `Fr_RaporUst` and `Fr_RaporAlt` with the columns of the tables they read, and the
    // amount-in-words variables.
    static ReportDataDescription invoiceDefault();
};

} // namespace kovra::designer
