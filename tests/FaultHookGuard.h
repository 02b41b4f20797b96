// Fails chosen file-system operations for the length of a test.
#pragma once

#include "platform/FileSystem.h"

struct FaultHookGuard {
    explicit FaultHookGuard(filesys::FaultHook hook) { filesys::SetFaultHook(std::move(hook)); }
    ~FaultHookGuard() { filesys::SetFaultHook({}); }
    FaultHookGuard(const FaultHookGuard&) = delete;
    FaultHookGuard& operator=(const FaultHookGuard&) = delete;
};

// A hook that fails every call of the one operation with the errno value.
inline filesys::FaultHook FailOperation(filesys::Operation operation, int error) {
    return [operation, error](filesys::Operation op, const CString&) { return op == operation ? error : 0; };
}
