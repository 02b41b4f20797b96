// The module list: adding modules, submodules, folders and information
// entries, duplicates by the hook's answer, and walking the list.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ArchiveParser.h"
#include "BackupTestSupport.h"
#include "foundation/FixedClock.h"
#include "foundation/env/ScriptedMessageOutput.h"
#include "foundation/env/TraceLog.h"
#include "foundation/format/ResString.h"
#include "foundation/format/StrUtil.h"

namespace {

using namespace backuptest;

// Builds small folder trees on the disk, fills an engine from them and compares the resulting list
// of modules, submodules and files. Filling has a state: AddModule opens a module, AddSubmodule
// opens a submodule in it, and AddFolder puts files into whatever was opened last. The engine is
// CRecordingBackupEx, whose function members answer the hooks and whose calls are counted. Message
// boxes go to the scripted output of the fixture, so a test that loops must clear them between
// rounds. Two tests for the restore side place modules in the engine by hand or check that nothing
// can be added.
class ModuleList : public ::testing::Test {
protected:
    // An empty argument gives the source folder itself, with its closing slash.
    CString Source(const std::string& relative) const { return ProgramPath(dir.Native("src/" + relative)); }

    // The files of the current module's submodules as "submodule:file".
    static std::vector<std::string> Files(const CPBackup& engine, size_t module) {
        std::vector<std::string> names;
        // The index is not checked here, so the module must exist. Callers pass 0 after adding at
        // least one module with files.
        for (const auto& submodule : engine.GetModules()[module]->m_submodules) {
            for (const auto& file : submodule->m_files)
                names.push_back(submodule->m_strName.str() + ":" + file->m_strName.str());
        }
        return names;
    }
    static std::vector<std::string> ModuleNames(const CPBackup& engine) {
        std::vector<std::string> names;
        for (const auto& module : engine.GetModules()) names.push_back(module->m_strName.str());
        return names;
    }

