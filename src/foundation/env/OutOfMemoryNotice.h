// How library code tells the user that memory ran out where it can go on
// without the work it was doing. The application installs its own message
// (the "Minnesbrist!" box) at start-up; until then the event goes to the
// trace log.
#pragma once

#include <functional>

void NotifyOutOfMemory();
// An empty function returns to the trace-log default.
void SetOutOfMemoryNotifier(std::function<void()> notifier);
