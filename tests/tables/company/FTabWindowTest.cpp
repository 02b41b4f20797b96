// The company table window on the fixture group, offscreen, inside the
// main frame: opening from the tree entry and 33103, the company keys, a
// typed amount recalculated with its balance warning, the done-mark and
// unlock questions, bad input, the account view on a double click, the row
// dialog on Ctrl+Ä, the settings and previous-year dialogs, and the
// pictures ftab_window.png, ftab_settings.png and ftab_previous_year.png.
#include <gtest/gtest.h>

#include <QApplication>
#include <QAction>
#include <QDockWidget>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>

#include "GridEditKeyTable.h"
#include "MouseDoubleClick.h"
#include "GuiTestApp.h"
#include "TableExportInstalled.h"
#include "TempFolder.h"
#include "foundation/env/ScriptedMessageOutput.h"
#include "gridprint/GridCutCells.h"
#include "model/columns/KolumnHanterare.h"
#include "model/company/BolagHanterare.h"
#include "printroad/JobTestSupport.h"
#include "setup/rows/TablaRadOps.h"
#include "shell/ShellTestPrinters.h"
#include "shell/TreeKeySupport.h"
#include "shell/app/SamtrakApp.h"
#include "shell/frame/AnnualReportHooks.h"
#include "shell/frame/FrameCommands.h"
#include "shell/frame/FrameTools.h"
#include "shell/frame/MainFrame.h"
#include "shell/preview/PreviewMDI.h"
#include "shell/print/TableExcel.h"
#include "tables/InstallTables.h"
#include "tables/TablesFixture.h"
#include "tables/accountview/VisaKontoDlg.h"
#include "tables/closingcheck/Check.h"
#include "tables/company/FTabDlg.h"
#include "tables/company/FTabFGARDlg.h"
#include "tables/company/FTabGrid.h"
#include "tables/company/FTabInstDlg.h"
#include "tables/company/FTabPrint.h"
#include "uiframework/controls/PCombo.h"
#include "uiframework/list/ListHeaderDlg.h"
#include "uiframework/menus/RButtonMenu.h"
#include "uiframework/text/QtText.h"

namespace tablestest {

namespace {

// The shown column of a table column; -1 when it is not shown.
int ShownColumnOf(const CFTabData& data, int tableColumn) {
    const std::vector<int>& columns = data.GetShownColumns();
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i] == tableColumn) return static_cast<int>(i);
    return -1;
}

QString SavedTablePicture(QWidget& window, const char* name) {
    const QString path = QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/") + QString::fromLatin1(name);
    EXPECT_TRUE(window.grab().toImage().save(path));
    return path;
}

// Runs the action on the next modal dialog of the type that opens; the
// dialog is closed with Cancel afterwards when the action left it open.
template <class Dialog>
void OnNextModal(std::function<void(Dialog&)> action, bool* seen) {
    QTimer::singleShot(0, [action, seen] {
        auto* dialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        if (seen) *seen = true;
        action(*dialog);
        if (dialog->isVisible()) dialog->EndDialog(IDCANCEL);
    });
}

// The row dialog's runner: records what it was asked for.
class RecordingRadRunner : public CChangeRadRunner {
public:
    bool Run(const CString& rowId, CBolag* company, ChangeRadResult&) override {
        calls.push_back(rowId.str() + " " + (company ? company->m_strNamn.str() : std::string("-")));
        return false;
    }
    std::vector<std::string> calls;
};

class FTabWindowTest : public TablesTest {
protected:
    void SetUp() override {
        EnsureGuiApp();
        TablesTest::SetUp();
        app = std::make_unique<CSamtrakApp>();
        app->Init("");
        group->m_bOpen = 1;
        InstallTables();
        frame = std::make_unique<CMainFrame>(*app);
        ASSERT_TRUE(frame->Create());
        // As the program does once its frame exists.
        for (const std::function<void()>& hook : FrameTools().frameCreated) hook();
        frame->resize(1280, 800);
        frame->show();
        CPApp::GetApp()->SetMainWnd(frame.get());
        QApplication::setActiveWindow(frame.get());
        QApplication::processEvents();
    }
    void TearDown() override {
        CPApp::GetApp()->SetMainWnd(nullptr);
        frame.reset();
        FrameTools() = FrameToolsState();
        app.reset();
        TablesTest::TearDown();
    }

