// The automation object's tests: a recording program behind the object,
// a private runtime folder, and data folders with companies and group
// accounts made on the disk.
#pragma once

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "links/automation/AutomationHost.h"
#include "platform/CodePage.h"
#include "shell/ShellTestSupport.h"
#include "shell/group/CompanyFolder.h"

namespace automationtest {

// The Info elements of the common replies.
inline constexpr const char* kOkInfo = "<Info Status='OK' ErrorText=''></Info>";
inline constexpr const char* kBadInfo = "<Info Status='FEL' ErrorText='Felaktiga inparametrar.'></Info>";
inline constexpr const char* kOneCallerInfo =
    "<Info Status='FEL' ErrorText='Pelgo Samtrak kan bara anropas av ett program i taget.'></Info>";

// What a fake group open gives.
enum class OpenOutcome { kUsable, kUnusable, kFails };

// The program as the object sees it: settings in members, group opens
// answered from a table, every step recorded.
class FakeAutomationHost : public CAutomationHost {
public:
    CString VersionText() override { return version; }
    void SetClientManager(bool on) override {
        clientManager = on;
        ++clientManagerSets;
    }
    void SetCallerNameIfEmpty(const CString& name) override {
        if (callerName.IsEmpty()) callerName = name;
    }
    CString DataFolderSetting() override { return dataFolderSetting; }
    CString DataFilesFolder() override { return dataFilesFolder; }
    void SetDataRootOf(const CString& folder) override { dataRootOf = folder; }
    bool OpenGroup(const CString& folder, bool cm) override {
        log.push_back("open " + folder + (cm ? " cm" : ""));
        open = CString();
        const auto it = outcomes.find(folder);
        const OpenOutcome outcome = it == outcomes.end() ? OpenOutcome::kUsable : it->second;
        if (outcome == OpenOutcome::kFails) return false;
        open = folder;
        usable = outcome == OpenOutcome::kUsable;
        return true;
    }
    bool IsGroupOpen() override {
        if (!usable) ++modifiedCleared;
        return !open.IsEmpty() && usable;
    }
    void GetGroupDates(CPDate& start, CPDate& end, CPDate& interimEnd) override {
        start = fiscalStart;
        end = fiscalEnd;
        interimEnd = interim;
    }
    void CloseGroup() override {
        log.push_back("close");
        open = CString();
    }
    bool ExportTemplates(const CString& path) override {
        log.push_back("templates " + path);
        if (!templatesSucceed) return false;
        TempFolder::WriteText(codepage::Cp1252ToUtf8(path.view()), "mallar");
        return true;
    }
    void ExportSubGroupValues(const CString& path) override {
        log.push_back("subgroup " + path);
        TempFolder::WriteText(codepage::Cp1252ToUtf8(path.view()), "smk");
    }
    bool IsSilent() override { return silent; }
    CString ShownGroupFolder() override { return shown; }
    void CloseMainWindowQuiet() override { ++quietCloses; }

    CString version = "4.12.1.7";
    bool clientManager = false;
    int clientManagerSets = 0;
    CString callerName;
    CString dataFolderSetting;
    CString dataFilesFolder;
    CString dataRootOf;
    std::map<CString, OpenOutcome> outcomes;
    CString open;
    bool usable = false;
    int modifiedCleared = 0;
    CPDate fiscalStart{2024, 1, 1};
    CPDate fiscalEnd{2024, 12, 31};
    CPDate interim;
    bool templatesSucceed = true;
    // Started for automation unless a test says otherwise; shown is the
    // group open in the window of a program the user works in.
    bool silent = true;
    CString shown;
    int quietCloses = 0;
    std::vector<CString> log;
};

// A home of its own with a private runtime folder (XDG_RUNTIME_DIR) and a
// data folder "data/" for companies and group accounts.
class AutomationTest : public ::testing::Test {
protected:
    AutomationTest() {
        std::filesystem::create_directories(home.Native("run"));
        ::chmod(home.Native("run").c_str(), 0700);
    }
    // The data folder in the program's form (folder form).
    CString Data() const { return home.Home() + "data/"; }
    CString Runtime() const { return home.Home() + "run/"; }
    // A company folder with its company file (name in cp1252).
    void MakeCompany(const char* folder, const char* name) const {
        home.folder.Write("data/" + codepage::Cp1252ToUtf8(folder) + "/BOLAG.BIN",
                          FormatBolagRecord("BOLAG", name).str());
    }
    // A group-accounts folder (relative to the data folder, cp1252).
    void MakeGroup(const char* relative) const {
        home.folder.Write("data/" + codepage::Cp1252ToUtf8(relative) + "/bin/SamkData.bin", "QZX");
    }
    // A request with the Info attributes given as name='value' texts.
    static CString Request(const char* attributes) {
        return CString("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?><XELDSamtrakCOM><Info ") + attributes +
               "></Info></XELDSamtrakCOM>";
    }
    // The reply's frame around a body.
    CString Reply(const char* body) const {
        return CString("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?><XELDSamtrakCOM Program=\"Pelgo Samtrak\" "
                       "Version='4.12.1.7'>") +
               body + "</XELDSamtrakCOM>";
    }

    shelltest::FreshHome home;
    shelltest::ScopedEnv runtime{"XDG_RUNTIME_DIR", home.Native("run")};
    FakeAutomationHost host;
};

}  // namespace automationtest
