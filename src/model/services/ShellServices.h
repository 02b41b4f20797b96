// What the group data model asks of the application shell: its switches,
// the open group's folder and the refresh of the main window's title.
//
// The shell fills this in at start-up and whenever a group is opened; until
// then the model runs with the defaults below (an interactive program that
// may write, no group folder). Everything here belongs to the GUI thread.
#pragma once

#include <functional>

#include "platform/CString.h"

struct ShellServicesState {
    // The program runs for automation: the data parts show no messages.
    bool silent = false;
    // The amount-unit text follows the second unit index of the year-end
    // data.
    bool secondUnit = false;
    // Whole calendar years are shown as the year alone in period headings.
    bool yearOnly = false;
    // The launch data of the client-manager program allow writing the
    // closing (0 there: the closing may only be read).
    bool writePermission = true;
    // Verbose tracing of the data parts.
    bool trace = false;
    // The default print font size of the application, in points.
    int defaultPrintFontSize = 14;
    // The current group folder, in folder form; empty when no group is open.
    CString groupFolder;
    // Rebuilds the main window's title (group name and lock state).
    std::function<void()> refreshMainFrameTitle;
};

ShellServicesState& ShellServices();
// Back to the defaults (used by tests).
void ResetShellServices();

// The current group folder followed by the file name.
CString GetGroupFilePath(const char* fileName);
// The current group folder, "bin/" and the file name.
CString GetGroupBinFilePath(const char* fileName);
