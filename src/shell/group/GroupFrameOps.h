// What the group's file and folder operations ask of the main frame: the
// open, save and close of the group and the close of the MDI children. The
// frame implements it; tests give a recording one.
#pragma once

#include "platform/CString.h"
#include "shell/group/GroupReadOptions.h"

class CGroupFrameOps {
public:
    virtual ~CGroupFrameOps() = default;

    // Whether a group is open; with none open a stray modified flag of the
    // group is cleared.
    virtual bool IsGroupOpen() = 0;
    // Opens the group in the folder (folder form), the file read with the
    // options; showTree shows the document tree afterwards. True only when
    // the group was read.
    virtual bool OpenGroup(const CString& folder, bool showTree, const GroupReadOptions& read) = 0;
    // Closes the open group; unless forced it is saved first, and false (a
    // refusal) leaves it open.
    virtual bool CloseGroup(bool force) = 0;
    // Lets the active worksheet refuse to be left, saves a modified group
    // and the annual-report document; false when any of it failed.
    virtual bool SaveModified() = 0;
    // Closes every MDI child; false when one refuses.
    virtual bool CloseAllMDIChildren() = 0;
    // Closes every MDI child but the info-line window, never forcing one;
    // false when one refuses. By default as CloseAllMDIChildren.
    virtual bool CloseAllButInfoLine() { return CloseAllMDIChildren(); }
    // Drops everything of the group: no group counts as open afterwards.
    virtual void ResetGroup() = 0;
    // Marks the open group modified.
    virtual void SetGroupModified() = 0;
};
