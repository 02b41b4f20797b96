// What the table windows reach in parts of the program built above them,
// filled by those parts at start-up; empty until then.
#pragma once

#include <functional>

struct TablesHooksState {
    // The company table's "&Uppg. ÅR ...": runs the annual-report data
    // dialog modally; false when the annual report has not been created.
    std::function<bool()> annualReportData;
};

TablesHooksState& TablesHooks();
