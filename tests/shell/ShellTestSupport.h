// Shared set-up of the shell's tests: every test runs in a home of its own
// (HOME and the XDG folders point into a fresh temporary folder), so the
// settings file, the value store and every folder the application computes
// start empty and can be looked at by their full paths.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "TempFolder.h"
#include "foundation/env/ScriptedMessageOutput.h"
#include "model/services/ShellServices.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "shell/app/ReportSettings.h"
#include "shell/app/SamtrakApp.h"

namespace shelltest {

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : m_name(name) {
        if (const char* old = std::getenv(name)) {
            m_had = true;
            m_old = old;
        }
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (m_had)
            setenv(m_name.c_str(), m_old.c_str(), 1);
        else
            unsetenv(m_name.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_name;
    std::string m_old;
    bool m_had = false;
};

// A home of its own: HOME, XDG_CONFIG_HOME and XDG_DATA_HOME inside a fresh
// temporary folder.
class FreshHome {
public:
    // The home in the program's form, ending in '/'.
    CString Home() const { return folder.Cp1252(); }
    CString Config() const { return Home() + ".config/"; }
    CString Data() const { return Home() + ".local/share/"; }
    std::string Native(const std::string& relative) const { return folder.Native(relative); }

    TempFolder folder;

private:
    ScopedEnv m_home{"HOME", folder.Native()};
    ScopedEnv m_config{"XDG_CONFIG_HOME", folder.Native(".config")};
    ScopedEnv m_data{"XDG_DATA_HOME", folder.Native(".local/share")};
};

// Every test: its own home, the shell's defaults, the report settings of a
// program start, a scripted message output, and the working folder put back
// afterwards.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetShellServices();
        ReportSettings() = ReportPrintSettings();
        m_workingFolder = filesys::GetCurrentFolder();
    }
    void TearDown() override {
        app.reset();
        (void)filesys::SetCurrentFolder(m_workingFolder);
        ResetShellServices();
        ReportSettings() = ReportPrintSettings();
    }

    // The application, started with its settings file in this test's home.
    CSamtrakApp& StartApp(const char* commandLine = "") {
        app = std::make_unique<CSamtrakApp>();
        app->Init(commandLine);
        return *app;
    }
    // The settings file's path and bytes.
    CString SettingsFile() const { return home.Config() + "XELD/XELD Samtrak/SAMTRAK.INI"; }
    std::string SettingsBytes() const { return TempFolder::ReadText(codepage::Cp1252ToUtf8(SettingsFile().view())); }
    void WriteSettingsBytes(const std::string& bytes) const {
        home.folder.Write(".config/XELD/XELD Samtrak/SAMTRAK.INI", bytes);
    }

    FreshHome home;
    CScriptedMessageOutput messages;
    std::unique_ptr<CSamtrakApp> app;

private:
    CString m_workingFolder;
};

}  // namespace shelltest
