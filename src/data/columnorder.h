#pragma once

#include "data/filtercondition.h"

#include <QString>

namespace kovra::data {

// The order a grid asks for: one column, named as the select names it, ascending or descending,
// with the kind of its values (text sorts alphabetically by Turkish rules). No column: the order
// of the select itself.
struct ColumnOrder
{
    QString column;
    FilterCondition::Kind kind = FilterCondition::Kind::Text;
    bool descending = false;

    bool isEmpty() const { return column.isEmpty(); }
};

} // namespace kovra::data
