// The template copies beside the group data file and the export of the
// template set.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ModelTestSupport.h"
#include "taggedtext/SieFile.h"
#include "model/services/RowTemplates.h"

namespace {

using namespace modeltest;

// A template tree that writes one record per row and records where it was
// saved.
class FakeTree : public CRowTemplateTree {
public:
    // Trees share the list behind the pointer, so it shows the order of the attempts across a
    // whole pair. The pointer is not owned, and nothing but WriteToFile goes through it.
    FakeTree(std::vector<std::string> rows, bool saves, std::vector<std::string>* saved)
        : m_rows(std::move(rows)), m_saves(saves), m_saved(saved) {}
    void RemoveAll() override { m_rows.clear(); }
    bool IsEmpty() const override { return m_rows.empty(); }
    const CBrRrTreeNode* FindByRadId(const CString&) const override { return nullptr; }
    bool IsAssetSideRow(const CBrRrTreeNode*) const override { return false; }
    bool WriteRows(CSieFile& file) const override {
        for (const std::string& row : m_rows) file.WriteRecord("RUBRIK", row.c_str());
        // False means only that there was no row. The whole export takes this as an empty part and
        // goes on, while WriteToFile takes it as a failure.
        return !m_rows.empty();
    }
    // Records the file written into (its private name cut before the six
    // random characters) and fails when told to.
    bool WriteToFile(CSieFile& file) const override {
        const std::string path = file.GetWritePath().str();
        // Noted before m_saves is looked at, so a tree told to fail still leaves its attempt in
        // the list. A path ending in ".BrModer.bin-" plus six characters is kept up to and
        // including the dash.
        m_saved->push_back(path.substr(0, path.size() - 6));
        // The chain stops at the first failure: a tree without rows gets no closing FILSLUT, and
        // the flush comes last so that a late write error also counts.
        return m_saves && WriteRows(file) && file.WriteRecord("FILSLUT") == 1 && file.FlushToDisk();
    }

private:
    std::vector<std::string> m_rows;
    bool m_saves;
    std::vector<std::string>* m_saved;
};

class MallFilerTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        ShellServices().groupFolder = folder.Cp1252();
    }
    void TearDown() override {
        // Runs after tests that never took the lock too; only the copy test calls Lock.
        group.Unlock();
        ModelTest::TearDown();
    }
    // The flags make the first file of a pair fail, BR moder or BR samtrak. RR samtrak has no rows
    // here, so a test that wants its pair to succeed must put in another tree after this call.
    void InstallTrees(bool brModerSaves = true, bool brSamkSaves = true) {
        group.m_pBrModer = std::make_unique<FakeTree>(std::vector<std::string>{"BR moder"}, brModerSaves, &saved);
        group.m_pRrModer = std::make_unique<FakeTree>(std::vector<std::string>{"RR moder"}, true, &saved);
        group.m_pBrSamtrak = std::make_unique<FakeTree>(std::vector<std::string>{"BR samtrak"}, brSamkSaves, &saved);
        group.m_pRrSamtrak = std::make_unique<FakeTree>(std::vector<std::string>{}, true, &saved);
    }
    // Rows are addressed by the order of these calls, counted from 0: the sixth row added is
    // number 5 in m_Info and m_Kurs.
    void AddTableRow(const char* code, const char* title, int kind, int level, const char* interval = "") {
        CRad rad;
        rad.m_strRadId = code;
        rad.m_strNamn = title;
        rad.m_nTyp = kind;
        rad.m_nNiva = level;
        rad.m_strIntervall = interval;
        group.m_KolumnHanterare.AddRow(&rad);
    }

    // The names in the test's folder, sorted.
    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        // The iterator gives names in no set order, hence the sort, and does not go into
        // subfolders: a folder counts as one name.
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::vector<std::string> saved;
};