    CScriptedMessageOutput messages;
    TempFolder dir;
};

TEST_F(ModuleList, AFolderPatternTakesEveryFileBelowItsFolder) {
    dir.Write("src/Samtrak/ett.txt", "1");
    dir.Write("src/Samtrak/Bin/SamkData.bin", "2");
    dir.Write("src/Samtrak/Bin/djup/mer.txt", "3");
    dir.Write("src/annat.txt", "4");
    CRecordingBackupEx engine(CPBackup::kModeBackup);
    // The order matters: a submodule needs an open module, and the folder's files go to the
    // submodule opened last.
    ASSERT_TRUE(engine.AddModule("Koncern", Source("")));
    ASSERT_TRUE(engine.AddSubmodule("Bokslut"));
    // The pattern's folder is relative to the module's folder and stays in each file's name, with
    // backslashes. annat.txt lies beside Samtrak and is not taken. A folder's subfolders are
    // listed before its own files.
    ASSERT_TRUE(engine.AddFolder("Samtrak\\*.*"));
    EXPECT_EQ(Files(engine, 0), (std::vector<std::string>{"Bokslut:Samtrak\\Bin\\djup\\mer.txt",
                                                            "Bokslut:Samtrak\\Bin\\SamkData.bin",
                                                            "Bokslut:Samtrak\\ett.txt"}));
    // The module's folder is kept in folder form.
    EXPECT_EQ(engine.GetModules()[0]->m_strFolder, Source(""));
}

TEST_F(ModuleList, AMaskChoosesFilesAndTheFoldersEntered) {
    dir.Write("src/a.txt", "1");
    dir.Write("src/b.bin", "2");
    dir.Write("src/x.txt/c.txt", "3");  // a folder whose name matches
    dir.Write("src/y/d.txt", "4");      // one whose name does not
    CRecordingBackupEx engine(CPBackup::kModeBackup);
    ASSERT_TRUE(engine.AddModule("M", Source("")));
    // The mask is tested against folder names as well, so x.txt is entered and y is not, although
    // y holds a file that would match.
    ASSERT_TRUE(engine.AddFolder("*.txt"));
    // Without a submodule of its own the module gets one without a name.
    EXPECT_EQ(Files(engine, 0), (std::vector<std::string>{":a.txt", ":x.txt\\c.txt"}));
}

TEST_F(ModuleList, ARemainderOfAnInterruptedRestoreGoesAndIsNotKept) {
    dir.Write("src/fil.txt", "1");
    dir.Write("src/~PBTMP~fil2.txt~PBTMP~", "halvskriven");
    // The leftover is made read-only, so that its removal is seen to work for a file without write
    // permission too.
    ASSERT_EQ(chmod(dir.Native("src/~PBTMP~fil2.txt~PBTMP~").c_str(), 0444), 0);
    CRecordingBackupEx engine(CPBackup::kModeBackup);
    ASSERT_TRUE(engine.AddModule("M", Source("")));
    ASSERT_TRUE(engine.AddSubmodule("S"));
    ASSERT_TRUE(engine.AddFolder("*.*"));
    EXPECT_EQ(Files(engine, 0), std::vector<std::string>{"S:fil.txt"});
    // The sweep happens while the folder is being added, before any run has started.
    EXPECT_FALSE(dir.Exists("src/~PBTMP~fil2.txt~PBTMP~"));
}

TEST_F(ModuleList, LinksToFoldersAndOtherEntriesAreNotFollowed) {
    dir.Write("src/m/fil.txt", "1");
    dir.Write("elsewhere/hemlig.txt", "2");
    std::filesystem::create_directory_symlink(dir.Native("elsewhere"), dir.Native("src/m/lank"));
    // This link points back at the folder that holds it. Following it would lead through
    // runt/runt/runt without end.
    std::filesystem::create_directory_symlink(dir.Native("src/m"), dir.Native("src/m/runt"));
    // Opening a pipe for reading waits for a writer, so an attempt to pack this one could hang the
    // run.
    ASSERT_EQ(mkfifo(dir.Native("src/m/ror").c_str(), 0600), 0);
    CRecordingBackupEx engine(CPBackup::kModeBackup);
    ASSERT_TRUE(engine.AddModule("M", Source("m/")));
    ASSERT_TRUE(engine.AddFolder("*.*"));
    EXPECT_EQ(Files(engine, 0), std::vector<std::string>{":fil.txt"});
}

// Another user of the group's folder puts a link to a file of the user's
// own, or a pipe, among its files: neither is packed (a link's target would
// be written back into the shared folder by a restore), and both are named
// for the run's report, with what they are.
TEST_F(ModuleList, ALinkToAFileAndAPipeAreLeftOutAndNamed) {
    dir.Write("src/m/fil.txt", "1");
    dir.Write("src/m/under/djup.txt", "2");
    dir.Write("elsewhere/hemlig.txt", "privat");
    std::filesystem::create_symlink(dir.Native("elsewhere/hemlig.txt"), dir.Native("src/m/lank.txt"));
    std::filesystem::create_symlink(dir.Native("elsewhere/hemlig.txt"), dir.Native("src/m/under/lank2.txt"));
    ASSERT_EQ(mkfifo(dir.Native("src/m/ror").c_str(), 0600), 0);
    CRecordingBackupEx engine(CPBackup::kModeBackup);
    ASSERT_TRUE(engine.AddModule("M", Source("m/")));
    ASSERT_TRUE(engine.AddFolder("*.*"));
    EXPECT_EQ(Files(engine, 0), (std::vector<std::string>{":fil.txt", ":under\\djup.txt"}));
    const std::string folder = Source("m/").str();
    // The entries left out are named by full path with forward slashes and their kind in brackets,
    // unlike the backslashed relative names in the file list. They are collected already by
    // AddFolder, before a run.
    EXPECT_EQ(engine.GetLeftOut(),
              (std::vector<CString>{CString(folder + "lank.txt (länk)"), CString(folder + "ror (ingen vanlig fil)"),
                                    CString(folder + "under/lank2.txt (länk)")}));
}

TEST_F(ModuleList, NamesTheArchiveCannotCarryStopTheRunBeforeItStarts) {
    const FixedClock clock(2014, 12, 31);
    struct Case {
        const char* name;
        std::string native;  // the file's name on the disk
        std::string shown;   // as the message names it
    };
    const Case cases[] = {
        {"a backslash of its own", "a\\b.txt", "a\\b.txt"},
        {"a letter without a cp1252 form", "\xCE\xA9mega.txt", "?mega.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both folders are made anew, so the file of the previous round cannot stop this one.
        std::filesystem::remove_all(dir.Native("src"));
        std::filesystem::remove_all(dir.Native("mal"));
        std::filesystem::create_directories(dir.Native("mal"));
        dir.Write("src/bra.txt", "1");
        dir.Write("src/under/" + c.native, "2");
        // The scripted output is shared by the rounds, and the count of one box below holds only
        // if it starts empty.
        messages.boxes.clear();
        CRecordingBackupEx engine(CPBackup::kModeBackup);
        engine.SetTargetFolder(ProgramPath(dir.Native("mal/")));
        ASSERT_TRUE(engine.AddModule("M", Source("")));
        // AddFolder still answers true when it meets such a name. The engine remembers the name
        // and reports it first in Run.
        ASSERT_TRUE(engine.AddFolder("*.*"));
        EXPECT_EQ(Files(engine, 0), std::vector<std::string>{":bra.txt"});
        // The run ends with 0 even though bra.txt could have been packed: one bad name stops the
        // whole backup rather than leave a file out unnoticed.
        EXPECT_EQ(engine.Run(CString()), 0);
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].text, FormatResString(3961, Source("under/") + CString(c.shown.c_str()),
                                                          LoadResString(832)));
        // Nothing was asked of the target, nothing written.
        EXPECT_EQ(engine.Count("AskForVolume"), 0u);
        EXPECT_TRUE(FolderEntries(dir.Native("mal")).empty());
    }
}

