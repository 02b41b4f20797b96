// The sub-group import on files the sub-group file's writer made: rows into
// the company's closing balances (0 and empty ids skipped, unknown rows
// listed), details into the references, details only leaving the table as
// it was, the header questions answered "Nej" leaving the company as it
// was, another unit refused for details, "," read as decimal character,
// the e-accounting mark, and the other installation's file deleted only
// inside the temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/FixedClock.h"
#include "foundation/files/Path.h"
#include "model/company/ArRef.h"
#include "model/company/Bolag.h"
#include "model/data/SamtrakData.h"
#include "model/services/KHAppData.h"
#include "model/services/RowTemplates.h"
#include "shell/ShellTestSupport.h"
#include "shell/groupio/GroupIoServices.h"
#include "shell/groupio/SubGroupFile.h"
#include "shell/groupio/SubGroupImport.h"

namespace {

using namespace shelltest;

constexpr int kUnderId = 2;

struct ImportRowSpec {
    const char* id;
    const char* amount;
};

// Sets up an open group with one sub-group company and replaces the import's questions with
// answers taken from the fixture's fields. A test typically calls WriteSource, changes the fields
// it cares about, queues the message box answers in the order they will be asked and then runs the
// import.
class SubGroupImportTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        GroupIoServices() = GroupIoServicesState();
        // Comes before the company is created, and TearDown takes it back after the group is gone,
        // so no company exists without the reference records in place.
        InstallArRefRecords();
        StartApp();
        ShellServices().standalone = true;
        group = std::make_unique<CSamtrakData>();
        group->m_bOpen = 1;
        SetYear(*group);
        // These are the ids the import can match. X in the source file is not among them, which is
        // what makes it an unlinked row.
        for (const char* id : {"A", "B", "EKFR1"}) AddRow(*group, id, "");
        auto company = std::make_unique<CBolag>();
        company->m_nID = kUnderId;
        company->m_nRoll = CBolag::kUndersamtrak;
        company->m_strNamn = "Under AB";
        company->m_strOrgNr = "556677-8899";
        // The group's company manager takes over ownership; the raw pointer kept here is valid as
        // long as the group lives.
        under = group->m_BolagHanterare.Add(std::move(company));
        // Runs when both the rows and the company are in place, since Cell() uses the group's row
        // index in the company's columns.
        group->m_BolagHanterare.ResetKolumner();

