// Opening a document or a folder with the desktop's own programs. The
// default opener starts xdg-open with the path as its one argument (never
// through a shell) and does not wait for it; tests install their own.
#pragma once

#include "platform/CString.h"

class CShellOpener {
public:
    virtual ~CShellOpener() = default;
    // False when no program could be started for it.
    virtual bool OpenDocument(const CString& path) = 0;
    virtual bool OpenFolder(const CString& folder) = 0;
};

// Installs the process's opener (null: xdg-open) and returns the one it
// replaces; the caller keeps ownership.
CShellOpener* SetShellOpener(CShellOpener* opener);

// Opens the document with the program the desktop has for it.
bool ShellOpenDocument(const CString& path);
// Opens the folder in the system's file manager.
bool OpenFolder(const CString& folder);
