// The print centre's dialog and pages offscreen: each page current (a
// picture per page, build-test/tests/print_centre_<dialog>.png), what each
// page writes into the record, the list's ticks, the page range, the column
// count of the group table, the company lists, the Excel buttons; the
// company choice of the Excel export (dialog 231, dialog_231.png) and the
// workbook of three company tables.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "TableExportInstalled.h"
#include <QScreen>

#include "TempFolder.h"
#include "uiframework/ModalHelpers.h"
#include "foundation/env/ScriptedMessageOutput.h"
#include "gridprint/export/Export.h"
#include "shell/BasesTestSupport.h"
#include "shell/ShellTestPrinters.h"
#include "shell/print/PrintCentreTestSupport.h"
#include "shell/print/PrintDlg.h"
#include "shell/print/TableExcel.h"
#include "shell/frame/FrameTools.h"
#include "uiframework/controls/PCheckList.h"
#include "uiframework/controls/PList.h"
#include "uiframework/controls/PMScroll.h"

namespace {

using shelltest::BasesTest;

// A company table as grid data: two rows under three titles.
class ExportedCompanyTable : public CPGridData {
public:
    explicit ExportedCompanyTable(std::string name) : m_name(std::move(name)) {}
    int GetRowCount() override { return 2; }
    int GetColumnCount() override { return 3; }
    CString GetCellText(int row, int col) override {
        return CString((m_name + " r" + std::to_string(row) + "c" + std::to_string(col)).c_str());
    }
    bool HasColumnHeaders() override { return true; }
    CString GetColumnTitle(int col) override { return col == 0 ? "Tablårad" : col == 1 ? "Belopp" : "Fg år"; }

private:
    std::string m_name;
};

class ExportingCompanyTables : public printcentretest::FakeCompanyTables {
public:
    std::unique_ptr<CPGridData> MakeExportTable(int id, bool allRows, int kind) override {
        asked.push_back(std::to_string(id) + " all=" + std::to_string(allRows) + " kind=" + std::to_string(kind));
        return std::make_unique<ExportedCompanyTable>("ftab" + std::to_string(id));
    }
    std::vector<std::string> asked;
};

std::string UnzipPart(const std::string& workbook, const char* part) {
    std::string out;
    const std::string command = "unzip -p '" + workbook + "' " + part;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

int EditNumberOf(CPDialog& dialog, int id) { return std::atoi(dialog.GetItemText(id).c_str()); }

class PrintCentreDlgTest : public BasesTest {
protected:
    void SetUp() override {
        BasesTest::SetUp();
        fakes.groupTable->columns = 12;
        PrintoutProviders().companyTables = exporting;
        shippedgroup::AddCompany(*group, 1, CBolag::kModer, "Moder AB");
        shippedgroup::AddCompany(*group, 2, CBolag::kDotter, "Dotter AB").m_strKortNamn = "Dottern";
        // A sub-group and its own subsidiary.
        shippedgroup::AddCompany(*group, 3, CBolag::kUndersamtrak, "Under AB");
        shippedgroup::AddCompany(*group, 4, CBolag::kDotter, "Underdotter AB").m_nModerID = 3;
        InitPrintSelection(selection);
        selection.annualReport = fakes.annualReport->Collect();
        messages.boxes.clear();
    }
    void TearDown() override {
        dialog.reset();
        BasesTest::TearDown();
    }
    CPrintDlg& Open() {
        dialog = std::make_unique<CPrintDlg>(selection, frame.get());
        EXPECT_TRUE(dialog->Create());
        dialog->show();
        Drain();
        return *dialog;
    }
    // Makes the list entry of the page with the dialog id current.
    CPrintTab& Current(int dialogId) {
        CPCheckList& list = dialog->GetList();
        for (int i = 0; i < list.GetCount(); ++i) {
            CPrintTab& tab = dialog->GetTab(std::atoi(list.GetItemText(i).c_str()));
            if (tab.GetTemplateId() != dialogId) continue;
            list.SetCurSel(i);
            dialog->OnListChange();
            return tab;
        }
        ADD_FAILURE() << "no page " << dialogId;
        return dialog->GetTab(0);
    }
    // Ticks the current entry as a double click does.
    void Tick() { dialog->OnListDoubleClick(); }
    void Click(CPDialog& on, int id) {
        auto* button = qobject_cast<QAbstractButton*>(on.GetDlgItem(id));
        ASSERT_NE(button, nullptr) << id;
        button->click();
        Drain();
    }
    void Type(CPDialog& on, int id, const char* text) {
        auto* edit = qobject_cast<QLineEdit*>(on.GetDlgItem(id));
        ASSERT_NE(edit, nullptr) << id;
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromUtf8(text));
        Drain();
    }
    void Commit(CPDialog& on, int id) {
        on.GotoCtrlById(id);
        QTest::keyClick(on.GetDlgItem(id), Qt::Key_Tab);
        Drain();
    }
    void SelectEntries(CPrintTab& tab, std::vector<int> entries) {
        auto* list = dynamic_cast<CPList*>(tab.GetDlgItem(9525));
        ASSERT_NE(list, nullptr);
        for (const int entry : entries) list->SetSel(entry, true);
        (void)tab.OnCmdMsg(9525, LBN_SELCHANGE);
    }
    bool Enabled(CPDialog& on, int id) {
        const QWidget* ctrl = on.GetDlgItem(id);
        return ctrl && ctrl->isEnabled();
    }
    static std::string Ids(const std::vector<uint32_t>& ids) {
        std::string text;
        for (const uint32_t id : ids) text += (text.empty() ? "" : ",") + std::to_string(id);
        return text;
    }

    CScriptedMessageOutput messages;
    ShellTestPrinters printers;
    printcentretest::FakeProviders fakes;
    std::shared_ptr<ExportingCompanyTables> exporting = std::make_shared<ExportingCompanyTables>();
    PrintSelection selection;
    std::unique_ptr<CPrintDlg> dialog;
};

TEST_F(PrintCentreDlgTest, EveryPageShowsAndTheListIsInItsOrder) {
    CPrintDlg& centre = Open();
    std::vector<std::string> titles;
    for (int i = 0; i < centre.GetList().GetCount(); ++i) titles.push_back(centre.GetList().GetEntryText(i).str());
    EXPECT_EQ(titles, (std::vector<std::string>{"Bokslutskontrollen", "Företagsuppgifter", "Företagstablå",
                                                "Företagstablå - Specifikation", "Huvudbok", "Samtrakstruktur",
                                                "Samtraktablå", "Samtrakverifikationer och dokument", "Kopplingstabell",
                                                "Spåra samtrakverifikation", "Uppgifter ÅR", "Valutakurstabell",
                                                "Årsredovisning"}));
    // Nothing ticked: the first entry is current and the outputs are off.
    EXPECT_EQ(centre.GetList().GetCurSel(), 0);
    for (const int id : {IDC_PRINT_PRINT, IDC_PRINT_PREVIEW, IDC_PRINT_PDF, IDC_PRINT_EMAIL}) EXPECT_FALSE(Enabled(centre, id));
    EXPECT_EQ(centre.GetItemText(IDC_PRINT_PRINTER_NAME).str(), "Skrivare 1");
    centre.resize(centre.sizeHint().expandedTo(centre.size()));
    for (const int id : {229, 173, 147, 221, 152, 149, 148, 150, 219, 174, 220, 218, 153}) {
        CPrintTab& tab = Current(id);
        Tick();
        EXPECT_TRUE(tab.IsSelected(selection)) << id;
        EXPECT_TRUE(tab.isVisible()) << id;
        EXPECT_EQ(centre.GetItemText(IDC_PRINT_SETTINGS_BOX), "Inställningar " + tab.GetTitle());
        Drain();
        (void)centre.grab().save(BasesTest::PicturePath(("print_centre_" + std::to_string(id) + ".png").c_str()), "PNG");
    }
    EXPECT_EQ(CountSelectedPrintouts(selection), 13);
    EXPECT_TRUE(Enabled(centre, IDC_PRINT_PREVIEW));
}

TEST_F(PrintCentreDlgTest, EachPageWritesItsRecord) {
    Open();
    const struct {
        int dialogId;
        std::function<void(CPrintTab&)> act;
        std::function<std::string()> record;
        std::string defaults;
        std::string changed;
    } pages[] = {
        {147,
         [&](CPrintTab& tab) {
             SelectEntries(tab, {1, 3});
             Click(tab, 1386);
             Click(tab, 1334);
             Click(tab, 1797);
         },
         [&] {
             return "ids=" + Ids(selection.companyIds) + " kind=" + std::to_string(selection.companyKind) +
                    " all=" + std::to_string(selection.companyAllRows) + " land=" + std::to_string(selection.companyLandscape);
         },
         "ids= kind=2 all=0 land=1", "ids=2,4 kind=1 all=1 land=0"},
        {148,
         [&](CPrintTab& tab) {
             Click(tab, 1387);
             Click(tab, 1334);
             Click(tab, 1797);
         },
         [&] {
             return "kind=" + std::to_string(selection.groupKind) + " all=" + std::to_string(selection.groupAllRows) +
                    " land=" + std::to_string(selection.groupLandscape) + " cpp=" + std::to_string(selection.columnsPerPage);
         },
         "kind=2 all=0 land=1 cpp=8", "kind=0 all=1 land=0 cpp=8"},
        {150,
         [&](CPrintTab& tab) { Click(tab, 1795); },
         [&] { return "notes=" + std::to_string(selection.internalNotes) + " ws=" + Ids(selection.worksheetIds); },
         "notes=0 ws=", "notes=1 ws="},
        {173,
         [&](CPrintTab& tab) { Click(tab, 9528); },
         [&] { return "info=" + Ids(selection.infoCompanyIds); },
         "info=", "info=1,2,3"},
        {174,
         [&](CPrintTab& tab) { Click(tab, 1753); },
         [&] {
             return "company=" + std::to_string(static_cast<int>(selection.traceCompany)) + " text=" +
                    selection.traceCompanyText.str() + " all=" + std::to_string(selection.traceAllRows);
         },
         "company=-1 text=<Alla> all=0", "company=-1 text=<Alla> all=1"},
        {219,
         [&](CPrintTab& tab) { SelectEntries(tab, {2}); },
         [&] { return "link=" + Ids(selection.linkCompanyIds); },
         "link=", "link=3"},
        {220,
         [&](CPrintTab& tab) {
             Click(tab, 1509);
             Click(tab, 1677);
             Click(tab, 1334);
         },
         [&] {
             return "fg=" + std::to_string(selection.detailsPreviousYear) + " adj=" +
                    std::to_string(selection.detailsWithAdjustments) + " all=" + std::to_string(selection.detailsAllRows);
         },
         "fg=0 adj=1 all=0", "fg=1 adj=0 all=1"},
        {221,
         [&](CPrintTab& tab) {
             SelectEntries(tab, {0});
             Click(tab, 1334);
         },
         [&] { return "spec=" + Ids(selection.specCompanyIds) + " all=" + std::to_string(selection.specAllRows); },
         "spec= all=0", "spec=1 all=1"},
        {153,
         [&](CPrintTab& tab) { Click(tab, 9528); },
         [&] {
             const CAnnualReportChoice& choice = *selection.annualReport;
             return "chosen=" + std::to_string(choice.IsChosen(0)) + std::to_string(choice.IsChosen(1)) + " shown=" +
                    dialog->GetTab(12).GetItemText(9527).str();
         },
         "chosen=00 shown=0", "chosen=11 shown=2"},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.dialogId);
        CPrintTab& tab = Current(page.dialogId);
        Tick();
        EXPECT_EQ(page.record(), page.defaults);
        page.act(tab);
        EXPECT_EQ(page.record(), page.changed);
    }
}

