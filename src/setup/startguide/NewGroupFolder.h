// The folders of new group accounts: the temporary folder the start guide
// works in, its move to the chosen name, the copy of an earlier group's
// files, and the removal of a template fetched from another installation.
#pragma once

#include <functional>

#include "platform/CString.h"

// The waits of the rename (1 s before each try, 10 s after the first
// failure) go through the sleeper; tests replace it. Returns the one it
// replaces; empty: the real wait.
using NewGroupSleeper = std::function<void(int milliseconds)>;
NewGroupSleeper SetNewGroupSleeper(NewGroupSleeper sleeper);

// The first data folder + "~tmp #" + 1, 2, 3, ... that does not exist
// (folder form).
CString FindTempGroupFolder(const CString& dataFolder);
// Creates the temporary folder with its "BIN" subfolder: "Kan inte skapa
// temporär datakatalog." or "Kan inte skapa temporär BIN-katalog." (the
// folder removed again) on failure.
bool CreateTempGroupFolder(const CString& tempFolder);
// Removes the temporary folder with everything in it.
void RemoveTempGroupFolder(const CString& tempFolder);

// Moves the temporary folder to the target (both folder form). Never
// replaces an existing entry. The first failure tells "Skapar
// samtrakbokslutet i katalogen %s." and tries again after 10 s; a later one
// asks with Retry and Cancel. False when cancelled.
bool RenameTempGroupFolder(const CString& tempFolder, const CString& target);

// Copies the group files from the source group folder's "BIN" to the
// target's (existing files overwritten): "Valuta.mal" and the ".bin" files
// "ArDok", "BrSamk", "BrModer", "SamkData", "RrSamk", "RrModer", "BlkOle".
// True when the five files of templates and data were copied.
bool CopyGroupFiles(const CString& sourceFolder, const CString& targetFolder);

// Deletes a template file that another installation exported, and the
// folders that become empty above it, but only inside the user's private
// runtime folder, where the other installation writes it, or the system's
// temporary folder; never through a link (DeleteFetchedFile,
// foundation/files/RuntimeFolder.h).
void DeleteFetchedTemplate(const CString& path);
