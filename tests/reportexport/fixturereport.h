#pragma once

#include "report/preparedreport.h"

namespace kovra::reportexport {

// A small two-page invoice as the engine would hand it over: a title, a customer, a table of
// two lines with Turkish numbers, a line, a frame, a picture, a screen-only background text and
// a second page with the grand total.
report::PreparedReport fixtureReport();

} // namespace kovra::reportexport
