#include "foundation/env/TraceLog.h"

#include <fcntl.h>
#include <sys/file.h>
#include <time.h>
#include <unistd.h>

#include <cstring>
#include <mutex>

#include "foundation/env/AppSupport.h"
#include "foundation/files/FileTree.h"
#include "foundation/files/Path.h"
#include "foundation/format/ResString.h"
#include "foundation/format/StrUtil.h"
#include "foundation/format/VersionInfo.h"
#include "foundation/values/Time.h"
#include "platform/FileSystem.h"

namespace {

constexpr unsigned kIdLogFolder = 841;  // "Xeld/"

// One lock for the log's creation and every write: the GUI thread and the
// connection check write to it, and the first call on each must not both
// create the file. A line written while the log is being created (a fault
// reported by the code that creates it) reaches the observer only.
struct TraceLogState {
    std::recursive_mutex mutex;
    int fd = -1;
    bool creating = false;
    std::function<void(const CString&)> observer;
};

TraceLogState& State() {
    static TraceLogState* state = new TraceLogState;  // used until the process ends
    return *state;
}

void WriteAll(int fd, const CString& text) {
    // A failed write is dropped: the log never fails its callers.
    const ssize_t written = write(fd, text.c_str(), static_cast<size_t>(text.GetLength()));
    (void)written;
}

// Milliseconds since the system started, as the header has always shown.
int TickCount() {
    struct timespec now;
    clock_gettime(CLOCK_BOOTTIME, &now);
    const unsigned long long ms = static_cast<unsigned long long>(now.tv_sec) * 1000ULL + now.tv_nsec / 1000000;
    return static_cast<int>(static_cast<unsigned>(ms));
}

CString LogPath() {
    CString folder;
    if (!GetSpecialFolder(folder, CSIDL_APPDATA)) return CString();
    folder += LoadResString(kIdLogFolder);
    CreateFolderTree(folder);
    const CAppSupport* support = GetAppSupport();
    return folder + (support ? support->GetLogBaseName() : GetDefaultLogBaseName()) + ".log";
}

// Opens and empties the log. Another running process of the program holds
// it locked: then this one writes no log, and a later call tries again.
int CreateLog() {
    const CString path = LogPath();
    if (path.IsEmpty()) return -1;
    const int fd = open(filesys::ResolveForWrite(path).c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0 || ftruncate(fd, 0) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

CString FormatTraceLogHeader(const CString& productName, const CString& productVersion, const CString& dateTime,
                             int tickCount) {
    return FormatString("File created by %s %s: %s (TickCount = %d)\r\n", productName, productVersion, dateTime,
                        tickCount);
}

void CloseTraceLog() {
    TraceLogState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.fd >= 0) close(state.fd);
    state.fd = -1;
}

void SetTraceLogObserver(std::function<void(const CString&)> observer) {
    TraceLogState& state = State();
    std::lock_guard lock(state.mutex);
    state.observer = std::move(observer);
}

void WriteTraceLog(const char* text) {
    TraceLogState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.observer) state.observer(CString(text));
    if (state.creating) return;
    if (state.fd < 0) {
        state.creating = true;
        state.fd = CreateLog();
        const CString header = state.fd < 0 ? CString()
                                            : FormatTraceLogHeader(GetModuleVersionString("ProductName"),
                                                                   GetModuleVersionString("ProductVersion"),
                                                                   CPDateTime::Now().Format(3, '-', 2, '.'), TickCount());
        state.creating = false;
        if (state.fd >= 0) {
            WriteAll(state.fd, header);
            // The first call may be made only to create the log.
            if (!text || !*text) return;
        }
    }
    if (state.fd < 0) return;
    CString line(text);
    if (line.IsEmpty() || line[line.GetLength() - 1] != '\n') line += "\r\n";
    WriteAll(state.fd, line);
}
