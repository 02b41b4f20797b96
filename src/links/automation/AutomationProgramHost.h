// The automation interface's part of the program's start-up and exit: fills
// AutomationHooks() (shell/app/AutomationHooks.h) and registers the client
// of another running copy in the component registry.
#pragma once

void InstallAutomation();