TEST_F(ModuleList, DuplicatesGoByTheHooksAnswer) {
    struct Case {
        const char* name;
        int answer;
        bool added;
        std::vector<std::string> modules;
    };
    // The lists follow three additions: Bolag, Annat, BOLAG. With yes the first one is removed and
    // the new one goes last, so the order changes and not only the spelling.
    const Case cases[] = {
        {"cancel refuses the new one", IDCANCEL, false, {"Bolag", "Annat"}},
        {"no refuses the new one", IDNO, false, {"Bolag", "Annat"}},
        {"yes replaces the existing one", IDYES, true, {"Annat", "BOLAG"}},
        {"any other answer keeps both", IDOK, true, {"Bolag", "Annat", "BOLAG"}},
    };
    std::vector<CString> trace;
    // The observer holds a reference to trace, so it has to be taken away before trace goes out of
    // scope. That is done after both loops.
    SetTraceLogObserver([&](const CString& line) { trace.push_back(line); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        trace.clear();
        dir.Write("src/fil.txt", "1");
        CRecordingBackupEx engine(CPBackup::kModeBackup);
        engine.duplicateModule = [&] { return c.answer; };
        ASSERT_TRUE(engine.AddModule("Bolag", Source("")));
        // Every module gets a file, since one left empty would be dropped when the next begins and
        // BOLAG would then have nothing to collide with.
        ASSERT_TRUE(engine.AddFolder("*.*"));
        ASSERT_TRUE(engine.AddModule("Annat", Source("")));
        ASSERT_TRUE(engine.AddFolder("*.*"));
        // The names differ in case only, which still makes them duplicates.
        EXPECT_EQ(engine.AddModule("BOLAG", Source("")), c.added);
        if (c.added) {
            ASSERT_TRUE(engine.AddFolder("*.*"));
        }
        EXPECT_EQ(ModuleNames(engine), c.modules);
        EXPECT_EQ(engine.GetModuleCount(), static_cast<int>(c.modules.size()));
        EXPECT_EQ(engine.Count("OnDuplicateModule"), 1u);
        EXPECT_EQ(trace, std::vector<CString>{"Dubbla moduler: BOLAG"});
    }
    // The same four answers one level down. The lists in the table now stand for submodule names
    // inside the single module M.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("submodule: ") + c.name);
        trace.clear();
        CRecordingBackupEx engine(CPBackup::kModeBackup);
        engine.duplicateSubmodule = [&] { return c.answer; };
        ASSERT_TRUE(engine.AddModule("M", Source("")));
        ASSERT_TRUE(engine.AddSubmodule("Bolag"));
        // As with the modules, an empty submodule would vanish at the next AddSubmodule and take
        // the duplicate with it.
        ASSERT_TRUE(engine.AddFolder("*.*"));
        ASSERT_TRUE(engine.AddSubmodule("Annat"));
        ASSERT_TRUE(engine.AddFolder("*.*"));
        EXPECT_EQ(engine.AddSubmodule("BOLAG"), c.added);
        if (c.added) {
            ASSERT_TRUE(engine.AddFolder("*.*"));
        }
        std::vector<std::string> names;
        for (const auto& submodule : engine.GetModules()[0]->m_submodules) names.push_back(submodule->m_strName.str());
        EXPECT_EQ(names, c.modules);
        EXPECT_EQ(trace, std::vector<CString>{"Dubbla submoduler: BOLAG"});
    }
    SetTraceLogObserver({});
    // The engine's own answer tells the user with text 804 and replaces.
    CRecordingBackupEx engine(CPBackup::kModeBackup);
    ASSERT_TRUE(engine.AddModule("Bolag", Source("")));
    ASSERT_TRUE(engine.AddFolder("*.*"));
    // duplicateModule is not set on this engine, so its built-in answer decides.
    EXPECT_TRUE(engine.AddModule("bolag", Source("")));
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, LoadResString(804));
    EXPECT_EQ(ModuleNames(engine), std::vector<std::string>{"bolag"});
}

