#pragma once

#include "report/reportlayout.h"

namespace kovra::designer {

// A layout of the given number of objects spread over a title, a data band, a summary and a
// page footer: mostly texts with expressions, some lines and rectangles, as a busy invoice has.
report::ReportLayout largeLayout(int objectCount);

} // namespace kovra::designer
