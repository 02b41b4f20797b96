// The folders of the import files: the SIE folder of a standalone start
// (the last folder used, else the home's "SIE") and of a client-manager
// start, and a company's folder under the client-manager program with its
// fallback when the client's "SIE-lager" can be neither entered nor made.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "model/company/Bolag.h"
#include "platform/PrivateProfile.h"
#include "shell/ShellTestSupport.h"

namespace {

using namespace shelltest;

class SieFoldersTest : public ShellTest {
protected:
    // The folder is Windows-1252 text and has to be converted for the file system. A path that
    // does not exist gives false.
    bool IsDir(const CString& folder) const {
        return std::filesystem::is_directory(codepage::Cp1252ToUtf8(folder.view()));
    }
    // The assertion ends just this helper when it fails; the calling test goes on with the failure
    // recorded. The key is stored in the application's separate SIE settings file, under another
    // section name than the main settings use.
    void SetSiePath(CSamtrakApp& a, const CString& folder) {
        ASSERT_TRUE(profile::WritePrivateProfileString("Pelgo Samtrak", "SiePath", folder.c_str(), a.GetSieSettingsFile()));
    }
    // A client-manager start whose open group's client folder is the given
    // folder below the home.
    CSamtrakApp& StartClient(const char* baseBelowHome) {
        // The application is started first and the services and launch data are changed
        // afterwards, so these values stand in for a real take-over of parameters.
        CSamtrakApp& a = StartApp();
        ShellServices().standalone = false;
        a.m_khData.m_dataFolder = home.Home() + "Kunder/K1001/";
        a.m_khData.m_baseDir = home.Home() + baseBelowHome;
        return a;
    }
    CBolag company;
};

TEST_F(SieFoldersTest, TheSieFolder) {
    struct Case {
        const char* name;
        bool standalone;
        const char* siePath;   // below the home; null: no setting
        bool forceDefault;
        const char* expected;  // below the home
    } cases[] = {
        {"standalone without a last folder", true, nullptr, false, "SIE/"},
        {"the last folder used", true, "Import/2014", false, "Import/2014/"},
        {"the last folder in folder form", true, "Import/2014/", false, "Import/2014/"},
        {"the default asked for", true, "Import/2014/", true, "SIE/"},
        {"client manager: the data root's", false, "Import/2014/", false, "Kunder/SIE-Lager/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetShellServices();
        CSamtrakApp& a = StartApp();
        ShellServices().standalone = c.standalone;
        // The client manager's SIE folder lies beside the client's folder and not in it:
        // Kunder/K1001/ gives Kunder/SIE-Lager/.
        a.m_khData.m_dataFolder = home.Home() + "Kunder/K1001/";
        // GetSieFolder makes just the last level of a folder, so the parents must exist for the
        // check that the result is a directory.
        std::filesystem::create_directories(home.Native("Kunder/K1001"));
        std::filesystem::create_directories(home.Native("Import/2014"));
        // A null path writes no key at all, which is the state before any import. Both forms, with
        // and without a closing slash, must come back with one.
        if (c.siePath) SetSiePath(a, home.Home() + c.siePath);
        const CString folder = a.GetSieFolder(c.forceDefault);
        EXPECT_EQ(folder, home.Home() + c.expected);
        EXPECT_TRUE(IsDir(folder));
        app.reset();
        // Removes the stored setting, so that the last folder of one case does not steer the next.
        std::filesystem::remove_all(home.Native(".config/samtrak.ini"));
    }
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(SieFoldersTest, TheSieFolderIsMadeOneLevelOnly) {
    CSamtrakApp& a = StartApp();
    ShellServices().standalone = true;
    SetSiePath(a, home.Home() + "Saknas/Djupt/");
    // The stored folder is returned even though it could not be made: its parent is absent too,
    // and neither level is created.
    EXPECT_EQ(a.GetSieFolder(false), home.Home() + "Saknas/Djupt/");
    EXPECT_FALSE(IsDir(home.Home() + "Saknas/"));
}

TEST_F(SieFoldersTest, StandaloneOrWithoutACompanyTheCompanyFolderIsTheSieFolder) {
    CSamtrakApp& a = StartApp();
    ShellServices().standalone = true;
    a.m_khData.m_baseDir = home.Home() + "Bas/";
    // The base folder exists, so a SIE-lager could have been made in it. That it is absent
    // afterwards shows that a standalone start ignores the base folder.
    std::filesystem::create_directories(home.Native("Bas"));
    EXPECT_EQ(a.GetCompanySieFolder(&company), home.Home() + "SIE/");
    EXPECT_FALSE(IsDir(home.Home() + "Bas/SIE-lager/"));

    ShellServices().standalone = false;
    a.m_khData.m_dataFolder = home.Home() + "Kunder/K1001/";
    std::filesystem::create_directories(home.Native("Kunder/K1001"));
    // Without a company the common SIE folder is used even in a client-manager start. Its name has
    // a capital L, unlike the company's own SIE-lager.
    EXPECT_EQ(a.GetCompanySieFolder(nullptr), home.Home() + "Kunder/SIE-Lager/");
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(SieFoldersTest, AClientsCompanyFolderIsItsSieLager) {
    CSamtrakApp& a = StartClient("Bas/");
    std::filesystem::create_directories(home.Native("Bas"));
    // The base folder exists but its SIE-lager does not, so this first call has to make it.
    const CString folder = a.GetCompanySieFolder(&company);
    EXPECT_EQ(folder, home.Home() + "Bas/SIE-lager/");
    EXPECT_TRUE(IsDir(folder));
    // Asked again, the folder made the first time.
    EXPECT_EQ(a.GetCompanySieFolder(&company), home.Home() + "Bas/SIE-lager/");
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(SieFoldersTest, AMissingSieLagerFallsBackAndTellsSo) {
    struct Case {
        const char* name;
        const char* base;       // below the home; "" for none
        bool homeSie;           // the home's "SIE" exists
        bool automation;
        const char* expected;   // below the home
        bool told;
    } cases[] = {
        {"client folder missing", "Saknas/", true, false, "SIE/", true},
        {"no client folder at all", "", true, false, "SIE/", true},
        {"automation tells nothing", "Saknas/", true, true, "SIE/", false},
        {"no SIE folder either: the home", "Saknas/", false, false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier case may have left the folder behind, so it is removed before the case
        // decides whether it shall exist.
        std::filesystem::remove_all(home.Native("SIE"));
        if (c.homeSie) std::filesystem::create_directories(home.Native("SIE"));
        messages.boxes.clear();
        CSamtrakApp& a = StartClient(c.base);
        // StartClient puts the home in front of the base, so an empty text would mean the home
        // itself. Having no client folder needs the member cleared afterwards.
        if (!*c.base) a.m_khData.m_baseDir = "";
        a.SetAutomation(c.automation);
        // The fallback goes in two steps: the home's SIE folder if it exists, otherwise the home
        // itself. In the second step the user is told nothing, and the SIE folder is not made.
        EXPECT_EQ(a.GetCompanySieFolder(&company), home.Home() + c.expected);
        if (c.told) {
            ASSERT_EQ(messages.boxes.size(), 1u);
            EXPECT_EQ(messages.boxes[0].text,
                      "Företagets katalog 'SIE-lager' saknas. Byter till katalogen " + home.Home() + "SIE.");
        } else {
            EXPECT_TRUE(messages.boxes.empty());
        }
        // The client's missing folder must not be created as a side effect of looking for
        // SIE-lager below it.
        EXPECT_FALSE(IsDir(home.Home() + "Saknas/"));
        app.reset();
        ResetShellServices();
    }
}

TEST_F(SieFoldersTest, AClientsMappingTablesLieInTheCompanysSieFolder) {
    CSamtrakApp& a = StartClient("Bas/");
    std::filesystem::create_directories(home.Native("Bas"));
    EXPECT_EQ(a.GetMappingTableFolder(&company), home.Home() + "Bas/SIE-lager/");
    // Where the client's folder is missing, the tables follow the fallback.
    std::filesystem::create_directories(home.Native("SIE"));
    // The base folder is changed in the running application, and the next call must follow it. The
    // single message belongs to this second call, as the first found its folder without a
    // fallback.
    a.m_khData.m_baseDir = home.Home() + "Saknas/";
    EXPECT_EQ(a.GetMappingTableFolder(&company), home.Home() + "SIE/");
    ASSERT_EQ(messages.boxes.size(), 1u);
}

}  // namespace
