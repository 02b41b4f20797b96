// The GUI's answer to deferred open-folder requests (OpenFolder with
// deferred set, foundation/files/ShellFolder.h): the request is queued on
// the application's event loop and the folder opened when the loop comes
// round to it, after the command that asked has finished.
#pragma once

// Installs the queued handler; the application calls it once at start-up.
void InstallQueuedOpenFolder();
// Takes it away again (deferred requests then open at once).
void RemoveQueuedOpenFolder();
