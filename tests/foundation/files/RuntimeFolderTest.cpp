// The private runtime folder and the removal of fetched files: only below
// that folder or the temporary folder, by the normalised path, never
// through a link, and the folders the file leaves empty with it.
#include "foundation/files/RuntimeFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "TempFolder.h"

namespace {

// Points an environment variable at a folder for one test.
class RuntimeFolderEnv {
public:
    RuntimeFolderEnv(const char* name, const std::string& value) : m_name(name) {
        if (const char* old = getenv(name)) m_old = old, m_had = true;
        setenv(name, value.c_str(), 1);
    }
    ~RuntimeFolderEnv() {
        if (m_had)
            setenv(m_name.c_str(), m_old.c_str(), 1);
        else
            unsetenv(m_name.c_str());
    }

private:
    std::string m_name, m_old;
    bool m_had = false;
};

class RuntimeFolderTest : public ::testing::Test {
protected:
    RuntimeFolderTest() {
        std::filesystem::create_directories(folder.Native("run"));
        std::filesystem::create_directories(folder.Native("tmp"));
        ::chmod(folder.Native("run").c_str(), 0700);
    }
    TempFolder folder;
    RuntimeFolderEnv runtime{"XDG_RUNTIME_DIR", folder.Native("run")};
    RuntimeFolderEnv tmp{"TMPDIR", folder.Native("tmp")};
};

}  // namespace

TEST_F(RuntimeFolderTest, FetchedFilesGoOnlyBelowTheTwoBasesAndTakeTheirEmptyFoldersWithThem) {
    struct Case {
        const char* name;
        const char* file;    // written, relative to the test's folder
        const char* given;   // the path handed over, relative to the test's folder
        const char* other;   // a file beside it, or none
        bool fileGoes;
        const char* goneFolder;  // the highest folder removed with it, or none
    };
    const Case cases[] = {
        {"an export in the runtime folder", "run/XELDSamtrakComTemp0/COMTABExport.usr",
         "run/XELDSamtrakComTemp0/COMTABExport.usr", nullptr, true, "run/XELDSamtrakComTemp0"},
        {"two levels in temp", "tmp/a/b/mall.usr", "tmp/a/b/mall.usr", nullptr, true, "tmp/a"},
        {"a folder holding more", "tmp/c/d/mall.usr", "tmp/c/d/mall.usr", "tmp/c/keep.txt", true, "tmp/c/d"},
        {"directly in the runtime folder", "run/x.smk", "run/x.smk", nullptr, true, nullptr},
        {"a path that reads ok but climbs out", "ute/a/mall.usr", "tmp/../ute/a/mall.usr", nullptr, false, nullptr},
        {"a path that climbs out of the runtime folder", "ute/b/x.smk", "run/./../ute/b/x.smk", nullptr, false,
         nullptr},
        {"outside both", "ute/c/mall.usr", "ute/c/mall.usr", nullptr, false, nullptr},
        {"a name that only begins like the base", "tmpx/mall.usr", "tmpx/mall.usr", nullptr, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.Write(c.file, "x");
        if (c.other) folder.Write(c.other, "k");
        EXPECT_EQ(DeleteFetchedFile(folder.Cp1252() + c.given), c.fileGoes);
        EXPECT_EQ(folder.Exists(c.file), !c.fileGoes);
        if (c.goneFolder) {
            EXPECT_FALSE(folder.Exists(c.goneFolder));
        }
        if (c.other) {
            EXPECT_TRUE(folder.Exists(c.other));
        }
    }
    // The bases themselves stay.
    EXPECT_TRUE(folder.Exists("run"));
    EXPECT_TRUE(folder.Exists("tmp"));
    EXPECT_FALSE(DeleteFetchedFile(folder.Cp1252() + "tmp/"));
    EXPECT_TRUE(folder.Exists("tmp"));
}

TEST_F(RuntimeFolderTest, NoLinkIsFollowedOrRemoved) {
    // A folder link in temp that leads out, a link in a file's place, and a
    // folder of the runtime base that is a link.
    folder.Write("ute/mall.usr", "utanför");
    std::filesystem::create_directory_symlink(folder.Native("ute"), folder.Native("tmp/lank"));
    std::filesystem::create_symlink(folder.Native("ute/mall.usr"), folder.Native("tmp/fil.usr"));
    std::filesystem::create_directory_symlink(folder.Native("ute"), folder.Native("run/XELDSamtrakComTemp0"));
    EXPECT_FALSE(DeleteFetchedFile(folder.Cp1252() + "tmp/lank/mall.usr"));
    EXPECT_FALSE(DeleteFetchedFile(folder.Cp1252() + "tmp/fil.usr"));
    EXPECT_FALSE(DeleteFetchedFile(folder.Cp1252() + "run/XELDSamtrakComTemp0/mall.usr"));
    EXPECT_EQ(folder.Read("ute/mall.usr"), "utanför");
    EXPECT_TRUE(folder.Exists("tmp/lank"));
    EXPECT_TRUE(folder.Exists("tmp/fil.usr"));
    EXPECT_TRUE(folder.Exists("run/XELDSamtrakComTemp0"));
    // A folder in the file's place is not removed either.
    std::filesystem::create_directories(folder.Native("tmp/mapp.usr"));
    EXPECT_FALSE(DeleteFetchedFile(folder.Cp1252() + "tmp/mapp.usr"));
    EXPECT_TRUE(folder.Exists("tmp/mapp.usr"));
}

TEST_F(RuntimeFolderTest, TheRuntimeFolderIsPrivateOrATemporaryFolderOfTheUsersOwn) {
    EXPECT_EQ(GetPrivateRuntimeFolder(), folder.Cp1252() + "run/");
    // A runtime folder others may enter is not taken.
    ::chmod(folder.Native("run").c_str(), 0755);
    const std::string own = "tmp/samtrak-" + std::to_string(::getuid());
    EXPECT_EQ(GetPrivateRuntimeFolder(), folder.Cp1252() + own.c_str() + "/");
    struct stat st {};
    ASSERT_EQ(::lstat(folder.Native(own).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // A link in its place is refused.
    std::filesystem::remove(folder.Native(own));
    std::filesystem::create_directory_symlink(folder.Native("run"), folder.Native(own));
    EXPECT_EQ(GetPrivateRuntimeFolder(), "");
}
