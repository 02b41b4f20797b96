// Fails chosen file-system operations for the length of a test.
#pragma once

#include "platform/FileSystem.h"

struct FaultHookGuard {
    explicit FaultHookGuard(filesys::FaultHook hook) { filesys::SetFaultHook(std::move(hook)); }
    ~FaultHookGuard() { filesys::SetFaultHook({}); }
    FaultHookGuard(const FaultHookGuard&) = delete;
    FaultHookGuard& operator=(const FaultHookGuard&) = delete;
};
