/*
 * Lets the user pick a company of the group and starts the import of its balances. The menu
 * command opens the dialog through the balance import UI, and the dialog fills its list from the
 * group's companies and keeps the chosen one as a pointer into the group's data. The command then
 * hands that company, with the company table window if one was found, to ImportBalancesForCompany.
 * The command is registered from a callback that runs when the main frame is created, so
 * InstallImportCommands has to be called before that.
 */
#include "import/review/ImportSaldoSamtrakDlg.h"

#include <iterator>

#include "foundation/format/StrUtil.h"
#include "import/sie/BalanceImport.h"
#include "model/company/Bolag.h"
#include "model/company/BolagHanterare.h"
#include "model/data/SamtrakData.h"
#include "model/services/ShellServices.h"
#include "shell/dialogs/BokslutBaseDialog.h"
#include "shell/frame/FrameCommands.h"
#include "shell/frame/FrameTools.h"
#include "shell/frame/MainFrame.h"
#include "uiframework/controls/PList.h"
#include "uiframework/dialog/PMessageBox.h"
#include "uiframework/text/QtText.h"

namespace {

// The titles, the column descriptions and the fields of EntryText must keep the same order and
// number, since the list matches them by position.
constexpr const char* kSaldoSamtrakTitles = "Typ\tFöretag\tOrg.nr\tKundnr";

// clang-format off
const DlgItem kSaldoSamtrakItems[] = {
    {IDC_STATIC, DlgItemKind::Static,
     "Välj samtrakföretag för vilket saldon ska importeras. Sker import från en xml-fil genererad i Pelgo Saldex "
     "eller Pelgo Samtrak", 7, 7, 306, 18, DIS_NOPREFIX},
    {IDC_STATIC, DlgItemKind::Static,
     "importeras förutom saldon till företagstablån även uppgifter till årsredovisningen.", 7, 25, 306, 9,
     DIS_NOPREFIX},
    {IDC_SALDO_SAMTRAK_HEADER, DlgItemKind::Static, kSaldoSamtrakTitles, 7, 40, 306, 9, DIS_NOPREFIX},
    {IDC_SALDO_SAMTRAK_LIST, DlgItemKind::ListBox, "", 7, 50, 306, 110, DIS_TABSTOP | DIS_VSCROLL},
    {IDC_SALDO_SAMTRAK_FORTSATT, DlgItemKind::DefPushButton, "&Fortsätt ...", 153, 167, 50, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 208, 167, 50, 14, DIS_TABSTOP},
    {ID_HELP, DlgItemKind::PushButton, "&Hjälp", 263, 167, 50, 14, DIS_TABSTOP},
};
// clang-format on
const DlgTemplate kSaldoSamtrakTemplate{IDD_IMPORT_SALDO_SAMTRAK, "Import - Saldon samtrakföretag", 320, 188, 0,
                                        kSaldoSamtrakItems, static_cast<int>(std::size(kSaldoSamtrakItems))};

// Role, name, number and customer number; no sorting (company order).
const ListColumnDesc kSaldoSamtrakColumns[] = {
    {kColumnAlignLeft, 10, true, false},
    {kColumnAlignLeft, 45, true, false},
    {kColumnAlignLeft, 25, true, false},
    {kColumnAlignLeft, 20, true, false},
};

}  // namespace

CImportSaldoSamtrakDlg::CImportSaldoSamtrakDlg(QWidget* parent)
    : CBaseDialog2(kSaldoSamtrakTemplate, parent), m_list(std::make_unique<CPList>()) {}

// Destroys the window while m_list, which is attached to it, still exists.
CImportSaldoSamtrakDlg::~CImportSaldoSamtrakDlg() {
    if (IsWindowCreated()) DestroyWindow();
}

// Every field is followed by a tab, the last one too, so an empty customer number still leaves its
// column in the text.
CString CImportSaldoSamtrakDlg::EntryText(const CBolag& company) {
    return FormatString("%s\t%s\t%s\t%s\t", company.GetRollText(false), company.m_strNamn, company.m_strOrgNr,
                        company.m_strKundNr);
}

