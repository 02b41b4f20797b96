// The automation interface as the program's start and exit reach it. The
// links library fills these at start-up (InstallLinks); while they are
// empty the program has no automation interface: a registration switch
// registers nothing and a start for automation ends at once.
#pragma once

#include <functional>

struct AutomationHooksState {
    // The registration switches: writes (true) or removes (false) the
    // registration; false when that failed.
    std::function<bool(bool write)> registration;
    // Every start, once the main window exists: registers and offers the
    // automation object; automationStart tells a start for automation only.
    // True when the object is served.
    std::function<bool(bool automationStart)> start;
    // The exit: the object is no longer served.
    std::function<void()> stop;
};

AutomationHooksState& AutomationHooks();
