// The company and group tables as an Excel workbook: one worksheet per
// company table, or the group table with the columns ticked for printing.
// The print centre's table pages and the table windows' "Excel" command
// (33228) start them; the table library makes the tables
// (PrintoutProviders()), the engine's table export writes the workbook.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "shell/dialogs/BaseDialog2.h"

class CGroupTableColumns;
class CPList;

// The data's documents folder followed by the file name; the folder is made
// when it is missing.
CString MakeExportPath(const char* fileName);

// The company tables of the companies (kind 0 RR, 1 BR, 2 both) into one
// workbook, a sheet per company named by its display name; true when every
// sheet was written. A company the group does not hold stops the export
// with "Kan ej skapa '%s'."; a cancelled file dialog stops it quietly.
bool ExportCompanyTableToExcel(bool allRows, uint32_t kind, const std::vector<uint32_t>& companyIds);
// The group table with the ticked columns; false without a parent company
// or when it could not be written (then said).
bool ExportGroupTableToExcel(bool allRows, uint32_t kind, const CGroupTableColumns& columns);

enum FTabExcelDlgIds : int {
    IDD_FTAB_EXCEL = 231,
    IDC_FTAB_EXCEL_LIST = 1851,
    IDC_FTAB_EXCEL_ALL = 9528,
    IDC_FTAB_EXCEL_NONE = 9529,
};

// "Välj företag i företagstablå": the companies whose tables go to the
// workbook, the company given preselected.
class CFTabExcelDlg : public CBaseDialog2 {
    Q_OBJECT
public:
    explicit CFTabExcelDlg(int companyId, QWidget* parent = nullptr);
    ~CFTabExcelDlg() override;

    bool OnInitDialog() override;
    bool OnCmdMsg(int id, int code) override;
    // Collects the chosen companies; with none chosen the dialog stays.
    void OnOK() override;
    CPList& GetList() const { return *m_list; }

    // The chosen companies in list order (after IDOK).
    std::vector<uint32_t> m_companyIds;

private:
    int m_companyId;
    std::unique_ptr<CPList> m_list;
};

// The company-table window's 33228: asks for the companies with
// CFTabExcelDlg (the shown one preselected) and exports their tables.
bool AskAndExportCompanyTables(int shownCompanyId, bool allRows, uint32_t kind, QWidget* parent);

// The indent of the companies under the parent in the company lists (the
// lists have no tab stops: blanks stand for the tab).
inline constexpr const char* kCompanyIndent = "    ";

// Fills a list with the group's companies shown in the tables: the display
// names, an indent for every company but the parent, the ids as item
// numbers.
void FillCompanyList(CPList& list);
