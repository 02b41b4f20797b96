/*
 * Edits previous-year figures for the group and its parent company on private copies of two
 * columns, so a cancelled dialog leaves the group's table as it was. EditPreviousYearValues copies
 * the cells in, runs the dialog and copies them back after IDOK. Inside the dialog, the target
 * combo selects which column the data object works on, and OnGridChanged refreshes the sums, rows
 * and totals after an edit or a change of target. The radio buttons affect only the view. Both
 * ways of saving, OK and a Yes when cancelling, pass through ConfirmBalance, which looks at both
 * columns.
 */
#include "tables/prevyear/FGARDlg.h"

#include <cstdlib>
#include <iterator>

#include <QApplication>

#include "foundation/env/Message.h"
#include "foundation/format/TextUtil.h"
#include "printroad/job/PrintHandler.h"
#include "model/columns/KolumnHanterare.h"
#include "model/company/Bolag.h"
#include "model/company/BolagHanterare.h"
#include "model/data/SamtrakData.h"
#include "model/services/ShellServices.h"
#include "shell/frame/FrameCommands.h"
#include "shell/frame/FrameTools.h"
#include "shell/frame/MainFrame.h"
#include "shell/group/PrintEntry.h"
#include "tables/prevyear/FGARGrid.h"

namespace {

constexpr int kFGARHelp = 57670;
constexpr int kEntryGroup = 0;
constexpr int kEntryParent = 1;

// clang-format off
const DlgItem kFGARItems[] = {
    {IDC_FGAR_URVAL, DlgItemKind::GroupBox, "Urval", 7, 3, 246, 62, 0},
    {IDC_FGAR_TARGET, DlgItemKind::ComboBox, "", 14, 15, 150, 80, DIS_TABSTOP | DIS_VSCROLL | DIS_GROUP},
    {IDC_FGAR_VISA_ALLA, DlgItemKind::RadioButton, "V&isa alla", 14, 34, 60, 10, DIS_GROUP | DIS_TABSTOP},
    {IDC_FGAR_ENDAST, DlgItemKind::RadioButton, "&Endast anv.", 14, 48, 60, 10, 0},
    {IDC_FGAR_RR, DlgItemKind::RadioButton, "&RR", 96, 34, 36, 10, DIS_GROUP | DIS_TABSTOP},
    {IDC_FGAR_BR, DlgItemKind::RadioButton, "&BR", 96, 48, 36, 10, 0},
    {IDC_FGAR_RRBR, DlgItemKind::RadioButton, "RR/BR", 140, 34, 44, 10, 0},
    {IDC_FGAR_BELOPP_I, DlgItemKind::Static, "Belopp i #", 7, 70, 246, 8, DIS_NOPREFIX},
    {IDC_FGAR_GRID, DlgItemKind::Static, "FTABLA", 7, 80, 246, 168, DIS_TABSTOP | DIS_GROUP},
    {IDC_FGAR_TILLGANGAR_TEXT, DlgItemKind::Static, "Summa Tillgångar:", 110, 256, 70, 8, 0},
    {IDC_FGAR_TILLGANGAR, DlgItemKind::Edit, "", 183, 254, 70, 12, DIS_READONLY | DIS_RIGHT},
    {IDC_FGAR_SKULDER_EK_TEXT, DlgItemKind::Static, "Skulder o EK:", 110, 272, 70, 8, 0},
    {IDC_FGAR_SKULDER_EK, DlgItemKind::Edit, "", 183, 270, 70, 12, DIS_READONLY | DIS_RIGHT},
    {IDC_FGAR_SKRIV_UT, DlgItemKind::PushButton, "Skriv &ut ...", 7, 290, 56, 14, DIS_TABSTOP | DIS_GROUP},
    {IDC_FGAR_OK, DlgItemKind::DefPushButton, "&OK", 89, 290, 50, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 146, 290, 50, 14, DIS_TABSTOP},
    {kFGARHelp, DlgItemKind::PushButton, "&Hjälp", 203, 290, 50, 14, DIS_TABSTOP},
};
// clang-format on
const DlgTemplate kFGARTemplate{IDD_FGAR, "Föregående års/periods värden", 260, 310, DS_RESIZABLE, kFGARItems,
                                static_cast<int>(std::size(kFGARItems))};

// The row with id -1 closes the table. The combo box and the radio buttons have no entry here.
const PLayoutEntry kFGARLayout[] = {
    {IDC_FGAR_URVAL, 1, 0},       {IDC_FGAR_BELOPP_I, 1, 0},      {IDC_FGAR_GRID, 1, 1},
    {IDC_FGAR_TILLGANGAR_TEXT, -1, -1}, {IDC_FGAR_SKULDER_EK_TEXT, -1, -1},
    {IDC_FGAR_TILLGANGAR, -1, -1}, {IDC_FGAR_SKULDER_EK, -1, -1}, {IDC_FGAR_SKRIV_UT, 0, -1},
    {IDC_FGAR_OK, -1, -1},        {IDCANCEL, -1, -1},             {kFGARHelp, -1, -1},
    {-1, 0, 0},
};

// Each id array goes to Attach twice, as the controls and as their values, so SetValue takes a
// control id directly.
const int kShowAllIds[] = {IDC_FGAR_VISA_ALLA, IDC_FGAR_ENDAST};
const int kModeIds[] = {IDC_FGAR_RR, IDC_FGAR_BR, IDC_FGAR_RRBR};

CString FGARGrouped(const CNum& amount) {
    return amount.Format(CNum::kStyleGrouped, CNum::GetDecimalSeparator(), CNum::kCharProcess);
}

// The difference between the column's two balance-sheet totals, made
// non-negative; an empty total counts as 0.
CNum0 BalanceDifference(const CKolumnNum0& column) {
    // A missing row, an index outside the column and an invalid cell all count as 0, so an
    // untouched column balances.
    const auto value = [&column](int row) -> long long {
        if (row < 0 || !column.IsValidIndex(row) || !column.GetAt(row).IsValid()) return 0;
        return column.GetAt(row).m_Value;
    };
    // With 1500 in one total and 1200 in the other the result is 300, whichever side is larger.
    CNum0 difference;
    difference.m_Value = std::llabs(value(CBolag::FindSummaEfterT(false)) - value(CBolag::FindSummaT(false)));
    return difference;
}

// Null both when no group is loaded and when the group has no parent company, so callers must test
// the result.
CBolag* ParentCompany() {
    CSamtrakData* group = GetSamtrakData();
    return group ? group->m_BolagHanterare.GetModerBolag() : nullptr;
}

CString UnitText() {
    const CSamtrakData* group = GetSamtrakData();
    return group ? group->m_Enhet.GetText() : CString();
}

// A column of the group's table copied into the dialog's, whose cell count
// (one per row) stays.
void CopyPrevYearCells(CKolumnNum0& target, const CKolumnNum0& source) {
    // Stops at the shorter column. With 100 target cells and 80 source cells, cells 80 to 99 keep
    // what they had.
    const int count = target.GetCount();
    for (int i = 0; i < count && i < source.GetCount(); ++i) target.GetAt(i) = source.GetAt(i);
}

}  // namespace