TEST_F(PrintCentreDlgTest, TheListTicksAndTheOutputs) {
    CPrintDlg& centre = Open();
    // A double click ticks the entry and enables its page; a second one
    // clears both.
    CPrintTab& ledger = Current(152);
    CPrintTab& companies = Current(147);
    Tick();
    EXPECT_TRUE(companies.IsSelected(selection));
    EXPECT_TRUE(companies.isEnabled());
    EXPECT_TRUE(Enabled(centre, IDC_PRINT_PRINT));
    Tick();
    EXPECT_FALSE(companies.IsSelected(selection));
    EXPECT_FALSE(companies.isEnabled());
    EXPECT_FALSE(Enabled(centre, IDC_PRINT_PRINT));
    // With two printouts ticked the Excel buttons of both table pages are
    // off; with one they are on.
    Tick();
    EXPECT_TRUE(Enabled(companies, 1850));
    CPrintTab& groupTable = Current(148);
    Tick();
    EXPECT_FALSE(Enabled(companies, 1850));
    EXPECT_FALSE(Enabled(groupTable, 1850));
    (void)ledger;
    dialog->DestroyWindow();
    // The last ticked entry in list order is current when it opens again,
    // and the ticks stay.
    Open();
    EXPECT_EQ(dialog->CurrentTab()->GetTemplateId(), 148);
    EXPECT_EQ(CountSelectedPrintouts(selection), 2);
}

