// The export command and its dialog, the exports the shell writes itself
// (the currency table's golden bytes, read back by the currency import),
// the annual report's exports with and without a document, and the
// currency import's questions.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>

#include <cerrno>
#include <string>
#include <vector>

#include "FaultHookGuard.h"
#include "GuiTestApp.h"
#include "foundation/files/Path.h"
#include "model/company/Bolag.h"
#include "model/data/SamtrakData.h"
#include "model/services/ReportCtrl.h"
#include "shell/ShellTestSupport.h"
#include "shell/groupio/GroupExport.h"
#include "shell/groupio/GroupIoServices.h"

namespace {

using namespace shelltest;

// Only the values the tests vary are parameters. The other three are fixed at 1, 1.5 and 0 and
// come back in the golden rows as 1.0000, 1.5000 and 0.0000.
std::unique_ptr<CValuta> MakeValuta(const char* name, const char* code, const char* count, const char* closing) {
    auto valuta = std::make_unique<CValuta>();
    valuta->m_strNamn = name;
    valuta->m_strKod = code;
    valuta->SetFileField(CValuta::kAntal, count);
    valuta->SetFileField(CValuta::kIngBK, "1");
    valuta->SetFileField(CValuta::kUtgBK, closing);
    valuta->SetFileField(CValuta::kGK, "1.5");
    valuta->SetFileField(CValuta::kEK, "0");
    return valuta;
}

// The open group's annual-report controller with a document: it records
// what the exports ask of it and answers as told.
class ExportingReport : public CReportCtrl {
public:
    // Sends the annual report exports past their messages about a missing report and on to the
    // calls recorded below.
    bool HasDocument() const override { return true; }
    bool Save() override {
        ++saved;
        return true;
    }
    // Writes no file. The answer in the flag alone decides whether the export reports success, and
    // the path shows what the user's choice was turned into.
    bool ExportData(const CString& path) override {
        written = path;
        return writes;
    }
    // Joins name and organisation number with a bar, so one comparison covers both, even where the
    // name is blank.
    bool WriteRtf(const CString& path, const CString& name, const CString& orgNo) override {
        header = name + "|" + orgNo;
        return creates;
    }

    int saved = 0;
    CString written;
    bool writes = true;
    CString header;
    // Starts as a failure, so the first RTF export in a test is refused until the test changes it.
    bool creates = false;
};

// Runs the exports against a group of its own and answers their file questions from a queue. Tests
// put paths into the answers before a call and read the recorded questions afterwards.
class GroupExportTest : public ShellTest {
protected:
    // The group's controller made anew as one with a document.
    ExportingReport& GiveGroupAReport() {
        // The factory is global, so it is swapped for the reset alone and then put back. The
        // controller is made during the reset, which is why the old factory can return before the
        // controller is fetched.
        const CReportCtrlFactory previous =
            SetReportCtrlFactory([] { return std::make_unique<ExportingReport>(); });
        group->ResetReportCtrl();
        (void)SetReportCtrlFactory(previous);
        EXPECT_EQ(GetSamtrakData(), group.get());
        // A cast to a reference throws if the controller is of another type, so a test cannot go
        // on with the ordinary one by mistake.
        return dynamic_cast<ExportingReport&>(*group->GetReportCtrl());
    }

    void SetUp() override {
        ShellTest::SetUp();
        // The services are global state, so they are set to their defaults both before and after
        // each test.
        GroupIoServices() = GroupIoServicesState();
        StartApp();
        group = std::make_unique<CSamtrakData>();
        group->m_bOpen = 1;
        // The end of the period gives the currency table its suggested file name: 2013-12-31
        // becomes Valutatabell_20131231.tbl.
        group->m_PeriodSlut.SetDate(2013, 12, 31);
        // Each question is recorded before it is answered, so a test sees it even when no path is
        // queued. An empty queue acts as a cancelled file dialog; otherwise the paths are used up
        // from the front, one for each question.
        GroupIoServices().askFile = [this](const GroupFileQuestion& question, CString& path) {
            questions.push_back(question);
            if (answers.empty()) return false;
            path = answers.front();
            answers.erase(answers.begin());
            return true;
        };
    }
    void TearDown() override {
        // The file question's handler captures the fixture, so it must be dropped before the
        // fixture goes away.
        GroupIoServices() = GroupIoServicesState();
        group.reset();
        ShellTest::TearDown();
    }
    CString Path(const char* name) const { return home.folder.Cp1252() + name; }
    // The group owns the company, and the returned reference is good only while the company stays
    // in it. The rates are not filled in from the currency code here; a test that needs them
    // refreshes the company itself.
    CBolag& AddCompany(int id, const char* name, const char* currency) {
        auto company = std::make_unique<CBolag>();
        company->m_nID = id;
        company->m_strNamn = name;
        company->m_strValuta = currency;
        return *group->m_BolagHanterare.Add(std::move(company));
    }
    std::vector<CString> BoxTexts() const {
        std::vector<CString> texts;
        for (const auto& box : messages.boxes) texts.push_back(box.text);
        return texts;
    }