// Only stores the wish for a target; the combo box is filled and the entry selected in
// OnInitDialog.
CFGARDlg::CFGARDlg(bool groupTarget, QWidget* parent)
    : CBokslutBaseDialog(kFGARTemplate, parent), m_bGroupTarget(groupTarget) {
    SetLayoutTable(kFGARLayout);
}

// The window has to go while this class's members and overrides still exist, since the grid reads
// m_data and OnDestroy detaches it.
CFGARDlg::~CFGARDlg() {
    if (IsWindowCreated()) DestroyWindow();
}

bool CFGARDlg::OnInitDialog() {
    const bool result = CBokslutBaseDialog::OnInitDialog();
    m_grid = new CFGARGrid;
    m_grid->SetAutoDelete(true);
    (void)m_grid->Init(this, IDC_FGAR_GRID, &m_data);
    SetItemText(IDC_FGAR_BELOPP_I, "Belopp i " + UnitText());

    (void)m_target.Attach(this, IDC_FGAR_TARGET);
    m_target.ResetContent(false);
    (void)m_target.AddStringKey("Samtrak", kEntryGroup);
    // Without a parent company the combo box holds the group's entry alone, and the group becomes
    // the target even if the caller asked for the parent.
    const CBolag* parent = ParentCompany();
    if (parent) (void)m_target.AddStringKey(parent->m_strNamn, kEntryParent);
    const bool group = m_bGroupTarget || !parent;
    m_target.SelectIntKey(group ? kEntryGroup : kEntryParent);
    // The target must be set before OnGridChanged below, which sums whichever column is current.
    m_data.SetTarget(group);

    (void)m_showAll.Attach(this, kShowAllIds, kShowAllIds);
    (void)m_showAll.SetValue(IDC_FGAR_VISA_ALLA);
    (void)m_mode.Attach(this, kModeIds, kModeIds);
    (void)m_mode.SetValue(IDC_FGAR_RRBR);
    // Repeats the radio buttons' start values for the data object, so the controls and the rows
    // agree from the beginning.
    m_data.SetViewOptions(true, CFGARData::kViewRRBR);
    OnGridChanged();
    SetSize(kWidth, kHeight);
    return result;
}

