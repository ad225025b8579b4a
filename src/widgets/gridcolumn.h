#pragma once

#include "format/numberformat.h"
#include "widgets/choicelist.h"

#include <QString>

namespace kovra::widgets {

class NumberFormatDefinition;

// One column of a DataGrid: which model column it shows, how, and what the user may do with it.
struct GridColumn
{
    enum class Kind { Text, Number, Date, Time, Choice };

    QString name;   // stable key of the column in saved layouts, usually the field name
    int field = -1; // the model column
    QString caption;
    int width = 100;
    Kind kind = Kind::Text;
    format::NumberFormat number{-1, {}, {}};      // Kind::Number: fixed format, plain by default
    NumberFormatDefinition *definition = nullptr; // Kind::Number: follows this shared format
    ChoiceList choices = ChoiceList();            // Kind::Choice
    bool readOnly = false;
    bool focusable = true; // false: the cell cursor never stops here
    bool visible = true;
    bool userCanShow = true; // listed in the column chooser
    bool hasButton = false;  // a button inside the cell's editor
};

} // namespace kovra::widgets
