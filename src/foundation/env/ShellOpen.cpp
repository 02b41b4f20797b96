/*
 * Sends both public open calls to one replaceable opener; while none is installed they reach the
 * static xdg-open one, which treats documents and folders alike.
 */
#include "foundation/env/ShellOpen.h"

#include <string>
#include <vector>

#include "foundation/env/TraceLog.h"
#include "platform/FileSystem.h"
#include "platform/Process.h"

namespace {

class CXdgOpener : public CShellOpener {
public:
    bool OpenDocument(const CString& path) override { return Run(path); }
    bool OpenFolder(const CString& folder) override { return Run(folder); }

private:
    static bool Run(const CString& path) {
        // An empty path starts nothing and leaves no line in the trace log.
        if (path.IsEmpty()) return false;
        RunOptions options;
        options.timeoutMs = 0;  // the opened program lives on by itself
        const RunResult run = RunProgram({"xdg-open", filesys::ToNative(path.view())}, options);
        if (!run.started) WriteTraceLog(CString("xdg-open could not be started for ") + path);
        // True means only that xdg-open started; its own outcome is not looked at.
        return run.started;
    }
};

CXdgOpener g_xdgOpener;
CShellOpener* g_opener = nullptr;

CShellOpener& Opener() { return g_opener ? *g_opener : g_xdgOpener; }

}  // namespace

// Passing the returned pointer back in, null included, restores the earlier opener.
CShellOpener* SetShellOpener(CShellOpener* opener) {
    CShellOpener* previous = g_opener;
    g_opener = opener;
    return previous;
}

bool ShellOpenDocument(const CString& path) { return Opener().OpenDocument(path); }

bool OpenFolder(const CString& folder) { return Opener().OpenFolder(folder); }
