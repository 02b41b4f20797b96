// The tests' temporary folders go also when a test program does not end
// normally: aborted, stopped by a signal, or killed.
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// A child process makes a folder with a read-only subfolder holding a file
// (below temp when given), tells the parent its path, and ends by the
// signal; the path it told.
std::string FolderOfChildEndedBy(int signal, const std::string& temp = std::string()) {
    int channel[2];
    if (pipe(channel) != 0) return std::string();
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        if (!temp.empty()) setenv("TMPDIR", temp.c_str(), 1);
        TempFolder folder;
        folder.Write("inner/file.txt", "data");
        chmod(folder.Native("inner").c_str(), 0500);
        const std::string path = folder.Native();
        (void)!write(channel[1], path.c_str(), path.size());
        close(channel[1]);
        raise(signal);
        _exit(0);
    }
    close(channel[1]);
    std::string path;
    char buffer[256];
    for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;) path.append(buffer, static_cast<size_t>(got));
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    return path;
}

TEST(TempFolder, AFolderGoesWhenItsProgramAbortsOrIsStopped) {
    for (const int signal : {SIGABRT, SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        const std::string path = FolderOfChildEndedBy(signal);
        ASSERT_FALSE(path.empty());
        EXPECT_FALSE(std::filesystem::exists(path)) << path;
    }
}

TEST(TempFolder, AKilledProgramsFolderIsSweptAndALiveOnesKept) {
    // In a folder of its own, which the sweeps of other test programs
    // starting meanwhile do not look into.
    TempFolder temp;
    const std::string killed = FolderOfChildEndedBy(SIGKILL, temp.Native());
    ASSERT_FALSE(killed.empty());
    EXPECT_EQ(std::filesystem::path(killed).parent_path(), temp.Path());
    // Nothing can run at SIGKILL: the folder is there until the next sweep.
    ASSERT_TRUE(std::filesystem::exists(killed));
    // The folder of a process that lives (the one that started this test).
    const std::filesystem::path live = temp.Path() / ("samtrak-test-" + std::to_string(getppid()) + "-Lever");
    std::filesystem::create_directories(live);
    EXPECT_EQ(tempfolder_cleanup::SweepLeftovers(temp.Path()), 1);
    EXPECT_FALSE(std::filesystem::exists(killed));
    EXPECT_TRUE(std::filesystem::exists(live));
}

// A test's forked child that aborts leaves its parent's folders alone.
TEST(TempFolder, AForkedChildThatAbortsLeavesTheParentsFolder) {
    TempFolder folder;
    folder.Write("kept.txt", "x");
    const pid_t child = fork();
    if (child == 0) std::abort();
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT);
    EXPECT_EQ(folder.Read("kept.txt"), "x");
}

}  // namespace
