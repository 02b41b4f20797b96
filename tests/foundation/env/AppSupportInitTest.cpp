// The start-up of the application-support object: settings file, section,
// moving an older settings file, the registration switch, the shared data
// folder and the settings through the interface.
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "foundation/TraceCapture.h"
#include "foundation/env/AppSupport.h"
#include "foundation/env/IniFile.h"
#include "foundation/env/ScriptedMessageOutput.h"

namespace {

// Answers the folder and name queries from plain fields, so that each test sets just what it needs
// before it calls Init. Fields left alone are empty, apart from the file name and the section. The
// id 0 leaves the section to be chosen by its name or, when that is empty, by the title.
class TestSupport : public CAppSupport {
public:
    CString GetUserDataFolder() const override { return userData; }
    CString GetLegacyProfileFolder() const override { return legacy; }
    CString GetCommonFolder() const override { return common; }
    CString GetProfileFileName() const override { return fileName; }
    CString GetSettingsSectionName() const override { return section; }
    unsigned GetSettingsSectionId() const override { return 0; }
    // Counts the notices, so that a test can tell one copy from none or several.
    void OnProfileMoved() override { ++moved; }

    CString userData;
    CString legacy;
    CString common;
    CString fileName = "SAMTRAK.INI";
    CString section = "XELD Samtrak";
    int moved = 0;
};

// The closing slash matters: the tests expect paths made by plain joining, such as userData +
// "SAMTRAK.INI". The folder itself is not created here.
CString Folder(const TempFolder& t, const char* name) { return CString(t.File(name).c_str()) + "/"; }

TEST(AppSupportInit, TheSettingsFileLivesInTheUserDataFolderWhichIsCreated) {
    TempFolder temp;
    TestSupport support;
    support.userData = Folder(temp, "Xeld/Samtrak");
    support.Init(CString());
    EXPECT_EQ(support.GetSettingsFile(), support.userData + "SAMTRAK.INI");
    EXPECT_EQ(support.GetSettingsSection(), "XELD Samtrak");
    // Two levels were absent, "Xeld" and "Samtrak", so Init has to create the parents too.
    EXPECT_TRUE(std::filesystem::is_directory(temp.File("Xeld/Samtrak")));
    EXPECT_EQ(GetAppSettingsFileName(), support.GetSettingsFile());
    EXPECT_FALSE(support.GetModuleFile().IsEmpty());
    EXPECT_EQ(support.GetProgramFolder().Right(1), "/");
    EXPECT_EQ(support.moved, 0);
    // Init also sets the settings file for the whole process, as the check of
    // GetAppSettingsFileName shows. It is cleared here so that later tests don't inherit this
    // test's path.
    SetAppSettingsFile(CString(), CString());
}

TEST(AppSupportInit, WithoutAUserDataFolderTheFileIsTheBareNameAndNothingIsCopied) {
    TempFolder temp;
    TestSupport support;
    support.legacy = Folder(temp, "");
    // An older file does exist here, so the zero count below comes from the empty user data folder
    // and not from there being nothing to copy.
    TempFolder::WriteText(temp.File("SAMTRAK.ini"), "[XELD Samtrak]\r\nA=1\r\n");
    support.Init(CString());
    EXPECT_EQ(support.GetSettingsFile(), "SAMTRAK.INI");
    EXPECT_EQ(support.moved, 0);
    SetAppSettingsFile(CString(), CString());
}

TEST(AppSupportInit, AnEmptySectionNameTakesTheApplicationTitle) {
    TestSupport support;
    // Both names are emptied to show that they are treated differently: the section falls back to
    // the title, while the settings file stays empty.
    support.section = "";
    support.fileName = "";
    support.Init(CString());
    EXPECT_EQ(support.GetSettingsSection(), "Pelgo Samtrak");
    EXPECT_TRUE(support.GetSettingsFile().IsEmpty());
    SetAppSettingsFile(CString(), CString());
}

TEST(AppSupportInit, AnOlderSettingsFileIsCopiedOnceAndKept) {
    TempFolder temp;
    TestSupport support;
    support.userData = Folder(temp, "ny");
    support.legacy = Folder(temp, "gammal");
    std::filesystem::create_directories(temp.File("gammal"));
    // The older file ends in ".ini" and the new one in ".INI". On a file system that tells case
    // apart the copy therefore also changes the name.
    const std::string old = temp.File("gammal/SAMTRAK.ini");
    TempFolder::WriteText(old, "[XELD Samtrak]\r\nAutoSave=7\r\n");
    support.Init(CString());
    EXPECT_EQ(support.moved, 1);
    // The whole text is compared, so the copy must keep the line ends and add nothing of its own.
    EXPECT_EQ(TempFolder::ReadText(temp.File("ny/SAMTRAK.INI")), "[XELD Samtrak]\r\nAutoSave=7\r\n");
    EXPECT_TRUE(std::filesystem::exists(old));
    EXPECT_EQ(support.GetProfileInt("XELD Samtrak", "AutoSave", 5), 7);
    // A settings file in place already: nothing is copied.
    TempFolder::WriteText(old, "[XELD Samtrak]\r\nAutoSave=9\r\n");
    // The older file now says 9 and the copied one 7. The second Init must leave the count at 1
    // and the value at 7, or it would overwrite settings changed since the copy.
    support.Init(CString());
    EXPECT_EQ(support.moved, 1);
    EXPECT_EQ(support.GetProfileInt("XELD Samtrak", "AutoSave", 5), 7);
    SetAppSettingsFile(CString(), CString());
}

// Spaces around the switch, its letter case and the choice between "-" and "/" make no difference.
// Another word after it does: "/regserver x" is not register only.
TEST(AppSupportInit, OnlyARegistrationSwitchAloneMeansRegisterOnly) {
    struct Case {
        const char* line;
        bool registerOnly;
    };
    const Case cases[] = {
        {"  /regserver  ", true}, {"-Register", true},   {"/REGISTER", true},      {"-regserver", true},
        {"/regserver x", false},  {"/unregserver", false}, {"", false},          {"/Embedding", false},
    };
    for (const Case& c : cases) {
        TestSupport support;
        // Without a file name Init has no settings file to set up, which leaves the command line
        // as the only thing under test.
        support.fileName = "";
        support.Init(c.line);
        EXPECT_EQ(support.IsRegisterOnly(), c.registerOnly) << c.line;
    }
    SetAppSettingsFile(CString(), CString());
}

TEST(AppSupport, SettingsGoToTheSettingsFileInTheSectionTheCallerNames) {
    TempFolder temp;
    TestSupport support;
    support.userData = Folder(temp, "");
    support.Init(CString());
    EXPECT_TRUE(support.WriteProfileString("XELD Samtrak", "BackupPath", "/home/revisor/"));
    EXPECT_TRUE(support.WriteProfileInt2("XELD Samtrak", "BackupTo", 2));
    EXPECT_EQ(support.GetProfileString2("XELD Samtrak", "BackupPath", "x"), "/home/revisor/");
    EXPECT_EQ(support.GetProfileInt("XELD Samtrak", "BackupTo", 0), 2);
    // The key exists, but in another section, so the default must come back.
    EXPECT_EQ(support.GetProfileString("Annan", "BackupPath", "standard"), "standard");
    // Reading the file directly shows that the value reached the disk and is not merely remembered
    // by the object.
    EXPECT_EQ(IniGetString("XELD Samtrak", "BackupPath", "", support.GetSettingsFile()), "/home/revisor/");
    SetAppSettingsFile(CString(), CString());
}

TEST(AppSupport, WithoutASettingsFileReadsGiveTheirDefaultsAndWritesFail) {
    TestSupport support;
    // An empty file name is what leaves the object without a settings file after Init.
    support.fileName = "";
    support.Init(CString());
    EXPECT_EQ(support.GetProfileInt("S", "K", 42), 42);
    EXPECT_EQ(support.GetProfileString("S", "K", "std"), "std");
    EXPECT_FALSE(support.WriteProfileString("S", "K", "v"));
    EXPECT_FALSE(support.WriteProfileInt("S", "K", 1));
    SetAppSettingsFile(CString(), CString());
}

TEST(AppSupport, TheCommonDataFolderIsMadeBelowTheCommonFolder) {
    TempFolder temp;
    TestSupport support;
    support.common = Folder(temp, "Xeld/Samtrak/2014");
    EXPECT_EQ(support.GetCommonDataFolder(), support.common + "CommonData/");
    EXPECT_TRUE(std::filesystem::is_directory(temp.File("Xeld/Samtrak/2014/CommonData")));
}

TEST(AppSupport, ACommonFolderThatCannotBeMadeGivesNothingAndOneTraceLinePerCall) {
    TempFolder temp;
    // A plain file stands where a folder is needed, so "fil/under" cannot be created whatever
    // rights the test runs with.
    TempFolder::WriteText(temp.File("fil"), "x");
    TestSupport support;
    support.common = Folder(temp, "fil/under");
    TraceCapture trace;
    EXPECT_TRUE(support.GetCommonDataFolder().IsEmpty());
    // The second call fails anew and writes its own line, so the failure is not remembered between
    // calls.
    EXPECT_TRUE(support.GetCommonDataFolder().IsEmpty());
    ASSERT_EQ(trace.lines.size(), 2u);
    EXPECT_EQ(trace.lines[0], CString("Can't create '") + support.common + "'.");
}

TEST(AppSupport, ACommonDataFolderThatCannotBeMadeIsReportedToTheUser) {
    TempFolder temp;
    TestSupport support;
    support.common = Folder(temp, "");
    // Here the common folder exists and only its last level is blocked by a file. This failure
    // goes to a message box, unlike a common folder that cannot be made, which goes to the trace
    // log.
    TempFolder::WriteText(temp.File("CommonData"), "ett filnamn i vägen");
    CScriptedMessageOutput messages;
    EXPECT_TRUE(support.GetCommonDataFolder().IsEmpty());
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, CString("Kan inte skapa katalogen '") + support.common + "CommonData/'.");
}

TEST(AppSupport, DefaultAnswers) {
    TestSupport support;
    EXPECT_FALSE(support.IsAutomationMode());
    EXPECT_EQ(support.GetInfoTextIds(), nullptr);
    EXPECT_EQ(support.GetInfoAreaId(), -1);
    int name = 0;
    int type = 0;
    support.GetInfoTextResource(name, type);
    EXPECT_EQ(name, -1);
    EXPECT_EQ(type, -1);
    EXPECT_FALSE(support.GetLoginAreaExpanded());
    EXPECT_TRUE(support.GetRememberLoginDefault());
    EXPECT_FALSE(support.HasWebPageLogin());
    // The user name is filled beforehand to show that a refused login leaves it as it was.
    CString user("kvar");
    CString password("kvar");
    EXPECT_FALSE(support.GetWebPageLogin(user, password));
    EXPECT_EQ(user, "kvar");
    EXPECT_EQ(support.GetAppTitleId(), 57344u);
    support.SetDataFolder("/data/koncern/");
    EXPECT_EQ(support.GetDataFolder(), "/data/koncern/");
}

}  // namespace
