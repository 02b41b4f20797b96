/*
 * Runs the company table window: its dialog template, its MDI frame and the handling of what the
 * user does in it. Changes to controls meet in HandleChange, which updates the shown company or
 * the view, then the buttons and the group's modified mark. Code that moves the selector does so
 * under ChangeGuard and then calls HandleChange itself, so one move gives one update. m_data holds
 * the table as shown, and the grid reads from it. OpenCompanyTable is the way in, and it reuses
 * the window that g_openFTab points at.
 */
#include "tables/company/FTabDlg.h"

#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "foundation/env/AppSupport.h"
#include "foundation/env/Message.h"
#include "foundation/format/StrUtil.h"
#include "import/sie/BalanceImport.h"
#include "model/columns/KolumnHanterare.h"
#include "model/company/Bolag.h"
#include "model/company/BolagHanterare.h"
#include "model/data/SamtrakData.h"
#include "model/services/ShellServices.h"
#include "setup/rows/TablaRadOps.h"
#include "shell/app/SamtrakApp.h"
#include "shell/frame/FrameCommands.h"
#include "shell/frame/MainFrame.h"
#include "shell/group/WorksheetCommands.h"
#include "shell/print/PrintJobBuilder.h"
#include "shell/print/TableExcel.h"
#include "tables/TablesHooks.h"
#include "tables/company/FTabFGARDlg.h"
#include "tables/company/FTabGrid.h"
#include "tables/company/FTabInstDlg.h"
#include "tables/company/FTabWindowRules.h"
#include "tables/prevyear/FGARDlg.h"
#include "tables/unlinked/UnlinkedDlg.h"
#include "tables/accountview/VisaKontoDlg.h"
#include "uiframework/controls/PCheckButton.h"
#include "uiframework/controls/PCombo.h"
#include "uiframework/desktop/FileDialog.h"
#include "uiframework/dialog/CmdUI.h"
#include "uiframework/menus/RButtonMenu.h"
#include "uiframework/dialog/DlgTemplate.h"
#include "uiframework/text/QtText.h"

