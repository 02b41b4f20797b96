// Stand-ins for what the shell functions reach outside the program: a runner
// that records every program it is asked to start and answers from a
// script, and an application whose settings file lives in a test folder.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "foundation/env/AppSupport.h"
#include "foundation/env/IniFile.h"
#include "foundation/env/Shell.h"

// While it lives, the shell functions start programs through it.
class RecordingShellRunner : public CShellRunner {
public:
    struct Call {
        std::vector<std::string> argv;
        RunOptions options;
    };

    RecordingShellRunner() : m_previous(SetShellRunner(this)) {}
    ~RecordingShellRunner() override { SetShellRunner(m_previous); }
    RecordingShellRunner(const RecordingShellRunner&) = delete;
    RecordingShellRunner& operator=(const RecordingShellRunner&) = delete;

    // The next call answers with this; calls without a queued answer end at
    // once with exit code 0 and no output.
    void QueueResult(const RunResult& result) { m_results.push_back(result); }
    void QueueExit(int exitCode, const std::string& output = std::string()) {
        RunResult result;
        result.started = true;
        result.finished = true;
        result.exitCode = exitCode;
        result.output = output;
        QueueResult(result);
    }

    RunResult Run(const std::vector<std::string>& argv, const RunOptions& options) override {
        calls.push_back(Call{argv, options});
        if (m_results.empty()) {
            RunResult result;
            result.started = result.finished = true;
            result.exitCode = 0;
            return result;
        }
        RunResult result = m_results.front();
        m_results.pop_front();
        return result;
    }

    std::vector<Call> calls;

private:
    CShellRunner* m_previous;
    std::deque<RunResult> m_results;
};

// The application, with its settings file "SAMTRAK.INI" in a folder of its
// own and the library's section "Xeld Samtrak".
class ShellTestApp : public CAppSupport {
public:
    ShellTestApp() {
        Init(CString());
    }
    ~ShellTestApp() override { SetAppSettingsFile(CString(), CString()); }

    CString GetUserDataFolder() const override { return folder.Cp1252(); }
    CString GetProfileFileName() const override { return "SAMTRAK.INI"; }
    CString GetSettingsSectionName() const override { return "Xeld Samtrak"; }
    unsigned GetSettingsSectionId() const override { return 0; }
    CString GetDocumentsFolder() const override { return documents; }

    void SetLibrarySetting(const char* key, int value) {
        ASSERT_TRUE(WriteProfileInt(GetSettingsSection(), key, value));
    }

    TempFolder folder;
    CString documents;
};
