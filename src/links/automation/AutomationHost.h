// What the automation object asks of the program: its version, the
// settings it reads and sets, the open and close of a set of group
// accounts, the dates of the open group and the two exports. The program
// installs its own (AutomationProgramHost.cpp); tests give a fake one.
#pragma once

#include "foundation/values/Date.h"
#include "platform/CString.h"

class CAutomationHost {
public:
    virtual ~CAutomationHost() = default;

    // The program's "FileVersion" text.
    virtual CString VersionText() = 0;
    // The program-wide client-manager flag.
    virtual void SetClientManager(bool clientManager) = 0;
    // The program-wide caller name; set only while it is empty.
    virtual void SetCallerNameIfEmpty(const CString& name) = 0;
    // The current data-folder setting (empty when none) and the program's
    // data-files folder, both in folder form.
    virtual CString DataFolderSetting() = 0;
    virtual CString DataFilesFolder() = 0;
    // The data-root setting becomes the parent of this folder (folder form).
    virtual void SetDataRootOf(const CString& folder) = 0;

    // Opens the group accounts of the folder (folder form), closing the
    // open group first; true when the group was read. Shows nothing of its
    // own beyond what the silent program collects. Asked only of a silent
    // program, and only for a folder that holds group accounts.
    virtual bool OpenGroup(const CString& folder, bool clientManager) = 0;
    // True when a usable group is open; otherwise the group's modified mark
    // is cleared.
    virtual bool IsGroupOpen() = 0;
    // The open group's fiscal-year start and end and its interim end date.
    virtual void GetGroupDates(CPDate& start, CPDate& end, CPDate& interimEnd) = 0;
    // Closes the open group without questions.
    virtual void CloseGroup() = 0;

    // Writes the statement templates to the file; true on success.
    virtual bool ExportTemplates(const CString& path) = 0;
    // Writes the open group's sub-group export file; its result is not
    // asked for.
    virtual void ExportSubGroupValues(const CString& path) = 0;

    // The program runs silently (started for automation). A program the
    // user works in is never changed by a call: no group is opened or
    // closed in its window, its mode, caller name and data root stay.
    virtual bool IsSilent() = 0;
    // The folder (folder form) of the group open in the program's window;
    // empty when none is open.
    virtual CString ShownGroupFolder() = 0;
    // The main window's close with the quiet flag: the group closed without
    // the closing question, the settings written, the program ended.
    virtual void CloseMainWindowQuiet() = 0;
};

// The host the automation objects use; null until the program (or a test)
// installs one.
CAutomationHost* GetAutomationHost();
void SetAutomationHost(CAutomationHost* host);