namespace {

// clang-format off
const DlgItem kFTabItems[] = {
    {IDC_FTAB_BOLAG_TEXT, DlgItemKind::Static, "F&öretag:", 7, 9, 34, 8, 0},
    {IDC_FTAB_BOLAG, DlgItemKind::ComboBox, "", 42, 7, 130, 160, DIS_TABSTOP | DIS_VSCROLL},
    {IDC_FTAB_IMPORT, DlgItemKind::PushButton, "&Import ...", 178, 6, 72, 14, DIS_TABSTOP},
    {IDC_FTAB_INSTALLNINGAR, DlgItemKind::PushButton, "I&nställningar ...", 254, 6, 72, 14, DIS_TABSTOP},
    {IDC_FTAB_FGVARDEN, DlgItemKind::PushButton, "Skriv in fg års v&ärden ...", 330, 6, 113, 14, DIS_TABSTOP},
    {IDC_FTAB_RR, DlgItemKind::RadioButton, "&RR", 7, 27, 30, 10, DIS_TABSTOP | DIS_GROUP},
    {IDC_FTAB_BR, DlgItemKind::RadioButton, "&BR", 40, 27, 30, 10, 0},
    {IDC_FTAB_RRBR, DlgItemKind::RadioButton, "RR/BR", 73, 27, 40, 10, 0},
    {IDC_FTAB_GRID, DlgItemKind::Static, "FTABLA", 7, 44, 436, 184, DIS_TABSTOP},
    {IDC_FTAB_VISA_ALLA, DlgItemKind::RadioButton, "Vi&sa alla", 122, 27, 46, 10, DIS_TABSTOP | DIS_GROUP},
    {IDC_FTAB_ENDAST_ANVANDA, DlgItemKind::RadioButton, "&Endast använda", 171, 27, 66, 10, 0},
    {IDC_FTAB_ANTECKNINGAR_TEXT, DlgItemKind::Static, "An&teckningar:", 7, 233, 60, 8, 0},
    {IDC_FTAB_ANTECKNINGAR, DlgItemKind::Edit, "", 7, 243, 190, 34,
     DIS_TABSTOP | DIS_MULTILINE | DIS_WANTRETURN | DIS_VSCROLL},
    {IDC_FTAB_FGTABLA, DlgItemKind::PushButton, "Visa fg &års tablå ...", 205, 243, 76, 14, DIS_TABSTOP},
    {IDC_FTAB_KOPPLTABELL, DlgItemKind::PushButton, "&Koppl.tabell ...", 286, 243, 76, 14, DIS_TABSTOP},
    {IDC_FTAB_EJPLAC, DlgItemKind::PushButton, "Ej plac.k&onton ...", 367, 243, 76, 14, DIS_TABSTOP},
    {IDC_FTAB_VISAKONTO, DlgItemKind::PushButton, "&Visa konto ...", 205, 263, 76, 14, DIS_TABSTOP},
    {IDC_FTAB_FORVANALYS, DlgItemKind::PushButton, "Förv.anal&ys ...", 286, 263, 76, 14, DIS_TABSTOP},
    {IDC_FTAB_UPPGAR, DlgItemKind::PushButton, "&Uppg. ÅR ...", 367, 263, 76, 14, DIS_TABSTOP},
    {IDC_FTAB_VARNING, DlgItemKind::Static, "#", 240, 22, 203, 18, DIS_RIGHT},
};
// clang-format on

const DlgTemplate kFTabTemplate{IDD_FTAB, "", 450, 284, DS_NOCAPTION, kFTabItems,
                                static_cast<int>(std::size(kFTabItems))};

// SetLayoutTable is given no count, so the entry with id -1 marks the end and new controls go
// above it.
const PLayoutEntry kFTabLayout[] = {
    {IDC_FTAB_GRID, 1, 1},
    {IDC_FTAB_VARNING, 1, 0},
    {IDC_FTAB_ANTECKNINGAR_TEXT, 0, -1},
    {IDC_FTAB_ANTECKNINGAR, 1, -1},
    {IDC_FTAB_FGTABLA, -1, -1},
    {IDC_FTAB_KOPPLTABELL, -1, -1},
    {IDC_FTAB_EJPLAC, -1, -1},
    {IDC_FTAB_VISAKONTO, -1, -1},
    {IDC_FTAB_FORVANALYS, -1, -1},
    {IDC_FTAB_UPPGAR, -1, -1},
    {-1, 0, 0},
};

// The number m_mode holds for each radio. ApplyViewOptions treats kViewRR to kViewRRBR as one
// unbroken range, so a new mode has to lie within it.
const PRadioPair kModeRadios[] = {
    {IDC_FTAB_RR, CFTabData::kViewRR}, {IDC_FTAB_BR, CFTabData::kViewBR}, {IDC_FTAB_RRBR, CFTabData::kViewRRBR}};
const PRadioPair kShowRadios[] = {{IDC_FTAB_VISA_ALLA, 1}, {IDC_FTAB_ENDAST_ANVANDA, 0}};

// Counted among the shown columns from 0. SelectBolagAndRad adds 1, so the cell made current is in
// grid column 6.
constexpr int kFocusColumn = 5;
constexpr unsigned kIdFTabTitle = 59752;  // "Företagstablå"

// Does not own the window. It is set when Create has succeeded and cleared by the window's
// destructor, so a window whose dialog failed is never found here.
CFTabMDI* g_openFTab = nullptr;

// The window's re-entry flag: set while a change is handled.
bool g_inFTabChange = false;

// Sets a flag for the length of a scope and then puts back the value it had, rather than false.
// That lets guards nest: SelectBolag opens one inside the guard of HandleChange, and when the
// inner one ends the flag stays true until the outer one ends too.
class ChangeGuard {
public:
    explicit ChangeGuard(bool& flag) : m_flag(flag), m_was(flag) { m_flag = true; }
    ~ChangeGuard() { m_flag = m_was; }
    // A copy would write the flag back a second time, at the wrong moment.
    ChangeGuard(const ChangeGuard&) = delete;
    ChangeGuard& operator=(const ChangeGuard&) = delete;

private:
    bool& m_flag;
    bool m_was;
};

// These ids alter the view and not the company's figures. MayChange therefore lets them through
// without asking for the lock or the done mark, and HandleChange answers them with new view
// options and a redraw.
bool IsViewControl(int id) {
    return id == IDC_FTAB_VISA_ALLA || id == IDC_FTAB_ENDAST_ANVANDA || id == IDC_FTAB_RR || id == IDC_FTAB_BR ||
           id == IDC_FTAB_RRBR;
}

CMainFrame* Frame() { return CMainFrame::Get(); }

}  // namespace

// ---------------------------------------------------------------------------
// CFTabDlg

CFTabDlg::CFTabDlg(CBaseMDI* host, int startCompanyId)
    : CMDIDialog(kFTabTemplate, host), m_nStartBolag(startCompanyId) {
    SetLayoutTable(kFTabLayout);
}

// The window is taken down here while m_data and the bound values still exist.
CFTabDlg::~CFTabDlg() {
    if (IsWindowCreated()) DestroyWindow();
}

const DlgTemplate& CFTabDlg::Template() { return kFTabTemplate; }

