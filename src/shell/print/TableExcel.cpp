/*
 * Exports company tables or the group table to an xlsx file under the data folder. An export takes
 * the open group and its table provider, builds the shared page settings, adds a left header and
 * hands the provider's table to the export engine. The company export sends one sheet at a time
 * through a shared exporter, while the group export writes its single table in one call.
 * CFTabExcelDlg fills its list through FillCompanyList and leaves the choice in m_companyIds,
 * which AskAndExportCompanyTables reads after IDOK and passes on.
 */
#include "shell/print/TableExcel.h"

#include <iterator>

#include "foundation/env/Clock.h"
#include "foundation/env/Message.h"
#include "foundation/files/FileTree.h"
#include "foundation/files/Path.h"
#include "foundation/format/StrUtil.h"
#include "gridprint/export/Excel.h"
#include "gridprint/export/Export.h"
#include "gridprint/grid/GridData.h"
#include "model/data/SamtrakData.h"
#include "shell/app/SamtrakApp.h"
#include "shell/print/PrintProviders.h"
#include "uiframework/controls/PList.h"

namespace {

// clang-format off
const DlgItem kFTabExcelItems[] = {
    {-1, DlgItemKind::Static, "Välj företag till Excel-utskriften:", 7, 7, 180, 8, 0},
    {IDC_FTAB_EXCEL_LIST, DlgItemKind::ListBox, "", 7, 18, 180, 110, DIS_TABSTOP | DIS_VSCROLL | DIS_MULTISEL},
    {-1, DlgItemKind::GroupBox, "Markera", 194, 14, 60, 50, 0},
    {IDC_FTAB_EXCEL_ALL, DlgItemKind::PushButton, "&Alla", 200, 26, 48, 14, DIS_TABSTOP},
    {IDC_FTAB_EXCEL_NONE, DlgItemKind::PushButton, "A&vm. alla", 200, 44, 48, 14, DIS_TABSTOP},
    {IDOK, DlgItemKind::DefPushButton, "&OK", 200, 96, 54, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 200, 114, 54, 14, DIS_TABSTOP},
};
// clang-format on

const DlgTemplate kFTabExcelTemplate{IDD_FTAB_EXCEL, "Välj företag i företagstablå", 261, 135, 0, kFTabExcelItems,
                                     static_cast<int>(std::size(kFTabExcelItems))};

CString TodayText() {
    // Month and day are zero-padded to a fixed width, so month 3 prints as 03.
    const ClockTime today = GetLocalClockTime();
    return FormatString("%04d-%02d-%02d", today.year, today.month, today.day);
}

// The page header's left part: the company's name and number, the
// group's period and unit.
CString LeftHeader(const CSamtrakData& group, const CBolag& company) {
    // Names and the unit are free text and go through EscapeHeaderText, because an ampersand
    // starts a code in an Excel header.
    CString text = EscapeHeaderText(company.m_strNamn);
    text += "\n";
    text += EscapeHeaderText(company.m_strOrgNr);
    text += "\nPeriod: ";
    text += group.m_RakStart.Format(2, '-');
    text += " - ";
    text += group.m_PeriodSlut.Format(2, '-');
    text += "\n";
    // The escaped unit is a temporary that lives until the whole statement ends, so its c_str()
    // stays valid during the formatting.
    text += FormatString("Enhet: %s\n", EscapeHeaderText(group.m_Enhet.GetText()).c_str());
    return text;
}

// Fills in what both exports share. The callers add the left header, which depends on the company,
// and the company export also sets autoFitColumns.
ExcelExportSettings TableSettings(const CString& path, const char* dialogTitle, const char* title) {
    ExcelExportSettings settings;
    settings.path = path;
    settings.kind = kExportExcel;
    settings.dialogTitle = dialogTitle;
    settings.centreHeader = EscapeHeaderText(title);
    // This text is not escaped, since &P has to reach Excel as the code for the page number.
    settings.rightHeader = "Sida: &P\nUtskrivet: " + TodayText();
    return settings;
}

void ReportCannotCreate(const CString& path) {
    MessageWarning(FormatString("Kan ej skapa '%s'.", path.c_str()).c_str());
}

}  // namespace

CString MakeExportPath(const char* fileName) {
    auto* app = dynamic_cast<CSamtrakApp*>(GetAppSupport());
    // Without a CSamtrakApp there is no data folder to ask for, so the bare file name comes back
    // as a relative path.
    if (!app) return fileName;
    // The result of making the folder is dropped: the caller gets the path even when the folder
    // could not be made.
    const CString folder = CombineFolderPath(app->GetDataRootFolder(), "Dokument");
    (void)CreateFolderTree(folder);
    return CombineFolderPath(folder, fileName);
}

