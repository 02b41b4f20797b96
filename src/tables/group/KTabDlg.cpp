/*
 * Hosts the group table in an MDI child. CKTabDlg holds the table data and a grid that reads it;
 * radio choices go through ApplyViewOptions, and buttons, menu entries and frame commands meet in
 * OnCmdMsg, which passes them on to the worksheet commands, the row editors, the printout or the
 * exports. CKTabMDI creates the dialog and records itself in g_openKTab, which OpenGroupTable uses
 * to bring an existing window forward before it makes another.
 */
#include "tables/group/KTabDlg.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "foundation/env/AppSupport.h"
#include "foundation/env/Message.h"
#include "foundation/files/Path.h"
#include "model/columns/KolumnHanterare.h"
#include "model/data/SamtrakData.h"
#include "setup/rows/TablaRadOps.h"
#include "shell/app/SamtrakApp.h"
#include "shell/frame/FrameCommands.h"
#include "shell/frame/MainFrame.h"
#include "shell/group/DocumentTreeBar.h"
#include "shell/group/WorksheetCommands.h"
#include "shell/print/PrintJobBuilder.h"
#include "shell/print/PrintProviders.h"
#include "shell/print/TableExcel.h"
#include "tables/TablePrintouts.h"
#include "tables/group/KTabGrid.h"
#include "tables/group/SelectKolumnDlg.h"
#include "uiframework/desktop/FileDialog.h"
#include "uiframework/desktop/PApp.h"
#include "uiframework/dialog/CmdUI.h"
#include "uiframework/dialog/DlgTemplate.h"
#include "uiframework/menus/RButtonMenu.h"

namespace {

using KTabDlgIds = CKTabDlg;

// clang-format off
const DlgItem kKTabItems[] = {
    {KTabDlgIds::IDC_KTAB_RR, DlgItemKind::RadioButton, "&RR", 7, 10, 28, 10, DIS_TABSTOP | DIS_GROUP},
    {KTabDlgIds::IDC_KTAB_BR, DlgItemKind::RadioButton, "&BR", 37, 10, 28, 10, 0},
    {KTabDlgIds::IDC_KTAB_RRBR, DlgItemKind::RadioButton, "RR/BR", 67, 10, 38, 10, 0},
    {KTabDlgIds::IDC_KTAB_GRID, DlgItemKind::Static, "KTABLA", 7, 30, 436, 247, DIS_TABSTOP},
    {KTabDlgIds::IDC_KTAB_URVAL, DlgItemKind::GroupBox, "Urval", 110, 1, 122, 24, 0},
    {KTabDlgIds::IDC_KTAB_VISA_ALLA, DlgItemKind::RadioButton, "V&isa alla", 115, 11, 46, 10, DIS_TABSTOP | DIS_GROUP},
    {KTabDlgIds::IDC_KTAB_ENDAST_ANVANDA, DlgItemKind::RadioButton, "&Endast använda", 163, 11, 66, 10, 0},
    {KTabDlgIds::IDC_KTAB_VERIF_GROUP, DlgItemKind::GroupBox, "Samtrakverifikationer/dokument", 236, 1, 132, 24, 0},
    {KTabDlgIds::IDC_KTAB_SKAPA, DlgItemKind::PushButton, "&Skapa ...", 241, 10, 60, 12, DIS_TABSTOP},
    {KTabDlgIds::IDC_KTAB_OPPNA, DlgItemKind::PushButton, "&Öppna ...", 304, 10, 60, 12, DIS_TABSTOP},
    {KTabDlgIds::IDC_KTAB_KOLUMNER, DlgItemKind::PushButton, "K&olumner ...", 375, 9, 68, 14, DIS_TABSTOP},
};
// clang-format on

const DlgTemplate kKTabTemplate{KTabDlgIds::IDD_KTAB, "", 450, 284, DS_NOCAPTION, kKTabItems,
                                static_cast<int>(std::size(kKTabItems))};

const PLayoutEntry kKTabLayout[] = {{KTabDlgIds::IDC_KTAB_GRID, 1, 1}, {-1, 0, 0}};

// The second number is the value m_mode takes, so it has to stay a CKTabData view mode.
const PRadioPair kKTabModeRadios[] = {
    {KTabDlgIds::IDC_KTAB_RR, CKTabData::kViewRR}, {KTabDlgIds::IDC_KTAB_BR, CKTabData::kViewBR},
    {KTabDlgIds::IDC_KTAB_RRBR, CKTabData::kViewRRBR}};
const PRadioPair kKTabShowRadios[] = {{KTabDlgIds::IDC_KTAB_VISA_ALLA, 1}, {KTabDlgIds::IDC_KTAB_ENDAST_ANVANDA, 0}};

constexpr unsigned kIdKTabTitle = 59753;  // "Samtraktablå"

// Not an owner: set at the end of a successful CKTabMDI::Create and cleared by that window's
// destructor.
CKTabMDI* g_openKTab = nullptr;

bool IsKTabViewControl(int id) {
    return id == KTabDlgIds::IDC_KTAB_VISA_ALLA || id == KTabDlgIds::IDC_KTAB_ENDAST_ANVANDA || id == KTabDlgIds::IDC_KTAB_RR ||
           id == KTabDlgIds::IDC_KTAB_BR || id == KTabDlgIds::IDC_KTAB_RRBR;
}

}  // namespace

