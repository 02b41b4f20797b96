// The annual-report files on disk: the messages of a failed read or write
// by the file exception's cause and the file's role, the open for reading,
// and the write through a private file beside the target that is renamed
// over it only when complete, so that a failure at any step leaves the old
// file whole and no stray file behind.
#pragma once

#include <functional>

#include "platform/CString.h"
#include "platform/FileSystem.h"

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

// Opens the file for reading; false after the cause's message. For files
// the user chose and the program's own template folder: links are followed.
bool OpenArFileForRead(CFile& file, const CString& path, ArFileRole role);
// Opens the file name of the held folder for reading (the group's "bin",
// model/data/GroupFiles.h): only a regular file at that very name, never
// through a link, never waiting on a pipe; false after the cause's message
// (a link, a pipe or a folder there gets the role's "any other" text).
bool OpenArFileIn(CFile& file, const filesys::HeldFolder& folder, const char* name, ArFileRole role);
// Writes the file name of the held folder all or nothing, as
// WriteArFileBeside does beside a path (model/data/GroupFiles.h:
// WriteGroupFile); false after the cause's message.
bool WriteArFileIn(const filesys::HeldFolder& folder, const char* name, ArFileRole role,
                   const std::function<void(CFile&)>& write);

// Creates a private file beside path, lets write fill it (it may raise a
// CFileException), flushes and closes it and renames it over path. On any
// failure the private file is deleted, path is left as it was and the
// cause's message is shown; false.
bool WriteArFileBeside(const CString& path, ArFileRole role, const std::function<void(CFile&)>& write);
