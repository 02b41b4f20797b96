// The annual-report files on disk: the messages of a failed read or write
// by the file exception's cause and the file's role, the open for reading,
// and the write through a private file beside the target that is renamed
// over it only when complete, so that a failure at any step leaves the old
// file whole and no stray file behind.
#pragma once

#include <functional>

#include "platform/CString.h"

class CFile;

enum class ArFileRole : int {
    kTemplateRead,  // "ardok.mal"
    kDataRead,      // "ArDok.bin", "ArDok.def"
    kDataWrite,     // "ArDok.bin" and the template written by SaveTemplateTo
    kExportWrite,   // the user's "*.usr" written by the export
    kImportRead,    // the user's "*.usr" read by the import
};

// The message of a cause (CFileException::Cause) for the role; a cause the
// role has no own text for (an invalid file, a full disk while reading)
// gets the role's "any other" text.
CString ArFileErrorText(ArFileRole role, int cause);
// The message in the warning box with the single button "OK".
void ShowArFileError(ArFileRole role, int cause);
// The cause that fits the file-system layer's last error.
int ArFileCauseOfLastError();

// Whether a read follows a symbolic link at the file's name. The group's
// own files refuse it: in a shared group folder another user may put a
// link to a file of someone else's under the name.
enum class ArLinks { kFollow, kRefuse };

// Opens the file for reading; false after the cause's message. With
// ArLinks::kRefuse only a file at that very name is opened: a symbolic link
// (even one that points at nothing) or an entry that is no file (a folder,
// a pipe) is refused with the role's message for "any other" cause.
bool OpenArFileForRead(CFile& file, const CString& path, ArFileRole role, ArLinks links = ArLinks::kFollow);
// Whether anything has the name, a symbolic link included (not followed).
bool ArFileEntryExists(const CString& path);

// Creates a private file beside path, lets write fill it (it may raise a
// CFileException), flushes and closes it and renames it over path. On any
// failure the private file is deleted, path is left as it was and the
// cause's message is shown; false.
bool WriteArFileBeside(const CString& path, ArFileRole role, const std::function<void(CFile&)>& write);
