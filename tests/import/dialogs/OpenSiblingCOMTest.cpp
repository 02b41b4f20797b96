// The dialogs that pick a closing of a sibling program, offscreen with a
// scripted program: filled from the company query, the company preselected
// by its organisation number, the export request byte for byte in both
// start modes with the progress window during it only, failures that keep
// the dialog open, the program vanishing mid-dialog, browsing for another
// customer, and screenshots of 205 and 207.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>

#include <string>
#include <vector>

#include "ImportDialogSupport.h"
#include "import/ImportTestSupport.h"
#include "import/ScriptedSibling.h"
#include "import/dialogs/OpenSiblingCOM.h"
#include "model/ModelDialogTestSupport.h"
#include "model/services/KHAppData.h"
#include "setup/startguide/GroupSetupCommands.h"

namespace {

using namespace importtest;

// Runs the sibling program dialogs against scripted programs: replies are queued,
// CallSiblingOverCom makes the company query, the dialog is shown, and an export request follows
// for the selected closing. The scripted program records its calls, so the tests compare request
// texts exactly and count calls to see when the program is asked again. The fixture holds one
// dialog at a time and shares the start mode in ShellServices and the recorded message boxes.
// Mode, company and customer number are set before the dialog is opened, and replies are used in
// the order queued.
std::vector<std::string> Strings(const std::vector<CString>& texts) {
    std::vector<std::string> out;
    for (const CString& text : texts) out.push_back(text.str());
    return out;
}

// The other installation's dialog with a folder picker that answers from
// the test.
class TestSamtrakCOM : public COpenSamtrakCOM {
public:
    CString picked;
    bool pickerShown = false;

protected:
    // An empty picked folder plays the user's cancel: the answer is false and the caller's folder
    // stays untouched.
    bool PickFolder(CString& folder) override {
        pickerShown = true;
        if (picked.IsEmpty()) return false;
        folder = picked;
        return true;
    }
};

// Adds the two scripted programs and the dialog under test to the import fixture. The default is a
// standalone start and a company numbered 556677-8899, which matches the second company of
// YearEndCompanies although that one is written without the hyphen.
class OpenSiblingCOMTest : public ImportTest {
protected:
    OpenSiblingCOMTest() { EnsureGuiApp(); }
    void SetUp() override {
        ImportTest::SetUp();
        ShellServices().standalone = true;
        bolag.m_strOrgNr = "556677-8899";
    }
    void TearDown() override {
        // The window goes before the object it belongs to, and both before the base fixture is
        // taken down.
        if (dialog) dialog->DestroyWindow();
        dialog.reset();
        ImportTest::TearDown();
    }

    // The year-end program's reply of three companies.
    CString YearEndCompanies() {
        // Each company is a folder name, a display name and its closings. The three cover a number
        // without a hyphen, a name holding braces, which come back as parentheses in the info
        // text, and a company with no closing at all.
        return CompaniesReply("XELDBokslutCOM", "/data/Saldex/",
                              {{"556000-0001", "Moder AB", {"2013", "2014"}},
                               {"5566778899", "Dotter {AB}", {"2014-06"}},
                               {"556036-0793", "Utan bokslut", {}}});
    }
    // Makes the dialog, runs the company query and shows the dialog.
    void Open(std::unique_ptr<COpenSiblingCOM> made, const CString& folder = "") {
        dialog = std::move(made);
        // The query must succeed before the dialog is shown, since its reply fills the lists. A
        // failed ASSERT returns from this helper, not from the test that called it.
        ASSERT_TRUE(dialog->CallSiblingOverCom(folder));
        OpenModeless(*dialog);
    }
    QComboBox* Companies() { return qobject_cast<QComboBox*>(dialog->GetDlgItem(IDC_SIBLING_COMPANY)); }
    QListWidget* Closings() { return qobject_cast<QListWidget*>(dialog->GetDlgItem(IDC_SIBLING_CLOSINGS)); }
    void ChooseCompany(int index) {
        // setCurrentIndex does not emit activated, which Qt keeps for choices made by the user, so
        // the signal has to be emitted by hand.
        Companies()->setCurrentIndex(index);
        // As the user's choice in the list reports it.
        Q_EMIT Companies()->activated(index);
        QApplication::processEvents();
    }
    void SelectClosing(int row) {
        Closings()->setCurrentRow(row);
        QApplication::processEvents();
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& box : messages.boxes) out.push_back(box.text.str());
        return out;
    }

