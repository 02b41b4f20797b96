// The sub-group file: the writer's bytes for a small group (rows of every
// kind, a group kept in thousands, annual-report details from a fake), the
// default file name, and the export command's answers: a file that cannot
// be written keeps the old one and is told, a cancelled question writes
// nothing, automation says nothing.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "FaultHookGuard.h"
#include "PlantedLink.h"
#include "foundation/FixedClock.h"
#include "foundation/format/VersionInfo.h"
#include "model/data/SamtrakData.h"
#include "model/services/KHAppData.h"
#include "model/services/RowTemplates.h"
#include "shell/ShellTestSupport.h"
#include "shell/groupio/GroupIoServices.h"
#include "shell/groupio/SubGroupFile.h"

namespace {

using namespace shelltest;

// Keeps the first word of the program's file version, so "7.1 beta" would give "7.1"; a version
// without a space is kept whole. Header() takes it from here, so the expected bytes follow the
// version of the build under test.
CString ProgramVersionWord() {
    CString version = GetModuleVersionString("FileVersion");
    version.Trim();
    if (version.Find(' ') >= 0) version = version.Left(version.Find(' '));
    return version;
}

// One row of the small group, as SetUp puts it into the table. Rows() holds what the writer should
// make of these rows, so the two must be changed together.
struct SubGroupRowCase {
    const char* id;
    const char* name;
    int kind;
    const char* amount;  // the "Samtrak" cell in the group's unit
};

// Value rows, a heading, sums (two of them the rows kept whatever their
// kind, one in other letter case), an empty cell and a negative one.
const SubGroupRowCase kSubGroupRows[] = {
    {"NO", "Nettoomsättning", kRadTypRad, "1234"},
    {"RUB", "Rörelsens intäkter", kRadTypRubrik, "99"},
    {"EKBR3", "Uppskrivningsfond", kRadTypSumma, "-7"},
    {"ekfr1", "Balanserad vinst", kRadTypSumma, "250"},
    {"SUM", "Summa", kRadTypSumma, "55"},
    {"TOM", "Tom rad", kRadTypRad, ""},
    {"KS", "Kassa \"och\" bank", kRadTypRad, "-3"},
};

// Builds a group and launch data with fixed values and compares the written file with Header() and
// Rows() byte for byte. A new value in SetUp therefore needs the matching change in those two.
class SubGroupFileTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The services are shared state outside the fixture, so each test starts from defaults and
        // installs just the answers it needs.
        GroupIoServices() = GroupIoServicesState();
        group = std::make_unique<CSamtrakData>();
        group->m_RakStart.SetDate(2013, 1, 1);
        group->m_RakSlut.SetDate(2013, 12, 31);
        group->m_PeriodSlut.SetDate(2013, 12, 31);
        group->m_FgPeriodStart.SetDate(2012, 1, 1);
        group->m_FgRakSlut.SetDate(2012, 12, 31);
        group->m_Enhet.Set(1, "SEK");  // thousands: the file carries kronor
        CKolumnHanterare& table = group->m_KolumnHanterare;
        for (const SubGroupRowCase& row : kSubGroupRows) {
            CRad rad;
            rad.m_strRadId = row.id;
            rad.m_strNamn = row.name;
            rad.m_nTyp = row.kind;
            table.AddRow(&rad);
            // The row was added last, so its cell is found at row count minus one. AddRow has to
            // come first.
            table.m_Samtrak.GetAt(table.GetRowCount() - 1).SetFileText(row.amount);
        }
        launch.m_customerNo = "K 17";
        launch.m_orgNo = "556677-8899";
        launch.m_name = "Undersamtrak AB";
        launch.m_signature = "ABC";
    }
    void TearDown() override {
        // Drops the test's lambdas, some of which capture locals of the test body by reference and
        // must not outlive it.
        GroupIoServices() = GroupIoServicesState();
        group.reset();
        ShellTest::TearDown();
    }
    CString Path(const char* name) const { return home.folder.Cp1252() + name; }

    // The expected header, with CRLF line ends. A value holding a space is quoted ("K 17"), one
    // without is not (556677-8899). #RAR 0 carries the fiscal year, #RAR -1 the previous year's
    // dates and #OMFATTN the period end; the #GEN date comes from the fixed clock and its
    // signature from the launch data.
    std::string Header() const {
        return "#PROGRAM \"Pelgo Samtrak\" " + ProgramVersionWord().str() +
               "\r\n"
               "#FORMAT ANSI 1\r\n"
               "#GEN 20140315 ABC\r\n"
               "#TYP SAMK2SAMK \"Överföring av värden från undersamtrak\"\r\n"
               "#FNR \"K 17\"\r\n"
               "#ORGNR 556677-8899\r\n"
               "#FNAMN \"Undersamtrak AB\"\r\n"
               "#RAR 0 20130101 20131231\r\n"
               "#RAR -1 20120101 20121231\r\n"
               "\r\n"
               "#OMFATTN 20131231\r\n";
    }
    // The heading RUB and the sum SUM are left out, while the sums EKBR3 and ekfr1 stay. Amounts
    // go from thousands to kronor, so 1234 becomes 1234000 and -7 becomes -7000. The empty cell is
    // written as 0, and quotes inside a name get a backslash.
    static std::string Rows() {
        return "#RADID NO Nettoomsättning 1234000\r\n"
               "#RADID EKBR3 Uppskrivningsfond -7000\r\n"
               "#RADID ekfr1 \"Balanserad vinst\" 250000\r\n"
               "#RADID TOM \"Tom rad\" 0\r\n"
               "#RADID KS \"Kassa \\\"och\\\" bank\" -3000\r\n";
    }

    // Works by existing: no test passes it on, yet the #GEN line must read 20140315.
    FixedClock clock{2014, 3, 15};
    std::unique_ptr<CSamtrakData> group;
    CKHAppData launch;
};