// The order matters. The grid and the selector must exist and the radio values must be set before
// FillBolagCombo, since that ends in HandleChange, which shows a company only when m_grid is set
// and reads the radios on the way.
bool CFTabDlg::OnInitDialog() {
    (void)CMDIDialog::OnInitDialog();
    // The frame may have sized the dialog already: the controls are
    // anchored against the template's own size.
    const DlgUnits units(GetDialogFont());
    InitLayout(true, units.ToPixelsX(kFTabTemplate.cx), units.ToPixelsY(kFTabTemplate.cy));
    m_grid = new CFTabGrid(this);
    m_grid->SetAutoDelete(true);
    (void)m_grid->Init(this, IDC_FTAB_GRID, &m_data);
    m_combo = new CPCombo;
    m_combo->SetAutoDelete(true);
    (void)m_combo->Attach(this, IDC_FTAB_BOLAG);
    (void)BindRadio(m_mode, kModeRadios);
    (void)BindRadio(m_showAll, kShowRadios);
    (void)BindCtrl(m_notes, IDC_FTAB_ANTECKNINGAR);
    m_showAll = 1;
    m_mode = CFTabData::kViewRRBR;
    (void)FillBolagCombo();
    // SelectBolag has done this already if a company was shown. The call here gives the table data
    // its options also when none was.
    ApplyViewOptions();
    ApplyLayout();
    return true;
}

void CFTabDlg::OnDestroy() {
    // The grid works on m_data, which belongs to this dialog, so it lets go of the data first.
    // With both pointers null, the methods called later skip the controls.
    if (m_grid) m_grid->SetGridData(nullptr);
    m_grid = nullptr;
    m_combo = nullptr;
    CMDIDialog::OnDestroy();
}

// The company to select is sought in three steps: the one selected now, then the start company if
// the group has it, then the group's first. The count returned is that of the group's companies,
// which can differ from the number of entries in the selector.
int CFTabDlg::FillBolagCombo() {
    const std::vector<CBolag*> companies = FTabSelectorCompanies(false);
    CSamtrakData* group = GetSamtrakData();
    const int count = group ? group->m_BolagHanterare.GetSize() : 0;
    if (!m_combo) return count;
    int selectId = 0;
    int key = 0;
    // Read before the content is reset below, so that a refill keeps the user's company.
    if (m_combo->GetSelKey(key) >= 0) {
        selectId = key;
    } else if (group && m_nStartBolag != 0 && group->m_BolagHanterare.FindBolag(m_nStartBolag)) {
        selectId = m_nStartBolag;
    } else if (group && count > 0) {
        selectId = group->m_BolagHanterare.GetAt(0)->m_nID;
    }
    {
        // Emptying and refilling the selector must not be handled as a choice by the user. The
        // guard ends before the HandleChange below, which would otherwise return at once.
        ChangeGuard guard(g_inFTabChange);
        m_combo->ResetContent(false);
        int selected = -1;
        for (CBolag* company : companies) {
            const int index = m_combo->AddStringKey(company->m_strNamn, company->m_nID);
            if (company->m_nID == selectId) selected = index;
        }
        CBolag* chosen = selected >= 0 && group ? group->m_BolagHanterare.FindBolag(selectId) : nullptr;
        // The wanted company may be in the group but not among the selector's entries; selected is
        // then still -1 and the parent company is looked up by name. If findText does not find
        // that either it gives -1, and the selector is left without a selection.
        if (!chosen && group) {
            const CString parent = group->m_BolagHanterare.GetModerBolagNamn();
            selected = m_combo->findText(ToQString(parent));
        }
        m_combo->setCurrentIndex(selected);
    }
    // With a company selected this shows it. With none it leads back here once at most, as
    // m_bRefilling stops the second round.
    HandleChange(IDC_FTAB_BOLAG);
    return count;
}

// Goes by the selector's key and not by m_data, so during a switch it can already name the new
// company while m_data still has the old one. The company is looked up in the group again on each
// call, and the result is null without a selection or an open group.
CBolag* CFTabDlg::GetSelectedBolag() const {
    if (!m_combo) return nullptr;
    int key = 0;
    if (m_combo->GetSelKey(key) < 0) return nullptr;
    CSamtrakData* group = GetSamtrakData();
    return group ? group->m_BolagHanterare.FindBolag(key) : nullptr;
}

void CFTabDlg::SelectBolagAndRad(int companyId, int row) {
    CSamtrakData* group = GetSamtrakData();
    if (!group || !m_combo) return;
    CBolag* company = group->m_BolagHanterare.FindBolag(companyId);
    // A company that is hidden from the table or missing in the selector leaves the selection as
    // it is; the row below is then set in the table already shown.
    if (company && company->m_bVisaIFtgTabla) {
        const int index = m_combo->FindKey(FormatString("%d", companyId));
        if (index >= 0) {
            {
                ChangeGuard guard(g_inFTabChange);
                m_combo->setCurrentIndex(index);
            }
            HandleChange(IDC_FTAB_BOLAG);
        }
    }
    // Row 0 is refused and so is a row past the table. The grid counts one higher: row 7 becomes
    // grid row 8, which CurrentRowCode turns back into 7.
    if (m_grid && row > 0 && row < group->m_KolumnHanterare.GetRowCount())
        (void)m_grid->SetCurrentCell(row + 1, kFocusColumn + 1);
}