    ScriptedYearEndProgram yearEnd;
    ScriptedSamtrakProgram samtrak;
    std::unique_ptr<COpenSiblingCOM> dialog;
};

TEST_F(OpenSiblingCOMTest, TheDialogShowsTheCompaniesAndClosingsOfTheReply) {
    yearEnd.Reply(YearEndCompanies());
    Open(std::make_unique<COpenBokslutCOM>());
    EXPECT_EQ(GetWindowText(dialog.get()), "Välj bokslut i Pelgo Saldex");
    EXPECT_EQ(CtrlText(*dialog, IDC_SIBLING_DATA_FOLDER), "Datakatalog: /data/Saldex/");
    EXPECT_EQ(dialog->GetDataFolder(), "/data/Saldex/");
    EXPECT_EQ(Strings(dialog->GetCompanyEntries()),
              (std::vector<std::string>{"556000-0001 Moder AB", "5566778899 Dotter {AB}", "556036-0793 Utan bokslut"}));
    // Without a company the first is chosen; nothing is selected yet.
    EXPECT_EQ(dialog->GetSelectedCompany(), 0);
    EXPECT_EQ(Strings(dialog->GetClosingEntries()), (std::vector<std::string>{"2013", "2014"}));
    EXPECT_FALSE(IsCtrlEnabled(*dialog, IDC_SIBLING_NEXT));
    EXPECT_EQ(CtrlText(*dialog, IDC_SIBLING_NEXT), "&Nästa >> ");
    EXPECT_TRUE(IsCtrlShown(*dialog, IDC_SIBLING_PREVIOUS));
    EXPECT_EQ(dialog->GetDlgItem(IDC_SIBLING_BROWSE), nullptr);
    // Without a customer number the company area is open.
    EXPECT_TRUE(IsCtrlShown(*dialog, IDC_SIBLING_COMPANY));

    SelectClosing(1);
    EXPECT_TRUE(IsCtrlEnabled(*dialog, IDC_SIBLING_NEXT));
    // The closings are filled anew for the other company and the earlier selection is lost, so a
    // closing must be picked again before going on.
    ChooseCompany(1);
    EXPECT_EQ(Strings(dialog->GetClosingEntries()), (std::vector<std::string>{"2014-06"}));
    EXPECT_FALSE(IsCtrlEnabled(*dialog, IDC_SIBLING_NEXT));
    // A company without closings leaves nothing to import.
    ChooseCompany(2);
    EXPECT_TRUE(dialog->GetClosingEntries().empty());
    EXPECT_FALSE(IsCtrlEnabled(*dialog, IDC_SIBLING_NEXT));
    // Still one call: the first reply carries the closings of its companies, and changing company
    // asks the program nothing.
    EXPECT_EQ(yearEnd.calls.size(), 1u);
}