    CFTabDlg* Open(int companyId) {
        frame->OpenCompanyTableWindow(companyId);
        QApplication::processEvents();
        return FindCompanyTableDialog();
    }
    CPCombo* Selector(CFTabDlg& dialog) { return dynamic_cast<CPCombo*>(dialog.GetDlgItem(IDC_FTAB_BOLAG)); }
    std::string SelectedName(CFTabDlg& dialog) {
        CBolag* company = dialog.GetSelectedBolag();
        return company ? company->m_strNamn.str() : std::string();
    }
    // Data cell (row, shown column) current with the focus in the grid.
    void GoTo(CFTabDlg& dialog, int row, int column) {
        CFTabGrid* grid = dialog.GetGrid();
        QApplication::setActiveWindow(frame.get());
        grid->setFocus();
        ASSERT_TRUE(grid->SetCurrentCell(row + 1, column + 1));
        QApplication::processEvents();
    }
    std::pair<int, int> Current(CFTabDlg& dialog) {
        int r = -1, c = -1;
        if (!dialog.GetGrid()->GetCurrentCellRowCol(r, c)) return {-1, -1};
        return {r - 1, c - 1};
    }
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, static_cast<Qt::Key>(key), mods);
        QApplication::processEvents();
    }
    // Types the text into the current cell (its editor open) and ends with
    // Enter.
    void TypeInCell(const char* text) {
        if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget())) edit->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(text));
        Key(Qt::Key_Return);
    }
    int MdiChildren() const { return static_cast<int>(frame->MdiArea()->subWindowList().size()); }

    CScriptedMessageOutput messages;
    std::unique_ptr<CSamtrakApp> app;
    std::unique_ptr<CMainFrame> frame;
};

}  // namespace

TEST_F(FTabWindowTest, TheTreeEntryOpensTheWindowOnItsCompanyAnd33103ActivatesIt) {
    CFTabDlg* dialog = Open(kEuro);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(SelectedName(*dialog), "Euro GmbH");
    EXPECT_EQ(dialog->GetData().GetBolagId(), kEuro);
    EXPECT_EQ(MdiChildren(), 1);
    EXPECT_EQ(frame->MdiArea()->activeSubWindow(), dialog->GetHost());
    EXPECT_EQ(dialog->GetHost()->windowTitle(), QStringLiteral("Företagstablå"));
    // Button 1326 reads by the company's role.
    EXPECT_EQ(dialog->GetItemText(IDC_FTAB_IMPORT), "&Import ...");

    // Another tree entry switches the open window; 33103 only activates it.
    EXPECT_EQ(Open(kDotter60), dialog);
    EXPECT_EQ(SelectedName(*dialog), "Dotter 60 AB");
    EXPECT_TRUE(frame->SendCommand(ID_COMPANY_TABLE));
    QApplication::processEvents();
    EXPECT_EQ(FindCompanyTableDialog(), dialog);
    EXPECT_EQ(MdiChildren(), 1);
    EXPECT_EQ(SelectedName(*dialog), "Dotter 60 AB");
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(FTabWindowTest, ASubGroupsImportButtonAndAVanishedCompany) {
    Company(kDotter).m_nRoll = CBolag::kUndersamtrak;
    CFTabDlg* dialog = Open(kDotter);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetItemText(IDC_FTAB_IMPORT), "&Imp. undersamtrak ...");
    dialog->SelectBolagAndRad(kEuro, 0);
    EXPECT_EQ(dialog->GetItemText(IDC_FTAB_IMPORT), "&Import ...");

    // The shown company leaves the group: the selector falls back on the
    // parent company.
    std::unique_ptr<CBolag> gone = group->m_BolagHanterare.Remove(&Company(kEuro));
    ASSERT_NE(gone, nullptr);
    dialog->Refresh();
    EXPECT_EQ(SelectedName(*dialog), "Moder AB");
    EXPECT_EQ(dialog->GetData().GetBolagId(), kModer);
    EXPECT_EQ(Selector(*dialog)->count(), 4);
}

TEST_F(FTabWindowTest, TheHooksReachTheOpenWindow) {
    const ShellServicesState& services = ShellServices();
    ASSERT_TRUE(services.findCompanyTableDialog);
    EXPECT_EQ(services.findCompanyTableDialog(), nullptr);
    EXPECT_EQ(services.setCompanyTableOption(1), 0);  // no window
    CFTabDlg* dialog = Open(kModer);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(services.findCompanyTableDialog(), dialog);
    EXPECT_EQ(services.companyTableCompany(dialog), &Company(kModer));

    // The group's recalculation reaches the warning through the hooks,
    // once the window is no longer held.
    auto* warning = dialog->GetDlgItem(IDC_FTAB_VARNING);
    ASSERT_TRUE(warning->isHidden());
    EXPECT_EQ(services.setCompanyTableOption(1), 0);
    Company(kModer).m_Kolumner.m_SaldoBokslut.GetAt(Row("T") + 1).SetFileText("999");
    group->m_KolumnHanterare.RecalcAll(false, &Company(kModer));
    EXPECT_EQ(services.setCompanyTableOption(0), 1);
    EXPECT_FALSE(warning->isHidden());

    // A company-list change refills the selector.
    std::unique_ptr<CBolag> gone = group->m_BolagHanterare.Remove(&Company(kIntresse));
    ASSERT_NE(gone, nullptr);
    services.rebuildCompanyTableWindow();
    EXPECT_EQ(Selector(*dialog)->count(), 4);
}

