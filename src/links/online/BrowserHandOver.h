// Handing an address that carries a login (the single-use link of "Min
// sida") to the user's browser. Such an address never goes on a command
// line, where every local user can read it: a small page in a folder only
// the user may enter sends the browser on to it, and the desktop opens that
// page. Only an https address of the configured web site is handed over.
#pragma once

#include "platform/CString.h"

// Whether the address is an https address of the web root's host and port
// (443 unless given), without a user name or password in it.
bool IsSiteHttpsAddress(const CString& address, const CString& webRoot);

// Writes the forwarding page (a new file of a random name, mode 0600, in a
// folder of this run with mode 0700 in the private runtime folder) and
// opens it through the desktop (OpenWithShell). The answer of
// OpenWithShell, above 32 on success; 0 when the page could not be written.
// A page the desktop did not take is removed at once; the others a minute
// later, when the browser has read it, or at exit.
int OpenInBrowserPrivately(const CString& address);

// Removes every forwarding page now (ShutdownLinks does it at exit).
void RemoveBrowserHandOverPages();
