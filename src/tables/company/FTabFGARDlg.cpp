/*
 * Runs the modal dialog that shows a company's table from the previous period. OnInitDialog
 * attaches the grid, the company selector and the bound values, then fills the selector.
 * HandleChange is the hub: user edits, company steps and refills of the selector end there, and it
 * moves the new choice into m_data or the company and redraws the grid. Code that sets the
 * selector itself does so under FgChangeGuard and then calls HandleChange once. The grid draws
 * from m_data, a member of the dialog, so it must let go of it before the dialog is gone.
 */
#include "tables/company/FTabFGARDlg.h"

#include <QKeyEvent>

#include "foundation/format/StrUtil.h"
#include "model/columns/KolumnHanterare.h"
#include "model/company/Bolag.h"
#include "model/company/BolagHanterare.h"
#include "model/data/SamtrakData.h"
#include "shell/frame/FrameCommands.h"
#include "tables/company/FTabDlg.h"
#include "tables/company/FTabGrid.h"
#include "tables/company/FTabPrint.h"
#include "tables/company/FTabWindowRules.h"
#include "uiframework/controls/PCheckButton.h"
#include "uiframework/controls/PCombo.h"
#include "uiframework/text/QtText.h"

namespace {

// clang-format off
const DlgItem kFTabFGARItems[] = {
    {IDC_FTAB_BOLAG_TEXT, DlgItemKind::Static, "&Företag:", 7, 9, 34, 8, 0},
    {IDC_FTAB_BOLAG, DlgItemKind::ComboBox, "", 42, 7, 150, 160, DIS_TABSTOP | DIS_VSCROLL},
    {IDC_FTAB_RR, DlgItemKind::RadioButton, "&RR", 200, 9, 30, 10, DIS_TABSTOP | DIS_GROUP},
    {IDC_FTAB_BR, DlgItemKind::RadioButton, "&BR", 233, 9, 30, 10, 0},
    {IDC_FTAB_RRBR, DlgItemKind::RadioButton, "RR/BR", 266, 9, 40, 10, 0},
    {IDC_FTAB_GRID, DlgItemKind::Static, "FTABLA", 7, 42, 426, 160, DIS_TABSTOP},
    {IDC_FTAB_VISA_ALLA, DlgItemKind::RadioButton, "Vi&sa alla", 7, 26, 50, 10, DIS_TABSTOP | DIS_GROUP},
    {IDC_FTAB_ENDAST_ANVANDA, DlgItemKind::RadioButton, "&Endast använda", 60, 26, 70, 10, 0},
    {IDC_FTAB_ANTECKNINGAR_TEXT, DlgItemKind::Static, "An&teckningar:", 7, 207, 60, 8, 0},
    {IDC_FTAB_ANTECKNINGAR, DlgItemKind::Edit, "", 7, 217, 240, 30,
     DIS_TABSTOP | DIS_MULTILINE | DIS_WANTRETURN | DIS_VSCROLL},
    {IDC_FTAB_VARNING, DlgItemKind::Static, "#", 240, 22, 193, 18, DIS_RIGHT},
    {IDC_FTABFGAR_PRINT, DlgItemKind::PushButton, "Skriv &ut ...", 263, 233, 54, 14, DIS_TABSTOP},
    {IDC_FTABFGAR_CLOSE, DlgItemKind::DefPushButton, "St&äng", 321, 233, 54, 14, DIS_TABSTOP},
    {IDC_FTABFGAR_HELP, DlgItemKind::PushButton, "&Hjälp", 379, 233, 54, 14, DIS_TABSTOP},
};
// clang-format on

const DlgTemplate kFTabFGARTemplate{IDD_FTABFGAR, "Belopp från föregående års/periods företagstablå", 440, 254,
                                    DS_RESIZABLE, kFTabFGARItems, static_cast<int>(std::size(kFTabFGARItems))};

const PLayoutEntry kFTabFGARLayout[] = {
    {IDC_FTAB_GRID, 1, 1},         {IDC_FTAB_VARNING, 1, 0},     {IDC_FTAB_ANTECKNINGAR_TEXT, 0, -1},
    {IDC_FTAB_ANTECKNINGAR, 1, -1}, {IDC_FTABFGAR_PRINT, -1, -1}, {IDC_FTABFGAR_CLOSE, -1, -1},
    {IDC_FTABFGAR_HELP, -1, -1},   {-1, 0, 0},
};

// The second value of each pair is what m_mode holds while that radio is chosen; ApplyViewOptions
// passes it on to the data.
const PRadioPair kFgModeRadios[] = {
    {IDC_FTAB_RR, CFTabData::kViewRR}, {IDC_FTAB_BR, CFTabData::kViewBR}, {IDC_FTAB_RRBR, CFTabData::kViewRRBR}};
// 1 shows all rows and 0 only the used ones; ApplyViewOptions turns the number into a bool.
const PRadioPair kFgShowRadios[] = {{IDC_FTAB_VISA_ALLA, 1}, {IDC_FTAB_ENDAST_ANVANDA, 0}};

constexpr int kFTabFGARWidth = 800;
constexpr int kFTabFGARHeight = 500;

// The window's own re-entry flag.
bool g_inFTabFGARChange = false;

// Sets the re-entry flag for a scope and puts the earlier value back instead of clearing it. A
// guard inside another one thus restores true, and the outer scope stays protected until its own
// end.
class FgChangeGuard {
public:
    FgChangeGuard() : m_was(g_inFTabFGARChange) { g_inFTabFGARChange = true; }
    ~FgChangeGuard() { g_inFTabFGARChange = m_was; }
    FgChangeGuard(const FgChangeGuard&) = delete;
    FgChangeGuard& operator=(const FgChangeGuard&) = delete;

private:
    bool m_was;
};

// Shared by OnCtrlQueryChange and HandleChange, so both agree on which radios change the view.
bool IsFgViewControl(int id) {
    return id == IDC_FTAB_VISA_ALLA || id == IDC_FTAB_ENDAST_ANVANDA || id == IDC_FTAB_RR || id == IDC_FTAB_BR ||
           id == IDC_FTAB_RRBR;
}

}  // namespace