TEST_F(PrintCentreDlgTest, ThePageRange) {
    CPrintDlg& centre = Open();
    // "1" in from with to empty is all pages; "2" is a range.
    Type(centre, IDC_PRINT_FROM, "1");
    EXPECT_TRUE(qobject_cast<QAbstractButton*>(centre.GetDlgItem(IDC_PRINT_ALL_PAGES))->isChecked());
    Type(centre, IDC_PRINT_FROM, "2");
    EXPECT_TRUE(qobject_cast<QAbstractButton*>(centre.GetDlgItem(IDC_PRINT_PAGES))->isChecked());
    // From 0: the message and the focus on from.
    Type(centre, IDC_PRINT_FROM, "0");
    EXPECT_FALSE(centre.ValidatePageRange());
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text.str(), "Felaktigt tal angivet.");
    EXPECT_EQ(QApplication::focusWidget(), centre.GetDlgItem(IDC_PRINT_FROM));
    // From 5 to 3: the message and the focus on to.
    Type(centre, IDC_PRINT_FROM, "5");
    Type(centre, IDC_PRINT_TO, "3");
    EXPECT_FALSE(centre.ValidatePageRange());
    ASSERT_EQ(messages.boxes.size(), 2u);
    EXPECT_EQ(QApplication::focusWidget(), centre.GetDlgItem(IDC_PRINT_TO));
    // From 3 to 7 passes into the record.
    Type(centre, IDC_PRINT_FROM, "3");
    Type(centre, IDC_PRINT_TO, "7");
    Type(centre, IDC_PRINT_COPIES, "2");
    EXPECT_TRUE(centre.ValidatePageRange());
    EXPECT_FALSE(selection.allPages);
    EXPECT_EQ(selection.fromPage, 3);
    EXPECT_EQ(selection.toPage, 7);
    EXPECT_EQ(selection.copies, 2u);
    // The spins: copies never below 1; the page range within itself.
    (void)centre.OnCtrlSpin(PCtrlNotify{IDC_PRINT_COPIES, -1, centre.GetDlgItem(IDC_PRINT_COPIES)});
    EXPECT_EQ(centre.GetItemText(IDC_PRINT_COPIES).str(), "1");
    (void)centre.OnCtrlSpin(PCtrlNotify{IDC_PRINT_COPIES, -1, centre.GetDlgItem(IDC_PRINT_COPIES)});
    EXPECT_EQ(centre.GetItemText(IDC_PRINT_COPIES).str(), "1");
    (void)centre.OnCtrlSpin(PCtrlNotify{IDC_PRINT_COPIES, 1, centre.GetDlgItem(IDC_PRINT_COPIES)});
    EXPECT_EQ(selection.copies, 2u);
    (void)centre.OnCtrlSpin(PCtrlNotify{IDC_PRINT_FROM, 10, centre.GetDlgItem(IDC_PRINT_FROM)});
    EXPECT_LE(EditNumberOf(centre, IDC_PRINT_FROM), EditNumberOf(centre, IDC_PRINT_TO));
    // All pages: from 1, to emptied.
    Click(centre, IDC_PRINT_ALL_PAGES);
    EXPECT_TRUE(centre.ValidatePageRange());
    EXPECT_EQ(centre.GetItemText(IDC_PRINT_FROM).str(), "1");
    EXPECT_TRUE(centre.GetItemText(IDC_PRINT_TO).IsEmpty());
    EXPECT_TRUE(selection.allPages);
}