TEST_F(ModuleList, AModuleLeftEmptyGoesWhenTheNextBegins) {
    dir.Write("src/full/fil.txt", "1");
    std::filesystem::create_directories(dir.Native("src/tom"));
    CRecordingBackupEx engine(CPBackup::kModeBackup);
    ASSERT_TRUE(engine.AddModule("Tom", Source("tom/")));
    ASSERT_TRUE(engine.AddSubmodule("S1"));
    // Nothing is found in the empty folder, yet the call succeeds. An empty result is no error,
    // and the module is dropped only when AddModule opens the next.
    ASSERT_TRUE(engine.AddFolder("*.*"));
    ASSERT_TRUE(engine.AddModule("Full", Source("full/")));
    ASSERT_TRUE(engine.AddSubmodule("S1"));
    ASSERT_TRUE(engine.AddFolder("*.*"));
    ASSERT_TRUE(engine.AddSubmodule("S2"));  // no files: goes at the next submodule
    ASSERT_TRUE(engine.AddSubmodule("S3"));
    ASSERT_TRUE(engine.AddFolder("*.*"));
    EXPECT_EQ(ModuleNames(engine), std::vector<std::string>{"Full"});
    // S2 leaves no gap behind. Both S1 entries were allowed, as submodule names need to be unique
    // only within their module.
    EXPECT_EQ(Files(engine, 0), (std::vector<std::string>{"S1:fil.txt", "S3:fil.txt"}));
    EXPECT_EQ(engine.GetModuleCount(), 1);
}

TEST_F(ModuleList, InformationEntriesStandFirstAndKeepTheirTabs) {
    dir.Write("src/fil.txt", "1");
    CRecordingBackupEx engine(CPBackup::kModeBackup);
    ASSERT_TRUE(engine.AddModule("Bolag", Source("")));
    ASSERT_TRUE(engine.AddFolder("*.*"));
    engine.AddInfoEntry("Namn", "Koncernen\tAB");
    engine.AddInfoEntry("År", "2014");
    // The name matches Namn without regard to case and replaces it. The new entry goes behind År
    // but still before the regular modules.
    engine.AddInfoEntry("NAMN", "Nya koncernen\tAB\t2");
    // An entry is a module whose name holds the tag, the entry's name and its value, parted by
    // tabs. Only the tabs up to the value divide it, so the value may hold more.
    EXPECT_EQ(ModuleNames(engine), (std::vector<std::string>{"^~iNfO~^\tÅr\t2014", "^~iNfO~^\tNAMN\tNya koncernen\tAB\t2",
                                                             "Bolag"}));
    // The count covers information modules as well as regular ones.
    EXPECT_EQ(engine.GetModuleCount(), 3);
    EXPECT_EQ(engine.GetInfoValue("namn"), "Nya koncernen\tAB\t2");
    // Case is ignored for letters outside ASCII too.
    EXPECT_EQ(engine.GetInfoValue("ÅR"), "2014");
    EXPECT_EQ(engine.GetInfoValue("Saknas"), "");
    // An information module lives on after the module being filled stays
    // empty.
    engine.AddInfoEntry("Tom", "");
    // An empty value and an unknown name both answer with an empty text. The walk below, which
    // finds three entries, shows that this one is really stored.
    EXPECT_EQ(engine.GetInfoValue("Tom"), "");

    // The walk keeps its place in this variable, so it must be set back to 0 before a new walk.
    size_t position = 0;
    std::vector<std::string> regular;
    while (const CPModuleInfo* module = engine.NextRegularModule(position)) regular.push_back(module->m_strName.str());
    EXPECT_EQ(regular, std::vector<std::string>{"Bolag"});
    position = 0;
    int infos = 0;
    while (engine.NextInfoModule(position)) ++infos;
    EXPECT_EQ(infos, 3);

    CPModuleInfo lookalike;
    lookalike.m_strName = "^~info~^\tNamn\tx";  // the tag is case-sensitive
    EXPECT_FALSE(CPBackup::IsInfoModule(lookalike));
    // The tag alone is enough, with neither tab nor name after it.
    lookalike.m_strName = "^~iNfO~^";
    EXPECT_TRUE(CPBackup::IsInfoModule(lookalike));
}