TEST_F(MallFilerTest, CopiesArePairsInTheBinFolder) {
    ASSERT_TRUE(group.Lock());  // the copies go only where the lock holds
    InstallTrees();
    group.m_pRrSamtrak = std::make_unique<FakeTree>(std::vector<std::string>{"RR samtrak"}, true, &saved);
    EXPECT_TRUE(group.WriteModerMallar());
    EXPECT_TRUE(group.WriteSamtrakMallar());
    // Each written under a private name beside its own in "bin" and given
    // its name, with nothing else left there.
    const std::string bin = folder.Native() + "/bin/";
    EXPECT_EQ(saved, (std::vector<std::string>{bin + ".BrModer.bin-", bin + ".RrModer.bin-", bin + ".BrSamk.bin-",
                                               bin + ".RrSamk.bin-"}));
    EXPECT_EQ(folder.Read("bin/BrModer.bin"), "#RUBRIK \"BR moder\"\r\n#FILSLUT\r\n");
    EXPECT_EQ(folder.Read("bin/RrModer.bin"), "#RUBRIK \"RR moder\"\r\n#FILSLUT\r\n");
    EXPECT_EQ(folder.Read("bin/BrSamk.bin"), "#RUBRIK \"BR samtrak\"\r\n#FILSLUT\r\n");
    EXPECT_EQ(folder.Read("bin/RrSamk.bin"), "#RUBRIK \"RR samtrak\"\r\n#FILSLUT\r\n");
    std::vector<std::string> inBin;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Native("bin")))
        inBin.push_back(entry.path().filename().string());
    std::sort(inBin.begin(), inBin.end());
    EXPECT_EQ(inBin, (std::vector<std::string>{"BrModer.bin", "BrSamk.bin", "RrModer.bin", "RrSamk.bin"}));
    // A tree without rows writes nothing and fails its pair: the old copy
    // stays.
    saved.clear();
    group.m_pRrSamtrak = std::make_unique<FakeTree>(std::vector<std::string>{}, true, &saved);
    EXPECT_FALSE(group.WriteSamtrakMallar());
    // Only the first file is listed, so the empty tree was turned down before its WriteToFile was
    // called.
    EXPECT_EQ(saved, (std::vector<std::string>{bin + ".BrSamk.bin-"}));
    EXPECT_EQ(folder.Read("bin/RrSamk.bin"), "#RUBRIK \"RR samtrak\"\r\n#FILSLUT\r\n");

    // The second file of a pair is not attempted after the first failed,
    // and a failed copy leaves the one before it as it was.
    saved.clear();
    InstallTrees(false, true);
    EXPECT_FALSE(group.WriteModerMallar());
    EXPECT_EQ(saved, (std::vector<std::string>{bin + ".BrModer.bin-"}));
    EXPECT_EQ(folder.Read("bin/BrModer.bin"), "#RUBRIK \"BR moder\"\r\n#FILSLUT\r\n");
    // A missing tree fails its pair like an empty one, whether it is the second of the pair, as
    // here, or the first, as below.
    group.m_pRrSamtrak.reset();
    EXPECT_FALSE(group.WriteSamtrakMallar());
    group.m_pBrModer.reset();
    EXPECT_FALSE(group.WriteModerMallar());
}

TEST_F(MallFilerTest, ExportOfTheWholeTemplateSet) {
    InstallTrees();
    // These two values give the head of the file: 3 becomes "#K3" and form 1 becomes "#RRTYP
    // RRKOST".
    group.m_nRegelverk = 3;
    group.m_nRRTyp = 1;
    AddTableRow("RR", "Resultaträkning", 1, 0);
    AddTableRow("NO", "Nettoomsättning", 0, 1, "3000..3799");
    AddTableRow("T", "Tillgångar", 1, 0);
    // An empty row: its TOMRAD block has an empty text and neither RADID nor NIVÅ.
    AddTableRow("", "", 3, -1);
    AddTableRow("KA", "Kassa och bank", 0, 2, "1910..1979");
    AddTableRow("KA1", "Kassa", 0, 3, "1910..1919");
    // Kind 4 is written as RAD, like kind 0; with no interval given, the INTERVALL record is left
    // out.
    AddTableRow("EKFÅR", "Årets resultat", 4, 2);
    AddTableRow("X", "Okänd", 7, 1);  // a kind without keyword writes no block
    CKolumnHanterare& table = group.m_KolumnHanterare;
    // Number 5 is KA1, counting RR, NO, T, the empty row and KA as 0 to 4.
    CInfoCell& sub = table.m_Info.GetAt(5);
    sub.m_bUnderRad = true;
    sub.m_bSidbrytning = true;
    sub.m_bVisaNollSaldo = true;
    sub.m_strStdRadId = "KA";
    // Rate type 2 comes out as "#KURS GK". KURS follows UNDERRADFTABLA, so rows without
    // m_bUnderRad have none, and KA, a sub-row with no type set, gets an empty one.
    table.m_Kurs.GetAt(5).m_nKursTyp = 2;
    table.m_Info.GetAt(4).m_bUnderRad = true;  // a sub-row without rate type

    const CString path = folder.Cp1252() + "mallar.txt";
    ASSERT_TRUE(group.ExportMallfiler(path));
    // Values that are empty or hold a space are quoted, single words are not. The template parts
    // come from WriteRows, so the one FILSLUT stands at the very end, and the empty RR samtrak
    // leaves a bare pair of PART records.
    const std::string expected =
        "#K3\r\n#RRTYP RRKOST\r\n"
        "#PART BRM\r\n#RUBRIK \"BR moder\"\r\n#PART \"BRM SLUT\"\r\n"
        "#PART RRM\r\n#RUBRIK \"RR moder\"\r\n#PART \"RRM SLUT\"\r\n"
        "#PART BRK\r\n#RUBRIK \"BR samtrak\"\r\n#PART \"BRK SLUT\"\r\n"
        "#PART RRK\r\n#PART \"RRK SLUT\"\r\n"
        "#PART RRTAB\r\n"
        "#RUBRIK Resultaträkning\r\n#RADID RR\r\n#NIVÅ 0\r\n#SLUT\r\n\r\n"
        "#RAD Nettoomsättning\r\n#RADID NO\r\n#NIVÅ 1\r\n#INTERVALL 3000..3799\r\n#SLUT\r\n\r\n"
        "#PART \"RRTAB SLUT\"\r\n#PART BRTAB\r\n"
        "#RUBRIK Tillgångar\r\n#RADID T\r\n#NIVÅ 0\r\n#SLUT\r\n\r\n"
        "#TOMRAD \"\"\r\n#SLUT\r\n\r\n"
        "#RAD \"Kassa och bank\"\r\n#RADID KA\r\n#NIVÅ 2\r\n#INTERVALL 1910..1979\r\n#UNDERRADFTABLA\r\n#KURS \"\"\r\n"
        "#SLUT\r\n\r\n"
        "#RAD Kassa\r\n#RADID KA1\r\n#NIVÅ 3\r\n#INTERVALL 1910..1919\r\n#STANDARDTABLÅRAD KA\r\n#UNDERRADFTABLA\r\n"
        "#KURS GK\r\n#SIDBRYTNING\r\n#VISANOLLSALDO\r\n#SLUT\r\n\r\n"
        "#RAD \"Årets resultat\"\r\n#RADID EKFÅR\r\n#NIVÅ 2\r\n#SLUT\r\n\r\n"
        "#PART \"BRTAB SLUT\"\r\n#FILSLUT\r\n";
    EXPECT_EQ(folder.Read("mallar.txt"), expected);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Export av mallfiler klar.");
    // No file under a private name is left beside the export.
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"mallar.txt"}));
}