        // The header agrees with the company and the group on organisation number, year and period
        // end, so no header question comes up unless a test changes one of these fields.
        head.orgNr = "556677-8899";
        head.start.SetDate(2013, 1, 1);
        head.end.SetDate(2013, 12, 31);
        head.scopeDate.SetDate(2013, 12, 31);
        GroupIoServicesState& services = GroupIoServices();
        // The header is answered from the fixture and not read out of the file, so a test can vary
        // it without writing a new file. The path is kept to show which file was asked about.
        services.readSubGroupHead = [this](const CString& path, SubGroupFileHead& read) {
            headPath = path;
            read = head;
            return true;
        };
        // wantDetails is read when the import asks, so a test can change it at any time before the
        // import.
        services.chooseSubGroupWay = [this](bool, bool& fromFile, bool& details) {
            fromFile = true;
            details = wantDetails;
            return true;
        };
        // Answers with the path WriteSource stored last, so the source has to be written before
        // the import runs.
        services.chooseSubGroupFile = [this](const CString&, const CString&, const CBolag&, CString& path) {
            path = file;
            return true;
        };
        // The three vectors are parallel, and each row is joined to one string, such as "X|Rad
        // X|-12", to compare in one step.
        services.showUnlinkedRows = [this](const std::vector<CString>& codes, const std::vector<CString>& names,
                                           const std::vector<CString>& amounts) {
            for (size_t i = 0; i < codes.size(); ++i) unlinked.push_back(codes[i] + "|" + names[i] + "|" + amounts[i]);
        };
    }
    void TearDown() override {
        GroupIoServices() = GroupIoServicesState();
        // The group goes first because it owns the company and its references; under is dangling
        // from here on.
        group.reset();
        UninstallArRefRecords();
        ShellTest::TearDown();
    }

    // Shared by the group and the source file, so their years agree by default.
    static void SetYear(CSamtrakData& data) {
        data.m_RakStart.SetDate(2013, 1, 1);
        data.m_RakSlut.SetDate(2013, 12, 31);
        data.m_PeriodSlut.SetDate(2013, 12, 31);
    }
    // The name is made from the id, which is where "Rad X" in the list of unlinked rows comes
    // from. The amount goes into the cell of the row just added.
    static void AddRow(CSamtrakData& data, const char* id, const char* amount) {
        CRad rad;
        rad.m_strRadId = id;
        rad.m_strNamn = CString("Rad ") + id;
        data.m_KolumnHanterare.AddRow(&rad);
        data.m_KolumnHanterare.m_Samtrak.GetAt(data.m_KolumnHanterare.GetRowCount() - 1).SetFileText(amount);
    }
    // The sub-group's file: A 100, B 0, an empty id, X (unknown here) -12,
    // in the sub-group's unit; two details.
    void WriteSource(int unit = 0, const char* name = "under.smk") {
        // A separate group that lives just for the writing, so the import has nothing but the file
        // to go by.
        CSamtrakData sub;
        SetYear(sub);
        // Unit 0 is kronor and 1 is thousands. With 1 the row A is written as 100000, while the
        // details keep their amounts and the file says kkr.
        sub.m_Enhet.Set(unit, "SEK");
        // Each row meets one rule of the import: a plain amount, a zero, an empty id and an id the
        // group does not have.
        const ImportRowSpec rows[] = {{"A", "100"}, {"B", "0"}, {"", "5"}, {"X", "-12"}};
        for (const ImportRowSpec& row : rows) AddRow(sub, row.id, row.amount);
        CKHAppData launch;
        launch.m_orgNo = "556677-8899";
        GroupIoServices().annualReportDetails = [](SubGroupDetails& details) {
            SubGroupDetail a;
            a.key = "Nyckel1";
            a.amount.ParseStored("1500.4");
            a.previousAmount.ParseStored("-20");
            a.rowId = "M1";
            a.text = "Första";
            SubGroupDetail b;
            b.key = "Nyckel2";
            b.amount.ParseStored("7");
            // The writer turns the empty amount into 0, so the reference reads back as 0.
            b.previousAmount.SetStateQuiet(CNum::kEmpty);
            b.rowId = "M2";
            details.details = {a, b};
            return true;
        };
        file = home.folder.Cp1252() + name;
        // ASSERT_TRUE leaves the function with a plain return, so this helper must stay void.
        ASSERT_TRUE(WriteSubGroupFile(file, launch, sub));
        // The source of details is needed by the writer alone; removing it leaves the file as the
        // one place the import can get them from.
        GroupIoServices().annualReportDetails = {};
    }
    // Looks up the row index in the group's table and uses it in the company's closing balance
    // column, so the id must be one of the group's rows. Tests also write through the result to
    // plant old values.
    auto Cell(const char* id) {
        return under->m_Kolumner.m_SaldoBokslut.GetAt(group->m_KolumnHanterare.FindRadId(id));
    }
    // Fetched anew at each call and dereferenced, so it needs the records installed by SetUp.
    CArRefHanterare& Refs() { return *AsArRefHanterare(under->GetArRefHanterare()); }
    // Gives the texts in the order the boxes were shown, which lets a test check the order of the
    // questions.
    std::vector<CString> BoxTexts() const {
        std::vector<CString> texts;
        for (const auto& box : messages.boxes) texts.push_back(box.text);
        return texts;
    }

    FixedClock clock{2014, 3, 15};
    std::unique_ptr<CSamtrakData> group;
    // Owned by the group, not by the fixture.
    CBolag* under = nullptr;
    SubGroupFileHead head;
    CString headPath;
    CString file;
    bool wantDetails = true;
    std::vector<CString> unlinked;
};