// No details source is installed, so the file must end after the rows, without an #ENHET line.
TEST_F(SubGroupFileTest, WritesHeaderAndRowsWithoutAnnualReport) {
    ASSERT_TRUE(WriteSubGroupFile(Path("ut.smk"), launch, *group));
    EXPECT_EQ(home.folder.Read("ut.smk"), Header() + Rows());
}

TEST_F(SubGroupFileTest, WritesDetailsWithPointAndMatrixRowByKey) {
    // The system's decimal character is a comma: the file keeps its point.
    GroupIoServices().annualReportDetails = [](SubGroupDetails& out) {
        SubGroupDetail a;
        a.key = "Antal anställda";
        a.amount.ParseStored("12.5");
        // An empty amount must still fill its place on the line, as 0, or the fields after it
        // would shift.
        a.previousAmount.SetStateQuiet(CNum::kEmpty);
        // A row id given by the detail is written as it is; the matrix rows are for details
        // without one.
        a.rowId = "N1";
        a.text = "Medeltal";
        SubGroupDetail b;
        b.key = "LÖNER";  // no row id: the matrix row whose text is the key
        b.amount.ParseStored("-1000");
        b.previousAmount.ParseStored("900.25");
        // The empty text is expected as a pair of quotes, which keeps the field count of the line.
        b.text = "";
        SubGroupDetail c;  // no key: not written
        c.amount.ParseStored("5");
        out.details = {a, b, c};
        // Both "löner" and "Löner" equal the key "LÖNER" when letter case is ignored, also for Ö.
        // The first of them wins, so N7 is expected and not N8.
        out.matrixRows = {{"X1", "Andra"}, {"N7", "löner"}, {"N8", "Löner"}};
        return true;
    };
    ASSERT_TRUE(WriteSubGroupFile(Path("ut.smk"), launch, *group));
    EXPECT_EQ(home.folder.Read("ut.smk"), Header() + Rows() +
                                              "#ENHET kkr\r\n"
                                              "#UPPGÅR \"Antal anställda\" 12.5 0 N1 Medeltal\r\n"
                                              "#UPPGÅR LÖNER -1000 900.25 N7 \"\"\r\n");
}

TEST_F(SubGroupFileTest, DetailsSourceWithoutDocumentWritesNoUnit) {
    // An answer of false must give the same bytes as having no source at all.
    GroupIoServices().annualReportDetails = [](SubGroupDetails&) { return false; };
    ASSERT_TRUE(WriteSubGroupFile(Path("ut.smk"), launch, *group));
    EXPECT_EQ(home.folder.Read("ut.smk"), Header() + Rows());
}

TEST_F(SubGroupFileTest, DefaultNameFollowsTheStart) {
    // With true the name is built on the organisation number, with false on the customer number.
    // The end date 20131231 closes both.
    EXPECT_EQ(SubGroupExportFileName(launch, *group, true), "XV 556677-8899 20131231");
    EXPECT_EQ(SubGroupExportFileName(launch, *group, false), "XV K 17 20131231");
}

