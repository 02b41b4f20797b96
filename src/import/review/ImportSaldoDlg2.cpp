/*
 * Shows the accounts of an import in a grid for review, or a company's stored accounts for
 * viewing, with the mode given at construction deciding which. The grid reads and edits m_data,
 * which the dialog owns, so the grid must be detached from it before the window goes. Callers fill
 * the data and the header before the dialog opens, because OnInitDialog reads both. In review
 * mode, accepting saves the mapping table and ends with 1, going back ends with -1 and cancelling
 * with 0; storing the balances is left to the caller.
 */
#include "import/review/ImportSaldoDlg2.h"

#include <iterator>

#include "foundation/env/Message.h"
#include "foundation/format/StrUtil.h"
#include "gridprint/gridwnd/Grid2.h"
#include "import/mapping/KopplaKontoData.h"
#include "import/mapping/KopplingDlg.h"
#include "model/company/Bolag.h"
#include "shell/group/PrintEntry.h"
#include "printroad/job/PrintHandler.h"
#include "uiframework/dialog/PMessageBox.h"
#include "uiframework/text/QtText.h"

namespace {

// clang-format off
const DlgItem kImportSaldoItems[] = {
    // The header holds the file's information: three lines and a fourth
    // when a long file name breaks the last one.
    {IDA_IMPORT_SALDO_HEADER, DlgItemKind::Static, "#AREA", 7, 4, 426, 44, 0},
    {IDC_IMPORT_SALDO_HEADER, DlgItemKind::Static, "{b:}", 12, 8, 416, 36, DIS_NOPREFIX},
    {IDC_IMPORT_SALDO_GRID, DlgItemKind::Static, "FTABLA", 7, 52, 426, 182, DIS_TABSTOP},
    {IDC_IMPORT_SALDO_FG, DlgItemKind::CheckBox, "Visa föregående års/periods värden", 7, 240, 200, 10,
     DIS_TABSTOP | DIS_GROUP},
    {IDC_IMPORT_SALDO_KONTROLLERA, DlgItemKind::PushButton, "&Kontrollera ...", 7, 256, 60, 14, DIS_TABSTOP},
    {IDC_IMPORT_SALDO_SKRIV_UT, DlgItemKind::PushButton, "Skriv &ut ...", 72, 256, 60, 14, DIS_TABSTOP},
    {IDC_IMPORT_SALDO_PREVIOUS, DlgItemKind::PushButton, "<< &Föregående", 197, 256, 60, 14, DIS_TABSTOP},
    {IDC_IMPORT_SALDO_OK, DlgItemKind::DefPushButton, "&Importera", 262, 256, 54, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 321, 256, 54, 14, DIS_TABSTOP},
    {ID_HELP, DlgItemKind::PushButton, "&Hjälp", 379, 256, 54, 14, DIS_TABSTOP},
};
// clang-format on

const DlgTemplate kImportSaldoTemplate{IDD_IMPORT_SALDO, "Importerade saldon", 440, 276, DS_RESIZABLE,
                                       kImportSaldoItems, static_cast<int>(std::size(kImportSaldoItems))};
// Shares the item list with the review template, so the same control ids work in both;
// OnInitDialog hides what viewing does not need.
const DlgTemplate kImportSaldoViewTemplate{IDD_IMPORT_SALDO_VIEW, "Importerade saldon", 440, 276, DS_RESIZABLE,
                                           kImportSaldoItems, static_cast<int>(std::size(kImportSaldoItems))};

const PLayoutEntry kImportSaldoLayout[] = {
    {IDA_IMPORT_SALDO_HEADER, 1, 0},        {IDC_IMPORT_SALDO_HEADER, 1, 0},
    {IDC_IMPORT_SALDO_GRID, 1, 1},          {IDC_IMPORT_SALDO_FG, 0, -1},
    {IDC_IMPORT_SALDO_KONTROLLERA, 0, -1},  {IDC_IMPORT_SALDO_SKRIV_UT, 0, -1},
    {IDC_IMPORT_SALDO_PREVIOUS, -1, -1},    {IDC_IMPORT_SALDO_OK, -1, -1},
    {IDCANCEL, -1, -1},                     {ID_HELP, -1, -1},
    {-1, 0, 0},
};

}  // namespace