CFTabFGARDlg::CFTabFGARDlg(int startCompanyId, QWidget* parent)
    : CBaseDialog(kFTabFGARTemplate, parent), m_nStartBolag(startCompanyId) {
    SetLayoutTable(kFTabFGARLayout);
}

// The window is closed here, not left to the base class: an OnDestroy call made from here still
// reaches this class's override, and m_data still exists.
CFTabFGARDlg::~CFTabFGARDlg() {
    if (IsWindowCreated()) DestroyWindow();
}

// The order matters: FillBolagCombo needs the attached selector, and through HandleChange it reads
// the bound values and uses the grid. The closing ApplyViewOptions gives m_data its options also
// when there is no company to select, since HandleChange then returns before it gets that far.
bool CFTabFGARDlg::OnInitDialog() {
    const bool result = CBaseDialog::OnInitDialog();
    // Without a window the grid opens no account view and adds no entries to the context menu.
    m_grid = new CFTabGrid(nullptr);
    m_grid->SetAutoDelete(true);
    (void)m_grid->Init(this, IDC_FTAB_GRID, &m_data);
    m_combo = new CPCombo;
    m_combo->SetAutoDelete(true);
    (void)m_combo->Attach(this, IDC_FTAB_BOLAG);
    (void)BindRadio(m_mode, kFgModeRadios);
    (void)BindRadio(m_showAll, kFgShowRadios);
    (void)BindCtrl(m_notes, IDC_FTAB_ANTECKNINGAR);
    m_showAll = 1;
    m_mode = CFTabData::kViewRRBR;
    SetSize(kFTabFGARWidth, kFTabFGARHeight);
    (void)FillBolagCombo();
    ApplyViewOptions();
    return result;
}

// The grid is detached from m_data first. The cleared pointers make later calls, such as
// GetSelectedBolag or StepCompany, stop at their null checks.
void CFTabFGARDlg::OnDestroy() {
    if (m_grid) m_grid->SetGridData(nullptr);
    m_grid = nullptr;
    m_combo = nullptr;
    CBaseDialog::OnDestroy();
}

// The selector's keys are company ids, set in FillBolagCombo. The result is null without a
// selector, a selection or a group, so callers must check it.
CBolag* CFTabFGARDlg::GetSelectedBolag() const {
    int key = 0;
    if (!m_combo || m_combo->GetSelKey(key) < 0) return nullptr;
    CSamtrakData* group = GetSamtrakData();
    return group ? group->m_BolagHanterare.FindBolag(key) : nullptr;
}

// Refills the selector under the guard, so the changes on the way are ignored, and then handles
// the final selection once. With ids 4, 7 and 9, start id 7 selects its own entry, while start id
// 5 matches none and falls back to index 0. An empty list gives index -1. The count is returned
// even when there is no selector.
int CFTabFGARDlg::FillBolagCombo() {
    const std::vector<CBolag*> companies = FTabSelectorCompanies(true);
    if (!m_combo) return static_cast<int>(companies.size());
    {
        FgChangeGuard guard;
        m_combo->ResetContent(false);
        int selected = -1;
        for (CBolag* company : companies) {
            const int index = m_combo->AddStringKey(company->m_strNamn, company->m_nID);
            if (company->m_nID == m_nStartBolag) selected = index;
        }
        if (selected < 0 && !companies.empty()) selected = 0;
        m_combo->setCurrentIndex(selected);
    }
    HandleChange(IDC_FTAB_BOLAG);
    return static_cast<int>(companies.size());
}

// A mode outside kViewRR to kViewRRBR becomes kViewRRBR. Only the data changes here; redrawing is
// left to the caller.
void CFTabFGARDlg::ApplyViewOptions() {
    int mode = m_mode.GetInt();
    if (mode < CFTabData::kViewRR || mode > CFTabData::kViewRRBR) mode = CFTabData::kViewRRBR;
    m_data.SetViewOptions(m_showAll.GetInt() != 0, mode);
}