void CFTabDlg::ApplyViewOptions() {
    int mode = m_mode.GetInt();
    // A value outside the three modes, such as one from a radio group with nothing chosen, falls
    // back to the view with both parts.
    if (mode < CFTabData::kViewRR || mode > CFTabData::kViewRRBR) mode = CFTabData::kViewRRBR;
    m_data.SetViewOptions(m_showAll.GetInt() != 0, mode);
}

void CFTabDlg::ShowBalansWarning(const CBolag* company) {
    CBolag* selected = GetSelectedBolag();
    // Callers may pass a company that is not on show; its warning must not land on the selected
    // one's label. An empty text hides the label.
    if (!company || company != selected) return;
    const CString text = BalansWarningText(false, *selected);
    SetItemText(IDC_FTAB_VARNING, text);
    ShowCtrl(IDC_FTAB_VARNING, !text.IsEmpty());
}

// Called from HandleChange with the change flag set. The table data decides whether anything is to
// be done: when it has the company already, nothing here is touched and the caller skips its
// redraw.
bool CFTabDlg::SelectBolag(CBolag* company) {
    if (!m_data.SetBolag(company)) return false;
    if (!company) return true;
    {
        // Moving the selector and loading the notes are not edits. Without the guard they could
        // come back as changes and write to the company.
        ChangeGuard guard(g_inFTabChange);
        const int index = m_combo ? m_combo->FindKey(FormatString("%d", company->m_nID)) : -1;
        if (m_combo && index >= 0) m_combo->setCurrentIndex(index);
        m_notes = company->m_strTablaNot;
    }
    ShowBalansWarning(company);
    ApplyViewOptions();
    SetItemText(IDC_FTAB_IMPORT, company->m_nRoll == CBolag::kUndersamtrak ? "&Imp. undersamtrak ..." : "&Import ...");
    if (m_grid) m_grid->LayoutColumns();
    HandleChange(0);
    return true;
}

void CFTabDlg::MarkModified() {
    if (CSamtrakData* group = GetSamtrakData()) group->SetModified(1);
}

// The conditions match those OnButton and the menu check, so a new condition belongs in both
// places. The parent company has no acquisition analysis, last year's table needs rows, and the
// account links need at least one account.
void CFTabDlg::UpdateButtons() {
    CBolag* company = GetSelectedBolag();
    CSamtrakData* group = GetSamtrakData();
    EnableCtrl(IDC_FTAB_FORVANALYS, company && !company->IsModer());
    EnableCtrl(IDC_FTAB_FGTABLA, group && group->m_KolumnHanterareFg.GetRowCount() > 0);
    EnableCtrl(IDC_FTAB_KOPPLTABELL, company && company->m_KontoHanterare.GetSize() > 0);
}

// Does nothing while another change is being handled, which is what stops the updates made below
// from starting new rounds.
void CFTabDlg::HandleChange(int id) {
    if (g_inFTabChange) return;
    CBolag* company = GetSelectedBolag();
    if (!company) {
        // With no company selected the selector is filled again, once.
        if (m_bRefilling) return;
        m_bRefilling = true;
        (void)FillBolagCombo();
        m_bRefilling = false;
        return;
    }
    ChangeGuard guard(g_inFTabChange);
    CSamtrakData* group = GetSamtrakData();
    switch (id) {
    case IDC_FTAB_GRID:
        // The sums are worked out before the refresh, so that the redraw and the balance warning
        // show the new figures.
        if (group) group->m_KolumnHanterare.RecalcAll(false, company);
        RefreshForCompany(company);
        break;
    case IDC_FTAB_ANTECKNINGAR: company->m_strTablaNot = m_notes; break;
    case IDC_FTAB_BOLAG:
        if (m_grid) {
            bool changed = false;
            {
                // Holds the grid while company, options and columns are exchanged. The lock ends
                // with this block, so the redraw below comes after it.
                const CGridUpdateLock lock(*m_grid);
                changed = SelectBolag(company);
            }
            if (changed) m_grid->Redraw();
        }
        break;
    default:
        if (IsViewControl(id)) {
            ApplyViewOptions();
            if (m_grid) m_grid->Redraw();
        }
        break;
    }
    UpdateButtons();
    MarkModified();
}

// Choosing a company or a view is always allowed. Anything else needs a selected company, a group
// that can be unlocked and a table that is not marked as done; for a marked one the user may
// remove the mark and go on.
bool CFTabDlg::MayChange(int id) {
    if (id == IDC_FTAB_BOLAG || IsViewControl(id)) return true;
    CBolag* company = GetSelectedBolag();
    CSamtrakData* group = GetSamtrakData();
    if (!company || !group) return false;
    if (!group->QueryUnlock(false)) return false;
    if (IsFTabKlar(*company)) {
        if (MessageWarningType("Företagstablån är klarmarkerad. Vill du ta bort klarmarkeringen och fortsätta ändra "
                               "i företagstablån?",
                               MB_OKCANCEL | MB_ICONQUESTION) == IDOK) {
            company->m_Status.SetIngen();
            if (const auto& repaint = ShellServices().repaintDocumentTree) repaint();
        }
    }
    // Read again rather than remembered: after Cancel the mark is still there and the change is
    // refused, after OK it is gone and the change goes through.
    return !IsFTabKlar(*company);
}

