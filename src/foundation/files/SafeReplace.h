// Replacing a file or a folder tree so that the old contents go only after a
// complete, optionally verified copy of the new contents is on the disk.
//
// A copy is first written under a temporary name marked with "~PTMP~" (the
// copy of N is "~PTMP~N~PTMP~" in the same folder) and flushed to the disk;
// then it takes the final name in one atomic rename, replacing the old file.
// Whatever step fails, every final name holds a complete file, the old one or
// the new one. Copies keep the source's last-write time and permissions.
//
// Result codes: 0 done, -1 verification failed (a copy missing or of another
// size), -2 cancelled in the progress dialog, 2 (ReplaceFileSafe) the source
// does not exist, any other positive value the error code of the failed step.
#pragma once

#include "platform/CString.h"

inline constexpr int kSafeVerifyFailed = -1;
inline constexpr int kSafeCancelled = -2;

// The progress and cancel dialog a tree copy reports to; the printing
// engine's progress dialog implements it.
class CAbortDlgBase {
public:
    virtual ~CAbortDlgBase() = default;
    // Shows the text in the control, growing the dialog so that it fits.
    virtual void SetItemTextFit(int controlId, const CString& text) = 0;
    // Dispatches the pending window messages; false once the user has
    // cancelled.
    virtual bool PumpMessages() = 0;
    // Whether the user has pressed Cancel.
    virtual bool IsAborted() const = 0;
};

// Copies source over destination; the source is never changed.
int ReplaceFileSafe(const CString& source, const CString& destination, bool verify);
// ReplaceFileSafe, then the source is deleted.
int MoveFileSafe(const CString& source, const CString& destination, bool verify);
// MoveFileSafe; when the source cannot be deleted after the destination was
// replaced, the destination is deleted again so that the file exists in one
// place only.
int MoveFileSafeOrUndo(const CString& source, const CString& destination, bool verify);

// Copies the files of the source folder (and, with recurse, its sub-folders)
// over those of the destination; files of the destination without a
// counterpart in the source are deleted at the end, folders are never
// deleted. A failure shows a warning and returns its code; when it comes
// before the first rename the marked copies are removed again.
int CopyFolderTreeSafe(const CString& source, const CString& destination, bool recurse, bool verify,
                       CAbortDlgBase* dialog, int controlId);
// CopyFolderTreeSafe, then the source files are deleted (its folders stay).
int MoveFolderTreeSafe(const CString& source, const CString& destination, bool recurse, bool verify,
                       CAbortDlgBase* dialog, int controlId);

// The steps of the tree copy.
int CopyTreeToTemp(const CString& source, const CString& destination, bool recurse, CAbortDlgBase* dialog,
                   int controlId);
int VerifyCopiedTree(const CString& source, const CString& destination, bool recurse);
// Deletes the marked files (markedOnly) or the unmarked ones; a name counts
// as marked when it begins with "~PTMP~" in any letter case.
int DeleteFilesByTempMark(const CString& folder, bool markedOnly, bool recurse);
// Gives every marked file its final name; a final name that exists already
// fails with its error code and the marked file stays.
int RenameTempFiles(const CString& folder, bool recurse);
// Deletes the marked files of the folder and its sub-folders.
int DeleteTempFiles(const CString& folder);
