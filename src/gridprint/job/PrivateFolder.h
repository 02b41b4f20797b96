// Private temporary folders (readable by the user only) for the files the
// print engine hands to other programs: print documents for the spooler and
// PDF files for the mail program.
#pragma once

#include "platform/CString.h"

// The folder temporary files go under: the value of the environment
// variable when it is set and not empty, else TMPDIR, else /tmp. In folder
// form (ending in '/').
CString TempParentFolder(const char* variableName);

// A new private folder under the parent (in folder form); empty when it
// cannot be made.
CString MakePrivateFolder(const CString& parent);

// Owns a private folder and removes it with its contents when it goes.
class CPrivateFolder {
public:
    explicit CPrivateFolder(const CString& parent) : m_path(MakePrivateFolder(parent)) {}
    ~CPrivateFolder();
    CPrivateFolder(const CPrivateFolder&) = delete;
    CPrivateFolder& operator=(const CPrivateFolder&) = delete;

    // In folder form; empty when it could not be made.
    const CString& GetPath() const { return m_path; }

private:
    CString m_path;
};

// A private folder under the parent that stays until the program ends (the
// mail program may read an attachment long after the hand-over); empty when
// it cannot be made.
CString MakeFolderKeptUntilExit(const CString& parent);
// Removes every folder kept until exit now (the program's end does it too).
void RemoveFoldersKeptUntilExit();