TEST_F(SubGroupImportTest, RowsIntoCellsDetailsIntoReferences) {
    WriteSource();
    // The file holds 0 for B, and zero rows are skipped. The cell can end up empty only if the
    // import clears the old values before it fills in new ones.
    Cell("B").ParseStored("777");  // cleared by the import
    messages.QueueAnswer(IDYES);   // the previous year's values too
    ASSERT_TRUE(ImportSubGroupValues(*under, false));
    // The header must be read from the same file that was chosen for the import.
    EXPECT_EQ(headPath, file);
    EXPECT_EQ(BoxTexts().front(), "Skall även föregående års värden importeras för Under AB?");
    EXPECT_EQ(Cell("A").Format(0, '.', 0), "100.00");
    EXPECT_TRUE(Cell("B").IsEmptyState());
    EXPECT_TRUE(Cell("EKFR1").IsEmptyState());
    // B (0) and the empty id are skipped; X is listed.
    EXPECT_EQ(unlinked, std::vector<CString>{"X|Rad X|-12"});
    ASSERT_EQ(Refs().GetCount(), 2);
    EXPECT_EQ(Refs().GetAt(0).m_strName, "Nyckel1");
    EXPECT_EQ(Refs().GetAt(0).m_strText, "M1");
    EXPECT_EQ(Refs().GetAt(0).m_strSecondText, "Första");
    // The detail was stored as 1500.4; comparing the whole number leaves the decimals out of the
    // check.
    EXPECT_EQ(Refs().GetAt(0).m_Amount.ToInt(), 1500);
    EXPECT_EQ(Refs().GetAt(0).m_SecondAmount.ToInt(), -20);
    EXPECT_EQ(Refs().GetAt(1).m_SecondAmount.ToInt(), 0);
    EXPECT_TRUE(under->m_bFranArsbokslut);
    EXPECT_TRUE(under->m_bMedFgArVarden);
    EXPECT_TRUE(group->IsModified());
    // The question about the previous year is the single box: the header agrees and a successful
    // import says nothing.
    EXPECT_EQ(messages.boxes.size(), 1u);
}

TEST_F(SubGroupImportTest, DetailsOnlyKeepsTheTableValues) {
    WriteSource();
    Cell("A").ParseStored("7");
    messages.QueueAnswer(IDNO);  // not the previous year's values
    // The second argument asks for details only. The file has 100 for A, so the 7 survives only if
    // the rows are left alone.
    ASSERT_TRUE(ImportSubGroupValues(*under, true));
    EXPECT_EQ(Cell("A").Format(0, '.', 0), "7.00");
    EXPECT_TRUE(unlinked.empty());
    EXPECT_EQ(Refs().GetCount(), 2);
    EXPECT_TRUE(under->m_bFranArsbokslut);
    // The "Nej" concerns the previous year's values and does not stop the import: the details are
    // still taken in.
    EXPECT_FALSE(under->m_bMedFgArVarden);
}

TEST_F(SubGroupImportTest, RowsWithoutDetailsIgnoreTheDetails) {
    WriteSource();
    wantDetails = false;
    // Both marks start as true to show that an import without details takes them away, and not
    // just that they were never set.
    under->m_bFranArsbokslut = true;
    under->m_bMedFgArVarden = true;
    ASSERT_TRUE(ImportSubGroupValues(*under, false));
    EXPECT_TRUE(messages.boxes.empty());  // no question about the previous year
    EXPECT_EQ(Cell("A").Format(0, '.', 0), "100.00");
    EXPECT_EQ(Refs().GetCount(), 0);
    EXPECT_FALSE(under->m_bFranArsbokslut);
    EXPECT_FALSE(under->m_bMedFgArVarden);
}