// ---------------------------------------------------------------------------
// CKTabDlg

CKTabDlg::CKTabDlg(CBaseMDI* host) : CMDIDialog(kKTabTemplate, host) { SetLayoutTable(kKTabLayout); }

CKTabDlg::~CKTabDlg() {
    // Destroyed here, while m_data still exists and a call to OnDestroy still reaches this class;
    // in the base destructor neither would hold.
    if (IsWindowCreated()) DestroyWindow();
}

const DlgTemplate& CKTabDlg::Template() { return kKTabTemplate; }

bool CKTabDlg::OnInitDialog() {
    (void)CMDIDialog::OnInitDialog();
    const DlgUnits units(GetDialogFont());
    InitLayout(true, units.ToPixelsX(kKTabTemplate.cx), units.ToPixelsY(kKTabTemplate.cy));
    m_grid = new CKTabGrid;
    // The grid deletes itself, so OnDestroy drops m_grid without a delete.
    m_grid->SetAutoDelete(true);
    (void)m_grid->Init(this, IDC_KTAB_GRID, &m_data);
    (void)BindRadio(m_mode, kKTabModeRadios);
    (void)BindRadio(m_showAll, kKTabShowRadios);
    // Every new window starts with the used rows of both statements.
    m_showAll = 0;
    m_mode = CKTabData::kViewRRBR;
    // Reads the flags again: m_data filled its columns in its constructor, and the shared flags
    // may have changed since then.
    m_data.UpdateVisibleColumns(false);
    ApplyViewOptions();
    ApplyLayout();
    return true;
}

void CKTabDlg::OnDestroy() {
    // The grid is cut off from m_data first, since it deletes itself and must not read data that
    // goes away with this dialog. With m_grid null, OnSize and the grid commands then skip it.
    if (m_grid) m_grid->SetGridData(nullptr);
    m_grid = nullptr;
    CMDIDialog::OnDestroy();
}

void CKTabDlg::ApplyViewOptions() {
    const int mode = m_mode.GetInt();
    // A mode other than RR or BR counts as RR/BR. The rows are rebuilt before the grid lays out
    // its columns.
    m_data.SetViewOptions(m_showAll.GetInt() == 1,
                          mode == CKTabData::kViewRR || mode == CKTabData::kViewBR ? mode : CKTabData::kViewRRBR);
    if (m_grid) m_grid->LayoutColumns();
}