TEST_F(SubGroupFileTest, ExportAsksInTheSieFolderAndTellsSuccess) {
    StartApp();
    ShellServices().standalone = true;
    // The command takes no launch data as argument, so the application's own is filled with the
    // values Header() expects.
    app->m_khData.m_orgNo = launch.m_orgNo;
    app->m_khData.m_customerNo = launch.m_customerNo;
    app->m_khData.m_name = launch.m_name;
    app->m_khData.m_signature = launch.m_signature;
    group->m_bOpen = 1;
    // Holds a copy of the question, so its fields can be checked after the command has returned.
    GroupFileQuestion asked;
    GroupIoServices().askFile = [&](const GroupFileQuestion& question, CString& path) {
        asked = question;
        path = Path("vald.smk");
        return true;
    };
    // An empty path makes the command ask for the file; the tests that give a path go straight to
    // writing.
    ExportSubGroupValues(CString());
    EXPECT_FALSE(asked.open);
    EXPECT_EQ(asked.title, "Export av värden från undersamtrak");
    EXPECT_EQ(asked.filter, "SMK-filer (*.smk)|*.smk|Alla filer (*.*)|*.*||");
    EXPECT_EQ(asked.defaultExtension, "*.smk");
    EXPECT_EQ(asked.folder, app->GetSieFolder(false));
    // This run is standalone, hence the name with the organisation number.
    EXPECT_EQ(asked.name, "XV 556677-8899 20131231");
    EXPECT_EQ(home.folder.Read("vald.smk"), Header() + Rows());
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Export av samtrakens värden klar.");
}

TEST_F(SubGroupFileTest, ExportCancelledOrWithoutGroupWritesNothing) {
    StartApp();
    int asked = 0;
    GroupIoServices().askFile = [&](const GroupFileQuestion&, CString&) {
        ++asked;
        return false;
    };
    // A path is given here, so nothing but the closed group can stop the write.
    ExportSubGroupValues(Path("ut.smk"));  // no open group
    EXPECT_EQ(asked, 0);
    // From here the group is open, so the next call gets as far as the question and the refusal
    // comes from the answer.
    group->m_bOpen = 1;
    ExportSubGroupValues(CString());
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(home.folder.Exists("ut.smk"));
    EXPECT_TRUE(messages.boxes.empty());
}

// One step of the write that is made to fail, with a name for the failure trace.
struct SubGroupFaultCase {
    const char* name;
    filesys::Operation operation;
};

// Breaks the write at each step in turn. Whichever step fails, the old content must survive, so
// the new bytes may not replace the target before all of them are in place.
TEST_F(SubGroupFileTest, FailedWriteKeepsTheOldFileAndIsNotReportedDone) {
    StartApp();
    group->m_bOpen = 1;
    const SubGroupFaultCase cases[] = {
        {"create", filesys::Operation::kOpenForWrite},
        {"write", filesys::Operation::kWrite},
        {"flush", filesys::Operation::kFlush},
        {"rename", filesys::Operation::kRename},
    };
    for (const SubGroupFaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The boxes add up over the cases, and the check below counts exactly one.
        messages.boxes.clear();
        home.folder.Write("ut.smk", "gammal");
        {
            // The hook fails the chosen operation with "no space left" and lets the others through
            // with 0. The guard has its own block, so the file is read back without the fault.
            FaultHookGuard fault([&](filesys::Operation op, const CString&) { return op == c.operation ? ENOSPC : 0; });
            ExportSubGroupValues(Path("ut.smk"));
        }
        EXPECT_EQ(home.folder.Read("ut.smk"), "gammal");
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].text, "Kan ej skapa '" + Path("ut.smk") + "'.");
        // Nothing but the old file is left in the folder.
        int entries = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(home.folder.Native("")))
            if (entry.path().filename().string()[0] != '.') ++entries;
        EXPECT_EQ(entries, 1);
    }
}

TEST_F(SubGroupFileTest, NothingIsWrittenThroughALinkAtThePrivateName) {
    StartApp();
    group->m_bOpen = 1;
    home.folder.Write("annan/kostbar.txt", "orörd");
    int planted = 0;
    {
        FaultHookGuard plant(PlantLinkOnOpen("/.ut.smk-", home.folder.Native("annan/kostbar.txt"), planted));
        ExportSubGroupValues(Path("ut.smk"));
    }
    // Proves that the link really was planted. Without this the untouched file below would pass
    // even if the writer never opened a name matching "/.ut.smk-".
    EXPECT_EQ(planted, 1);
    EXPECT_EQ(home.folder.Read("annan/kostbar.txt"), "orörd");
}

TEST_F(SubGroupFileTest, AutomationWritesTheGivenPathSilently) {
    StartApp();
    app->SetAutomation(true);
    group->m_bOpen = 1;
    ExportSubGroupValues(Path("XVCOMSMKExport.smk"));
    // Just the first nine characters are compared, since this test does not give the application
    // the launch data that Header() describes.
    EXPECT_EQ(home.folder.Read("XVCOMSMKExport.smk").substr(0, 9), "#PROGRAM ");
    // The folder "saknas" does not exist, so this write fails, and under automation the failure
    // must be silent too.
    ExportSubGroupValues(Path("saknas/ut.smk"));
    EXPECT_TRUE(messages.boxes.empty());
}

}  // namespace