bool CImportSaldoSamtrakDlg::OnInitDialog() {
    setWindowTitle(ToQString(SubstituteProductNameText("Import - Saldon samtrakföretag")));
    const bool result = CBaseDialog2::OnInitDialog();
    // The list must be attached before it gets its header and its rows.
    m_list->Attach(this, IDC_SALDO_SAMTRAK_LIST, 1024);
    m_list->CreateHeader(IDC_SALDO_SAMTRAK_HEADER, kSaldoSamtrakColumns);
    Fill();
    return result;
}

void CImportSaldoSamtrakDlg::Fill() {
    m_list->ResetContent();
    const CSamtrakData* group = GetSamtrakData();
    if (!group) return;
    const CBolagHanterare& companies = group->m_BolagHanterare;
    for (int i = 0; i < companies.GetSize(); ++i) {
        const CBolag* company = companies.GetAt(i);
        if (!company) continue;
        // A company hidden from the company table is left out, but the parent is listed even when
        // hidden. Rows and company indices can therefore differ: if the second of three companies
        // is hidden, row 1 shows the third. That is why each row carries the company's id.
        if (!company->m_bVisaIFtgTabla && company->m_nRoll != CBolag::kModer) continue;
        (void)m_list->AddStringWithInt(EntryText(*company), company->m_nID);
    }
    // The first row is preselected, so "Fortsätt" works at once.
    if (m_list->GetCount() > 0) m_list->SetCurSel(0);
}

void CImportSaldoSamtrakDlg::Continue() {
    // Cleared first, so that an earlier choice does not survive when nothing is selected. The
    // dialog ends with 1 even then, and the caller has to check the chosen company for null.
    m_pChosen = nullptr;
    int id = 0;
    const CSamtrakData* group = GetSamtrakData();
    if (group && m_list->GetSelItemInt(id) >= 0) m_pChosen = group->m_BolagHanterare.FindBolag(id);
    EndDialog(1);
}

bool CImportSaldoSamtrakDlg::OnCmdMsg(int id, int code) {
    // A double click on a row does the same as the "Fortsätt" button.
    if ((id == IDC_SALDO_SAMTRAK_FORTSATT && code == BN_CLICKED) ||
        (id == IDC_SALDO_SAMTRAK_LIST && code == LBN_DBLCLK)) {
        Continue();
        return true;
    }
    return CBaseDialog2::OnCmdMsg(id, code);
}

int CBalanceImportUi::RunCompanyChoice(CImportSaldoSamtrakDlg& dialog) { return dialog.DoModal(); }

void OnImportBalancesCommand() {
    CSamtrakData* group = GetSamtrakData();
    CFTabDlg* window = nullptr;
    // The table window is looked up for an open group, and only if the shell has supplied the
    // lookup; otherwise the import gets a null window. A group that exists without being open has
    // its modified mark cleared instead.
    if (group && group->m_bOpen) {
        if (const auto& find = ShellServices().findCompanyTableDialog) window = find();
    } else if (group) {
        group->m_bModified = 0;
    }
    CImportSaldoSamtrakDlg dialog;
    if (GetBalanceImportUi().RunCompanyChoice(dialog) != 1) return;
    // Null when no row was selected or there is no group, and then nothing is imported.
    if (CBolag* company = dialog.GetChosenCompany()) ImportBalancesForCompany(company, window);
}

void RegisterImportCommands(CMainFrame& frame) {
    frame.AddCommandHandler(ID_IMPORT_BALANCES, [] { OnImportBalancesCommand(); });
}

void InstallImportCommands() {
    // The frame is fetched when the callback runs, not now, as it need not exist yet. Each call
    // adds another callback, so one call at start is enough.
    FrameTools().frameCreated.push_back([] {
        if (CMainFrame* frame = CMainFrame::Get()) RegisterImportCommands(*frame);
    });
}