// The texts of the range box ("till", "Antal kopior") stand clear of the
// number fields and of the spin strips beside them.
TEST_F(PrintCentreDlgTest, TheRangeTextsStandClearOfTheFieldsAndTheirSpins) {
    CPrintDlg& centre = Open();
    std::vector<QRect> fields;
    for (const int id : {IDC_PRINT_FROM, IDC_PRINT_TO, IDC_PRINT_COPIES}) {
        QWidget* edit = centre.GetDlgItem(id);
        ASSERT_NE(edit, nullptr) << id;
        fields.push_back(edit->geometry());
        const CPCtrl* ctrl = GetPCtrl(edit);
        ASSERT_NE(ctrl, nullptr) << id;
        ASSERT_NE(ctrl->GetSpinStrip(), nullptr) << id;
        fields.push_back(ctrl->GetSpinStrip()->geometry());
    }
    int checked = 0;
    for (const QLabel* label : centre.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QString text = label->text();
        if (text != u"till" && !text.startsWith(u"An")) continue;
        ++checked;
        // The drawn part of the text, from its left edge.
        const QRect drawn(label->geometry().topLeft(),
                          QSize(label->fontMetrics().horizontalAdvance(QString(text).remove(u'&')), label->height()));
        for (const QRect& field : fields) EXPECT_FALSE(drawn.intersects(field)) << text.toStdString();
    }
    EXPECT_EQ(checked, 2);
}
TEST_F(PrintCentreDlgTest, TheGroupTablesColumnsPerPage) {
    Open();
    CPrintTab& tab = Current(148);
    Tick();
    const struct {
        const char* typed;
        int stored;
    } cases[] = {{"1", 2}, {"2", 2}, {"7", 7}, {"10", 10}, {"15", 10}};
    for (const auto& c : cases) {
        Type(tab, 1511, c.typed);
        Commit(tab, 1511);
        EXPECT_EQ(selection.columnsPerPage, c.stored) << c.typed;
        EXPECT_EQ(tab.GetItemText(1511).str(), std::to_string(c.stored)) << c.typed;
    }
}