TEST_F(FTabWindowTest, AGroupWithoutCompaniesGetsTheMessageAndNoWindow) {
    while (group->m_BolagHanterare.GetSize() > 0)
        (void)group->m_BolagHanterare.Remove(group->m_BolagHanterare.GetAt(0));
    EXPECT_TRUE(frame->SendCommand(ID_COMPANY_TABLE));
    QApplication::processEvents();
    EXPECT_EQ(FindCompanyTableDialog(), nullptr);
    EXPECT_EQ(MdiChildren(), 0);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text,
              "Samtraken innehåller inga bolag. Gå in under Arkiv/Samtrakuppgifter för att lägga upp bolag");
}

// Ctrl+D in the grid, and the context menu's "Dokumentträd" (which the
// window hands to the frame): the hidden tree shows, the command passing
// this window once.
TEST_F(FTabWindowTest, CtrlDAndTheContextMenuShowTheDocumentTree) {
    CFTabDlg* dialog = Open(kModer);
    ASSERT_NE(dialog, nullptr);
    GoTo(*dialog, Row("ÖEK"), 1);
    shelltest::PressCtrlDAndSeeTheTree(*frame);

    frame->DocumentTreeBar()->hide();
    GoTo(*dialog, Row("ÖEK"), 0);
    CRButtonMenu* menu = GetRButtonMenu(dialog->GetGrid(), 10, 10);
    ASSERT_NE(menu, nullptr);
    dialog->FillContextMenu(*menu);
    shelltest::ChooseDocumentTreeAndSeeTheTree(*frame, *menu);
}

