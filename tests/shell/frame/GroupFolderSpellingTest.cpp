// One group folder, however it is spelt: the window takes the folder in its
// one form, and a second program that opens the group in another spelling
// (the real program, started with the folder on its command line) meets the
// lock of the first and leaves nothing beside the folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include <QProcess>

#include "shell/GroupFrameSupport.h"

namespace {

using shelltest::GroupFrameTest;

const char kLockRefused[] = "Kan inte komma åt Bokslutsdata. Eventuellt används filerna redan av en annan användare.";

class GroupFolderSpellingTest : public GroupFrameTest {
protected:
    // Runs the program in smoke mode with the folder on its command line;
    // what it printed of its boxes.
    QString RunProgramOn(const std::string& folder) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("SAMTRAK_SMOKE", QString::fromStdString(home.Native("andra.png")));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("ASAN_OPTIONS", "detect_leaks=0");
        // No session bus: the automation object is not offered.
        env.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromStdString("unix:path=" + home.Native("ingen-buss")));
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(SAMTRAK_PROGRAM), {QString::fromStdString(folder)});
        if (!process.waitForFinished(60000)) process.kill();
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        return QString::fromUtf8(process.readAllStandardError());
    }
    // The names in the folder of the groups.
    std::set<std::string> GroupsEntries() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(groups.Native()))
            names.insert(entry.path().filename().string());
        return names;
    }
};

}  // namespace

TEST_F(GroupFolderSpellingTest, TheWindowTakesTheFolderInItsOneForm) {
    WriteGroup("Koncern");
    std::filesystem::create_directories(groups.Native("annan"));
    struct SpellingCase {
        const char* name;
        std::string spelling;
    } cases[] = {
        {"no trailing separator", groups.Native("Koncern")},
        {"doubled separators and dots", groups.Native(".//Koncern/./")},
        {"a folder and back", groups.Native("annan/../Koncern")},
    };
    for (const SpellingCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(frame->OpenGroup(codepage::Utf8ToCp1252(c.spelling)));
        EXPECT_EQ(ShellServices().groupFolder, groups.Cp1252() + "Koncern/");
        EXPECT_EQ(CString(Group().m_strNamn), "Koncern");
        EXPECT_TRUE(std::filesystem::exists(groups.Native("Koncern/BsLock.dat")));
        EXPECT_EQ(GroupsEntries(), (std::set<std::string>{"Koncern", "annan"}));
        ASSERT_TRUE(frame->CloseGroup(false));
    }
}

TEST_F(GroupFolderSpellingTest, ASecondProgramInAnotherSpellingIsRefusedByTheLock) {
    WriteGroup("Koncern");
    std::filesystem::create_directory_symlink(groups.Native("Koncern"), groups.Native("genvag"));
    const std::set<std::string> entries = GroupsEntries();
    const QString refused = QString::fromUtf8("box: ") + QString::fromUtf8(codepage::Cp1252ToUtf8(kLockRefused));
    struct SpellingCase {
        const char* name;
        std::string first;   // the window here
        std::string second;  // the program started beside it
    } cases[] = {
        {"none, then a trailing separator", groups.Native("Koncern"), groups.Native("Koncern/")},
        {"a trailing separator, then none", groups.Native("Koncern/"), groups.Native("Koncern")},
        {"doubled separators and dots", groups.Native("Koncern"), groups.Native(".//Koncern/.")},
        {"a folder and back", groups.Native("Koncern/"), groups.Native("genvag/../Koncern")},
        {"through a link to the folder", groups.Native("genvag"), groups.Native("Koncern")},
    };
    for (const SpellingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Alone, the program opens the group in its spelling.
        const QString alone = RunProgramOn(c.second);
        EXPECT_FALSE(alone.contains(u"box:")) << alone.toStdString();
        ASSERT_TRUE(frame->OpenGroup(codepage::Utf8ToCp1252(c.first)));
        const QString boxes = RunProgramOn(c.second);
        EXPECT_TRUE(boxes.contains(refused)) << boxes.toStdString();
        // Nothing beside the folder: the lock lies in it.
        EXPECT_EQ(GroupsEntries(), entries);
        ASSERT_TRUE(frame->CloseGroup(false));
    }
}