TEST_F(PrintCentreDlgTest, TheCompanyListsAndTheExcelButton) {
    Open();
    const auto entries = [&](int dialogId) {
        std::vector<std::string> texts;
        auto* list = dynamic_cast<CPList*>(Current(dialogId).GetDlgItem(9525));
        for (int i = 0; list && i < list->GetCount(); ++i) texts.push_back(list->GetEntryText(i).str());
        return texts;
    };
    // The sub-group's own subsidiary is not among the details, but is on
    // the other company pages.
    EXPECT_EQ(entries(173), (std::vector<std::string>{"Moder AB", "    Dottern", "    Under AB"}));
    EXPECT_EQ(entries(147), (std::vector<std::string>{"Moder AB", "    Dottern", "    Under AB", "    Underdotter AB"}));
    EXPECT_EQ(entries(219), entries(147));
    // "E&xcel-fil..." without a company: the message, no export.
    CPrintTab& tables = Current(147);
    Tick();
    Click(tables, 1850);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text.str(), "Det fanns inga uppgifter att skriva ut");
    EXPECT_TRUE(exporting->asked.empty());
}

TEST_F(PrintCentreDlgTest, ThreeCompaniesGoToOneWorkbookOfThreeSheets) {
    TempFolder folder;
    printers.savePath = folder.File("tabl.xlsx").c_str();
    group->m_BolagHanterare.FindBolag(2)->m_strKortNamn = "Dotterbolaget med ett mycket långt kortnamn AB";
    group->m_BolagHanterare.FindBolag(1)->m_strNamn = "Moder & Co AB";
    EXPECT_TRUE(ExportCompanyTableToExcel(true, kPrintKindBR, {1, 2, 3}));
    EXPECT_EQ(printers.saveTitles, std::vector<std::string>{"Utskrift av företagstablå till Excel-fil"});
    EXPECT_EQ(exporting->asked, (std::vector<std::string>{"1 all=1 kind=1", "2 all=1 kind=1", "3 all=1 kind=1"}));
    const std::string workbook = UnzipPart(folder.File("tabl.xlsx"), "xl/workbook.xml");
    EXPECT_NE(workbook.find("name=\"Moder &amp; Co AB\""), std::string::npos) << workbook;
    // Cut to 31 characters.
    EXPECT_NE(workbook.find("name=\"Dotterbolaget med ett mycket l\xC3\xA5\""), std::string::npos) << workbook;
    EXPECT_NE(workbook.find("name=\"Under AB\""), std::string::npos) << workbook;
    // The page header: the page number code and a doubled "&".
    const std::string sheet = UnzipPart(folder.File("tabl.xlsx"), "xl/worksheets/sheet1.xml");
    EXPECT_NE(sheet.find("Sida: &amp;P"), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("Moder &amp;&amp; Co AB"), std::string::npos) << sheet;
    // A company the group does not hold stops the export.
    EXPECT_FALSE(ExportCompanyTableToExcel(false, kPrintKindRR, {1, 77}));
    ASSERT_FALSE(messages.boxes.empty());
    EXPECT_NE(messages.boxes.back().text.str().find("Kan ej skapa '"), std::string::npos);
}

