/*
 * Starts a child program with posix_spawnp, optionally collects its standard output, and waits for
 * it up to a time limit. RunProgram prepares the arguments and the merged environment, spawns,
 * drains the pipe until end of file or the deadline, and then passes that same deadline to
 * WaitFor. The result separates a failed start, a child still running at the deadline and a
 * finished one. FindProgram stands apart and searches PATH for an executable file.
 */
#include "platform/Process.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

extern char** environ;

namespace {

// Entries of extra win over inherited ones: with PATH=/bin inherited and PATH=/opt in extra, only
// PATH=/opt reaches the child.
std::vector<std::string> MergedEnvironment(const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    for (char** e = environ; e && *e; ++e) {
        const std::string entry(*e);
        const std::string name = entry.substr(0, entry.find('='));
        bool replaced = false;
        for (const std::string& x : extra)
            if (x.substr(0, x.find('=')) == name) replaced = true;
        if (!replaced) env.push_back(entry);
    }
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

// The pointers lead into the strings themselves, so the vector must stay alive and unchanged until
// the spawn. The closing null marks the end of the list.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    out.reserve(strings.size() + 1);
    for (std::string& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// Waits for the child; true with its status when it ended in time.
bool WaitFor(pid_t pid, int& status, std::chrono::steady_clock::time_point deadline, bool forever) {
    while (true) {
        // Asked before the clock is checked, so a child that has already ended is reaped even when
        // the deadline has passed.
        const pid_t r = waitpid(pid, &status, forever ? 0 : WNOHANG);
        if (r == pid) return true;
        if (r < 0 && errno != EINTR) return true;  // nothing left to wait for
        if (!forever) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
}

}  // namespace

RunResult RunProgram(const std::vector<std::string>& argvIn, const RunOptions& options) {
    RunResult result;
    if (argvIn.empty() || argvIn[0].empty()) {
        result.startError = ENOENT;
        return result;
    }
    std::vector<std::string> argv = argvIn;
    std::vector<std::string> env = MergedEnvironment(options.environment);
    std::vector<char*> argp = Pointers(argv);
    std::vector<char*> envp = Pointers(env);

    int pipeFds[2] = {-1, -1};
    // O_CLOEXEC keeps the pipe's own descriptors out of the child; the copy made by dup2 onto
    // descriptor 1 lacks that flag and survives the exec.
    if (options.captureOutput && pipe2(pipeFds, O_CLOEXEC) != 0) {
        result.startError = errno;
        return result;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (options.captureOutput) posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    if (!options.workingDirectory.empty())
        posix_spawn_file_actions_addchdir_np(&actions, options.workingDirectory.c_str());

    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, argp[0], &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held this write end open, the read loop could never see end of file.
    if (options.captureOutput) close(pipeFds[1]);
    if (rc != 0) {
        if (options.captureOutput) close(pipeFds[0]);
        result.startError = rc;
        return result;
    }
    result.started = true;

    const bool forever = options.timeoutMs < 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(forever ? 0 : options.timeoutMs);
    if (options.captureOutput) {
        char buffer[4096];
        while (true) {
            int wait = -1;
            if (!forever) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    deadline - std::chrono::steady_clock::now());
                // The cast drops fractions, so 0.9 ms left counts as 0 and ends the reading.
                if (left.count() <= 0) break;
                wait = static_cast<int>(left.count());
            }
            pollfd pfd{pipeFds[0], POLLIN, 0};
            const int p = poll(&pfd, 1, wait);
            if (p < 0 && errno == EINTR) continue;
            if (p <= 0) break;
            const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            result.output.append(buffer, static_cast<size_t>(n));
        }
        close(pipeFds[0]);
    }

    int status = 0;
    if (!WaitFor(pid, status, deadline, forever)) {
        // Still running: let it go on and reap it when it ends.
        std::thread([pid] {
            int ignored = 0;
            while (waitpid(pid, &ignored, 0) < 0 && errno == EINTR) {
            }
        }).detach();
        // Output read so far is kept, and started without finished tells the caller that time ran
        // out.
        return result;
    }
    result.finished = true;
    // A child ended by a signal has no exit status, so exitCode keeps its initial value.
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    return result;
}

std::string FindProgram(const std::string& name) {
    auto runnable = [](const std::string& path) {
        struct stat info {};
        // Folders can carry the execute permission too, hence the test for a regular file.
        return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
    };
    if (name.empty()) return std::string();
    if (name.find('/') != std::string::npos) return runnable(name) ? name : std::string();
    const char* path = std::getenv("PATH");
    const std::string folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    // The <= lets a trailing colon count as an empty entry: for "/bin:" start becomes 5, equal to
    // the size, and "." is tried last.
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        // An empty entry is the current folder, as for the shell.
        const std::string folder = end > start ? folders.substr(start, end - start) : std::string(".");
        const std::string candidate = folder + "/" + name;
        if (runnable(candidate)) return candidate;
        start = end + 1;
    }
    return std::string();
}