    std::unique_ptr<CSamtrakData> group;
    std::vector<GroupFileQuestion> questions;
    std::vector<CString> answers;
};

// The dialog opens with the sub-group export chosen, so OK without a click must run that one. No
// path is queued, so the export ends at its file question, whose title shows which export ran.
TEST_F(GroupExportTest, DialogOkUntouchedRunsTheSubGroupExport) {
    // The handler has to be in place before the command runs, because the command does not return
    // until its dialog is closed.
    RunOnModal<CExportDlg>([](CExportDlg& dialog) {
        auto* chosen = qobject_cast<QRadioButton*>(dialog.GetDlgItem(IDC_EXPORT_SUBGROUP));
        ASSERT_NE(chosen, nullptr);
        EXPECT_TRUE(chosen->isChecked());
        (void)dialog.grab().save(QString::fromUtf8(SAMTRAK_TEST_BINARY_DIR) + QStringLiteral("/ExportDlg.png"), "PNG");
        dialog.OnCommand(IDOK, BN_CLICKED, dialog.GetDlgItem(IDOK));
    });
    OnExport();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].title, "Export av värden från undersamtrak");
}

TEST_F(GroupExportTest, DialogCancelRunsNothing) {
    RunOnModal<CExportDlg>([](CExportDlg& dialog) {
        // Picks an export first, so the test shows that Cancel drops a choice already made and not
        // merely the default.
        if (auto* radio = qobject_cast<QRadioButton*>(dialog.GetDlgItem(IDC_EXPORT_CURRENCY))) radio->click();
        dialog.OnCommand(IDCANCEL, BN_CLICKED, dialog.GetDlgItem(IDCANCEL));
    });
    OnExport();
    EXPECT_TRUE(questions.empty());
    EXPECT_TRUE(messages.boxes.empty());
}

// The group has no annual report, so the three choices that need one stop with their own message
// and ask for no file. The other three reach the file question, and as no path is queued they end
// there without a message.
TEST_F(GroupExportTest, EachChoiceRunsItsExportWithoutAnnualReport) {
    struct ExportChoiceCase {
        const char* name;
        int choice;
        const char* question;  // the file question's title, or none
        const char* message;   // the message shown, or none
    };
    const ExportChoiceCase cases[] = {
        {"sub-group", IDC_EXPORT_SUBGROUP, "Export av värden från undersamtrak", nullptr},
        {"template basis", IDC_EXPORT_TEMPLATE_BASIS, nullptr, "Det fanns ingen årsredovisning"},
        {"rtf", IDC_EXPORT_AR_RTF, nullptr, "Det fanns ingen årsredovisning att exportera"},
        {"ar template", IDC_EXPORT_AR_TEMPLATE, nullptr,
         "Årsredovisningshandlingarna har inte skapats i detta företag ännu."},
        {"templates", IDC_EXPORT_TEMPLATES, "Export av mall för Br/Rr och tablåer", nullptr},
        {"currency", IDC_EXPORT_CURRENCY, "Export av Valutakurstabell", nullptr},
    };
    for (const ExportChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        questions.clear();
        messages.boxes.clear();
        RunExportChoice(c.choice);
        // Stops the case on a wrong count, so the first entry is read only when there is one.
        ASSERT_EQ(questions.size(), c.question ? 1u : 0u);
        if (c.question) {
            EXPECT_EQ(questions[0].title, c.question);
        }
        ASSERT_EQ(messages.boxes.size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(messages.boxes[0].text, c.message);
        }
    }
}