TEST_F(PrintCentreDlgTest, TheCompanyChoiceStaysOpenWithNothingChosen) {
    CFTabExcelDlg choice(2, frame.get());
    ASSERT_TRUE(choice.Create());
    choice.show();
    Drain();
    (void)choice.grab().save(BasesTest::PicturePath("dialog_231.png"), "PNG");
    // The shown company is preselected.
    EXPECT_EQ(choice.GetList().GetListModel().GetSelCount(), 1);
    Click(choice, IDC_FTAB_EXCEL_NONE);
    choice.OnOK();
    Drain();
    EXPECT_TRUE(choice.isVisible());
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text.str(), "Det finns inga uppgifter att skriva ut.");
    Click(choice, IDC_FTAB_EXCEL_ALL);
    choice.OnOK();
    EXPECT_EQ(choice.m_companyIds, (std::vector<uint32_t>{1, 2, 3, 4}));
}

}  // namespace
namespace {

// What an opening of the print centre shows of the annual report's page.
struct PrintCentreOpening {
    QRect frame;
    bool ticked = false;
    std::string markerade;
    int selected = 0;
    bool allPages = false;
    bool operator==(const PrintCentreOpening&) const = default;
};

// The print centre as 33009 runs it: a PDF file written in the first
// opening brings the centre back with the user's choice and at its place
// (the page range and copies start again); a second PDF, the same; a new
// run shows the choice as the last left it too, at the first run's place.
TEST_F(PrintCentreDlgTest, AnOpeningAgainShowsTheChoiceAndThePlaceTheLastLeft) {
    TempFolder folder;
    printers.savePath = folder.File("utskrift.pdf").c_str();
    printers.questionAnswer = 2;  // "Stäng" after the file is written
    group->m_bOpen = 1;
    group->m_strNamn = "Koncern 2024";
    // The main window on the screen's work area, the centre over it.
    frame->setGeometry(frame->screen()->availableGeometry().adjusted(0, 40, 0, 0));
    Drain();
    const FrameToolsState tools = FrameTools();
    InstallPrintCentre();
    // The install puts the open group's report in; this group has the
    // fake's two documents.
    PrintoutProviders().annualReport = fakes.annualReport;
    std::vector<PrintCentreOpening> seen;
    std::unique_ptr<QTimer> watch;
    std::function<void()> arm = [&] {
        watch = WatchModal<CPrintDlg>([&](CPrintDlg& centre) {
            CPCheckList& list = centre.GetList();
            int entry = -1;
            for (int i = 0; i < list.GetCount(); ++i)
                if (centre.GetTab(std::atoi(list.GetItemText(i).c_str())).GetTemplateId() == 153) entry = i;
            ASSERT_GE(entry, 0);
            CPrintTab& report = centre.GetTab(std::atoi(list.GetItemText(entry).c_str()));
            auto* documents = dynamic_cast<CPList*>(report.GetDlgItem(9525));
            ASSERT_NE(documents, nullptr);
            const auto* all = qobject_cast<QAbstractButton*>(centre.GetDlgItem(IDC_PRINT_ALL_PAGES));
            seen.push_back({centre.frameGeometry(), list.GetCheck(entry) != 0, report.GetItemText(9527).str(),
                            documents->GetListModel().GetSelCount(), all && all->isChecked()});
            if (seen.size() == 1) {
                // The user's choice: the report ticked, both documents, a
                // page range.
                list.SetCurSel(entry);
                centre.OnListDoubleClick();
                Click(report, 9528);
                Click(centre, IDC_PRINT_PAGES);
                Type(centre, IDC_PRINT_FROM, "1");
                Type(centre, IDC_PRINT_TO, "1");
            }
            if (seen.size() == 3 || seen.size() == 4) {
                Click(centre, IDCANCEL);
                return;
            }
            arm();
            Click(centre, IDC_PRINT_PDF);
        });
    };
    arm();
    frame->OnPrintCentre();
    ASSERT_EQ(seen.size(), 3u) << (printers.questions.empty() ? "" : printers.questions.back());
    EXPECT_FALSE(seen[0].ticked);
    ASSERT_TRUE(frame->frameGeometry().contains(seen[0].frame));
    EXPECT_EQ(seen[0].frame.center(), frame->frameGeometry().center()) << "centred over the main window";
    const PrintCentreOpening chosen{seen[0].frame, true, "2", 2, true};
    EXPECT_EQ(seen[1], chosen) << "the second opening";
    EXPECT_EQ(seen[2], chosen) << "the third opening";
    EXPECT_TRUE(folder.Exists("utskrift.pdf"));
    // The file's name proposed: the printout and the group.
    ASSERT_EQ(printers.saveFolders.size(), 2u);
    for (const std::string& proposed : printers.saveFolders)
        EXPECT_TRUE(proposed.ends_with("/Årsredovisning Koncern 2024.pdf")) << proposed;

    // A new run: the same choice, with all pages again, at the same place.
    arm();
    frame->OnPrintCentre();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[3], chosen);
    FrameTools() = tools;
}

}  // namespace

