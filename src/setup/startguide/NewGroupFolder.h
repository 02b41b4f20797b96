// The folders of new group accounts: the temporary folder the start guide
// works in, its move to the chosen name, the copy of an earlier group's
// files, and the removal of a template fetched from another installation.
#pragma once

#include <functional>

#include "platform/CString.h"
#include "platform/FileSystem.h"

class CSamtrakData;

// The waits of the rename (1 s before each try, 10 s after the first
// failure) go through the sleeper; tests replace it. Returns the one it
// replaces; empty: the real wait.
using NewGroupSleeper = std::function<void(int milliseconds)>;
NewGroupSleeper SetNewGroupSleeper(NewGroupSleeper sleeper);

// Makes the temporary folder of new group accounts in the held data folder
// under the first free name of "~tmp #1", "~tmp #2", ... (name), with its
// "BIN" subfolder, and holds it: only a folder made here, never one that
// was there or a link. "Kan inte skapa temporär datakatalog." or "Kan inte
// skapa temporär BIN-katalog." (the folder removed again) on failure.
bool CreateTempGroupFolder(const filesys::HeldFolder& dataFolder, CString& name, filesys::HeldFolder& folder);
// Removes the folder name of the held data folder with everything in it
// (a link at the name goes as a link).
void RemoveTempGroupFolder(const filesys::HeldFolder& dataFolder, const CString& name);
// Renames the group's locked folder, name in the held data folder, to
// targetName there (CBaseBokfData::RenameGroupFolderIn: the lock is kept,
// and only while the name names the folder held). Never replaces an
// existing entry. The first failure tells "Skapar samtrakbokslutet i
// katalogen %s." and tries again after 10 s; a later one asks with Retry
// and Cancel. When the name no longer names the folder held it tells so
// and gives up (kLost).
enum class TempFolderRename { kRenamed, kCancelled, kLost };
TempFolderRename RenameTempGroupFolder(CSamtrakData& group, const filesys::HeldFolder& dataFolder,
                                       const CString& name, const CString& targetName);
// Copies the group files from the "BIN" of the earlier closing sourceName
// in the held data folder (neither opened through a link) to the held
// targetBin (existing files overwritten): "Valuta.mal" and the ".bin" files
// "ArDok", "BrSamk", "BrModer", "SamkData", "RrSamk", "RrModer", "BlkOle".
// True when the five files of templates and data were copied.
bool CopyGroupFiles(const filesys::HeldFolder& dataFolder, const CString& sourceName,
                    const filesys::HeldFolder& targetBin);
// Deletes from the held "BIN" what CopyGroupFiles may have put there.
void RemoveCopiedGroupFiles(const filesys::HeldFolder& targetBin);
// Deletes a template file that another installation exported, and the
// folders that become empty above it, but only inside the user's private
// runtime folder, where the other installation writes it, or the system's
// temporary folder; never through a link (DeleteFetchedFile,
// foundation/files/RuntimeFolder.h).
void DeleteFetchedTemplate(const CString& path);
