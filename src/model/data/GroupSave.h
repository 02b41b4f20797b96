// The files of one save of the group, put in place together.
//
// A save writes into the group's "bin" folder the data file "SamkData.bin",
// the currency table "Valuta.mal" and the four template copies
// "BrModer.bin", "RrModer.bin", "BrSamk.bin" and "RrSamk.bin". So that the
// folder always holds one complete save, the last one or the new one and
// never a mix of both:
//   1. the data file's temporary "~SamkData.tmp" is created first;
//   2. every other file is written in full under its own temporary, "~"
//      before and ".tmp" after its name, and flushed to the disk;
//   3. the data file is written in full into its temporary and flushed;
//   4. "~SamkData.tmp" takes the name "SamkData.bin" in one rename: the
//      commit point of the save;
//   5. each other temporary takes its file's name.
// Each temporary is created new under a private name of its own (a hidden
// ".<temporary>-" and six random characters), never by opening an entry
// that is there, and renamed to the temporary's name before it is written
// through the descriptor it was created with: a link another user put at a
// temporary's name is replaced, never written through.
// A failure before step 4 deletes the other temporaries and then
// "~SamkData.tmp" (in that order), so every file stays as it was. A save
// cut off before step 4 (the program killed) leaves "~SamkData.tmp" behind;
// one cut off after it leaves only other temporaries. A private name that
// never took its temporary's name is of no use at any time.
// FinishInterruptedGroupSave tells the two apart at the next open or save:
// it undoes the first and completes the second.
#pragma once

#include <vector>

#include "model/data/GroupFiles.h"
#include "platform/CString.h"
#include "platform/FileSystem.h"

class CFile;
class CSieFile;

class CGroupSaveFiles {
public:
    // The save into the held folder, which must stay held while the save
    // lives: every file of it is made, written, renamed and deleted there.
    explicit CGroupSaveFiles(const filesys::HeldFolder& binFolder);
    // Abandons a save that was not committed.
    ~CGroupSaveFiles();
    CGroupSaveFiles(const CGroupSaveFiles&) = delete;
    CGroupSaveFiles& operator=(const CGroupSaveFiles&) = delete;

    // Step 1: creates "~SamkData.tmp" (replacing what has the name, a link
    // included) and opens the file on it for writing.
    bool OpenDataTemp(CFile& file, unsigned openFlags);
    // Creates the temporary of the file of the save and opens the tagged
    // file on it for writing; the save takes it on, so that abandoning the
    // save deletes it.
    bool OpenFile(const char* name, CSieFile& file);
    // Deletes every temporary of the save, the data file's last.
    void Abandon();
    // Step 4; false (the save abandoned) when the rename fails.
    [[nodiscard]] bool CommitDataFile();
    // Step 5. A temporary that cannot take its name stays and gets it at
    // the next open or save.
    void PutFilesInPlace();

private:
    const filesys::HeldFolder& m_binFolder;
    std::vector<CString> m_names;  // of the files besides the data file
    bool m_settled = false;        // committed or abandoned
};

// The data file's temporary.
inline constexpr char kGroupDataTemp[] = "~SamkData.tmp";
// The temporary a file of the save is written under.
CString GroupSaveTempName(const char* name);

// Finishes what a save that was cut off left in the held folder: with
// "~SamkData.tmp" there, the save never reached its commit point, and its
// temporaries are deleted; without it, the remaining temporaries take
// their files' names. The private copies of earlier single-file writes of
// these files and of the temporaries (a hidden name, "-" and six
// characters) are deleted too, and so is a symbolic link (or anything but
// a file) at a temporary's name, which never takes a file's name.
// Other entries are left alone. Runs before a group is read and before it
// is saved.
void FinishInterruptedGroupSave(const filesys::HeldFolder& binFolder);
// The same for the folder the path names (folder form), opened for it.
void FinishInterruptedGroupSave(const CString& binFolder);