// Option 1 stops the grid from painting. Going from 1 to another value rebuilds columns and rows
// once, which picks up flag and row changes made in between; setting 1 again while it is 1
// rebuilds nothing. The previous option is returned so that a caller can restore it.
int CKTabDlg::SetRedrawOption(int option) {
    const int previous = m_nRedrawOption;
    m_nRedrawOption = option;
    if (m_grid) m_grid->setUpdatesEnabled(option != 1);
    if (previous == 1 && option != 1) {
        m_data.UpdateVisibleColumns(false);
        ApplyViewOptions();
    }
    return previous;
}

void CKTabDlg::ChooseColumns() {
    CSelectKolumnDlg dialog(m_data, this);
    if (dialog.DoModal() == IDOK && m_grid) m_grid->LayoutColumns();
}

// The code of the grid's current table row. It is empty without a group or a grid, on row 0 or
// below, and outside the row list; the row commands take empty as no row to work on.
CString CKTabDlg::CurrentRowCode() {
    CSamtrakData* group = GetSamtrakData();
    if (!group || !m_grid) return CString();
    const int row = m_grid->CurrentTableRow();
    const CKolumnHanterare& rows = group->m_KolumnHanterare;
    if (row <= 0 || !rows.m_RadId.IsValidIndex(row)) return CString();
    return rows.m_RadId.GetAt(row).m_strText;
}

void CKTabDlg::ExportToTextFile() {
    CString folder;
    if (const auto* app = dynamic_cast<const CSamtrakApp*>(GetAppSupport())) folder = app->GetDataRootFolder();
    folder = CombineFolderPath(folder, "Dokument");
    CPFileDialog dialog(false, "*.txt", CString(folder + "samtraktablå.txt").c_str(),
                        OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, "txt-filer (*.txt)|*.txt|Alla filer (*.*)|*.*||", this,
                        folder.c_str());
    dialog.SetTitle("Utskrift av samtraktablån till fil");
    if (dialog.DoModal() != IDOK) return;
    const CString path = dialog.GetPathName();
    const CWaitCursorScope wait;
    if (m_data.ExportToTextFile(path)) {
        MessageBeep();
        MessageInfo("Utskriften klar");
    } else {
        MessageBeep();
        MessageWarning(CString("Kan ej skapa '") + path + "'.");
    }
}

void CKTabDlg::ExportToExcel() {
    // The export follows the window in both directions: rows through the view options, columns
    // through the choice taken from m_data.
    bool showAll = false;
    int mode = CKTabData::kViewRRBR;
    m_data.GetViewOptions(showAll, mode);
    // The columns the window shows; the export makes a table of its own.
    const std::unique_ptr<CGroupTableColumns> columns = MakeShownGroupTableColumns(m_data);
    const CWaitCursorScope wait;
    (void)ExportGroupTableToExcel(showAll, static_cast<uint32_t>(mode), *columns);
}