// The template and the mode are chosen separately: mode 0 with the default resource -1 gets
// template 199 but still behaves as view only, since the code below asks for the mode.
CImportSaldoDlg2::CImportSaldoDlg2(int mode, int resourceId, QWidget* parent)
    : CBokslutBaseDialog(resourceId == IDD_IMPORT_SALDO_VIEW ? kImportSaldoViewTemplate : kImportSaldoTemplate,
                         parent),
      m_nMode(mode),
      m_data(mode == 0) {}

// The window is destroyed here, while m_data still exists and a virtual call still reaches this
// class's OnDestroy; from the base destructor it no longer would.
CImportSaldoDlg2::~CImportSaldoDlg2() {
    if (IsWindowCreated()) DestroyWindow();
}

// Returns a reference so that ApplyShowPreviousYear can write through it; one value serves both
// modes.
bool& CImportSaldoDlg2::ShowPreviousYearSetting() {
    static bool show = false;
    return show;
}

int CImportSaldoDlg2::GetHelpId() const { return m_nMode == 1 ? kImportSaldoHelpReview : kImportSaldoHelpView; }

bool CImportSaldoDlg2::OnInitDialog() {
    const bool result = CBokslutBaseDialog::OnInitDialog();
    SetCtrlText(IDC_IMPORT_SALDO_HEADER, m_strHeader);
    m_grid = new CPGrid2;
    m_grid->SetAutoDelete(true);
    (void)m_grid->Init(this, IDC_IMPORT_SALDO_GRID, &m_data);
    if (CPGridCombo2* combo = m_grid->GetComboControl()) {
        combo->SetChoiceList(m_data.GetComboList());
    }
    // Grid cells count from 1 where the data counts from 0, so data row 0 is grid row 1 and each
    // column constant gets 1 added. The same shift recurs wherever a cell is selected.
    if (m_data.GetRowCount() > 0) (void)m_grid->SetCurrentCell(1, CKontoSaldoData::kBaskonto + 1);
    m_data.SetRefusalListener([this](int row, const CString& typed) { RefuseBaskonto(row, typed); });

    // The kept choice goes into the variable before it is bound to the check box, and is applied
    // to the grid last, when the columns can be laid out.
    m_showFg = ShowPreviousYearSetting() ? 1 : 0;
    (void)BindCtrl(m_showFg, IDC_IMPORT_SALDO_FG);
    if (m_nMode == 0) {
        ShowCtrl(IDC_IMPORT_SALDO_PREVIOUS, false);
        EnableCtrl(IDC_IMPORT_SALDO_PREVIOUS, false);
        ShowCtrl(IDCANCEL, false);
        SetItemText(IDC_IMPORT_SALDO_OK, "&Stäng");
    }
    CreateAreas();
    ShowCtrl(IDA_IMPORT_SALDO_HEADER, !m_strHeader.IsEmpty());
    ShowCtrl(IDC_IMPORT_SALDO_HEADER, !m_strHeader.IsEmpty());
    SetLayoutTable(kImportSaldoLayout);
    ApplyShowPreviousYear(m_showFg != 0);
    return result;
}

void CImportSaldoDlg2::RefuseBaskonto(int row, const CString& typed) {
    // The callback may run after the window has been destroyed, so it checks m_grid again. It
    // returns the grid only when the refused cell could be made current, otherwise null.
    PostNotABaseAccount(this, typed, [this, row]() -> CPGridBase* {
        return m_grid && m_grid->SetCurrentCell(row + 1, CKontoSaldoData::kBaskonto + 1) ? m_grid : nullptr;
    });
}

void CImportSaldoDlg2::OnDestroy() {
    CBokslutBaseDialog::OnDestroy();
    // Takes the data away from the grid first, since m_data belongs to the dialog. The grid is not
    // deleted here because it was set to delete itself; clearing the pointer makes the later null
    // checks work.
    if (m_grid) m_grid->SetGridData(nullptr);
    m_grid = nullptr;
}

void CImportSaldoDlg2::ApplyShowPreviousYear(bool show) {
    ShowPreviousYearSetting() = show;
    m_data.SetShowPreviousYear(show);
    // Without a window there is no grid, yet the setting and the data have been updated, and
    // OnInitDialog lays out the columns from them.
    if (m_grid) {
        m_grid->LayoutColumns();
        m_grid->Redraw();
    }
}