namespace {

// The row of the list whose text is the title.
int RowOf(const CPList& list, const char* title) {
    for (int i = 0; i < list.GetCount(); ++i)
        if (list.GetEntryText(i).str() == title) return i;
    ADD_FAILURE() << "no entry " << title;
    return 0;
}

// A click on the row's text, as the user makes it.
void ClickRow(CPList& list, const char* title) {
    const QRect row = list.visualRect(list.model()->index(RowOf(list, title), 0));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(row.right() - 4, row.center().y()));
    QCoreApplication::processEvents();
}

// A click on a button; on a radio button or a check box, on its mark.
void ClickButton(CPDialog& dialog, int id) {
    QWidget* button = dialog.GetDlgItem(id);
    ASSERT_NE(button, nullptr) << id;
    const bool marked = qobject_cast<QRadioButton*>(button) || qobject_cast<QCheckBox*>(button);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier,
                      marked ? QPoint(6, button->height() / 2) : button->rect().center());
    QCoreApplication::processEvents();
}

CPrintTab& PageOf(CPrintDlg& centre, int dialogId) {
    for (int i = 0; i < centre.GetTabCount(); ++i)
        if (centre.GetTab(i).GetTemplateId() == dialogId) return centre.GetTab(i);
    ADD_FAILURE() << "no page " << dialogId;
    return centre.GetTab(0);
}

std::string Checked(CPDialog& dialog, std::initializer_list<std::pair<int, const char*>> buttons) {
    std::string on;
    for (const auto& [id, name] : buttons) {
        const auto* button = qobject_cast<const QAbstractButton*>(dialog.GetDlgItem(id));
        if (button && button->isChecked()) on += std::string(on.empty() ? "" : "+") + name;
    }
    return on;
}

std::string Marked(CPDialog& page) {
    std::string marked;
    const auto* list = dynamic_cast<const CPList*>(page.GetDlgItem(9525));
    for (int i = 0; list && i < list->GetCount(); ++i)
        if (list->GetListModel().GetSel(i)) marked += (marked.empty() ? "" : ",") + list->GetEntryText(i).str();
    return "[" + marked + "]";
}

// What the print centre shows, read from its windows: the entry shown, the
// ticked entries, and the choices of the pages the test works on.
std::string Shown(CPrintDlg& centre) {
    CPCheckList& list = centre.GetList();
    std::string text = "shown " + list.GetEntryText(list.GetCurSel()).str() + "; ticked";
    for (int i = 0; i < list.GetCount(); ++i)
        if (list.GetCheck(i)) text += " " + list.GetEntryText(i).str() + ",";
    CPrintTab& tables = PageOf(centre, 147);
    text += " | Företagstablå " + Checked(tables, {{1387, "RR"}, {1386, "BR"}, {1760, "RR/BR"}}) + " " +
            Checked(tables, {{1334, "alla"}, {1335, "använda"}, {1797, "liggande"}}) + " " + Marked(tables);
    text += " | Kopplingstabell " + Marked(PageOf(centre, 219));
    CPrintTab& report = PageOf(centre, 153);
    text += " | Årsredovisning " + Marked(report) + " markerade " + report.GetItemText(9527).str();
    return text;
}

