// The folders the application computes, each in a home of the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "model/company/Bolag.h"
#include "model/data/SamtrakData.h"
#include "shell/ShellTestSupport.h"

namespace {

using namespace shelltest;

// Compares the paths the application computes with paths spelled out below the test's own home,
// and checks on the disk which of them are made by asking. A test starts the application through
// the base fixture, then changes what the folder depends on: a setting, the m_khData fields or the
// shell services. The getters answer from that state at the time of the call, so the state has to
// be in place before the folder is asked for.
class FoldersTest : public ShellTest {
protected:
    // The program's paths are cp1252 and the disk's names UTF-8, so the path is converted first. A
    // path that does not exist gives false, not an exception.
    bool IsDir(const CString& folder) const {
        return std::filesystem::is_directory(codepage::Cp1252ToUtf8(folder.view()));
    }
};

TEST_F(FoldersTest, FoldersOfTheProgram) {
    CSamtrakApp& a = StartApp();
    // The getters run while this table is filled, before the loop looks at the disk. A row with
    // created false says nothing about the disk; it does not claim that the folder is missing.
    struct Case {
        const char* name;
        CString folder;
        CString expected;
        bool created;
    } cases[] = {
        {"settings", a.GetUserDataFolder(), home.Config() + "XELD/XELD Samtrak/", true},
        {"shared program data", a.GetCommonFolder(), home.Data() + "XELD/XELD Samtrak/2014/", true},
        {"library's common data", a.GetCommonDataFolder(), home.Data() + "XELD/XELD Samtrak/2014/CommonData/", true},
        {"user documents", a.GetDocumentsFolder(), home.Home() + "Documents/XELD/XELD Samtrak/2014/", true},
        {"default data files", a.GetDefaultDataFilesFolder(), home.Data() + "XELDData/Samtrak/", false},
        {"data files without a setting", a.GetDataFilesFolder(), home.Data() + "XELDData/Samtrak/", false},
        {"fallback", a.GetFallbackFolder(), home.Home() + "XELDData/Samtrak/", true},
        {"data root without a data folder", a.GetDataRootFolder(), home.Home() + "bokslutsdata/Samtrak/", false},
        {"settings file of the SIE folder", a.GetSieSettingsFile(), home.Config() + "samtrak.ini", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.folder, c.expected);
        if (c.created) {
            EXPECT_TRUE(IsDir(c.expected));
        }
    }
    EXPECT_EQ(a.GetSettingsFile(), home.Config() + "XELD/XELD Samtrak/SAMTRAK.INI");
    // The model finds the templates in the shared program data.
    EXPECT_EQ(ShellServices().programDataFolder, home.Data() + "XELD/XELD Samtrak/2014/");
    // Templates lie in mall/ below the same shared folder that the model was given above.
    EXPECT_EQ(a.GetTemplateFilePath("Mall.usr"), home.Data() + "XELD/XELD Samtrak/2014/mall/Mall.usr");
}

TEST_F(FoldersTest, DataFilesFolderSetting) {
    CSamtrakApp& a = StartApp();
    // Given without a final separator; both the stored setting and the folder in use come back
    // with one.
    a.SetDataFilesFolder(home.Home() + "Grupper");
    EXPECT_EQ(a.GetDataFilesFolderSetting(), home.Home() + "Grupper/");
    EXPECT_EQ(a.GetDataFilesFolder(), home.Home() + "Grupper/");
}

TEST_F(FoldersTest, FallbackThatCannotBeCreated) {
    // A file where the folder should go.
    home.folder.Write("XELDData", "");
    // XELDData is now a plain file, so no Samtrak folder can be made below it. The getter must
    // then answer with an empty path and one message, not with a path that cannot be used.
    CSamtrakApp& a = StartApp();
    EXPECT_EQ(a.GetFallbackFolder(), "");
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Kan inte skapa katalogen '" + home.Home() + "XELDData/Samtrak/'.");
}

// The root is the parent of the data folder: the last name is cut off whether or not a separator
// follows it, so /data/Kunder/K1001 and /data/Kunder/K1001/ both give /data/Kunder/.
TEST_F(FoldersTest, DataRoot) {
    CSamtrakApp& a = StartApp();
    struct Case {
        const char* name;
        const char* dataFolder;
        const char* root;
    } cases[] = {
        {"client folder", "/data/Kunder/K1001/", "/data/Kunder/"},
        {"without final separator", "/data/Kunder/K1001", "/data/Kunder/"},
        {"top folder", "/data/", "/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same application serves all rows, so the root may not be remembered from an earlier
        // call.
        a.m_khData.m_dataFolder = c.dataFolder;
        EXPECT_EQ(a.GetDataRootFolder(), c.root);
    }
}

TEST_F(FoldersTest, DocumentsFolderOfAStandaloneStart) {
    CSamtrakApp& a = StartApp();
    CString line;
    // An empty start line makes the start a standalone one; this call has to come before the
    // folders are asked for, as it fills in the data folder.
    ASSERT_TRUE(a.TakeOverStartParameters(line));
    ASSERT_TRUE(a.IsStandalone());
    // The data folder of a standalone start is the data-files folder.
    const CString root = home.Data() + "XELDData/";
    // The default data files folder is XELDData/Samtrak/, and cutting its last name leaves
    // XELDData/.
    EXPECT_EQ(a.GetDataRootFolder(), root);

    // With no path chosen, the getter does three things: it adds Dokument/ to the root, creates
    // that folder and stores it in m_szPDFPath.
    const CString documents = a.GetDataDocumentsFolder();
    EXPECT_EQ(documents, root + "Dokument/");
    EXPECT_TRUE(IsDir(documents));
    EXPECT_EQ(a.m_szPDFPath, documents);

    // A "PDFPath" of the user's choice wins.
    a.m_szPDFPath = home.Home() + "Mina PDF";
    EXPECT_EQ(a.GetDataDocumentsFolder(), home.Home() + "Mina PDF/");
    // Unlike the computed folder, a chosen one is only given its separator and is not created.
    EXPECT_FALSE(IsDir(home.Home() + "Mina PDF/"));
}

TEST_F(FoldersTest, DocumentsFolderWithoutADataFolder) {
    CSamtrakApp& a = StartApp();
    // Only the flag is set and no start parameters are taken over, so the data folder stays empty
    // and the root is the one below bokslutsdata/.
    ShellServices().standalone = true;
    const CString documents = a.GetDataDocumentsFolder();
    EXPECT_EQ(documents, home.Home() + "bokslutsdata/Samtrak/Dokument/");
    EXPECT_TRUE(IsDir(documents));
    EXPECT_EQ(a.m_szPDFPath, documents);
}

// With a client's data folder the documents go beside the client folders: Kunder/K1001/ gives
// Kunder/Dokument/. The path in m_szPDFPath is neither used nor overwritten.
TEST_F(FoldersTest, DocumentsFolderOfAClientManagerStart) {
    CSamtrakApp& a = StartApp();
    a.m_szPDFPath = home.Home() + "Valt/";
    a.m_khData.m_dataFolder = home.Home() + "Kunder/K1001/";
    const CString documents = a.GetDataDocumentsFolder();
    EXPECT_EQ(documents, home.Home() + "Kunder/Dokument/");
    EXPECT_TRUE(IsDir(documents));
    EXPECT_EQ(a.m_szPDFPath, home.Home() + "Valt/");
}

// In a standalone start a data files folder whose whole last name is Samtrak, in either case, is
// replaced by its sibling Kopplingstabell; with another name, MinSamtrak included, the table
// folder goes below it. The setting comes before both, and a client manager start uses neither but
// SIE-lager/ below the base folder.
TEST_F(FoldersTest, MappingTableFolder) {
    struct Case {
        const char* name;
        bool standalone;
        std::string dataFiles;   // "DataFiler" below the home; empty: none
        std::string setting;     // "KopplingsTabellFiler" below the home; empty: none
        std::string expected;    // below the home; starting with '/': absolute
    } cases[] = {
        {"named Samtrak", true, "data/Samtrak", "", "data/Kopplingstabell/"},
        {"named SAMTRAK with separator", true, "data/SAMTRAK/", "", "data/Kopplingstabell/"},
        {"other name", true, "data/Grupper/", "", "data/Grupper/Kopplingstabell/"},
        {"name ending like Samtrak", true, "data/MinSamtrak", "", "data/MinSamtrak/Kopplingstabell/"},
        {"setting", true, "data/Samtrak", "Tabeller", "Tabeller/"},
        {"client manager", false, "data/Samtrak", "Tabeller", "Bas/SIE-lager/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetShellServices();
        // Emptied before the start, or the settings written for the previous row would still apply
        // to this one.
        WriteSettingsBytes("");
        CSamtrakApp& a = StartApp();
        ShellServices().standalone = c.standalone;
        if (!c.dataFiles.empty()) a.SetDataFilesFolder(home.Home() + c.dataFiles.c_str());
        if (!c.setting.empty()) {
            ASSERT_TRUE(a.WriteProfileString(a.GetSettingsSection(), "KopplingsTabellFiler",
                                             home.Home() + c.setting.c_str()));
        }
        // Set for every row, so the standalone rows also show that the base folder is left out of
        // account there.
        a.m_khData.m_baseDir = home.Home() + "Bas/";
        std::filesystem::create_directories(home.Native("Bas"));
        CBolag company;
        const CString folder = a.GetMappingTableFolder(&company);
        EXPECT_EQ(folder, home.Home() + c.expected.c_str());
        EXPECT_TRUE(IsDir(folder));
        // StartApp builds the new application before it lets the old one go; without this reset
        // two would exist at once.
        app.reset();
    }
}

// A group whose rule set the test chooses.
class RuleGroup : public CSamtrakData {
public:
    // Fixed answers that need no company data and no dialog; the test only varies m_nRegelverk.
    CString GetKundnr() const override { return CString(); }
    CString GetOrgnr() const override { return CString(); }
    CString GetNamn() const override { return CString(); }
    bool AskStorlek(void*) override { return false; }
    void ShowLockDialog() override {}
};

// The group is never handed to the application. The plain name is expected both without a group
// and with a new one; rule set 3 puts K3 before the extension.
TEST_F(FoldersTest, RuleTemplateFileName) {
    CSamtrakApp& a = StartApp();
    EXPECT_EQ(a.GetRuleTemplateFileName("BrSamk"), "BrSamk.mal");
    RuleGroup group;
    EXPECT_EQ(a.GetRuleTemplateFileName("BrSamk"), "BrSamk.mal");
    group.m_nRegelverk = 3;
    EXPECT_EQ(a.GetRuleTemplateFileName("BrSamk"), "BrSamkK3.mal");
}

// Both paths are only put together from the group folder, which the test does not create; the
// second getter adds bin/.
TEST_F(FoldersTest, GroupFilePaths) {
    CSamtrakApp& a = StartApp();
    ShellServices().groupFolder = "/data/Koncernen/";
    EXPECT_EQ(a.GetGroupFilePath("BsLock.dat"), "/data/Koncernen/BsLock.dat");
    EXPECT_EQ(a.GetGroupBinFilePath("SamkData.bin"), "/data/Koncernen/bin/SamkData.bin");
}

}  // namespace
