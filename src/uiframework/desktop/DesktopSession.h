// Whether the program can open its windows, asked before the application
// object is made. Qt ends a start without a display in an abort, after an
// English hint that reinstalling might help; the program says instead, in
// Swedish, that it needs a desktop session, and ends with exit code 1.
#pragma once

#include <functional>
#include <string>

// The value of an environment variable; null when it is not set.
using EnvironmentLookup = std::function<const char*(const char* name)>;

// What the environment tells of a desktop session: a platform chosen in
// QT_QPA_PLATFORM is taken at its word (but X11 without DISPLAY); without
// one, DISPLAY or WAYLAND_DISPLAY must be set.
bool HasDesktopSession(const EnvironmentLookup& environment);

// The Swedish explanation (UTF-8, ending in a line feed).
std::string NoDesktopSessionMessage();

// Called first thing in main(). Without a session it prints the
// explanation on standard error and answers false; otherwise it sees to it
// that a display Qt then fails to open ends the start with the same
// explanation and exit code 1.
bool PrepareDesktopStart();
