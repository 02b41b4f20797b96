// Starting other programs (the print spooler, the mail program): always with
// an argument vector, never through a shell, so that no file name or title
// is ever read as a command.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct RunOptions {
    // Extra environment entries ("NAME=value") on top of the process's own;
    // an entry replaces a variable of the same name.
    std::vector<std::string> environment;
    // Keep the program's standard output in RunResult::output.
    bool captureOutput = false;
    // Milliseconds to wait for the program to end; below 0 waits for ever.
    // A program still running then is left to run on (and reaped when it
    // ends).
    int timeoutMs = -1;
    // The folder the program starts in (UTF-8); empty: the process's own.
    // A folder that cannot be entered keeps the program from starting.
    std::string workingDirectory;
};

struct RunResult {
    bool started = false;   // false: not found or not executable
    bool finished = false;  // ended within the time-out
    int exitCode = -1;      // the exit status when it finished normally
    int startError = 0;     // errno when it could not be started
    std::string output;     // standard output, when captured
};

// Runs the program (argv[0], looked up in PATH when it has no '/') with the
// arguments (UTF-8). Standard input is empty; standard error is passed on.
RunResult RunProgram(const std::vector<std::string>& argv, const RunOptions& options = {});

// The path of the program RunProgram would start for name: name itself when
// it holds a '/', else the first executable regular file of that name in
// the folders of PATH. Empty when there is none.
std::string FindProgram(const std::string& name);
