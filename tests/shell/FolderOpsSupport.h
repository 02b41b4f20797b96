// Helpers of the tests of the group folder operations: a frame that records
// what they ask of it and answers as told, and a failing file operation.
#pragma once

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "foundation/format/StrUtil.h"
#include "platform/CString.h"
#include "platform/FileSystem.h"
#include "shell/group/GroupFrameOps.h"

namespace shelltest {

// A frame that records what the operations ask of it.
class RecordingFrame : public CGroupFrameOps {
public:
    bool IsGroupOpen() override {
        calls.push_back("IsGroupOpen");
        return groupOpen;
    }
    bool OpenGroup(const CString& folder, bool showTree, const GroupReadOptions& read) override {
        calls.push_back(FormatString("OpenGroup %s %d %d%d%d%d%d", folder, showTree ? 1 : 0,
                                     read.noOldVersionHandling ? 1 : 0, read.cancelled ? 1 : 0,
                                     read.showNotices ? 1 : 0, read.quiet ? 1 : 0, read.probe ? 1 : 0));
        if (onOpen) onOpen();
        groupOpen = openSucceeds;
        return openSucceeds;
    }
    bool CloseGroup(bool force) override {
        calls.push_back(force ? "CloseGroup force" : "CloseGroup");
        if (closeSucceeds) groupOpen = false;
        return closeSucceeds;
    }
    bool SaveModified() override {
        calls.push_back("SaveModified");
        if (onSave) onSave();
        return saveSucceeds;
    }
    bool CloseAllMDIChildren() override {
        calls.push_back("CloseAllMDIChildren");
        return true;
    }
    void ResetGroup() override {
        calls.push_back("ResetGroup");
        groupOpen = false;
    }
    void SetGroupModified() override { calls.push_back("SetGroupModified"); }

    std::vector<CString> calls;
    bool groupOpen = false;
    bool openSucceeds = true;
    bool closeSucceeds = true;
    bool saveSucceeds = true;
    std::function<void()> onOpen;
    std::function<void()> onSave;
};

// Fails the chosen operation on paths that end with the given text.
class FailingOperation {
public:
    FailingOperation(filesys::Operation operation, std::string pathEnd) {
        filesys::SetFaultHook([operation, pathEnd](filesys::Operation op, const CString& path) {
            const std::string p = path.str();
            return op == operation && p.size() >= pathEnd.size() &&
                           p.compare(p.size() - pathEnd.size(), pathEnd.size(), pathEnd) == 0
                       ? EIO
                       : 0;
        });
    }
    ~FailingOperation() { filesys::SetFaultHook({}); }
    FailingOperation(const FailingOperation&) = delete;
    FailingOperation& operator=(const FailingOperation&) = delete;
};

}  // namespace shelltest