TEST_F(FTabWindowTest, CtrlHomePageUpPageDownAndEndSelectCompanies) {
    CFTabDlg* dialog = Open(kDotter);
    ASSERT_NE(dialog, nullptr);
    GoTo(*dialog, Row("ÖEK"), 1);
    Key(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(SelectedName(*dialog), "Dotter 60 AB");
    Key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(SelectedName(*dialog), "Intresse AB");
    Key(Qt::Key_PageDown, Qt::ControlModifier);  // never past the end
    EXPECT_EQ(SelectedName(*dialog), "Intresse AB");
    Key(Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(SelectedName(*dialog), "Euro GmbH");
    EXPECT_EQ(dialog->GetData().GetBolagId(), kEuro);
    Key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(SelectedName(*dialog), "Moder AB");
    Key(Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(SelectedName(*dialog), "Moder AB");
    // The focus went to the selector first.
    EXPECT_EQ(QApplication::focusWidget(), dialog->GetDlgItem(IDC_FTAB_BOLAG));

    // Selecting the company shown marks the group modified, and changes
    // nothing else.
    group->SetModified(0);
    dialog->SelectBolagAndRad(kModer, 0);
    EXPECT_TRUE(group->IsModified());
    EXPECT_EQ(SelectedName(*dialog), "Moder AB");
}

TEST_F(FTabWindowTest, ATypedAmountIsRecalculatedAndTheWarningShows) {
    CFTabDlg* dialog = Open(kModer);
    ASSERT_NE(dialog, nullptr);
    CFTabData& data = dialog->GetData();
    auto* warning = qobject_cast<QLabel*>(dialog->GetDlgItem(IDC_FTAB_VARNING));
    ASSERT_NE(warning, nullptr);
    const bool balancedBefore = warning->isHidden();
    const int input = ShownColumnOf(data, CFTabData::kColSaldoBokslut);
    // The first asset row that takes input (the rounding rows lie further
    // down, so the difference stays).
    int row = -1;
    for (int r = Row("T") + 1; r < data.GetRowCount() && row < 0; ++r)
        if (!data.IsCellReadOnly(r, input)) row = r;
    ASSERT_GE(row, 0);
    ASSERT_NE(group->m_KolumnHanterare.m_RadId.GetAt(row).m_strText, Company(kModer).GetAvrRadBRT());
    const int result = ShownColumnOf(data, CFTabData::kColSaldoTillTabla);
    const CString before = data.GetCellText(row, result);
    const int64_t old = Company(kModer).m_Kolumner.m_SaldoBokslut.GetAt(row).m_Value;
    ASSERT_EQ(old % 1000000, 0);
    GoTo(*dialog, row, input);
    ASSERT_TRUE(dialog->GetGrid()->IsActiveCurrentCell());
    TypeInCell(std::to_string(old / 1000000 + 1000).c_str());
    // Stored, recalculated at once: "Saldo till tablå" moved by 1 000, the
    // balance sheet no longer balances and the label says where.
    EXPECT_EQ(Company(kModer).m_Kolumner.m_SaldoBokslut.GetAt(row).m_Value, old + 1000000000);
    EXPECT_NE(data.GetCellText(row, result), before);
    EXPECT_TRUE(balancedBefore);
    EXPECT_FALSE(warning->isHidden());
    EXPECT_EQ(warning->text().toStdString(), "BR balanserar ej. Diff:1 000,00 i 'Saldo bokslut i kr'\nSe bokslutskontrollen");
    // Enter went on down the column.
    EXPECT_EQ(Current(*dialog).second, input);
    EXPECT_GT(Current(*dialog).first, row);
}

TEST_F(FTabWindowTest, TabInTheLastEditableCellOfAColumnGoesToTheNextColumn) {
    CFTabDlg* dialog = Open(kModer);
    ASSERT_NE(dialog, nullptr);
    CFTabData& data = dialog->GetData();
    const int input = ShownColumnOf(data, CFTabData::kColSaldoBokslut);
    const int adjust = ShownColumnOf(data, CFTabData::kColJustering);
    int last = -1;
    int firstAdjust = -1;
    for (int r = 0; r < data.GetRowCount(); ++r) {
        if (!data.IsCellReadOnly(r, input)) last = r;
        if (firstAdjust < 0 && !data.IsCellReadOnly(r, adjust)) firstAdjust = r;
    }
    ASSERT_GE(last, 0);
    ASSERT_GE(firstAdjust, 0);
    GoTo(*dialog, last, input);
    Key(Qt::Key_Tab);
    // "Saldo i" between them is read-only for a company that types into
    // "Saldo bokslut".
    EXPECT_EQ(Current(*dialog), std::make_pair(firstAdjust, adjust));
    // On a read-only title Enter goes right, to the first editable cell.
    GoTo(*dialog, Row("ÖEK"), 0);
    Key(Qt::Key_Return);
    EXPECT_EQ(Current(*dialog), std::make_pair(Row("ÖEK"), input));
    // Ctrl+Enter does nothing.
    Key(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(Current(*dialog), std::make_pair(Row("ÖEK"), input));
}

TEST_F(FTabWindowTest, ALetterInTheTitleColumnOpensTheSearch) {
    CFTabDlg* dialog = Open(kModer);
    ASSERT_NE(dialog, nullptr);
    GoTo(*dialog, 0, 0);
    Key(Qt::Key_S);
    CListHeaderDlg* box = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* found = dynamic_cast<CListHeaderDlg*>(w); found && found->isVisible()) box = found;
    ASSERT_NE(box, nullptr);
    box->close();
    QApplication::processEvents();
}

TEST_F(FTabWindowTest, AnEditInATableMarkedDoneAsksAndCancelLeavesIt) {
    CFTabDlg* dialog = Open(kModer);
    ASSERT_NE(dialog, nullptr);
    CBolag& moder = Company(kModer);
    moder.m_Status.SetKlar();
    const int row = Row("ÖEK");
    const int input = ShownColumnOf(dialog->GetData(), CFTabData::kColSaldoBokslut);
    const int64_t before = moder.m_Kolumner.m_SaldoBokslut.GetAt(row).m_Value;
    // Every key asks again: each of the three answered Cancel.
    for (int i = 0; i < 3; ++i) messages.QueueAnswer(IDCANCEL);
    GoTo(*dialog, row, input);
    TypeInCell("777");
    ASSERT_EQ(messages.boxes.size(), 3u);
    EXPECT_EQ(messages.boxes[0].text,
              "Företagstablån är klarmarkerad. Vill du ta bort klarmarkeringen och fortsätta ändra i "
              "företagstablån?");
    EXPECT_EQ(moder.m_Kolumner.m_SaldoBokslut.GetAt(row).m_Value, before);
    EXPECT_EQ(moder.m_Status.m_nStatus, CStatus::kKlar);

    // OK removes the mark and the edit goes through.
    messages.boxes.clear();
    messages.QueueAnswer(IDOK);
    GoTo(*dialog, row, input);
    TypeInCell("777");
    EXPECT_EQ(moder.m_Status.m_nStatus, CStatus::kIngen);
    EXPECT_EQ(moder.m_Kolumner.m_SaldoBokslut.GetAt(row).m_Value, 777000000);
}

TEST_F(FTabWindowTest, BadInputLeavesTheCellAsItWas) {
    CFTabDlg* dialog = Open(kModer);
    ASSERT_NE(dialog, nullptr);
    CBolag& moder = Company(kModer);
    const int row = Row("ÖEK");
    const int input = ShownColumnOf(dialog->GetData(), CFTabData::kColSaldoBokslut);
    const int result = ShownColumnOf(dialog->GetData(), CFTabData::kColSaldoTillTabla);
    const int64_t before = moder.m_Kolumner.m_SaldoBokslut.GetAt(row).m_Value;
    const CString resultBefore = dialog->GetData().GetCellText(row, result);

    // An amount that does not parse, given as the cell's text (as a paste
    // does; typing filters the letters out).
    GoTo(*dialog, row, input);
    (void)dialog->GetGrid()->OnSetText("12x4");
    QApplication::processEvents();
    EXPECT_EQ(moder.m_Kolumner.m_SaldoBokslut.GetAt(row).m_Value, before);
    EXPECT_EQ(dialog->GetData().GetCellText(row, result), resultBefore);

    // "&Nej" to unlocking a locked closing: nothing changes, it stays locked.
    group->m_bLastBokslut = 1;
    messages.boxes.clear();
    for (int i = 0; i < 4; ++i) messages.QueueAnswer(IDNO);
    GoTo(*dialog, row, input);
    TypeInCell("5000");
    ASSERT_EQ(messages.boxes.size(), 4u);
    EXPECT_EQ(messages.boxes[0].text, "Bokslutet är låst. Vill du låsa upp och börja ändra?");
    EXPECT_EQ(moder.m_Kolumner.m_SaldoBokslut.GetAt(row).m_Value, before);
    EXPECT_EQ(dialog->GetData().GetCellText(row, result), resultBefore);
    EXPECT_TRUE(group->m_bLastBokslut.GetInt() != 0);
}

TEST_F(FTabWindowTest, ADoubleClickOpensTheAccountViewAndCtrlAeTheRowDialog) {
    CFTabDlg* dialog = Open(kModer);
    ASSERT_NE(dialog, nullptr);
    const int row = Row("ÖEK");
    GoTo(*dialog, row, 0);
    bool seen = false;
    OnNextModal<CVisaKontoDlg>([](CVisaKontoDlg&) {}, &seen);
    CFTabGrid* grid = dialog->GetGrid();
    const QRect cell = grid->visualRect(grid->model()->index(row, 0));
    UserDoubleClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QApplication::processEvents();
    EXPECT_TRUE(seen);

    RecordingRadRunner runner;
    CChangeRadRunner* previous = SetChangeRadRunner(&runner);
    GoTo(*dialog, row, 0);
    Key(Qt::Key_Adiaeresis, Qt::ControlModifier);
    SetChangeRadRunner(previous);
    EXPECT_EQ(runner.calls, std::vector<std::string>{"ÖEK Moder AB"});
}

TEST_F(FTabWindowTest, TheContextMenuOfTheGrid) {
    CFTabDlg* dialog = Open(kModer);
    ASSERT_NE(dialog, nullptr);
    GoTo(*dialog, Row("ÖEK"), 0);
    CRButtonMenu* menu = GetRButtonMenu(dialog->GetGrid(), 10, 10);
    ASSERT_NE(menu, nullptr);
    dialog->FillContextMenu(*menu);
    std::vector<std::string> items;
    for (QAction* action : menu->GetMenu()->actions()) {
        if (action->isSeparator()) {
            items.push_back("-");
            continue;
        }
        std::string text = FromQString(action->text()).str();
        if (const size_t tab = text.find('\t'); tab != std::string::npos) text.resize(tab);
        items.push_back(text + (action->isEnabled() ? "" : " (grå)"));
    }
    // The group table's command is installed with the tables, print and
    // Excel export are the window's own; the company has no accounts.
    EXPECT_EQ(items, (std::vector<std::string>{"Visa konto ...", "Ny tablårad ...", "Ändra tablårad ...",
                                               "Ta bort tablårad ...", "Kopplingstabell ... (grå)", "-",
                                               "Samtraktablå ...", "Dokumentträd ...", "-",
                                               "Skriv ut ...", "Skriv till textfil ...",
                                               "Skriv till Excel-fil ..."}));
    // "Ändra tablårad ..." runs the row dialog on the current row.
    RecordingRadRunner runner;
    CChangeRadRunner* previous = SetChangeRadRunner(&runner);
    EXPECT_TRUE(menu->OnCommand(CRButtonMenu::kFirstId + 2));
    SetChangeRadRunner(previous);
    EXPECT_EQ(runner.calls, std::vector<std::string>{"ÖEK Moder AB"});
}

TEST_F(FTabWindowTest, TheWindowPicture) {
    // The euro subsidiary with minority handled (80 % owned), its balance
    // sheet off by a typed amount.
    CBolag& euro = Company(kEuro);
    euro.m_Andel.ParseStored("80");
    euro.m_bMinoritetFTab = true;
    group->m_KolumnHanterare.RecalcAll(false, &euro);
    CFTabDlg* dialog = Open(kEuro);
    ASSERT_NE(dialog, nullptr);
    dialog->GetHost()->showMaximized();
    QApplication::processEvents();
    CFTabData& data = dialog->GetData();
    const int input = ShownColumnOf(data, CFTabData::kColSaldoBokslut);
    int asset = -1;
    for (int r = Row("T") + 1; r < data.GetRowCount() && asset < 0; ++r)
        if (!data.IsCellReadOnly(r, input)) asset = r;
    ASSERT_GE(asset, 0);
    GoTo(*dialog, asset, input);
    TypeInCell("1250");
    GoTo(*dialog, Row("ÖEK"), input);
    QApplication::processEvents();
    EXPECT_FALSE(dialog->GetDlgItem(IDC_FTAB_VARNING)->isHidden());
    EXPECT_EQ(dialog->GetData().GetColumnTitle(input), "Saldo bokslut i EUR");
    SavedTablePicture(*frame, "ftab_window.png");
}

// Every column title of every company's table shows its words whole, at
// the window's own size and maximised on a screen 1920 pixels wide;
// measured in the header's own font against the columns as laid out.
TEST_F(FTabWindowTest, EveryColumnTitleShowsItsWordsWhole) {
    for (const int company : {kModer, kDotter, kDotter60, kEuro, kIntresse}) {
        SCOPED_TRACE(Company(company).m_strNamn.str());
        CFTabDlg* dialog = Open(company);
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(dialog->GetData().GetBolagId(), company);
        for (const bool maximised : {false, true}) {
            SCOPED_TRACE(maximised ? "maximised, 1920 pixels wide" : "the window's own size");
            frame->resize(maximised ? QSize(1920, 1080) : QSize(1280, 800));
            if (maximised)
                dialog->GetHost()->showMaximized();
            else
                dialog->GetHost()->showNormal();
            QApplication::processEvents();
            EXPECT_EQ(gridtest::CutTitleWords(*dialog->GetGrid()), std::vector<std::string>());
            EXPECT_EQ(gridtest::CutAmountCells(*dialog->GetGrid()), std::vector<std::string>());
        }
        dialog->GetHost()->showNormal();
        QApplication::processEvents();
    }
}

TEST_F(FTabWindowTest, TheSettingsDialogAndItsPicture) {
    CFTabDlg* dialog = Open(kDotter60);
    ASSERT_NE(dialog, nullptr);
    bool seen = false;
    CString caption;
    CString rateAfterNo;
    bool openAfterNo = false;
    OnNextModal<CFTabInstDlg>(
        [&](CFTabInstDlg& settings) {
            caption = FromQString(settings.windowTitle());
            SavedTablePicture(settings, "ftab_settings.png");
            // A changed rate answered No: the edit shows the stored rate
            // again and the dialog stays.
            settings.SetItemText(IDC_FTABINST_SKATT, "30");
            messages.QueueAnswer(IDNO);
            settings.OnCmdMsg(IDC_FTABINST_OK, BN_CLICKED);
            rateAfterNo = settings.GetItemText(IDC_FTABINST_SKATT);
            openAfterNo = settings.isVisible();
        },
        &seen);
    CBolag& company = Company(kDotter60);
    const int64_t rateBefore = company.GetSkattesats(false).m_Value;
    group->SetModified(0);
    dialog->OnCmdMsg(IDC_FTAB_INSTALLNINGAR, BN_CLICKED);
    EXPECT_TRUE(seen);
    EXPECT_EQ(caption, "Inställningar företagstablå: Dotter 60 AB");
    EXPECT_EQ(rateAfterNo, "22,00");
    EXPECT_TRUE(openAfterNo);
    ASSERT_FALSE(messages.boxes.empty());
    EXPECT_EQ(messages.boxes.back().text,
              "Om du ändrar procentsats kommer fördelning i kolumnen 'Fördelning av OR' att räknas om. Vill du "
              "fortsätta?");
    // Cancelled: the company keeps its rate.
    EXPECT_EQ(company.GetSkattesats(false).m_Value, rateBefore);
}

TEST_F(FTabWindowTest, TheAccountButtonsOfACompanyWithoutAccounts) {
    CFTabDlg* dialog = Open(kDotter60);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(Company(kDotter60).m_KontoHanterare.GetSize(), 0);
    dialog->OnCmdMsg(IDC_FTAB_EJPLAC, BN_CLICKED);
    dialog->OnCmdMsg(IDC_FTAB_VISAKONTO, BN_CLICKED);
    (void)dialog->OnCmdMsg(ID_TRACE_AMOUNT, 0);
    ASSERT_EQ(messages.boxes.size(), 3u);
    for (const auto& box : messages.boxes) EXPECT_EQ(box.text, "Företaget har inte importerat några konton");
    // The annual report has not been made.
    dialog->OnCmdMsg(IDC_FTAB_UPPGAR, BN_CLICKED);
    EXPECT_EQ(messages.boxes.back().text, "'Uppgifter ÅR' kan tas upp först när årsredovisningen är skapad");
    EXPECT_FALSE(dialog->GetDlgItem(IDC_FTAB_KOPPLTABELL)->isEnabled());
    EXPECT_TRUE(dialog->GetDlgItem(IDC_FTAB_FORVANALYS)->isEnabled());
    dialog->SelectBolagAndRad(kModer, 0);
    EXPECT_FALSE(dialog->GetDlgItem(IDC_FTAB_FORVANALYS)->isEnabled());
}

TEST_F(FTabWindowTest, TheTextFileHoldsTheTableAsShown) {
    CFTabDlg* dialog = Open(kDotter60);
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->GetDlgItem(IDC_FTAB_ENDAST_ANVANDA), Qt::LeftButton);
    QTest::mouseClick(dialog->GetDlgItem(IDC_FTAB_BR), Qt::LeftButton);
    QApplication::processEvents();
    bool showAll = true;
    int mode = -1;
    dialog->GetData().GetViewOptions(showAll, mode);
    EXPECT_EQ(mode, CFTabData::kViewBR);
    TempFolder folder;
    const CString path = folder.Cp1252() + "ftab.txt";
    EXPECT_TRUE(dialog->ExportTextFileTo(path));
    ASSERT_FALSE(messages.boxes.empty());
    EXPECT_EQ(messages.boxes.back().text, "Utskriften klar");
    const std::string text = TempFolder::ReadText(folder.Native("ftab.txt"));
    // The titles, then one line per shown row: the balance sheet only.
    const size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
    EXPECT_EQ(lines, static_cast<size_t>(dialog->GetData().GetRowCount()) + 1);
    EXPECT_EQ(text.find("Resultaträkning"), std::string::npos);
    EXPECT_NE(text.find("Saldo till tabl"), std::string::npos);

    const CString bad = folder.Cp1252() + "saknas/inne/fil.txt";
    EXPECT_FALSE(dialog->ExportTextFileTo(bad));
    EXPECT_EQ(messages.boxes.back().text, "Kan ej skapa '" + bad + "'.");
}

// The print command previews the shown company's table in a window of its own, both
// statements with every row whatever the window shows; "Skriv till
// Excel-fil ..." asks for the companies (the shown one chosen) and writes
// their tables as the window shows them.
TEST_F(FTabWindowTest, PrintPreviewsTheDefaultViewAndExcelWritesTheShownView) {
    ShellTestPrinters printers;
    CFTabDlg* dialog = Open(kDotter60);
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->GetDlgItem(IDC_FTAB_ENDAST_ANVANDA), Qt::LeftButton);
    QTest::mouseClick(dialog->GetDlgItem(IDC_FTAB_BR), Qt::LeftButton);
    QApplication::processEvents();
    const int windows = MdiChildren();
    // The frame's print command (menu, toolbar, Ctrl+P) goes to the window.
    EXPECT_TRUE(frame->SendCommand(ID_PRINT_CENTRE));
    QApplication::processEvents();
    ASSERT_EQ(MdiChildren(), windows + 1);
    auto* preview = dynamic_cast<CPreviewMDI*>(frame->MdiArea()->activeSubWindow());
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(preview->GetPreviewDialog(), nullptr);
    std::unique_ptr<CPrintHandler> defaultView = MakeFTabPrintJob(false, &Company(kDotter60));
    ASSERT_TRUE(defaultView->CreatePages(1, kMaxPrintPages));
    EXPECT_EQ(preview->GetPreviewDialog()->PageCount(), defaultView->m_pageStore.GetPageCount());
    EXPECT_GT(preview->GetPreviewDialog()->PageCount(), 1);
    preview->close();
    QApplication::processEvents();

    TempFolder folder;
    printers.savePath = folder.Cp1252() + "ftab.xlsx";
    RunOnModal<CFTabExcelDlg>([](CFTabExcelDlg& choice) {
        CPList& list = choice.GetList();
        std::vector<std::string> chosen;
        for (int i = 0; i < list.GetCount(); ++i)
            if (list.GetListModel().GetSel(i)) chosen.push_back(list.GetEntryText(i).str());
        EXPECT_EQ(chosen, std::vector<std::string>{"    Dotter 60 AB"});
        choice.OnOK();
    });
    // The frame's "Tablå till Excel" (33045) hands the window its own
    // export command.
    EXPECT_TRUE(frame->SendCommand(ID_TABLE_TO_EXCEL));
    EXPECT_EQ(printers.saveTitles, std::vector<std::string>{"Utskrift av företagstablå till Excel-fil"});
    const std::string sheet = printtest::RunTool({"unzip", "-p", folder.Native("ftab.xlsx"), "xl/worksheets/sheet1.xml"});
    const std::string workbook = printtest::RunTool({"unzip", "-p", folder.Native("ftab.xlsx"), "xl/workbook.xml"});
    EXPECT_NE(workbook.find("name=\"Dotter 60 AB\""), std::string::npos) << workbook;
    // The balance sheet's used rows only, as the window shows them (the
    // workbook's texts are UTF-8).
    EXPECT_NE(sheet.find("Saldo till tabl\xC3\xA5"), std::string::npos) << sheet;
    EXPECT_EQ(sheet.find("Resultatr\xC3\xA4kning"), std::string::npos) << sheet;
    size_t rows = 0;
    for (size_t at = 0; (at = sheet.find("<row ", at)) != std::string::npos; ++at) ++rows;
    EXPECT_EQ(rows, static_cast<size_t>(dialog->GetData().GetRowCount()) + 1);
}

TEST_F(FTabWindowTest, ThePreviousYearTableAndItsPicture) {
    CFTabDlg* dialog = Open(kDotter60);
    ASSERT_NE(dialog, nullptr);
    // No company has a previous-year closing: the message.
    dialog->OnCmdMsg(IDC_FTAB_FGTABLA, BN_CLICKED);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Det finns inget samtrakbokslut för föregående år skapat i programmet.");

    for (int id : {kModer, kDotter60, kEuro}) Company(id).m_bHarFgAr = true;
    Company(kDotter60).m_strFgTablaNot = "Fg år noter";
    bool seen = false;
    std::vector<std::string> names;
    bool gridRefused = false;
    CString notes;
    OnNextModal<CFTabFGARDlg>(
        [&](CFTabFGARDlg& previous) {
            auto* combo = dynamic_cast<CPCombo*>(previous.GetDlgItem(IDC_FTAB_BOLAG));
            for (int i = 0; combo && i < combo->count(); ++i) names.push_back(FromQString(combo->itemText(i)).str());
            notes = previous.GetItemText(IDC_FTAB_ANTECKNINGAR);
            gridRefused = previous.OnCtrlQueryChange(PCtrlNotify{IDC_FTAB_GRID, PM_QUERYCHANGE, nullptr}) == 0;
            SavedTablePicture(previous, "ftab_previous_year.png");
        },
        &seen);
    dialog->OnCmdMsg(IDC_FTAB_FGTABLA, BN_CLICKED);
    EXPECT_TRUE(seen);
    EXPECT_EQ(names, (std::vector<std::string>{"Moder AB", "Dotter 60 AB", "Euro GmbH"}));
    EXPECT_EQ(notes, "Fg år noter");
    EXPECT_TRUE(gridRefused);
}

// The annual-report window as the annual report would register it.
class AnnualReportWindow : public QWidget, public CFrameChild {
public:
    CString GetWindowClassName() const override { return kAnnualReportWindowClass; }
};

TEST_F(FTabWindowTest, TheClosingChecksNoteOpensTheAnnualReportOnlyOnceItIsRegistered) {
    frame->DocumentTreeBar()->show();
    const CheckNavigation& to = ClosingCheckNavigation();
    ASSERT_TRUE(to.openAnnualReport);
    // Without the annual report nothing happens, the tree bar stays.
    to.openAnnualReport("Not 4");
    EXPECT_EQ(MdiChildren(), 0);
    EXPECT_TRUE(frame->DocumentTreeBar()->isVisible());

    std::vector<std::string> notes;
    AnnualReportHooks().createWindow = [this](bool) { frame->AddMDIChild(new AnnualReportWindow); };
    AnnualReportHooks().selectNote = [&](QWidget*, const CString& note) { notes.push_back(note.str()); };
    to.openAnnualReport("Not 4");
    AnnualReportHooks() = AnnualReportHooksState();
    EXPECT_EQ(MdiChildren(), 1);
    EXPECT_NE(frame->FindMDIChild(kAnnualReportWindowClass), nullptr);
    EXPECT_EQ(notes, std::vector<std::string>{"Not 4"});
    EXPECT_FALSE(frame->DocumentTreeBar()->isVisible());
}

}  // namespace tablestest

// The company table answers the keys of cell editing as every grid window
// of the program does (one table of keys).
TEST_F(FTabWindowTest, TheGridAnswersTheKeysOfCellEditingAsEveryGrid) {
    CFTabDlg* dialog = Open(kModer);
    ASSERT_NE(dialog, nullptr);
    CFTabData& data = dialog->GetData();
    const int input = ShownColumnOf(data, CFTabData::kColSaldoBokslut);
    int row = -1;
    for (int r = Row("T") + 1; r < data.GetRowCount() && row < 0; ++r)
        if (!data.IsCellReadOnly(r, input)) row = r;
    ASSERT_GE(row, 0);
    QApplication::setActiveWindow(frame.get());
    gridkeys::RunGridEditKeyTable(*dialog->GetGrid(), {row + 1, input + 1, "4321", ""});
    EXPECT_TRUE(messages.boxes.empty()) << messages.boxes.front().text.str();
}