int CFTabDlg::OnCtrlQueryChange(const PCtrlNotify& n) { return MayChange(n.id) ? 1 : 0; }

int CFTabDlg::OnCtrlCommitted(const PCtrlNotify& n) {
    const int result = CMDIDialog::OnCtrlCommitted(n);
    HandleChange(n.id);
    return result;
}

void CFTabDlg::OnSettings() {
    CBolag* company = GetSelectedBolag();
    CSamtrakData* group = GetSamtrakData();
    if (!company || !group) return;
    // The result decides only about the modified mark. The recalculation and the new column list
    // follow in either case.
    if (RunFTabInstDlg(*company, this)) MarkModified();
    group->m_KolumnHanterare.RecalcAll(false, company);
    ShowBalansWarning(company);
    m_data.BuildColumnList();
    if (m_grid) m_grid->LayoutColumns();
}

void CFTabDlg::Refresh() {
    (void)FillBolagCombo();
    m_data.BuildColumnList();
    if (m_grid) m_grid->LayoutColumns();
}

void CFTabDlg::RefreshColumns() {
    m_data.BuildColumnList();
    if (m_grid) m_grid->LayoutColumns();
}

void CFTabDlg::RebuildAfterCompanyListChange() {
    Refresh();
    CSamtrakData* group = GetSamtrakData();
    // SelectBolag sets the options only when the company changes, so the rows are rebuilt here for
    // a company that stayed the same.
    if (group && group->m_KolumnHanterare.GetRowCount() > 0) ApplyViewOptions();
    if (const auto& refresh = ShellServices().refreshDocumentTree) refresh();
}

void CFTabDlg::StepCompany(int command) {
    if (!m_combo) return;
    if (m_combo->isVisible() && m_combo->isEnabled()) m_combo->setFocus();
    const int index = StepSelectorEntry(command, m_combo->currentIndex(), m_combo->count());
    // A negative index means there is no entry to move to, and the selection stays.
    if (index < 0) return;
    {
        ChangeGuard guard(g_inFTabChange);
        m_combo->setCurrentIndex(index);
    }
    HandleChange(IDC_FTAB_BOLAG);
}

void CFTabDlg::FillContextMenu(CRButtonMenu& menu) {
    CBolag* company = GetSelectedBolag();
    CMainFrame* frame = Frame();
    const bool row = !CurrentRowCode().IsEmpty();
    // The frame's commands are enabled only when a frame exists and has a handler for them.
    const auto framed = [frame](int id) { return frame && frame->HasCommandHandler(id); };
    menu.AddCommand("Visa konto ...", IDC_FTAB_VISAKONTO, company != nullptr, this);
    menu.AddCommand("Ny tablårad ...", ID_NEW_TABLE_ROW, row, this);
    menu.AddCommand("Ändra tablårad ...\tCtrl+Ä", ID_CHANGE_TABLE_ROW, row, this);
    menu.AddCommand("Ta bort tablårad ...", ID_DELETE_TABLE_ROW, row, this);
    if (company)
        menu.AddCommand("Kopplingstabell ...", ID_FTAB_KOPPLINGSTABELL, company->m_KontoHanterare.GetSize() > 0, this);
    menu.AddSeparator();
    menu.AddCommand("Samtraktablå ...\tCtrl+K", ID_GROUP_TABLE, framed(ID_GROUP_TABLE), this);
    menu.AddCommand("Dokumentträd ...\tCtrl+D", ID_TOGGLE_DOCUMENT_TREE, framed(ID_TOGGLE_DOCUMENT_TREE), this);
    menu.AddSeparator();
    menu.AddCommand("&Skriv ut ...", ID_PRINT_CENTRE, company != nullptr, this);
    menu.AddCommand("Skriv till textfil ...", ID_FTAB_TEXTFILE, company != nullptr, this);
    menu.AddCommand("Skriv till Excel-fil ...", ID_FTAB_EXCEL, company != nullptr, this);
}

// Printing and the Excel export take the same path as the main menu, through OnCmdMsg with code 0.
// The account button's id goes straight to OnButton, since OnCmdMsg takes that id only as a click.
bool CFTabDlg::OnMenuCommand(int commandId) {
    switch (commandId) {
    case ID_GROUP_TABLE:
    case ID_TOGGLE_DOCUMENT_TREE:
        if (CMainFrame* frame = Frame()) return frame->SendCommand(commandId);
        return false;
    case ID_PRINT_CENTRE:
    case ID_FTAB_EXCEL: return OnCmdMsg(commandId, 0);
    case IDC_FTAB_VISAKONTO: OnButton(IDC_FTAB_VISAKONTO); return true;
    default: return CMDIDialog::OnMenuCommand(commandId);
    }
}

