#pragma once

#include "spreadsheet/sheet.h"

#include <QStringList>
#include <QVector>

namespace kovra::spreadsheet {

// Worksheet names as Excel accepts them: 1 to 31 characters, none of : \ / ? * [ ], no leading
// or trailing apostrophe, and unique regardless of letter case. An empty name becomes "SayfaN".
class SheetNames
{
public:
    static constexpr int maximumLength = 31;

    static QStringList forSheets(const QVector<Sheet> &sheets);
};

} // namespace kovra::spreadsheet