bool CKTabDlg::OnCmdMsg(int id, int code) {
    // The three push buttons are answered here and once more under code 0, beside the menu
    // commands, because the context menu uses the button ids for its "Skapa" and "Öppna" entries.
    // What neither switch takes, and IDC_MDI_CLOSE, goes on to the base class.
    if (code == BN_CLICKED && id != IDC_MDI_CLOSE) {
        switch (id) {
        case IDC_KTAB_SKAPA: (void)WorksheetCommands().NewVerifOrDocument(); return true;
        case IDC_KTAB_OPPNA: (void)WorksheetCommands().ShowBilageListDialog(); return true;
        case IDC_KTAB_KOLUMNER: ChooseColumns(); return true;
        default: break;
        }
    }
    if (code == 0) {
        switch (id) {
        case IDC_KTAB_SKAPA:
        case ID_NEW_RECORD: (void)WorksheetCommands().NewVerifOrDocument(); return true;
        case IDC_KTAB_OPPNA:
        case ID_LIST: (void)WorksheetCommands().ShowBilageListDialog(); return true;
        case IDC_KTAB_KOLUMNER:
        case ID_TABLE_COLUMNS: ChooseColumns(); return true;
        case ID_TRACE_AMOUNT:
            if (m_grid) m_grid->ShowTraceForCell();
            return true;
        case ID_NEW_TABLE_ROW: CreateTablaRad(); return true;
        case ID_CHANGE_TABLE_ROW:
        case ID_CHANGE_RECORD: {
            const CString rowCode = CurrentRowCode();
            // Without a row code nothing is changed, yet the command counts as handled and does
            // not go on to the base class.
            if (!rowCode.IsEmpty()) ChangeTablaRad(rowCode, nullptr);
            return true;
        }
        case ID_DELETE_TABLE_ROW: {
            const CString rowCode = CurrentRowCode();
            if (!rowCode.IsEmpty()) DeleteTablaRad(rowCode);
            return true;
        }
        case ID_KTAB_TEXTFILE: ExportToTextFile(); return true;
        case ID_PRINT_CENTRE: (void)PreviewGroupTable(); return true;
        case ID_KTAB_EXCEL: ExportToExcel(); return true;
        case ID_COMPANY_TABLE:
            if (m_grid) m_grid->OpenCompanyTableForCell();
            return true;
        default: break;
        }
    }
    return CMDIDialog::OnCmdMsg(id, code);
}

bool CKTabDlg::OnMenuCommand(int commandId) {
    // The tree is the frame's: the context menu's entry goes there, where
    // the frame's own routing asks this window first and then runs it.
    if (commandId == ID_TOGGLE_DOCUMENT_TREE) {
        CMainFrame* frame = CMainFrame::Get();
        return frame && frame->SendCommand(commandId);
    }
    return CMDIDialog::OnMenuCommand(commandId);
}

bool CKTabDlg::OnUpdateCmdUI(CCmdUI& ui) {
    switch (ui.GetId()) {
    case ID_CHANGE_TABLE_ROW:
    case ID_CHANGE_RECORD:
    case ID_NEW_TABLE_ROW:
    // All four commands need a current row with a code, a new row included. OnBeforeContextMenu
    // applies the same rule to its own entries, so the two have to change together.
    case ID_DELETE_TABLE_ROW: ui.Enable(!CurrentRowCode().IsEmpty()); return true;
    default: return CMDIDialog::OnUpdateCmdUI(ui);
    }
}

int CKTabDlg::OnCtrlCommitted(const PCtrlNotify& n) {
    const int result = CMDIDialog::OnCtrlCommitted(n);
    // Comes after the base class, as ApplyViewOptions reads m_mode and m_showAll, which must hold
    // the new choice by then.
    if (IsKTabViewControl(n.id)) ApplyViewOptions();
    return result;
}

void CKTabDlg::OnBeforeContextMenu() {
    CMDIDialog::OnBeforeContextMenu();
    CRButtonMenu* menu = GetSharedRButtonMenu();
    if (!menu) return;
    struct Entry {
        const char* text;
        int command;
    };
    // Each group has room for four entries. A shorter one, such as the first with three, is filled
    // up with null texts, which the loop below skips.
    const Entry groups[][4] = {
        {{"Skapa ...\tCtrl+N", IDC_KTAB_SKAPA}, {"Öppna ...\tCtrl+L", IDC_KTAB_OPPNA}, {"Spåra belopp ...", ID_TRACE_AMOUNT}},
        {{"Välj kolumner ...", ID_TABLE_COLUMNS},
         {"Ny tablårad ...", ID_NEW_TABLE_ROW},
         {"Ändra tablårad ...\tCtrl+Ä", ID_CHANGE_TABLE_ROW},
         {"Ta bort tablårad ...", ID_DELETE_TABLE_ROW}},
        {{"Företagstablå ...\tCtrl+F", ID_COMPANY_TABLE}, {"Dokumentträd ...\tCtrl+D", ID_TOGGLE_DOCUMENT_TREE}},
        {{"&Skriv ut ...", ID_PRINT_CENTRE}, {"Skriv till textfil ...", ID_KTAB_TEXTFILE},
         {"Skriv till Excel-fil ...", ID_KTAB_EXCEL}},
    };
    // Asked once for the whole menu: the three row entries are enabled by it, the others stay
    // enabled whatever the row.
    const bool rowCode = !CurrentRowCode().IsEmpty();
    for (const auto& group : groups) {
        menu->AddSeparator();
        for (const Entry& entry : group) {
            if (!entry.text) continue;
            const bool rowCommand = entry.command == ID_NEW_TABLE_ROW || entry.command == ID_CHANGE_TABLE_ROW ||
                                    entry.command == ID_DELETE_TABLE_ROW;
            menu->AddCommand(entry.text, entry.command, !rowCommand || rowCode, this);
        }
    }
}