void CFTabDlg::ExportTextFile() {
    if (!GetSelectedBolag()) return;
    CString folder;
    if (auto* app = dynamic_cast<CSamtrakApp*>(GetAppSupport())) folder = app->GetDataDocumentsFolder();
    CPFileDialog dialog(false, "*.txt", "företagstablå.txt", OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY,
                        "txt-filer (*.txt)|*.txt|Alla filer (*.*)|*.*||", this, folder.IsEmpty() ? nullptr : folder.c_str());
    dialog.SetTitle("Utskrift av företagstablå till fil");
    if (dialog.DoModal() != IDOK) return;
    (void)ExportTextFileTo(dialog.GetPathName());
}

bool CFTabDlg::ExportTextFileTo(const CString& path) {
    if (m_data.ExportToTextFile(path)) {
        (void)MessageWarningType("Utskriften klar", MB_OK | MB_ICONINFORMATION);
        return true;
    }
    (void)MessageWarningType(FormatString("Kan ej skapa '%s'.", path).c_str(), MB_OK | MB_ICONEXCLAMATION);
    return false;
}

// Any value but 0 holds the grid. Going from 1 to 0 makes up for the missed updates with one
// refresh, while a nested caller that puts back 1 causes none. Callers therefore hand back the
// value they got instead of 0.
int CFTabDlg::SetRedrawOption(int option) {
    const int previous = m_nRedrawOption;
    m_nRedrawOption = option;
    if (m_grid) m_grid->setUpdatesEnabled(option == 0);
    if (option == 0 && previous != 0) RefreshForCompany(nullptr);
    return previous;
}

void CFTabDlg::RefreshForCompany(const CBolag* company) {
    if (m_nRedrawOption != 0) return;
    CBolag* shown = m_data.GetBolag();
    // Null stands for whatever company is shown. A recalculation of another company needs no
    // redraw here.
    if (!shown || (company && company != shown)) return;
    ShowBalansWarning(shown);
    if (m_grid) {
        m_grid->Redraw();
    }
}

// Grid row 0 is above the table's rows, so grid row 4 is shown row 3. MapRow turns that into a row
// of the full table, which differs when unused rows are hidden. The menu and the row commands take
// an empty code as no row.
CString CFTabDlg::CurrentRowCode() const {
    CSamtrakData* group = GetSamtrakData();
    int row = 0;
    int column = 0;
    if (!group || !m_grid || !m_grid->GetCurrentCellRowCol(row, column) || row < 1) return CString();
    const int mapped = m_data.MapRow(row - 1);
    const CKolumnHanterare& rows = group->m_KolumnHanterare;
    if (mapped <= 0 || mapped >= rows.GetRowCount()) return CString();
    return rows.m_RadId.GetAt(mapped).m_strText;
}

void CFTabDlg::ShowUnplacedAccounts(CBolag& company) {
    // Both kinds must be absent for the message: accounts not linked to a base account and
    // accounts not placed on a table row.
    if (!company.m_KontoHanterare.HasOkopplade() && !company.m_KontoHanterare.HasOplaceradeKonton()) {
        (void)MessageWarningType("Alla konton är kopplade till baskonto och placerade på tablårad",
                                 MB_OK | MB_ICONINFORMATION);
        return;
    }
    ShowOKoppladeDlg(&company.m_KontoHanterare, company.m_nID);
}

void CFTabDlg::ShowKontoForCurrentRow() {
    int row = 0;
    int column = 0;
    // Without a current cell the row passed on is -1, the same as for grid row 0.
    if (!m_grid || !m_grid->GetCurrentCellRowCol(row, column)) row = 0;
    m_data.ShowKontoForRow(row - 1);
}

// Sets or removes the mark that MayChange checks before an edit. The tree is repainted because the
// status has changed.
void CFTabDlg::ToggleKlar() {
    CBolag* company = GetSelectedBolag();
    if (!company) return;
    if (IsFTabKlar(*company)) {
        company->m_Status.SetIngen();
    } else {
        company->m_Status.SetKlar();
    }
    MarkModified();
    if (const auto& repaint = ShellServices().repaintDocumentTree) repaint();
}

