// What keeps the tests' temporary folders from staying behind when a test
// program does not end normally. A TempFolder removes its folder in its
// destructor; that does not run when the program aborts (a failed assert, a
// sanitizer report), is stopped by a signal, or is killed. So:
//   - every folder is named "samtrak-test-<pid>-XXXXXX" after the process
//     that made it, and registered here while it lives;
//   - SIGABRT, SIGTERM, SIGINT and SIGHUP remove the process's registered
//     folders before the process ends as the signal asks;
//   - the first folder a test program makes sweeps away the folders of
//     processes that no longer run (a SIGKILL cannot be caught).
// A child forked by a test shares the parent's folders and leaves them alone
// whatever becomes of it.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace tempfolder_cleanup {

inline constexpr char kPrefix[] = "samtrak-test-";
inline constexpr size_t kSlots = 256;
inline constexpr size_t kPathMax = 1024;

struct Slot {
    std::atomic<bool> used{false};
    std::atomic<pid_t> owner{0};
    char path[kPathMax] = {};
};

inline std::array<Slot, kSlots>& Slots() {
    static std::array<Slot, kSlots> table;
    return table;
}

// Removes the entry name of the folder parent, a folder with everything in
// it; whether it went. Only system calls and no heap: it runs inside signal
// handlers.
inline bool RemoveEntryAt(int parent, const char* name, int depth) {
    if (unlinkat(parent, name, 0) == 0) return true;
    struct stat info;
    if (depth > 64 || fstatat(parent, name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(info.st_mode)) return false;
    // A folder a test made read-only or unreadable must be opened and
    // written before its entries can go.
    (void)fchmodat(parent, name, 0700, 0);
    const int dirFd = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dirFd < 0) return false;
    alignas(8) char buffer[4096];
    // Removing entries changes what the folder lists, so it is read again
    // from the start until a pass finds nothing more it can remove.
    for (bool removedAny = true; removedAny;) {
        removedAny = false;
        (void)lseek(dirFd, 0, SEEK_SET);
        for (;;) {
            const long got = syscall(SYS_getdents64, dirFd, buffer, sizeof buffer);
            if (got <= 0) break;
            // Each record: inode (8 bytes), offset (8), record length (2),
            // type (1), then the name ending in a zero byte.
            for (long at = 0; at < got;) {
                unsigned short length = 0;
                std::memcpy(&length, buffer + at + 16, sizeof length);
                const char* child = buffer + at + 19;
                if (std::strcmp(child, ".") != 0 && std::strcmp(child, "..") != 0 &&
                    RemoveEntryAt(dirFd, child, depth + 1))
                    removedAny = true;
                at += length;
            }
        }
    }
    close(dirFd);
    return unlinkat(parent, name, AT_REMOVEDIR) == 0;
}

inline bool RemoveTree(const char* path) { return RemoveEntryAt(AT_FDCWD, path, 0); }

inline void RemoveOwnFolders() {
    const pid_t self = getpid();
    for (Slot& slot : Slots()) {
        if (slot.used.load() && slot.owner.load() == self) {
            RemoveTree(slot.path);
            slot.used.store(false);
        }
    }
}

inline constexpr int kSignals[] = {SIGABRT, SIGTERM, SIGINT, SIGHUP};

inline std::array<struct sigaction, 4>& PreviousActions() {
    static std::array<struct sigaction, 4> actions;
    return actions;
}

inline void OnFatalSignal(int signal) {
    RemoveOwnFolders();
    // The process then ends the way the signal would have ended it.
    for (size_t k = 0; k < std::size(kSignals); ++k) {
        if (kSignals[k] == signal) sigaction(signal, &PreviousActions()[k], nullptr);
    }
    raise(signal);
}

// The pid in a folder name "samtrak-test-<pid>-XXXXXX"; 0 for another name.
inline pid_t OwnerOf(const std::string& name) {
    if (name.compare(0, sizeof kPrefix - 1, kPrefix) != 0) return 0;
    const size_t first = sizeof kPrefix - 1;
    const size_t dash = name.find('-', first);
    if (dash == std::string::npos || dash == first) return 0;
    pid_t pid = 0;
    for (size_t k = first; k < dash; ++k) {
        if (name[k] < '0' || name[k] > '9') return 0;
        pid = pid * 10 + (name[k] - '0');
    }
    return pid;
}

// Removes the folders below temp that processes no longer running left
// behind; the count removed.
inline int SweepLeftovers(const std::filesystem::path& temp) {
    int removed = 0;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(temp, ignored)) {
        const pid_t owner = OwnerOf(entry.path().filename().string());
        if (owner <= 0 || owner == getpid()) continue;
        if (kill(owner, 0) == 0 || errno != ESRCH) continue;
        if (RemoveTree(entry.path().c_str())) ++removed;
    }
    return removed;
}

// Once per process: the signal handlers and the sweep.
inline void Prepare(const std::filesystem::path& temp) {
    static std::atomic<pid_t> preparedFor{0};
    if (preparedFor.exchange(getpid()) == getpid()) return;
    for (size_t k = 0; k < std::size(kSignals); ++k) {
        struct sigaction action {};
        action.sa_handler = OnFatalSignal;
        sigemptyset(&action.sa_mask);
        struct sigaction previous {};
        sigaction(kSignals[k], &action, &previous);
        // A forked child prepares again under its own pid and finds our own
        // handler in place: keeping that as the action to restore would make
        // the handler call itself for ever.
        if (previous.sa_handler != OnFatalSignal) PreviousActions()[k] = previous;
    }
    SweepLeftovers(temp);
}

// Records a folder this process made; the slot to give back, or -1 when all
// are taken (the folder then goes only with its destructor).
inline int Register(const std::string& path) {
    if (path.size() >= kPathMax) return -1;
    for (size_t k = 0; k < kSlots; ++k) {
        Slot& slot = Slots()[k];
        bool expected = false;
        if (!slot.used.load() && slot.used.compare_exchange_strong(expected, true)) {
            // The owner last: a signal before it finds the slot no one's.
            slot.owner.store(0);
            std::memcpy(slot.path, path.c_str(), path.size() + 1);
            slot.owner.store(getpid());
            return static_cast<int>(k);
        }
    }
    return -1;
}

inline void Unregister(int slot) {
    if (slot >= 0 && static_cast<size_t>(slot) < kSlots) Slots()[static_cast<size_t>(slot)].used.store(false);
}

// A fresh private folder "samtrak-test-<pid>-XXXXXX" below temp, registered;
// empty when none could be made.
inline std::string MakeFolder(const std::filesystem::path& temp, int& slot) {
    Prepare(temp);
    std::string pattern = (temp / (kPrefix + std::to_string(getpid()) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) return std::string();
    slot = Register(pattern);
    return pattern;
}

}  // namespace tempfolder_cleanup