void CKTabDlg::OnSetFocusHook() {
    CMDIDialog::OnSetFocusHook();
    if (CMainFrame* frame = CMainFrame::Get())
        if (CBilageList* list = frame->GetBilageList()) (void)list->SelectGroupTableItem();
}

void CKTabDlg::OnSize(int type, int cx, int cy) {
    CMDIDialog::OnSize(type, cx, cy);
    // A size change can come before OnInitDialog has made the grid or after OnDestroy has dropped
    // it.
    if (m_grid) m_grid->LayoutColumnsForNewSize();
}

// ---------------------------------------------------------------------------
// CKTabMDI

CKTabMDI::CKTabMDI() = default;

CKTabMDI::~CKTabMDI() {
    // The comparison matters for a window whose Create failed: it was never recorded, and its end
    // must not clear the entry of another window.
    if (g_openKTab == this) g_openKTab = nullptr;
}

CKTabMDI* CKTabMDI::GetOpen() { return g_openKTab; }

CKTabDlg* CKTabMDI::GetDialog() const { return dynamic_cast<CKTabDlg*>(GetHostedDialog()); }

bool CKTabMDI::Create(bool maximised) {
    if (!CreateMDIChild(kKTabWindowKind, kIdKTabTitle, QIcon(), maximised)) return false;
    auto* dialog = new CKTabDlg(this);
    if (!dialog->CreateInHost(CKTabDlg::Template())) {
        // The dialog is not hosted when CreateInHost fails, so it is deleted here. The frame
        // already exists at this point and is left to the caller, which closes it.
        delete dialog;
        return false;
    }
    // Recorded last, so that FindGroupTableDialog does not meet a window whose dialog is still
    // being created.
    g_openKTab = this;
    return true;
}

void CKTabMDI::resizeEvent(QResizeEvent* event) {
    CBaseMDI::resizeEvent(event);
    // A minimised window has no width worth dividing among the columns.
    if (isMinimized()) return;
    if (CKTabDlg* dialog = GetDialog(); dialog && dialog->GetGrid()) dialog->GetGrid()->LayoutColumns();
}

CKTabDlg* FindGroupTableDialog() {
    CKTabMDI* open = CKTabMDI::GetOpen();
    return open ? open->GetDialog() : nullptr;
}

void OpenGroupTable() {
    CMainFrame* frame = CMainFrame::Get();
    if (!frame || !frame->MdiArea()) return;
    if (CKTabDlg* dialog = FindGroupTableDialog()) {
        if (CBaseMDI* host = dialog->GetHost()) frame->MdiArea()->setActiveSubWindow(host);
        return;
    }
    QMdiSubWindow* active = frame->MdiArea()->activeSubWindow();
    // The new window follows the active one: maximised if that is maximised or if there is none,
    // otherwise at normal size.
    const bool maximised = !active || active->isMaximized();
    auto* window = new CKTabMDI;
    if (!window->Create(maximised)) window->CloseFrame();
}