// Ties the two directions together: the bytes written by the export are compared with the golden
// rows, and then the import reads the same file into a table with other contents.
TEST_F(GroupExportTest, CurrencyTableGoldenAndReadBackByTheImport) {
    CValutaData& table = group->GetValutaData();
    table.Add(MakeValuta("Euro", "EUR", "1", "9.1234"));
    table.Add(MakeValuta("Danska kronor", "DKK", "100", "121.5"));
    answers.push_back(Path("Valutatabell_20131231.tbl"));
    ExportCurrencyTable();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].name, "Valutatabell_20131231.tbl");
    // Only the folder matters, so any file name will do for the template path.
    EXPECT_EQ(questions[0].folder, GetFolderOfPath(GetTemplateFilePath("x")));
    EXPECT_EQ(questions[0].filter, "Valutakurstabell-filer (*.tbl)|*.tbl|||");
    EXPECT_EQ(questions[0].defaultExtension, "*.tbl");
    // Rates are written with four decimals, so 121.5 becomes 121.5000, while the count stays a
    // whole number. A name with a space is quoted and a single word is not.
    EXPECT_EQ(home.folder.Read("Valutatabell_20131231.tbl"),
              "#VALUTA Euro EUR 1 1.0000 9.1234 1.5000 0.0000\r\n"
              "#VALUTA \"Danska kronor\" DKK 100 1.0000 121.5000 1.5000 0.0000\r\n");
    EXPECT_EQ(BoxTexts(), std::vector<CString>{"Exporten klar."});

    // Another group's table replaced by the file; its companies take the
    // rates of their codes.
    table.RemoveAll();
    // This currency is not in the file. The size of 2 after the import shows that the table was
    // replaced and not merged.
    table.Add(MakeValuta("Dollar", "USD", "1", "7"));
    // The code is in lower case on purpose: it must find the rates of EUR and still keep its own
    // spelling.
    CBolag& euro = AddCompany(1, "Euro AB", "eur");
    messages.boxes.clear();
    questions.clear();
    answers.push_back(Path("Valutatabell_20131231.tbl"));
    // Cleared so that the flag checked after the import can only have been set by the import.
    group->SetModified(0);
    EXPECT_TRUE(ImportCurrencyTable());
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_TRUE(questions[0].open);
    EXPECT_EQ(questions[0].title, "Import av Valutakurstabell");
    ASSERT_EQ(table.GetSize(), 2);
    EXPECT_EQ(table.GetAt(0)->m_strKod, "EUR");
    EXPECT_EQ(table.GetAt(1)->GetField(CValuta::kUtgBK, true), "121.5000");
    EXPECT_EQ(euro.m_Valuta.GetField(CValuta::kUtgBK, true), "9.1234");
    EXPECT_EQ(euro.m_strValuta, "eur");
    EXPECT_TRUE(group->IsModified());
    EXPECT_EQ(BoxTexts(), std::vector<CString>{"Importen klar."});
}

// An export that fails at the last step must leave the old file whole and must not say it is done.
TEST_F(GroupExportTest, FailedCurrencyWriteIsNotReportedDone) {
    group->GetValutaData().Add(MakeValuta("Euro", "EUR", "1", "9"));
    home.folder.Write("ut.tbl", "gammal");
    answers.push_back(Path("ut.tbl"));
    {
        // Lets the other file operations through and fails the rename with a full disk. The old
        // text can survive only because the new one is written under another name first. The guard
        // lives for this block alone, so the checks run without the fault.
        FaultHookGuard fault([](filesys::Operation op, const CString&) {
            return op == filesys::Operation::kRename ? ENOSPC : 0;
        });
        ExportCurrencyTable();
    }
    EXPECT_EQ(home.folder.Read("ut.tbl"), "gammal");
    EXPECT_EQ(BoxTexts(), std::vector<CString>{"Kan ej skapa '" + Path("ut.tbl") + "'."});
}