void CFTabDlg::OnButton(int id) {
    CBolag* company = GetSelectedBolag();
    CSamtrakData* group = GetSamtrakData();
    switch (id) {
    case IDC_FTAB_IMPORT:
        if (!company) return;
        ImportBalancesForCompany(company, this);
        UpdateButtons();
        return;
    case IDC_FTAB_INSTALLNINGAR: OnSettings(); return;
    case IDC_FTAB_FGVARDEN: EditPreviousYearValues(1); return;
    case IDC_FTAB_FGTABLA:
        if (!group || !group->m_BolagHanterare.HasFgAr()) {
            (void)MessageWarningType("Det finns inget samtrakbokslut för föregående år skapat i programmet.",
                                     MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        // Last year can exist in the group without table rows; the dialog is then not opened and
        // no message is given.
        if (group->m_KolumnHanterareFg.GetRowCount() > 0) RunFTabFGARDlg(company ? company->m_nID : 0, this);
        return;
    case IDC_FTAB_KOPPLTABELL:
        if (company) (void)EditKoppling(*company);
        UpdateButtons();
        return;
    case IDC_FTAB_EJPLAC:
    case IDC_FTAB_VISAKONTO:
        if (!company) return;
        // One check serves both buttons, as neither has anything to show before accounts are
        // imported.
        if (company->m_KontoHanterare.GetSize() == 0) {
            (void)MessageWarningType("Företaget har inte importerat några konton", MB_OK | MB_ICONINFORMATION);
            return;
        }
        if (id == IDC_FTAB_EJPLAC) {
            ShowUnplacedAccounts(*company);
        } else {
            ShowKontoForCurrentRow();
        }
        return;
    case IDC_FTAB_FORVANALYS:
        if (!company || company->IsModer()) return;
        WorksheetCommands().OpenAcquisitionAnalysis(company->m_nID);
        return;
    case IDC_FTAB_UPPGAR:
        // The message appears both when no handler is installed and when the handler reports that
        // it could not open.
        if (const auto& open = TablesHooks().annualReportData; open && open()) return;
        (void)MessageWarningType("'Uppgifter ÅR' kan tas upp först när årsredovisningen är skapad",
                                 MB_OK | MB_ICONINFORMATION);
        return;
    default: return;
    }
}

// The first switch takes the window's buttons and the second its menu commands. A command listed
// here counts as handled even when no company or row is selected, so it does not travel on to the
// base class.
bool CFTabDlg::OnCmdMsg(int id, int code) {
    if (code == BN_CLICKED && id != IDC_MDI_CLOSE) {
        switch (id) {
        case IDC_FTAB_IMPORT:
        case IDC_FTAB_INSTALLNINGAR:
        case IDC_FTAB_FGVARDEN:
        case IDC_FTAB_FGTABLA:
        case IDC_FTAB_KOPPLTABELL:
        case IDC_FTAB_EJPLAC:
        case IDC_FTAB_VISAKONTO:
        case IDC_FTAB_FORVANALYS:
        case IDC_FTAB_UPPGAR: OnButton(id); return true;
        default: break;
        }
    }
    if (code == 0) {
        switch (id) {
        case ID_FTAB_KOPPLINGSTABELL: OnButton(IDC_FTAB_KOPPLTABELL); return true;
        case ID_TRACE_AMOUNT: OnButton(IDC_FTAB_VISAKONTO); return true;
        case ID_MARK_DONE: ToggleKlar(); return true;
        case ID_FTAB_TEXTFILE: ExportTextFile(); return true;
        case ID_PRINT_CENTRE:
            // The shown company's table in the preview window, whatever the
            // window shows.
            if (CBolag* company = GetSelectedBolag()) (void)PreviewCompanyTable(company->m_nID);
            return true;
        case ID_FTAB_EXCEL:
            if (CBolag* company = GetSelectedBolag()) {
                bool showAll = true;
                int mode = CFTabData::kViewRRBR;
                // The export uses the view on screen; the two values above are only starting
                // values for the call to fill.
                m_data.GetViewOptions(showAll, mode);
                (void)AskAndExportCompanyTables(company->m_nID, showAll, static_cast<uint32_t>(mode), this);
            }
            return true;
        case ID_NEW_TABLE_ROW: CreateTablaRad(); return true;
        case ID_CHANGE_TABLE_ROW:
        case ID_CHANGE_RECORD: {
            const CString code = CurrentRowCode();
            if (!code.IsEmpty()) ChangeTablaRad(code, GetSelectedBolag());
            return true;
        }
        case ID_DELETE_TABLE_ROW: {
            const CString code = CurrentRowCode();
            if (!code.IsEmpty()) DeleteTablaRad(code);
            return true;
        }
        case ID_FIRST_DOCUMENT:
        case ID_PREVIOUS_DOCUMENT:
        case ID_NEXT_DOCUMENT:
        case ID_LAST_DOCUMENT: StepCompany(id); return true;
        default: break;
        }
    }
    return CMDIDialog::OnCmdMsg(id, code);
}

bool CFTabDlg::OnUpdateCmdUI(CCmdUI& ui) {
    switch (ui.GetId()) {
    case ID_CHANGE_TABLE_ROW:
    case ID_CHANGE_RECORD:
    case ID_NEW_TABLE_ROW:
    case ID_DELETE_TABLE_ROW: ui.Enable(!CurrentRowCode().IsEmpty()); return true;
    case ID_MARK_DONE: {
        CMainFrame* frame = Frame();
        // With the document tree visible the command is reported as not handled here, leaving its
        // state to others.
        if (frame && frame->DocumentTreeBar() && frame->DocumentTreeBar()->isVisible()) return false;
        CBolag* company = GetSelectedBolag();
        ui.Enable(company != nullptr);
        ui.SetCheck(company && IsFTabKlar(*company) ? 1 : 0);
        return true;
    }
    case ID_FTAB_KOPPLINGSTABELL: {
        CBolag* company = GetSelectedBolag();
        ui.Enable(company && company->m_KontoHanterare.GetSize() > 0);
        return true;
    }
    case ID_TRACE_AMOUNT:
    case ID_FIRST_DOCUMENT:
    case ID_PREVIOUS_DOCUMENT:
    case ID_NEXT_DOCUMENT:
    case ID_LAST_DOCUMENT: ui.Enable(GetSelectedBolag() != nullptr); return true;
    default: return CMDIDialog::OnUpdateCmdUI(ui);
    }
}

void CFTabDlg::OnSetFocusHook() {
    CMDIDialog::OnSetFocusHook();
    // Uses the company in the table data, which is the one on show, to move the tree's selection
    // along with the focus.
    if (CBolag* company = m_data.GetBolag()) {
        if (CMainFrame* frame = Frame()) frame->SelectCompanyTableInTree(company->m_nID);
    }
}

void CFTabDlg::OnSize(int type, int cx, int cy) {
    CMDIDialog::OnSize(type, cx, cy);
    // A size can arrive before OnInitDialog has made the grid or after OnDestroy has dropped it.
    if (m_grid) m_grid->LayoutColumnsForNewSize();
}

// ---------------------------------------------------------------------------
// CFTabMDI

CFTabMDI::CFTabMDI() = default;

CFTabMDI::~CFTabMDI() {
    if (g_openFTab == this) g_openFTab = nullptr;
}

CFTabMDI* CFTabMDI::GetOpen() { return g_openFTab; }

CFTabDlg* CFTabMDI::GetDialog() const { return dynamic_cast<CFTabDlg*>(GetHostedDialog()); }

// A dialog that fails is deleted here, but the frame is left to the caller, which closes it. The
// window is registered last, so GetOpen never returns one without its dialog created.
bool CFTabMDI::Create(int startCompanyId, bool maximised) {
    if (!CreateMDIChild(kFTabWindowKind, kIdFTabTitle, QIcon(), maximised)) return false;
    auto* dialog = new CFTabDlg(this, startCompanyId);
    if (!dialog->CreateInHost(CFTabDlg::Template())) {
        delete dialog;
        return false;
    }
    g_openFTab = this;
    return true;
}

void CFTabMDI::focusInEvent(QFocusEvent* event) { CBaseMDI::focusInEvent(event); }

void CFTabMDI::resizeEvent(QResizeEvent* event) {
    CBaseMDI::resizeEvent(event);
    // A minimised window has no useful width to spread the columns over.
    if (isMinimized()) return;
    if (CFTabDlg* dialog = GetDialog(); dialog && dialog->GetGrid()) dialog->GetGrid()->LayoutColumns();
}

CFTabDlg* FindCompanyTableDialog() {
    CFTabMDI* open = CFTabMDI::GetOpen();
    return open ? open->GetDialog() : nullptr;
}

// A new window starts on the company through Create, so usually just the row remains to be set. An
// open window is brought to the front and switched if it shows another company.
void OpenCompanyTable(int companyId, int row, bool select) {
    CMainFrame* frame = CMainFrame::Get();
    if (!frame || !frame->MdiArea()) return;
    CFTabDlg* dialog = FindCompanyTableDialog();
    if (dialog) {
        if (CBaseMDI* host = dialog->GetHost()) frame->MdiArea()->setActiveSubWindow(host);
    } else {
        QMdiSubWindow* active = frame->MdiArea()->activeSubWindow();
        // A new window takes over the maximised state of the one that was active.
        const bool maximised = active && active->isMaximized();
        auto* window = new CFTabMDI;
        if (!window->Create(companyId, maximised)) {
            window->CloseFrame();
            return;
        }
        dialog = window->GetDialog();
        if (!dialog) return;
    }
    CBolag* shown = dialog->GetData().GetBolag();
    if (companyId != 0 && (!shown || shown->m_nID != companyId)) {
        // The grid is held while company and row change, and the refresh comes when the earlier
        // option is put back. If someone else already held it, it stays held.
        const int previous = dialog->SetRedrawOption(1);
        dialog->SelectBolagAndRad(companyId, row);
        (void)dialog->SetRedrawOption(previous);
    } else if (row > 0) {
        // Company 0 means the one on show, so only the row moves.
        dialog->SelectBolagAndRad(companyId != 0 ? companyId : (shown ? shown->m_nID : 0), row);
    }
    if (select) dialog->OnSetFocusHook();
}
