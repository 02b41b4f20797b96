// Private temporary folders (readable by the user only) for files handed to
// the mail program (printouts as PDF, backups), which may read them long
// after the hand-over: they stay until the program ends.
#pragma once

#include "platform/CString.h"

// A new private folder under the parent (in folder form; the system's
// temporary folder when empty); empty when it cannot be made.
CString MakePrivateFolder(const CString& parent);

// A private folder under the parent that stays until the program ends;
// empty when it cannot be made.
CString MakeFolderKeptUntilExit(const CString& parent);
// Removes every folder kept until exit now (the program's end does it too).
void RemoveFoldersKeptUntilExit();
