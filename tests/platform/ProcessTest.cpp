// Programs started with an argument vector: arguments reach the program as
// they are, never read by a shell.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <sys/stat.h>

#include "TempFolder.h"
#include "platform/Process.h"

namespace {

RunOptions Captured() {
    RunOptions options;
    options.captureOutput = true;
    return options;
}

TEST(ProcessTest, ArgumentsReachTheProgramAsTheyAre) {
    const RunResult run =
        RunProgram({"printf", "%s|", "två ord", "$(touch /tmp/x)", "'citat'", "a;b", "*"}, Captured());
    ASSERT_TRUE(run.started);
    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "två ord|$(touch /tmp/x)|'citat'|a;b|*|");
}

TEST(ProcessTest, ExitCodesAndMissingPrograms) {
    EXPECT_EQ(RunProgram({"sh", "-c", "exit 3"}).exitCode, 3);
    const RunResult missing = RunProgram({"samtrak-finns-inte"});
    EXPECT_FALSE(missing.started);
    EXPECT_EQ(missing.startError, ENOENT);
    EXPECT_FALSE(RunProgram({}).started);
}

TEST(ProcessTest, EnvironmentEntriesReplaceTheProcesssOwn) {
    setenv("SAMTRAK_PROCESS_TEST", "gammal", 1);
    RunOptions options = Captured();
    options.environment = {"SAMTRAK_PROCESS_TEST=ny"};
    EXPECT_EQ(RunProgram({"sh", "-c", "printf %s \"$SAMTRAK_PROCESS_TEST\""}, options).output, "ny");
    EXPECT_EQ(RunProgram({"sh", "-c", "printf %s \"$SAMTRAK_PROCESS_TEST\""}, Captured()).output, "gammal");
    unsetenv("SAMTRAK_PROCESS_TEST");
}

TEST(ProcessTest, AProgramStillRunningAfterTheTimeOutIsLeftToRun) {
    RunOptions options = Captured();
    // Two seconds let a loaded machine start the shell and print; the
    // program itself would run for half a minute.
    options.timeoutMs = 2000;
    const auto start = std::chrono::steady_clock::now();
    // The sleeping program must not keep this test's standard error open, or
    // whoever reads this test's output waits the half minute out too.
    const RunResult run = RunProgram({"sh", "-c", "echo början; exec sleep 30 2>/dev/null"}, options);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(run.started);
    EXPECT_FALSE(run.finished);
    EXPECT_EQ(run.output, "början\n");
    EXPECT_LT(took, std::chrono::seconds(15));
}

TEST(ProcessTest, StandardInputIsEmpty) {
    EXPECT_EQ(RunProgram({"cat"}, Captured()).output, "");
}

TEST(ProcessTest, TheProgramStartsInTheFolderGiven) {
    TempFolder temp;
    RunOptions options = Captured();
    options.workingDirectory = temp.Native();
    EXPECT_EQ(RunProgram({"pwd"}, options).output, temp.Native() + "\n");
    // A folder that cannot be entered keeps the program from starting.
    options.workingDirectory = temp.Native("saknas");
    EXPECT_FALSE(RunProgram({"pwd"}, options).started);
}

TEST(ProcessTest, ProgramsAreFoundInPath) {
    TempFolder temp;
    temp.Write("verktyg", "#!/bin/sh\n");
    temp.Write("dokument", "text");
    chmod(temp.Native("verktyg").c_str(), 0755);
    const char* saved = std::getenv("PATH");
    const std::string path = saved ? saved : "";
    setenv("PATH", ("/samtrak-finns-inte:" + temp.Native()).c_str(), 1);
    EXPECT_EQ(FindProgram("verktyg"), temp.Native("verktyg"));
    EXPECT_EQ(FindProgram("dokument"), "");
    EXPECT_EQ(FindProgram("saknas"), "");
    setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(FindProgram("sh").empty(), false);
    EXPECT_EQ(FindProgram(temp.Native("verktyg")), temp.Native("verktyg"));
    EXPECT_EQ(FindProgram(temp.Native("dokument")), "");
    EXPECT_EQ(FindProgram(""), "");
}

}  // namespace