// The company's number is compared with the first text of each entry in the reply. With
// 556677-8899 both entry 0 and entry 3 match and 3 is selected; with 556000-0001 none matches and
// the choice falls back to entry 0.
TEST_F(OpenSiblingCOMTest, TheCompanyIsFoundByItsOrganisationNumber) {
    struct Case {
        const char* name;
        const char* orgNr;
        int selected;
    } cases[] = {
        // "5566778899" and "556677-8899" are the same number; the last
        // matching entry ends selected.
        {"the number in another form", "556677-8899", 3},
        {"a number given once", "556036-0793", 2},
        {"no folder names it", "556000-0001", 0},
        {"texts that are no numbers, without case", "KONCERN", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (dialog) dialog->DestroyWindow();
        yearEnd.Reply(CompaniesReply("XELDBokslutCOM", "/d/",
                                     {{"5566778899", "A", {"1"}}, {"koncern", "B", {"2"}}, {"556036-0793", "C", {"3"}},
                                      {"556677-8899", "D", {"4"}}}));
        bolag.m_strOrgNr = c.orgNr;
        auto made = std::make_unique<COpenBokslutCOM>();
        // The company is handed over before Open, because the preselection is made from the reply
        // that Open fetches.
        made->SetCompany(&bolag);
        Open(std::move(made));
        EXPECT_EQ(dialog->GetSelectedCompany(), c.selected);
        // Each entry has a single closing, so a count of 1 shows that the list was filled for the
        // preselected company, in the fallback case too.
        EXPECT_EQ(dialog->GetClosingEntries().size(), 1u);
    }
}

// The export path is put together from the reply and the selection: data folder /data/Saldex/,
// company folder 5566778899 and closing 2014-06 give /data/Saldex/5566778899/2014-06. The folder
// is the text of the reply, not the hyphenated number held by the company.
TEST_F(OpenSiblingCOMTest, TheExportRequestOfAStandaloneStart) {
    yearEnd.Reply(YearEndCompanies());
    auto made = std::make_unique<COpenBokslutCOM>();
    made->SetCompany(&bolag);
    Open(std::move(made));
    ASSERT_EQ(dialog->GetSelectedCompany(), 1);
    // Queued after Open, when the query has used up the reply of the companies, so this one
    // answers the export.
    yearEnd.Reply(ExportReply("XELDBokslutCOM", "Status='OK' Path='/data/Saldex/export/BSLCOMXMLExport.xml'"));
    SelectClosing(0);
    ClickCtrl(*dialog, IDC_SIBLING_NEXT);

    ASSERT_EQ(yearEnd.calls.size(), 2u);
    EXPECT_EQ(yearEnd.calls[1].dispatchId, kDispExportRequest);
    // Standalone: no KundNr, no CompanyType.
    EXPECT_EQ(yearEnd.calls[1].request,
              SiblingRequest("XELDBokslutCOM", " Path='/data/Saldex/5566778899/2014-06' Export='XML'"));
    // The progress window stands during the export request only.
    EXPECT_FALSE(yearEnd.calls[0].progressShown);
    EXPECT_TRUE(yearEnd.calls[1].progressShown);
    // No progress window is current any longer, so it does not outlive the request.
    EXPECT_EQ(GetCurrentAbortDlg(), nullptr);
    EXPECT_EQ(dialog->result(), IDOK);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->GetExportPath(), "/data/Saldex/export/BSLCOMXMLExport.xml");
    // The texts of the reply open no run of the mark-up.
    EXPECT_EQ(dialog->GetInfoText(), "{b:Information från den inlästa filen:}\nFilen hämtad direkt från Pelgo "
                                     "Saldex.\n{b:Företag:} 5566778899 Dotter (AB) {b:Bokslut:} 2014-06");
    EXPECT_TRUE(messages.boxes.empty());
    // Two calls have created the program twice: the query's instance is not kept for the export.
    EXPECT_EQ(yearEnd.created, 2);
}