// Runs each header mismatch twice, first answered "Nej" and then "Ja". The first pass must leave
// values, references and marks alone; the second must import as if the header had agreed, which
// shows that the question is the one obstacle.
TEST_F(SubGroupImportTest, EachHeaderQuestionAnsweredNoLeavesTheCompany) {
    // Describes how the header or the group differs from the agreeing defaults, and the question
    // this should raise.
    struct HeadCase {
        const char* name;
        const char* orgNr;
        int startYear;
        bool interim;     // the group is an interim report ending 2013-06-30
        int scopeMonth;   // 0: no period end in the file
        int nameMonth;    // 0: no date in the file's name
        const char* question;
    };
    const HeadCase cases[] = {
        {"organisation number", "556012-3456", 2013, false, 12, 0,
         "Organisationsnumret i importfilen (556012-3456) är inte samma som undersamtrakens (556677-8899).\n\n"
         "Vill du fortsätta importen?"},
        {"fiscal year", "556677-8899", 2012, false, 12, 0,
         "Bokföringsåret stämmer inte med importfilens. Vill du trots detta importera?"},
        {"interim without date", "556677-8899", 2013, true, 0, 0,
         "Importfilen innehåller inget datum att jämföra slutdatum med. Vill du trots detta importera?"},
        {"interim other date", "556677-8899", 2013, true, 0, 5,
         "Delårsslutdatum stämmer inte med importfilens. Vill du trots detta importera?"},
        {"annual closing, interim file", "556677-8899", 2013, false, 6, 0,
         "Importfilen innehåller ett delårsbokslut medan bokslutet är skapat som årsbokslut. Vill du trots detta "
         "importera?"},
    };
    // Written once for all cases, since the header the import sees comes from head and not from
    // this file.
    WriteSource();
    for (const HeadCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool yes : {false, true}) {
            SCOPED_TRACE(yes);
            messages.boxes.clear();
            unlinked.clear();
            // A pass answered "Ja" leaves values, references and marks behind, so all of them are
            // reset before each pass.
            Refs().RemoveAll();
            under->m_Kolumner.ClearValues();
            // The old value tells the outcomes apart: 7.00 means untouched and 100.00 means
            // imported.
            Cell("A").ParseStored("7");
            under->m_bFranArsbokslut = false;
            under->m_bMedFgArVarden = false;
            head.orgNr = c.orgNr;
            head.start.SetDate(c.startYear, 1, 1);
            head.end.SetDate(c.startYear, 12, 31);
            // A default date stands for a header without a period end.
            head.scopeDate = CPDate();
            // The day comes out as 31 for December and 30 for June, the two months used in the
            // cases.
            if (c.scopeMonth) head.scopeDate.SetDate(c.startYear, c.scopeMonth, 30 + (c.scopeMonth == 12));
            head.nameDate = CPDate();
            // Day 31 is valid because the one month used is May. 31 May then differs from the
            // interim period end of 30 June.
            if (c.nameMonth) head.nameDate.SetDate(2013, c.nameMonth, 31);
            group->m_PeriodSlut.SetDate(2013, c.interim ? 6 : 12, c.interim ? 30 : 31);
            messages.QueueAnswer(IDYES);  // the previous year's values
            // The answers are used in order, so this one goes to the header question, after the
            // one about the previous year.
            messages.QueueAnswer(yes ? IDYES : IDNO);
            EXPECT_EQ(ImportSubGroupValues(*under, false), yes);
            // Exactly two boxes: each case may raise its own header question and no other.
            ASSERT_EQ(messages.boxes.size(), 2u);
            EXPECT_EQ(messages.boxes[1].text, c.question);
            EXPECT_EQ(Cell("A").Format(0, '.', 0), yes ? "100.00" : "7.00");
            EXPECT_EQ(Refs().GetCount(), yes ? 2 : 0);
            EXPECT_EQ(under->m_bFranArsbokslut, yes);
            EXPECT_EQ(under->m_bMedFgArVarden, yes);
        }
    }
    group->m_PeriodSlut.SetDate(2013, 12, 31);
}