TEST_F(ModuleList, RestoringTakesNoAdditions) {
    dir.Write("src/fil.txt", "1");
    CRecordingBackupEx engine(CPBackup::kModeRestore);
    EXPECT_FALSE(engine.AddModule("M", Source("")));
    EXPECT_FALSE(engine.AddSubmodule("S"));
    EXPECT_FALSE(engine.AddFolder("*.*"));
    // This call reports nothing to its caller, so the refusal can only be seen in the list that
    // stays empty.
    engine.AddInfoEntry("Nyckel", "värde");
    EXPECT_TRUE(engine.GetModules().empty());
    // Without a module being filled nothing is added in a backup either.
    CRecordingBackupEx backup(CPBackup::kModeBackup);
    EXPECT_FALSE(backup.AddSubmodule("S"));
    EXPECT_FALSE(backup.AddFolder("*.*"));
}

TEST_F(ModuleList, ModulesByNumberWalkOnAndStartAgain) {
    CRecordingBackupEx engine(CPBackup::kModeRestore);
    for (const char* name : {"^~iNfO~^\tA\t1", "Ett", "^~iNfO~^\tB\t2", "Två", "Tre"}) {
        auto module = std::make_unique<CPModuleInfo>();
        module->m_strName = name;
        engine.m_modules.push_back(std::move(module));
    }
    // Pushing into m_modules goes past the methods that keep the count, so it is set by hand to
    // match.
    engine.m_nModules = 5;
    // Numbers count regular modules only: 0, 1 and 2 are the list's places 1, 3 and 4.
    EXPECT_EQ(engine.GetModuleName(0), "Ett");
    EXPECT_EQ(engine.GetModuleName(1), "Två");
    EXPECT_EQ(engine.GetModuleName(2), "Tre");
    EXPECT_EQ(engine.GetModuleName(0), "Ett");  // a smaller number starts at the head
    EXPECT_EQ(engine.GetModuleName(7), "Tre");  // past the end: the last one walked
    // A negative number gives an empty name, unlike one past the end.
    EXPECT_EQ(engine.GetModuleName(-1), "");

    engine.SetModuleTargetPath(1, "/mål/två");
    engine.SetModuleTargetPath(2, "/mål/tre/");
    // A number past the end changes nothing here, while GetModuleName answers with the last
    // module. The path of Tre, checked below, would show it if the call had landed there.
    engine.SetModuleTargetPath(9, "/mål/ingen");
    // The path is brought into folder form: a closing slash is added where it lacks one, and not
    // doubled where it has one.
    EXPECT_EQ(engine.m_modules[3]->m_strFolder, "/mål/två/");
    // Giving a module a target is also what selects it for the restore, so Ett, which got none,
    // stays unselected.
    EXPECT_EQ(engine.m_modules[3]->m_bSelected, 1);
    EXPECT_EQ(engine.m_modules[4]->m_strFolder, "/mål/tre/");
    EXPECT_EQ(engine.m_modules[1]->m_bSelected, 0);

    CRecordingBackupEx backup(CPBackup::kModeBackup);
    EXPECT_EQ(backup.GetModuleName(0), "");
}

TEST_F(ModuleList, PositionsOutsideTheListsAreRefused) {
    CRecordingBackupEx engine(CPBackup::kModeBackup);
    // On an empty list position 0 is already outside, which is the nearest case to a valid one.
    EXPECT_THROW(engine.RemoveModule(0), CInvalidArgException);
    CPModuleInfo module;
    EXPECT_THROW(CPBackup::RemoveSubmodule(module, 0), CInvalidArgException);
    CPSubmoduleInfo submodule;
    EXPECT_THROW(CPBackup::RemoveFile(submodule, 0), CInvalidArgException);
}

}  // namespace