TEST_F(OpenSiblingCOMTest, TheExportRequestUnderTheClientManager) {
    // The mode is switched before the dialogs are made. Under the client manager both requests
    // carry KundNr, and the export adds CompanyType when a company has been set.
    ShellServices().standalone = false;
    struct Case {
        const char* name;
        bool withCompany;
        std::string request;
    } cases[] = {
        {"with a company", true,
         SiblingRequest("XELDBokslutCOM", " Path='/kunder/K-2/2014' KundNr='K-2' CompanyType='AB' Export='XML'")},
        {"without one", false, SiblingRequest("XELDBokslutCOM", " Path='/kunder/K-2/2014' KundNr='K-2' Export='XML'")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (dialog) dialog->DestroyWindow();
        // One scripted program serves both rounds, so the earlier calls are dropped and index 0 is
        // again this round's query.
        yearEnd.calls.clear();
        yearEnd.Reply(CompaniesReply("XELDBokslutCOM", "/kunder/K-2/", {{"K-2", "Kunden AB", {"2014"}}}));
        auto made = std::make_unique<COpenBokslutCOM>(IDD_OPEN_SIBLING_IMPORT);
        if (c.withCompany) made->SetCompany(&bolag);
        made->SetCustomerNumber("K-2");
        Open(std::move(made), "/kunder/K-2/");
        // The query reads the same in both cases: a company adds nothing to it, as CompanyType
        // belongs to the export request.
        EXPECT_EQ(yearEnd.calls[0].request, SiblingRequest("XELDBokslutCOM", " Path='/kunder/K-2/' KundNr='K-2'"));
        // With a customer number the company area is closed and the path
        // names no company folder.
        EXPECT_FALSE(IsCtrlShown(*dialog, IDC_SIBLING_COMPANY));
        // Template 207 imports; its browse button is not the year-end
        // program's.
        EXPECT_EQ(CtrlText(*dialog, IDC_SIBLING_NEXT), "&Importera");
        EXPECT_EQ(dialog->GetDlgItem(IDC_SIBLING_PREVIOUS), nullptr);
        EXPECT_FALSE(IsCtrlShown(*dialog, IDC_SIBLING_BROWSE));
        EXPECT_FALSE(IsCtrlEnabled(*dialog, IDC_SIBLING_BROWSE));
        yearEnd.Reply(ExportReply("XELDBokslutCOM", "Status='OK' Path='/tmp/x.xml'"));
        SelectClosing(0);
        // A double click on a closing sends the request (as the list reports
        // it).
        QListWidget* list = Closings();
        Q_EMIT list->itemDoubleClicked(list->item(0));
        QApplication::processEvents();
        ASSERT_EQ(yearEnd.calls.size(), 2u);
        EXPECT_EQ(yearEnd.calls[1].request, c.request);
        EXPECT_EQ(dialog->result(), IDOK);
        EXPECT_EQ(dialog->GetExportPath(), "/tmp/x.xml");
    }
}

// Separates the failures that let the user try again from those that end the dialog. An error
// status, a failed call or the program's own error text shows one box and leaves the dialog open.
// A reply without a path closes it silently, and a vanished program closes it after a box.
TEST_F(OpenSiblingCOMTest, FailuresOfTheExportRequest) {
    struct Case {
        const char* name;
        // In the rows below: the result code of the call, the reply text, and the error text given
        // by the program itself.
        ScriptedSibling::Answer answer;
        bool vanish;
        std::vector<std::string> shown;
        bool open;  // the dialog stays open
    } cases[] = {
        {"status FEL", {S_OK, ExportReply("XELDBokslutCOM", "Status='FEL' ErrorText='Låst'"), ""}, false,
         {"Felmeddelande från Pelgo Saldex:\n\nLåst"}, true},
        {"a general failure", {E_FAIL, "", ""}, false, {"Kunde ej anropa Pelgo Saldex."}, true},
        {"its own failure", {S_OK, "", "Programmet svarar inte"}, false, {"Programmet svarar inte"}, true},
        {"no path in the reply", {S_OK, ExportReply("XELDBokslutCOM", "Status='OK'"), ""}, false, {}, false},
        {"the program is gone", {}, true, {"Funktionen kräver att Pelgo Saldex 2004 eller senare är installerad."},
         false},
    };
    // Each case has a program of its own; nothing stands behind it.
    yearEnd.Vanish();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (dialog) dialog->DestroyWindow();
        messages.boxes.clear();
        // A new program for each round starts with no calls or answers left over from the case
        // before.
        ScriptedYearEndProgram program;
        program.Reply(YearEndCompanies());
        dialog = std::make_unique<COpenBokslutCOM>();
        ASSERT_TRUE(dialog->CallSiblingOverCom(""));
        OpenModeless(*dialog);
        // Gone only after the query has filled the dialog, so the failure strikes the export
        // request and not the opening.
        if (c.vanish) program.Vanish();
        program.answers.push_back(c.answer);
        SelectClosing(0);
        ClickCtrl(*dialog, IDC_SIBLING_NEXT);
        EXPECT_EQ(Texts(), c.shown);
        EXPECT_EQ(dialog->isVisible(), c.open);
        if (!c.open) {
            // IDOK alone does not mean that there is a file: these cases end with an empty export
            // path, so a caller has to look at the path as well.
            EXPECT_EQ(dialog->result(), IDOK);
        }
        EXPECT_EQ(dialog->GetExportPath(), "");
        EXPECT_EQ(GetCurrentAbortDlg(), nullptr);
    }
}

TEST_F(OpenSiblingCOMTest, CancelAndPrevious) {
    // The casts give both ids the type int, as the braced list needs one common element type.
    for (int id : {static_cast<int>(IDCANCEL), static_cast<int>(IDC_SIBLING_PREVIOUS)}) {
        SCOPED_TRACE(id);
        if (dialog) dialog->DestroyWindow();
        yearEnd.Reply(YearEndCompanies());
        Open(std::make_unique<COpenBokslutCOM>());
        ClickCtrl(*dialog, id);
        EXPECT_FALSE(dialog->isVisible());
        // The results are not the button ids: cancel ends with 0 and the way back with -1, so a
        // caller can tell the two apart.
        EXPECT_EQ(dialog->result(), id == IDCANCEL ? 0 : -1);
    }
    EXPECT_TRUE(messages.boxes.empty());
}