// A unit that differs stops the details but not the rows, since the row amounts are written in
// kronor whatever the sub-group's unit. So 100 in thousands arrives as 100000.00, and the import
// still returns true.
TEST_F(SubGroupImportTest, ThousandsIntoKronorRefusesTheDetails) {
    WriteSource(1);  // thousands: the rows arrive in kronor
    messages.QueueAnswer(IDNO);
    ASSERT_TRUE(ImportSubGroupValues(*under, false));
    EXPECT_EQ(Cell("A").Format(0, '.', 0), "100000.00");
    EXPECT_EQ(unlinked, std::vector<CString>{"X|Rad X|-12000"});
    // The unit read from the file is kept in the references although the details were refused.
    EXPECT_EQ(Refs().m_strEnhet, "kkr");
    EXPECT_FALSE(under->m_bFranArsbokslut);
    ASSERT_EQ(messages.boxes.size(), 2u);
    EXPECT_EQ(messages.boxes[1].text,
              "Valutaenheten för 'Under AB' stämmer inte med importfilens.\nI importfilen används 'kkr' medan "
              "samtrakbokslutet är upprättat i 'kr'.\nUppgifter från årsredovisningen kan inte importeras");

    // Details only: the unit is told at once.
    messages.boxes.clear();
    messages.QueueAnswer(IDNO);
    // With details only there are no rows to bring in, and the message has a different wording.
    // The call still returns true.
    ASSERT_TRUE(ImportSubGroupValues(*under, true));
    ASSERT_EQ(messages.boxes.size(), 2u);
    EXPECT_EQ(messages.boxes[1].text,
              "Valutaenheten stämmer inte med importfilens. I importfilen används 'kkr' medan samtrakbokslutet är "
              "upprättat i 'kr'.");
}

TEST_F(SubGroupImportTest, DetailAmountsWithCommaOrPointBothRead) {
    WriteSource();
    // An older writer put the system's decimal character into the details.
    std::string bytes = home.folder.Read("under.smk");
    const size_t at = bytes.find("1500.4");
    ASSERT_NE(at, std::string::npos);
    // In "1500.4" the point is the fifth character, at offset 4. Swapping one byte for another
    // keeps the rest of the file as it was.
    bytes[at + 4] = ',';
    home.folder.Write("under.smk", bytes);
    messages.QueueAnswer(IDNO);
    ASSERT_TRUE(ImportSubGroupValues(*under, true));
    ASSERT_EQ(Refs().GetCount(), 2);
    // If the comma were not taken as a decimal character, the amount would not come out as 1500.
    EXPECT_EQ(Refs().GetAt(0).m_Amount.ToInt(), 1500);
    EXPECT_EQ(Refs().GetAt(1).m_Amount.ToInt(), 7);
}