void CFGARDlg::OnDestroy() {
    CBokslutBaseDialog::OnDestroy();
    // Takes m_data away from the grid before the dialog's members are destroyed. The null pointer
    // then makes a later OnGridChanged skip the redraw.
    if (m_grid) m_grid->SetGridData(nullptr);
    m_grid = nullptr;
}

void CFGARDlg::OnGridChanged() {
    // Only the target column is summed; the other keeps its values. This comes first because the
    // rows and totals below should reflect the edited figures.
    CFGARData::SumLevelsNum0(&m_data.GetTargetColumn());
    m_data.BuildRowList();
    SetItemText(IDC_FGAR_SKULDER_EK, FGARGrouped(m_data.SumSkulderEK()));
    SetItemText(IDC_FGAR_TILLGANGAR, FGARGrouped(m_data.SumTillgangar()));
    if (m_grid) m_grid->Redraw();
}

// RR/BR is the fallback when neither of the other two modes is checked, and all rows show unless
// IDC_FGAR_ENDAST is checked.
void CFGARDlg::TakeViewOptions() {
    int mode = CFGARData::kViewRRBR;
    switch (m_mode.GetCheckedId()) {
    case IDC_FGAR_RR: mode = CFGARData::kViewRR; break;
    case IDC_FGAR_BR: mode = CFGARData::kViewBR; break;
    default: break;
    }
    m_data.SetViewOptions(m_showAll.GetCheckedId() != IDC_FGAR_ENDAST, mode);
}

int CFGARDlg::OnCtrlCommitted(const PCtrlNotify& n) {
    const int result = CBokslutBaseDialog::OnCtrlCommitted(n);
    switch (n.id) {
    case IDC_FGAR_TARGET: {
        int key = kEntryGroup;
        // A negative result means no entry is selected, and the current target then stays.
        if (m_target.GetSelKey(key) >= 0) m_data.SetTarget(key == kEntryGroup);
        OnGridChanged();
        break;
    }
    case IDC_FGAR_GRID:
        // Only a commit in the grid counts as a change. Switching target or view does not make
        // OnCancel ask about saving.
        m_bChanged = true;
        OnGridChanged();
        break;
    case IDC_FGAR_VISA_ALLA:
    case IDC_FGAR_ENDAST:
    case IDC_FGAR_RR:
    case IDC_FGAR_BR:
    case IDC_FGAR_RRBR:
        TakeViewOptions();
        break;
    default:
        break;
    }
    return result;
}