TEST_F(MallFilerTest, TheIncomeStatementFormDecidesTheRrtypRecord) {
    struct Case {
        int form;
        const char* record;
    };
    const Case cases[] = {{0, "#RRTYP RRFUNK\r\n"}, {1, "#RRTYP RRKOST\r\n"}, {2, ""}, {-1, ""}};
    // Each export below succeeds and would otherwise end with its message box, as the test of the
    // whole set shows.
    ShellServices().silent = true;
    for (const Case& c : cases) {
        group.m_nRRTyp = c.form;
        ASSERT_TRUE(group.ExportMallfiler(folder.Cp1252() + "m.txt"));
        const std::string text = folder.Read("m.txt");
        // All that stands before the first PART is compared, so forms 2 and -1 must leave the head
        // empty. The same file is exported to four times, each replacing the last.
        EXPECT_EQ(text.substr(0, text.find("#PART")), c.record) << c.form;
    }
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(MallFilerTest, AFileThatCannotBeCreatedGivesFalseWithoutMessage) {
    // The folder "saknas" does not exist, and the export does not make it.
    EXPECT_FALSE(group.ExportMallfiler(folder.Cp1252() + "saknas/m.txt"));
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(MallFilerTest, AFailedWriteLeavesAnEarlierFileWhole) {
    InstallTrees();
    // The title record alone takes over 30 bytes a row, so 200 rows come to more than 6000 bytes,
    // far past the limit of 512 set below.
    for (int i = 0; i < 200; ++i) AddTableRow(("R" + std::to_string(i)).c_str(), "En rad med en lång titel", 0, 1);
    folder.Write("m.txt", "earlier export");

    // The file system refuses every byte beyond 512 of a file.
    struct rlimit previous {};
    getrlimit(RLIMIT_FSIZE, &previous);
    struct rlimit small = previous;
    // Only the soft limit is lowered. The hard one stays, so the process may raise the soft one
    // again afterwards.
    small.rlim_cur = 512;
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that the export can return.
    const sighandler_t handler = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool exported = group.ExportMallfiler(folder.Cp1252() + "m.txt");
    // The limit holds for the whole process, so it is lifted before any check reads files or
    // prints. The signal handler goes back after it, so no write can meet the limit with the
    // default action in force.
    setrlimit(RLIMIT_FSIZE, &previous);
    signal(SIGXFSZ, handler);

    EXPECT_FALSE(exported);
    EXPECT_EQ(folder.Read("m.txt"), "earlier export");
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"m.txt"}));
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(MallFilerTest, ATargetThatCannotBeReplacedGivesFalse) {
    // Makes "m.txt" a folder with a file in it, which a plain file cannot be renamed over.
    folder.Write("m.txt/inside", "a folder in the way");
    EXPECT_FALSE(group.ExportMallfiler(folder.Cp1252() + "m.txt"));
    // The one entry is that folder, so the failed export left no file of its own behind.
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"m.txt"}));
    EXPECT_EQ(folder.Read("m.txt/inside"), "a folder in the way");
}

}  // namespace