TEST_F(SubGroupImportTest, CancelledWaysChangeNothing) {
    WriteSource();
    Cell("A").ParseStored("7");
    // The first cancel is at the choice of way, the second further down at the choice of file.
    // Both must return false, and no answer is queued because no box may appear.
    GroupIoServices().chooseSubGroupWay = [](bool, bool&, bool&) { return false; };
    EXPECT_FALSE(ImportSubGroupValues(*under, false));
    GroupIoServices().chooseSubGroupWay = [](bool, bool& fromFile, bool& details) {
        fromFile = true;
        details = false;
        return true;
    };
    GroupIoServices().chooseSubGroupFile = [](const CString&, const CString&, const CBolag&, CString&) {
        return false;
    };
    EXPECT_FALSE(ImportSubGroupValues(*under, false));
    EXPECT_EQ(Cell("A").Format(0, '.', 0), "7.00");
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(SubGroupImportTest, ElectronicAccountsMarkRefusesTheDetails) {
    Refs().m_strEMark = "ja";
    // Starts as true so that the check can be seen to take the mark away.
    under->m_bFranArsbokslut = true;
    CheckImportFileCompany(*under);
    EXPECT_FALSE(under->m_bFranArsbokslut);
    EXPECT_EQ(BoxTexts(), std::vector<CString>{"Bolaget 'Under AB' du valt att importera ÅR-uppgifter till har "
                                               "skapat sitt bokslut i Pelgo Saldex för E-räkenskap.\nUppgifter från "
                                               "årsredovisningen kan inte importeras"});
}

TEST_F(SubGroupImportTest, OtherInstallationsFileIsImportedAndDeletedInsideTemp) {
    // Points the temporary folder into the test's own folder for the length of the test, so the
    // deletion rule is tried out without touching the real one.
    const ScopedEnv tmp("TMPDIR", home.folder.Native("tmp"));
    std::filesystem::create_directories(home.folder.Native("tmp/export1"));
    WriteSource(0, "tmp/export1/XVCOMSMKExport.smk");
    // Starts with a value the import would not pass, so the empty string checked below proves that
    // the fetch was called.
    CString askedFolder = "x";
    GroupIoServices().chooseSubGroupWay = [](bool, bool& fromFile, bool& details) {
        // Not from a file: the import then gets its path from fetchSubGroupFile and not from the
        // file question.
        fromFile = false;
        details = false;
        return true;
    };
    GroupIoServices().fetchSubGroupFile = [&](const CBolag&, const CString& folder) {
        askedFolder = folder;
        return file;
    };
    ASSERT_TRUE(ImportSubGroupValues(*under, false));
    EXPECT_EQ(askedFolder, "");  // standalone: the other installation's own choice
    EXPECT_EQ(Cell("A").Format(0, '.', 0), "100.00");
    // The fetched file was alone in export1, so that folder goes with it, while the temporary
    // folder itself stays.
    EXPECT_FALSE(home.folder.Exists("tmp/export1"));
    EXPECT_TRUE(home.folder.Exists("tmp"));
}

// The file goes when it lies inside the temporary folder, and its own folder goes too if nothing
// else is in it. The temporary folder itself and everything outside it must be left.
TEST_F(SubGroupImportTest, FetchedFileDeletedOnlyInsideTheTemporaryFolder) {
    const ScopedEnv tmp("TMPDIR", home.folder.Native("tmp"));
    struct DeleteCase {
        const char* name;
        const char* file;
        const char* other;  // a second file beside it, or none
        bool fileGoes;
        bool folderGoes;
    };
    const DeleteCase cases[] = {
        {"own folder in temp", "tmp/a/x.smk", nullptr, true, true},
        {"folder holding more", "tmp/b/x.smk", "tmp/b/keep.txt", true, false},
        {"directly in temp", "tmp/x.smk", nullptr, true, false},
        {"outside temp", "data/x.smk", nullptr, false, false},
        {"climbing out", "tmp/../data2/x.smk", nullptr, false, false},
    };
    for (const DeleteCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Resolves the ".." for creating and checking: "tmp/../data2/x.smk" becomes "data2/x.smk".
        // The function under test still gets the path as written, which begins with the temporary
        // folder but leads out of it.
        const std::string relative = std::filesystem::path(c.file).lexically_normal().string();
        home.folder.Write(relative, "x");
        if (c.other) home.folder.Write(c.other, "k");
        const std::string folder = std::filesystem::path(relative).parent_path().string();
        DeleteFetchedSubGroupFile(home.folder.Cp1252() + c.file);
        EXPECT_EQ(home.folder.Exists(relative), !c.fileGoes);
        EXPECT_EQ(home.folder.Exists(folder), !c.folderGoes);
    }
    EXPECT_TRUE(home.folder.Exists("tmp"));
}

}  // namespace