// The print centre comes back as the user left it: in the next run (the
// second and third opening by Ctrl+P), and after the program was started
// again; its choice is the group's, another group starts from nothing.
TEST_F(PrintCentreDlgTest, TheChoiceIsKeptOverThreeOpeningsAndARestart) {
    const FrameToolsState tools = FrameTools();
    InstallPrintCentre();
    PrintoutProviders().annualReport = fakes.annualReport;
    const CString groupFolder = home.Home() + "Koncern 2024/";
    // The program as it starts with the print centre installed, its group
    // open: Ctrl+P reaches 33009.
    const auto start = [&] {
        qApp->removeEventFilter(filter.get());
        filter.reset();
        frame.reset();
        app.reset();
        StartApp("");
        app->ReadSettings();
        frame = std::make_unique<shelltest::KeyRecordingFrame>(*app);
        ASSERT_TRUE(frame->Create());
        frame->resize(1000, 700);
        frame->show();
        filter = std::make_unique<CDialogShortcutFilter>(frame.get());
        qApp->installEventFilter(filter.get());
        group->m_bOpen = 1;
        ShellServices().groupFolder = groupFolder;
        Drain();
    };
    // One opening: what it showed, then the user's keys and clicks, then
    // Escape.
    const auto open = [&](const std::function<void(CPrintDlg&)>& act) {
        std::string shown;
        std::unique_ptr<QTimer> watch = WatchModal<CPrintDlg>([&](CPrintDlg& centre) {
            shown = Shown(centre);
            act(centre);
            QWidget* focus = centre.focusWidget();
            QTest::keyClick(focus ? focus : &centre, Qt::Key_Escape);
        });
        QTest::keyClick(frame.get(), Qt::Key_P, Qt::ControlModifier);
        Drain();
        return shown;
    };
    const auto tickEntry = [](CPrintDlg& centre, const char* title) {
        ClickRow(centre.GetList(), title);
        QTest::keyClick(&centre.GetList(), Qt::Key_Space);
        QCoreApplication::processEvents();
    };
    start();

    const std::string nothing =
        "shown Bokslutskontrollen; ticked | Företagstablå RR/BR använda+liggande [] | Kopplingstabell [] | "
        "Årsredovisning [] markerade 0";
    EXPECT_EQ(open([&](CPrintDlg& centre) {
                  // The company tables of the subsidiary, balance sheets in
                  // portrait.
                  tickEntry(centre, "Företagstablå");
                  CPrintTab& tables = PageOf(centre, 147);
                  ClickButton(tables, 1386);
                  ClickButton(tables, 1797);
                  ClickRow(*dynamic_cast<CPList*>(tables.GetDlgItem(9525)), "    Dottern");
                  // Every linking table.
                  tickEntry(centre, "Kopplingstabell");
                  ClickButton(PageOf(centre, 219), 9528);
                  // The annual report's notes, shown last.
                  tickEntry(centre, "Årsredovisning");
                  ClickRow(*dynamic_cast<CPList*>(PageOf(centre, 153).GetDlgItem(9525)), "Noter");
              }),
              nothing)
        << "the first opening";

    const std::string left =
        "shown Årsredovisning; ticked Företagstablå, Kopplingstabell, Årsredovisning, | Företagstablå BR använda "
        "[    Dottern] | Kopplingstabell [Moder AB,    Dottern,    Under AB,    Underdotter AB] | Årsredovisning "
        "[Noter] markerade 1";
    EXPECT_EQ(open([&](CPrintDlg& centre) {
                  // No linking tables after all; both documents; the
                  // company tables shown last.
                  tickEntry(centre, "Kopplingstabell");
                  ClickRow(centre.GetList(), "Årsredovisning");
                  ClickButton(PageOf(centre, 153), 9528);
                  ClickRow(centre.GetList(), "Företagstablå");
              }),
              left)
        << "the second opening";

    const std::string changed =
        "shown Företagstablå; ticked Företagstablå, Årsredovisning, | Företagstablå BR använda [    Dottern] | "
        "Kopplingstabell [Moder AB,    Dottern,    Under AB,    Underdotter AB] | Årsredovisning "
        "[Förvaltningsberättelse,Noter] markerade 2";
    EXPECT_EQ(open([](CPrintDlg&) {}), changed) << "the third opening";
    EXPECT_EQ(open([](CPrintDlg&) {}), changed) << "the fourth opening";

    start();
    EXPECT_EQ(open([](CPrintDlg&) {}), changed) << "after a restart";

    // Another group's print centre starts from nothing.
    ShellServices().groupFolder = home.Home() + "Koncern 2023/";
    EXPECT_EQ(open([](CPrintDlg&) {}), nothing) << "in another group";
    FrameTools() = tools;
}

}  // namespace