bool ExportCompanyTableToExcel(bool allRows, uint32_t kind, const std::vector<uint32_t>& companyIds) {
    const CSamtrakData* group = GetSamtrakData();
    const auto& provider = PrintoutProviders().companyTables;
    if (!group || !provider || companyIds.empty()) return false;
    const CString path = MakeExportPath("Företagstablå.xlsx");
    // Declared outside the loop because the same exporter has to carry the workbook from the first
    // sheet to the last; count and i tell it where in the series a sheet stands.
    CPExport exporter;
    ExcelExportSettings settings = TableSettings(path, "Utskrift av företagstablå till Excel-fil", "Företagstablå");
    settings.autoFitColumns = "ALL";
    const int count = static_cast<int>(companyIds.size());
    for (int i = 0; i < count; ++i) {
        const int id = static_cast<int>(companyIds[static_cast<size_t>(i)]);
        // An unknown id gives a null company, and the provider is then not asked at all. A missing
        // company and a missing table end in the same refusal.
        const CBolag* company = group->m_BolagHanterare.FindBolag(id);
        const std::unique_ptr<CPGridData> table = company ? provider->MakeExportTable(id, allRows, static_cast<int>(kind)) : nullptr;
        if (!table) {
            ReportCannotCreate(settings.path);
            return false;
        }
        // The left header is the one setting that changes from sheet to sheet, so it is replaced
        // before the table is exported.
        settings.leftHeader = LeftHeader(*group, *company);
        const int result = table->ExportTable(nullptr, settings, exporter, count, i, company->GetVisningsNamn().c_str());
        // The loop goes on only after kExportDone. Any other result ends the whole export, and
        // just kExportFailed is reported.
        if (result == kExportDone) continue;
        if (result == kExportFailed) ReportCannotCreate(settings.path);
        return false;
    }
    return true;
}

bool ExportGroupTableToExcel(bool allRows, uint32_t kind, const CGroupTableColumns& columns) {
    const CSamtrakData* group = GetSamtrakData();
    const auto& provider = PrintoutProviders().groupTable;
    if (!group || !provider) return false;
    // The group's workbook carries the parent's name and number in its left header, so there is
    // nothing to print without a parent.
    const CBolag* parent = group->m_BolagHanterare.GetModerBolag();
    if (!parent) return false;
    const CString path = MakeExportPath("Samtraktablå.xlsx");
    ExcelExportSettings settings = TableSettings(path, "Utskrift av samtraktablå till Excel-fil", "Samtraktablå");
    settings.leftHeader = LeftHeader(*group, *parent);
    // A table of its own: the window's table keeps what it shows.
    const std::unique_ptr<CPGridData> table = provider->MakeExportTable(columns, allRows, static_cast<int>(kind));
    if (!table) return false;
    const int result = table->Export(nullptr, settings);
    // A result that is neither done nor failed returns false without a message.
    if (result == kExportFailed) {
        MessageBeep();
        ReportCannotCreate(settings.path);
    }
    return result == kExportDone;
}

// ---------------------------------------------------------------------------

void FillCompanyList(CPList& list) {
    // Emptied before the group is looked up, so that without a group the list ends up empty
    // instead of keeping old rows.
    list.ResetContent();
    const CSamtrakData* group = GetSamtrakData();
    if (!group) return;
    const CBolagHanterare& companies = group->m_BolagHanterare;
    for (int i = 0; i < companies.GetSize(); ++i) {
        const CBolag* company = companies.GetAt(i);
        // The parent is listed even when its own flag is off; the flag decides for the other
        // companies.
        if (!company->m_bVisaIFtgTabla && !company->IsModer()) continue;
        const CString name = company->IsModer() ? company->GetVisningsNamn() : kCompanyIndent + company->GetVisningsNamn();
        (void)list.AddStringWithInt(name, company->m_nID);
    }
}

CFTabExcelDlg::CFTabExcelDlg(int companyId, QWidget* parent)
    : CBaseDialog2(kFTabExcelTemplate, parent), m_companyId(companyId), m_list(std::make_unique<CPList>()) {}

// Defined here because the header only declares CPList, and the unique_ptr needs the complete type
// to delete it.
CFTabExcelDlg::~CFTabExcelDlg() = default;

bool CFTabExcelDlg::OnInitDialog() {
    const bool result = CBaseDialog2::OnInitDialog();
    // The list object must be attached to its control before FillCompanyList works through it.
    m_list->Attach(this, IDC_FTAB_EXCEL_LIST);
    FillCompanyList(*m_list);
    // If the given company is not listed, nothing is preselected and OnOK refuses until the user
    // picks one.
    for (int i = 0; i < m_list->GetCount(); ++i)
        if (std::atoi(m_list->GetItemText(i).c_str()) == m_companyId) m_list->SetSel(i, true);
    return result;
}

void CFTabExcelDlg::OnOK() {
    // Cleared first so that a repeated OK cannot append to an earlier choice.
    m_companyIds.clear();
    for (int i = 0; i < m_list->GetCount(); ++i)
        if (m_list->GetListModel().GetSel(i)) m_companyIds.push_back(static_cast<uint32_t>(std::atoi(m_list->GetItemText(i).c_str())));
    if (m_companyIds.empty()) {
        MessageInfo("Det finns inga uppgifter att skriva ut.");
        return;
    }
    EndDialog(IDOK);
}

bool CFTabExcelDlg::OnCmdMsg(int id, int code) {
    if (code == BN_CLICKED || code == 0) {
        switch (id) {
        case IDC_FTAB_EXCEL_ALL:
        case IDC_FTAB_EXCEL_NONE:
            // One loop serves both buttons: the comparison is true for the select-all button and
            // false for the other, which clears the rows.
            for (int i = 0; i < m_list->GetCount(); ++i) m_list->SetSel(i, id == IDC_FTAB_EXCEL_ALL);
            m_list->Invalidate(false);
            return true;
        default: break;
        }
    }
    return CBaseDialog2::OnCmdMsg(id, code);
}

// False covers both a cancelled dialog and an export that did not finish, so the caller cannot
// tell them apart.
bool AskAndExportCompanyTables(int shownCompanyId, bool allRows, uint32_t kind, QWidget* parent) {
    CFTabExcelDlg dialog(shownCompanyId, parent);
    if (dialog.DoModal() != IDOK) return false;
    return ExportCompanyTableToExcel(allRows, kind, dialog.m_companyIds);
}
