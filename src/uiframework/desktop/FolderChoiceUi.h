// The GUI's side of the folder choice (foundation/files/ShellFolder.h):
// the question in the program's message box, the folder picker
// (CSelectFolderDialog) and the application's wait cursor.
#pragma once

#include "foundation/files/ShellFolder.h"

class CFolderChoiceUi : public IFolderChoiceUi {
public:
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    int AskQuestion(const CString& question, const CString& captions, int defaultButton, int escapeAnswer) override;
    bool PickFolder(const CString& filter, const CString& startFolder, CString& chosen) override;
};

// Makes the GUI's folder choice the process's (once; it lives until the
// program ends) and returns it. The application calls it at start-up.
CFolderChoiceUi& InstallFolderChoiceUi();