// Checks both columns whichever one is shown, because both are copied back after OK. If the group
// differs by 300 and the parent balances, the question names the group alone with 300.
bool CFGARDlg::ConfirmBalance() {
    const CNum0 group = BalanceDifference(m_data.GetSamtrakColumn());
    const CNum0 parentDiff = BalanceDifference(m_data.GetModerColumn());
    if (group.m_Value == 0 && parentDiff.m_Value == 0) return true;
    const CBolag* parent = ParentCompany();
    if (!parent) return false;
    const CString unit = UnitText();
    CString question;
    if (group.m_Value != 0 && parentDiff.m_Value != 0) {
        question = FormatText(
            "Tillgångs- och skuldsidan balanserar inte hos samtraken och %s.\nDiff. %s resp. %s %s. Fortsätt ändå?",
            parent->m_strNamn.c_str(), FGARGrouped(group).c_str(), FGARGrouped(parentDiff).c_str(), unit.c_str());
    } else if (parentDiff.m_Value != 0) {
        question = FormatText("Tillgångs- och skuldsidan balanserar inte hos %s.\nDiff. %s %s. Fortsätt ändå?",
                              parent->m_strNamn.c_str(), FGARGrouped(parentDiff).c_str(), unit.c_str());
    } else {
        question = FormatText("Tillgångs- och skuldsidan balanserar inte hos samtraken.\nDiff. %s %s. Fortsätt ändå?",
                              FGARGrouped(group).c_str(), unit.c_str());
    }
    // Any answer but Yes gives false, and the callers then keep the dialog open.
    return MessageQuestion(question.c_str(), MB_YESNO) == IDYES;
}

void CFGARDlg::Print() {
    // The job is freed on the early return; otherwise its ownership passes to the preview.
    std::unique_ptr<CPrintHandler> job = MakeFGARPrintJob(m_data);
    if (!job->CreatePages(1, kMaxPrintPages)) return;
    ShowModalPreview(std::move(job));
}

bool CFGARDlg::OnCmdMsg(int id, int code) {
    if (code == BN_CLICKED && id == IDC_FGAR_OK) {
        // A refused balance check still returns true: the click is handled and the user can go on
        // editing.
        if (ConfirmBalance()) EndDialog(IDOK);
        return true;
    }
    if (code == BN_CLICKED && id == IDC_FGAR_SKRIV_UT) {
        Print();
        return true;
    }
    return CBokslutBaseDialog::OnCmdMsg(id, code);
}

void CFGARDlg::OnCancel() {
    // Without edits the dialog closes unasked. Yes ends with IDOK, the only result that makes
    // EditPreviousYearValues store the columns; No falls through to the ordinary cancel.
    if (m_bChanged) {
        switch (MessageQuestion("Ska gjorda ändringar sparas?", MB_YESNOCANCEL)) {
        case IDYES:
            if (ConfirmBalance()) EndDialog(IDOK);
            return;
        case IDNO:
            break;
        default:
            return;  // the dialog stays
        }
    }
    CBokslutBaseDialog::OnCancel();
}

void EditPreviousYearValues(int groupTarget) {
    CSamtrakData* group = GetSamtrakData();
    if (!group) return;
    CKolumnHanterare& table = group->m_KolumnHanterare;
    CFGARDlg dialog(groupTarget != 0, QApplication::activeWindow());
    // Filled before DoModal, since OnInitDialog already computes sums and totals from these cells.
    CopyPrevYearCells(dialog.GetData().GetSamtrakColumn(), table.m_FgSamtrak);
    CopyPrevYearCells(dialog.GetData().GetModerColumn(), table.m_FgModer);
    if (dialog.DoModal() != IDOK) return;
    // Both columns are written back, whichever target was selected when the dialog closed.
    table.m_FgSamtrak.CopyCellsFrom(dialog.GetData().GetSamtrakColumn());
    table.m_FgModer.CopyCellsFrom(dialog.GetData().GetModerColumn());
    group->SetModified(1);
}

void InstallPreviousYearValues() {
    // The parent company gives 0, which selects its own entry; any other company gives 1 and so
    // the group.
    ShellServices().editPreviousYearValues = [](CBolag& company) { EditPreviousYearValues(company.IsModer() ? 0 : 1); };
    // Once per process: the frame's hooks outlive every installation.
    static bool registered = false;
    if (registered) return;
    registered = true;
    // The command is added when the hook runs, as there may be no main frame yet at installation.
    FrameTools().frameCreated.push_back([] {
        if (CMainFrame* frame = CMainFrame::Get()) frame->AddCommandHandler(ID_PREVIOUS_VALUES, [] { EditPreviousYearValues(1); });
    });
}