// Template mode asks for Export='TAB', the sub-group values for 'SMK'. Under the client manager
// KundNr is sent even when empty, as KundNr='', while the standalone start leaves it out. A
// customer number drops the company folder from the path: /andra/2014 with K-7, /andra/Moder/2014
// without.
TEST_F(OpenSiblingCOMTest, TheOtherInstallationsExports) {
    struct Case {
        const char* name;
        bool standalone;
        bool templateMode;
        const char* customer;
        std::string query;
        std::string exportRequest;
        // True in the one row that joins template mode, the client manager and an empty customer
        // number.
        bool browse;
    } cases[] = {
        {"template mode standalone", true, true, "", SiblingRequest("XELDSamtrakCOM", " Path=''"),
         SiblingRequest("XELDSamtrakCOM", " Path='/andra/Moder/2014' Export='TAB'"), false},
        {"sub-group values, client manager", false, false, "K-7", SiblingRequest("XELDSamtrakCOM", " Path='' KundNr='K-7'"),
         SiblingRequest("XELDSamtrakCOM", " Path='/andra/2014' KundNr='K-7' Export='SMK'"), false},
        {"template mode, client manager", false, true, "", SiblingRequest("XELDSamtrakCOM", " Path='' KundNr=''"),
         SiblingRequest("XELDSamtrakCOM", " Path='/andra/Moder/2014' KundNr='' Export='TAB'"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (dialog) dialog->DestroyWindow();
        ShellServices().standalone = c.standalone;
        samtrak.calls.clear();
        samtrak.Reply(CompaniesReply("XELDSamtrakCOM", "/andra/", {{"Moder", "Moder AB", {"2014"}}}));
        // Both replies can be queued at once: the first answers the query in Open, the second the
        // export.
        samtrak.Reply(ExportReply("XELDSamtrakCOM", "Status='OK' Path='/andra/export.smk'"));
        auto made = std::make_unique<COpenSamtrakCOM>();
        made->m_bTemplateMode = c.templateMode;
        made->SetCustomerNumber(c.customer);
        Open(std::move(made));
        EXPECT_EQ(GetWindowText(dialog.get()), "Välj bokslut i Pelgo Samtrak");
        EXPECT_EQ(IsCtrlShown(*dialog, IDC_SIBLING_BROWSE), c.browse);
        EXPECT_EQ(IsCtrlEnabled(*dialog, IDC_SIBLING_BROWSE), c.browse);
        SelectClosing(0);
        ClickCtrl(*dialog, IDC_SIBLING_NEXT);
        ASSERT_EQ(samtrak.calls.size(), 2u);
        EXPECT_EQ(samtrak.calls[0].request, c.query);
        EXPECT_EQ(samtrak.calls[1].request, c.exportRequest);
        // No progress window for the other installation.
        EXPECT_FALSE(samtrak.calls[1].progressShown);
        EXPECT_EQ(dialog->GetExportPath(), "/andra/export.smk");
        EXPECT_EQ(dialog->GetInfoText(), "{b:Information från den inlästa filen:}\nFilen hämtad direkt från Pelgo "
                                         "Samtrak.\n{b:Företag:} Moder Moder AB {b:Bokslut:} 2014");
    }
}

// RunForPath joins the query and the modal run. A failed query gives 0 after the message;
// otherwise the dialog's own result is returned, 1 after a finished export and 0 when it was
// closed with EndDialog(0).
TEST_F(OpenSiblingCOMTest, RunForPathRunsTheDialogOnlyAfterASuccessfulQuery) {
    COpenSamtrakCOM missing;
    samtrak.Vanish();
    EXPECT_EQ(missing.RunForPath(""), 0);
    EXPECT_EQ(Texts(), (std::vector<std::string>{
                           "Funktionen kräver att Pelgo Samtrak 2004 eller senare är installerad."}));

    // The fixture's program has vanished, so a new one answers for the rest of the test.
    ScriptedSamtrakProgram program;
    program.Reply(CompaniesReply("XELDSamtrakCOM", "/andra/", {{"Moder", "Moder AB", {"2014"}}}));
    program.Reply(ExportReply("XELDSamtrakCOM", "Status='OK' Path='/andra/x.smk'"));
    COpenSamtrakCOM run;
    // Registered before RunForPath, which blocks in the dialog's modal loop until the callback has
    // closed the dialog.
    modeltest::WhenDialogShows([](CPDialog& shown) {
        // A cast to a reference throws if some other dialog shows, where a pointer cast would give
        // null.
        auto& open = dynamic_cast<COpenSamtrakCOM&>(shown);
        qobject_cast<QListWidget*>(open.GetDlgItem(IDC_SIBLING_CLOSINGS))->setCurrentRow(0);
        open.RequestExport();
    });
    EXPECT_EQ(run.RunForPath("/andra/"), 1);
    EXPECT_EQ(run.GetExportPath(), "/andra/x.smk");

    // The earlier replies are spent, so the query needs a new one. No export reply is queued, as
    // this run is closed without asking for an export.
    program.Reply(CompaniesReply("XELDSamtrakCOM", "/andra/", {{"Moder", "Moder AB", {"2014"}}}));
    COpenSamtrakCOM cancelled;
    modeltest::WhenDialogShows([](CPDialog& shown) { shown.EndDialog(0); });
    EXPECT_EQ(cancelled.RunForPath("/andra/"), 0);
}

TEST_F(OpenSiblingCOMTest, TheTemplateFetchAsksTheOtherInstallationForItsTemplates) {
    // The hooks outlive this test. They are copied, the fetch function is taken out, and the copy
    // is put back before the first ASSERT, so that a failure leaves no installed hook behind for
    // other tests.
    const SetupDialogHooks kept = SetupDialogs();
    InstallTemplateFetch();
    const auto fetch = SetupDialogs().fetchTemplate;
    SetupDialogs() = kept;
    ASSERT_TRUE(fetch);

    samtrak.Reply(CompaniesReply("XELDSamtrakCOM", "/andra/", {{"Moder", "Moder AB", {"2013", "2014"}}}));
    samtrak.Reply(ExportReply("XELDSamtrakCOM", "Status='OK' Path='/tmp/andra/mall.usr'"));
    modeltest::WhenDialogShows([](CPDialog& shown) {
        // Row 1 is 2014, which becomes the last part of the export path expected below.
        qobject_cast<QListWidget*>(shown.GetDlgItem(IDC_SIBLING_CLOSINGS))->setCurrentRow(1);
        dynamic_cast<COpenSamtrakCOM&>(shown).RequestExport();
    });
    CString file;
    EXPECT_TRUE(fetch("/klient/", file));
    EXPECT_EQ(file, "/tmp/andra/mall.usr");
    ASSERT_EQ(samtrak.calls.size(), 2u);
    EXPECT_EQ(samtrak.calls[0].request, SiblingRequest("XELDSamtrakCOM", " Path='/klient/'"));
    // The statement templates, not the sub-group values.
    EXPECT_EQ(samtrak.calls[1].request, SiblingRequest("XELDSamtrakCOM", " Path='/andra/Moder/2014' Export='TAB'"));

    // Closed without a choice, or without the other installation: no file.
    samtrak.Reply(CompaniesReply("XELDSamtrakCOM", "/andra/", {{"Moder", "Moder AB", {"2014"}}}));
    // A dialog closed with IDCANCEL yields no file: the fetch answers false and the path stays
    // empty.
    modeltest::WhenDialogShows([](CPDialog& shown) { shown.EndDialog(IDCANCEL); });
    CString none;
    EXPECT_FALSE(fetch("/klient/", none));
    EXPECT_TRUE(none.IsEmpty());
    samtrak.Vanish();
    EXPECT_FALSE(fetch("/klient/", none));
    // Two calls come from the first fetch and one query from the second; the vanished program has
    // added none.
    EXPECT_EQ(samtrak.calls.size(), 3u);
}

TEST_F(OpenSiblingCOMTest, BrowsingForAnotherCustomer) {
    ShellServices().standalone = false;
    // Set before the dialog is made, as its client base folder is the parent of this data folder:
    // /byra/kunder/K-1/ gives /byra/kunder/.
    StartKHAppData().m_dataFolder = "/byra/kunder/K-1/";
    samtrak.Reply(CompaniesReply("XELDSamtrakCOM", "/byra/kunder/", {{"K-1", "Första", {"2014"}}}));
    auto made = std::make_unique<TestSamtrakCOM>();
    // Open takes over the ownership. This pointer stays valid as long as the fixture keeps the
    // dialog, and is the way to set the picker's answer later.
    TestSamtrakCOM* browser = made.get();
    made->m_bTemplateMode = true;
    EXPECT_EQ(made->m_strClientBaseFolder, "/byra/kunder/");
    Open(std::move(made));

    // A folder outside the client base folder, one merely holding its text
    // among them, is refused and nothing is asked of the program.
    for (const char* outside : {"/annat/", "/kopia/byra/kunder/K-2/"}) {
        SCOPED_TRACE(outside);
        messages.boxes.clear();
        // The second folder has /byra/kunder/ in its middle and not at its start, so a mere search
        // for the text would accept it.
        browser->picked = outside;
        ClickCtrl(*dialog, IDC_SIBLING_BROWSE);
        EXPECT_EQ(Texts(), (std::vector<std::string>{"Felaktig sökväg."}));
        EXPECT_EQ(samtrak.calls.size(), 1u);
        EXPECT_EQ(dialog->GetCustomerNumber(), "");
    }
    // Two levels below it: the first level is the customer, the base folder
    // the data folder, and the dialog is filled anew.
    messages.boxes.clear();
    samtrak.Reply(CompaniesReply("XELDSamtrakCOM", "/byra/kunder/", {{"K-2", "Andra", {"2013", "2014"}}}));
    // Below the base folder lies K-2/2014/. Its first part, K-2, becomes KundNr; the year folder
    // has no part in the request.
    browser->picked = "/byra/kunder/K-2/2014/";
    ClickCtrl(*dialog, IDC_SIBLING_BROWSE);
    EXPECT_TRUE(messages.boxes.empty());
    ASSERT_EQ(samtrak.calls.size(), 2u);
    EXPECT_EQ(samtrak.calls[1].request, SiblingRequest("XELDSamtrakCOM", " Path='/byra/kunder/' KundNr='K-2'"));
    EXPECT_EQ(dialog->GetCustomerNumber(), "K-2");
    EXPECT_EQ(Strings(dialog->GetCompanyEntries()), (std::vector<std::string>{"K-2 Andra"}));
    EXPECT_EQ(Strings(dialog->GetClosingEntries()), (std::vector<std::string>{"2013", "2014"}));
    // A cancelled picker changes nothing.
    browser->picked.Empty();
    ClickCtrl(*dialog, IDC_SIBLING_BROWSE);
    EXPECT_TRUE(browser->pickerShown);
    EXPECT_EQ(samtrak.calls.size(), 2u);
}

TEST_F(OpenSiblingCOMTest, Screenshots) {
    yearEnd.Reply(YearEndCompanies());
    auto wizard = std::make_unique<COpenBokslutCOM>();
    wizard->SetCompany(&bolag);
    Open(std::move(wizard));
    SelectClosing(0);
    SaveScreenshot(*dialog, "dialog_205.png");
    // Open replaces the dialog object, so the window of the old one is destroyed first.
    dialog->DestroyWindow();

    yearEnd.Reply(YearEndCompanies());
    Open(std::make_unique<COpenBokslutCOM>(IDD_OPEN_SIBLING_IMPORT));
    SelectClosing(1);
    SaveScreenshot(*dialog, "dialog_207.png");
    dialog->DestroyWindow();

    // The client manager, template mode and no customer number together bring up the browse
    // button, so this picture has it.
    ShellServices().standalone = false;
    samtrak.Reply(CompaniesReply("XELDSamtrakCOM", "/byra/kunder/",
                                 {{"K-1001", "Undersamtrak AB", {"2013", "2014"}}, {"K-1002", "Annan AB", {"2014"}}}));
    auto other = std::make_unique<COpenSamtrakCOM>();
    other->m_bTemplateMode = true;
    Open(std::move(other));
    SelectClosing(1);
    SaveScreenshot(*dialog, "dialog_207_samtrak.png");
}

}  // namespace