// The file holds EUR alone, so the companies with USD and GBP each raise a question. The company
// with an empty code raises none, which is why two boxes are expected from three companies.
TEST_F(GroupExportTest, CurrencyImportAsksForEveryMissingCodeAndAvbrytKeepsTheTable) {
    home.folder.Write("ny.tbl", "#VALUTA Euro EUR 1 1 9 1.5 0\r\n");
    group->GetValutaData().Add(MakeValuta("Dollar", "USD", "1", "7"));
    group->GetValutaData().Add(MakeValuta("Pund", "GBP", "1", "11"));
    AddCompany(1, "Dollar AB", "USD");
    AddCompany(2, "Svensk AB", "");
    CBolag& pund = AddCompany(3, "Pund <AB>", "GBP");
    // Gives the company its rates from the old table, so the last part can check what it keeps
    // once that table is replaced.
    pund.RefreshValuta();

    // Fortsätt on the first, Avbryt on the second: the table stays.
    answers.push_back(Path("ny.tbl"));
    // Answers are used in order: 1 is Fortsätt and 2 is Avbryt. Going on after the first question
    // must not have changed the table yet, since the second can still stop the import.
    messages.QueueAnswer(1);
    messages.QueueAnswer(2);
    EXPECT_FALSE(ImportCurrencyTable());
    ASSERT_EQ(messages.boxes.size(), 2u);
    EXPECT_NE(messages.boxes[0].text.Find("Valutakoden USD är vald för företaget Dollar AB, men saknas"), -1);
    EXPECT_EQ(messages.boxes[0].captions, "&Fortsätt;&Avbryt");
    // Looks for the name up to the bracket only, so the check does not depend on how the text
    // writes the brackets.
    EXPECT_NE(messages.boxes[1].text.Find("företaget Pund"), -1);
    ASSERT_EQ(group->GetValutaData().GetSize(), 2);
    EXPECT_EQ(group->GetValutaData().GetAt(0)->m_strKod, "USD");

    // Fortsätt on both: replaced, and the companies keep their codes.
    messages.boxes.clear();
    answers.push_back(Path("ny.tbl"));
    messages.QueueAnswer(1);
    messages.QueueAnswer(1);
    EXPECT_TRUE(ImportCurrencyTable());
    ASSERT_EQ(group->GetValutaData().GetSize(), 1);
    EXPECT_EQ(pund.m_strValuta, "GBP");
    // The code stays in the company's own currency too, although the new table has no entry for
    // it.
    EXPECT_EQ(pund.m_Valuta.m_strKod, "GBP");
    EXPECT_EQ(messages.boxes.back().text, "Importen klar.");
}

TEST_F(GroupExportTest, AnnualReportTemplateWithDocument) {
    ExportingReport& report = GiveGroupAReport();
    // References into the controller, so each check reads the value as it stands after the latest
    // call.
    const int& saved = report.saved;
    const CString& written = report.written;
    bool& writes = report.writes;
    // Avbryt at the question: no file question.
    messages.QueueAnswer(2);
    OnExportAnnualReportTemplate();
    // The report is saved before the question is put, so even Avbryt leaves one save behind.
    EXPECT_EQ(saved, 1);
    EXPECT_TRUE(questions.empty());
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].captions, "Fortsätt...;Avbryt");

    // The same export twice, once with a successful write and once with a failed one. Both ask the
    // same questions, and only the text of the second box differs.
    for (const bool success : {true, false}) {
        SCOPED_TRACE(success);
        writes = success;
        messages.boxes.clear();
        questions.clear();
        answers.push_back(Path("ArDok.usr"));
        messages.QueueAnswer(1);
        OnExportAnnualReportTemplate();
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_EQ(questions[0].name, "ArDok.usr");
        EXPECT_EQ(questions[0].title, "Export av årsredovisningsmall");
        EXPECT_EQ(written, Path("ArDok.usr"));
        // The question comes first and the result second.
        ASSERT_EQ(messages.boxes.size(), 2u);
        EXPECT_EQ(messages.boxes[1].text, success ? "Export av datafil klar." : "Export av datafil misslyckades.");
    }
}

TEST_F(GroupExportTest, AnnualReportRtfWithDocument) {
    ExportingReport& report = GiveGroupAReport();
    const CString& header = report.header;
    bool& creates = report.creates;
    app->m_khData.m_orgNo = "556677-8899";
    answers.push_back(Path("a.rtf"));
    OnExportAnnualReportRtf();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].folder, CombineFolderPath(app->GetDataRootFolder(), "Dokument"));
    // The folder must exist by the time the file question offers it as the starting place.
    EXPECT_TRUE(IsFolder(questions[0].folder));
    EXPECT_EQ(questions[0].name, "Årsredovisning.rtf");
    // With no group name set, a single space stands in the name's place.
    EXPECT_EQ(header, " |556677-8899");
    // The controller still refuses to create the file here, so the export must name the path and
    // not report success.
    EXPECT_EQ(BoxTexts(), std::vector<CString>{"Kan ej skapa '" + Path("a.rtf") + "'."});

    creates = true;
    app->m_khData.m_groupName = "Koncernen";
    messages.boxes.clear();
    answers.push_back(Path("a.rtf"));
    OnExportAnnualReportRtf();
    EXPECT_EQ(header, "Koncernen|556677-8899");
    EXPECT_EQ(BoxTexts(), std::vector<CString>{"Export av årsredovisningshandlingar är klar."});
}

}  // namespace