// An empty text, which is also what a missing company gives, hides the warning instead of leaving
// a blank control.
void CFTabFGARDlg::ShowBalansWarning() {
    CBolag* company = GetSelectedBolag();
    const CString text = company ? BalansWarningText(true, *company) : CString();
    SetItemText(IDC_FTAB_VARNING, text);
    ShowCtrl(IDC_FTAB_VARNING, !text.IsEmpty());
}

// The guard keeps values set in here, such as the notes of a new company, from coming back as
// changes of their own. Without a company or group nothing is handled.
void CFTabFGARDlg::HandleChange(int id) {
    if (g_inFTabFGARChange) return;
    FgChangeGuard guard;
    CBolag* company = GetSelectedBolag();
    CSamtrakData* group = GetSamtrakData();
    if (!company || !group) return;
    switch (id) {
    case IDC_FTAB_GRID: group->m_KolumnHanterare.RecalcAll(true, company); break;
    case IDC_FTAB_ANTECKNINGAR: company->m_strFgTablaNot = m_notes; break;
    case IDC_FTAB_BOLAG:
        // The data changes company before the options are applied and the grid lays out its
        // columns, because the grid reads from it. The selection has already moved on here, so the
        // notes of the company being left must have been stored by their own change.
        if (m_data.SetBolag(company)) {
            m_notes = company->m_strFgTablaNot;
            ShowBalansWarning();
            ApplyViewOptions();
            if (m_grid) {
                m_grid->LayoutColumns();
                m_grid->Redraw();
            }
        }
        break;
    default:
        if (IsFgViewControl(id)) {
            ApplyViewOptions();
            if (m_grid) m_grid->Redraw();
        }
        break;
    }
    group->SetModified(1);
}

int CFTabFGARDlg::OnCtrlQueryChange(const PCtrlNotify& n) {
    return n.id == IDC_FTAB_BOLAG || n.id == IDC_FTAB_ANTECKNINGAR || IsFgViewControl(n.id) ? 1 : 0;
}

// The base class goes first, since HandleChange reads m_notes, m_mode and m_showAll and needs
// their new values.
int CFTabFGARDlg::OnCtrlCommitted(const PCtrlNotify& n) {
    const int result = CBaseDialog::OnCtrlCommitted(n);
    HandleChange(n.id);
    return result;
}

// Focus moves before the selection does, so a notes field that loses it does so while the former
// company is still selected. A negative index means there is nowhere to step.
void CFTabFGARDlg::StepCompany(int command) {
    if (!m_combo) return;
    if (m_combo->isVisible() && m_combo->isEnabled()) m_combo->setFocus();
    const int index = StepSelectorEntry(command, m_combo->currentIndex(), m_combo->count());
    if (index < 0) return;
    {
        FgChangeGuard guard;
        m_combo->setCurrentIndex(index);
    }
    HandleChange(IDC_FTAB_BOLAG);
}

void CFTabFGARDlg::PrintTable() { PreviewFTab(true, GetSelectedBolag()); }

// The range test relies on the ids for previous and next lying between ID_FIRST_DOCUMENT and
// ID_LAST_DOCUMENT. The help button goes on to the base class.
bool CFTabFGARDlg::OnCmdMsg(int id, int code) {
    if (id == IDC_FTABFGAR_PRINT && (code == BN_CLICKED || code == 0)) {
        PrintTable();
        return true;
    }
    if (id == IDC_FTABFGAR_CLOSE && code == BN_CLICKED) {
        EndDialog(IDOK);
        return true;
    }
    if (code == 0 && id >= ID_FIRST_DOCUMENT && id <= ID_LAST_DOCUMENT) {
        StepCompany(id);
        return true;
    }
    return CBaseDialog::OnCmdMsg(id, code);
}

// Keypad and Shift are masked out before the comparison, so Ctrl+Home on the numeric keypad and
// Ctrl+Shift+Home both step, while Ctrl+Alt+Home goes to the base class.
bool CFTabFGARDlg::PreTranslateKey(QKeyEvent* event) {
    // Ctrl+Home, Ctrl+PgUp, Ctrl+PgDn and Ctrl+End step through the
    // companies, in the modal dialog as in the company table.
    if (event->type() == QEvent::KeyPress &&
        (event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) == Qt::ControlModifier) {
        int command = 0;
        switch (event->key()) {
        case Qt::Key_Home: command = ID_FIRST_DOCUMENT; break;
        case Qt::Key_PageUp: command = ID_PREVIOUS_DOCUMENT; break;
        case Qt::Key_PageDown: command = ID_NEXT_DOCUMENT; break;
        case Qt::Key_End: command = ID_LAST_DOCUMENT; break;
        default: break;
        }
        if (command != 0) {
            StepCompany(command);
            return true;
        }
    }
    return CBaseDialog::PreTranslateKey(event);
}

// The result is dropped because changes are written as they are made; closing has nothing left to
// save or undo.
void RunFTabFGARDlg(int startCompanyId, QWidget* parent) {
    CFTabFGARDlg dialog(startCompanyId, parent);
    (void)dialog.DoModal();
}