int CImportSaldoDlg2::OnCtrlChanged(const PCtrlNotify& n) {
    const int result = CBokslutBaseDialog::OnCtrlChanged(n);
    if (n.id == IDC_IMPORT_SALDO_FG) ApplyShowPreviousYear(m_showFg != 0);
    return result;
}

void CImportSaldoDlg2::Kontrollera() {
    CString message;
    int first = 0;
    if (!GetKonton().ReportOkopplade(message, first)) {
        (void)MessageWarningType("Alla konton är kopplade till programmets baskonton.", MB_OK | MB_ICONINFORMATION);
        return;
    }
    (void)MessageWarningType(message.c_str(), MB_OK | MB_ICONEXCLAMATION);
    // With no account number to go to, the message is all the user gets.
    if (first == 0 || !m_grid) return;
    // Four characters are compared, so only four-digit accounts are found.
    const CString number = FormatString("%d", first);
    // Goes to the first row whose text begins with the number: for 1930, "1930 Bank" in data row 4
    // makes grid row 5 current, in the base account column.
    for (int r = 0; r < m_data.GetRowCount(); ++r) {
        const CString text = m_data.GetCellText(r, CKontoSaldoData::kKonto);
        if (text.GetLength() >= 4 && text.Left(4) == number) {
            (void)m_grid->SetCurrentCell(r + 1, CKontoSaldoData::kBaskonto + 1);
            return;
        }
    }
}

void CImportSaldoDlg2::SkrivUt() {
    std::unique_ptr<CPrintHandler> job = NewPrintHandler(true);
    // When the pages cannot be laid out, the job is freed on return and no preview opens;
    // otherwise the preview takes over its ownership.
    if (!PaginatePrintout(*job, m_data, 0)) return;
    ShowModalPreview(std::move(job));
}

bool CImportSaldoDlg2::AcceptImport() {
    if (m_nMode == 0) return true;
    CKontoHanterare& list = GetKonton();
    // Unmapped accounts do not block the import, but the default button is "Nej", so going on
    // takes a deliberate choice.
    if (list.HasOkopplade() &&
        MessageQuestion("Ett eller flera konton med saldo saknar koppling till programmets baskontoplan.  "
                        "Fortsätt ändå?",
                        MB_YESNO | MB_DEFBUTTON2) != IDYES)
        return false;
    CBolag* company = GetBolag();
    // Without accounts or without a company there is no mapping to save, and the dialog may close
    // at once.
    if (list.GetSize() > 0 && company) {
        CKopplaKontoData mapping;
        mapping.SetBolag(company);
        (void)mapping.LoadKonton(&list);
        company->m_KontoHanterare.m_nKontoplanTyp = list.m_nKontoplanTyp;
        // A failed save keeps the dialog open, so the user can try again or cancel.
        if (!mapping.SaveMappingTable()) return false;
    }
    return true;
}

bool CImportSaldoDlg2::ConfirmCancel() {
    // "Nej" is the default: an Enter pressed on the way keeps the review.
    return m_nMode == 0 || MessageQuestion("Vill du avbryta importen?", MB_YESNO | MB_DEFBUTTON2) == IDYES;
}

void CImportSaldoDlg2::OnCancel() {
    if (ConfirmCancel()) EndDialog(0);
}

bool CImportSaldoDlg2::OnCmdMsg(int id, int code) {
    // The buttons handled here do not reach the base class. Cancelling goes through OnCancel, so
    // the question is asked before the dialog ends.
    if (code == BN_CLICKED) {
        switch (id) {
            case IDC_IMPORT_SALDO_OK:
                if (AcceptImport()) EndDialog(1);
                return true;
            case IDC_IMPORT_SALDO_PREVIOUS: EndDialog(-1); return true;
            case IDC_IMPORT_SALDO_KONTROLLERA: Kontrollera(); return true;
            case IDC_IMPORT_SALDO_SKRIV_UT: SkrivUt(); return true;
            case IDCANCEL: OnCancel(); return true;
            default: break;
        }
    }
    return CBokslutBaseDialog::OnCmdMsg(id, code);
}
