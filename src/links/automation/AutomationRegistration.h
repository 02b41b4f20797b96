// The registration of the automation object: a D-Bus activation file, so
// that a caller's first call starts the program when it is not running.
// The file is "$XDG_DATA_HOME/dbus-1/services/XELDSamtrak.Application.service"
// ("~/.local/share" without the variable):
//   [D-BUS Service]
//   Name=XELDSamtrak.Application
//   Exec=<the program's absolute path> -Automation
// The path is quoted for the bus's command-line reading when it holds
// anything but letters, digits and "/._+-".
#pragma once

#include "platform/CString.h"

// The file's path.
CString AutomationServiceFilePath();
// The file's text for the program.
CString AutomationServiceFileText(const CString& programPath);
// Writes the file for the program, in full beside it and then renamed over
// it; folders are made when missing. Nothing is written when the file
// already holds that text. False when it could not be written.
bool WriteAutomationRegistration(const CString& programPath);
// Deletes the file; true when it is gone (or was never there).
bool RemoveAutomationRegistration();
