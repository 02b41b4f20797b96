// The company table window ("Företagstablå"): an MDI child (CFTabMDI, kind
// 18) hosting the dialog CFTabDlg (template 109) with the company selector,
// the view radios, the table's grid, the notes and the buttons that reach
// everything about the shown company. One window exists at a time.
#pragma once

#include <QPointer>

#include "foundation/values/DInt.h"
#include "foundation/values/DString.h"
#include "shell/views/BaseMDI.h"
#include "tables/company/FTabData.h"

class CBolag;
class CFTabGrid;
class CPCombo;
class CRButtonMenu;

enum FTabDlgIds : int {
    IDD_FTAB = 109,
    IDC_FTAB_BOLAG = 1348,
    IDC_FTAB_IMPORT = 1326,
    IDC_FTAB_INSTALLNINGAR = 1501,
    IDC_FTAB_FGVARDEN = 1502,
    IDC_FTAB_RR = 1387,
    IDC_FTAB_BR = 1386,
    IDC_FTAB_RRBR = 1760,
    IDC_FTAB_GRID = 1182,
    IDC_FTAB_VISA_ALLA = 1334,
    IDC_FTAB_ENDAST_ANVANDA = 1335,
    IDC_FTAB_ANTECKNINGAR_TEXT = 1564,
    IDC_FTAB_ANTECKNINGAR = 1563,
    IDC_FTAB_FGTABLA = 1509,
    IDC_FTAB_KOPPLTABELL = 1566,
    IDC_FTAB_EJPLAC = 1512,
    IDC_FTAB_VISAKONTO = 1567,
    IDC_FTAB_FORVANALYS = 1565,
    IDC_FTAB_UPPGAR = 1004,
    IDC_FTAB_VARNING = 1762,
    IDC_FTAB_BOLAG_TEXT = 1349,
};

// The window's own commands.
enum FTabCommandIds : int {
    ID_FTAB_TEXTFILE = 33208,
    ID_FTAB_EXCEL = 33228,
    ID_FTAB_KOPPLINGSTABELL = 33107,
};

inline constexpr int kFTabWindowKind = 18;

class CFTabDlg : public CMDIDialog {
    Q_OBJECT
public:
    // The company the window starts with (0: the first one).
    explicit CFTabDlg(CBaseMDI* host, int startCompanyId = 0);
    ~CFTabDlg() override;

    static const DlgTemplate& Template();

    CFTabData& GetData() { return m_data; }
    CFTabGrid* GetGrid() const { return m_grid; }

    // Refills the selector and selects a company; the number of companies
    // of the group.
    int FillBolagCombo();
    // Shows the company when it is one of the selector's; when 0 < row <
    // the row count, the row (as a shown row) and shown column 5 become
    // current.
    void SelectBolagAndRad(int companyId, int row);
    CBolag* GetSelectedBolag() const;
    // The radios into the table data; its rows rebuilt.
    void ApplyViewOptions();
    // Label 1762 for the company, when it is the one selected.
    void ShowBalansWarning(const CBolag* company);
    // "I&nställningar ...": dialog 161 for the selected company, then the
    // company recalculated, its warning and columns updated.
    void OnSettings();
    // The selector refilled and the columns rebuilt.
    void Refresh() override;
    // The column list rebuilt and the grid laid out again.
    void RefreshColumns();
    // After the group's company list changed: the selector and the columns
    // rebuilt, the rows when the table has any, the document tree refilled.
    void RebuildAfterCompanyListChange();
    // 40806 to 40809: the selector moved, the change handled.
    void StepCompany(int command);
    // After a recalculation of the company (none: of every company): the
    // grid redrawn and the balance warning updated, unless the window is
    // held (they follow when it gets its option back).
    void RefreshForCompany(const CBolag* company);
    // The grid's context-menu entries of the window.
    void FillContextMenu(CRButtonMenu& menu);
    // "Skriv till textfil ...": the save dialog in the group's "Dokument"
    // folder, then the table as shown written there.
    void ExportTextFile();
    // The table as shown written to the file, with its message; true when
    // written.
    bool ExportTextFileTo(const CString& path);
    // The redraw suppression of the grid: the previous value.
    int SetRedrawOption(int option);
    int GetRedrawOption() const { return m_nRedrawOption; }

    // The change handler (no control: 0) and the question before a change.
    void HandleChange(int id);
    bool MayChange(int id);

    bool OnInitDialog() override;
    void OnDestroy() override;
    bool OnCmdMsg(int id, int code) override;
    bool OnUpdateCmdUI(CCmdUI& ui) override;
    // The context menu's commands of the main frame go on to the frame.
    bool OnMenuCommand(int commandId) override;
    int OnCtrlQueryChange(const PCtrlNotify& n) override;
    int OnCtrlCommitted(const PCtrlNotify& n) override;
    void OnSetFocusHook() override;
    void OnSize(int type, int cx, int cy) override;

private:
    // Shows the company; false when it was shown already.
    bool SelectBolag(CBolag* company);
    // "Ej plac.k&onton ..." and "&Visa konto ..." for a company with
    // accounts.
    void ShowUnplacedAccounts(CBolag& company);
    void ShowKontoForCurrentRow();
    void UpdateButtons();
    void MarkModified();
    // The row code of the grid's current row; empty on row 0, outside the
    // table or without a code.
    CString CurrentRowCode() const;
    void ToggleKlar();
    void OnButton(int id);

    CFTabData m_data{false};
    int m_nStartBolag;
    CPCombo* m_combo = nullptr;
    CDInt m_mode{CFTabData::kViewRRBR};
    CDInt m_showAll{1};
    CDString m_notes;
    CFTabGrid* m_grid = nullptr;
    int m_nRedrawOption = 0;
    bool m_bRefilling = false;
};

class CFTabMDI : public CBaseMDI {
    Q_OBJECT
public:
    CFTabMDI();
    ~CFTabMDI() override;

    // The open window, or none.
    static CFTabMDI* GetOpen();
    // Puts the window into the main frame with a dialog starting on the
    // company; false without a main frame.
    bool Create(int startCompanyId, bool maximised);
    CFTabDlg* GetDialog() const;
    CString GetFrameClassName() const override { return "CFTabMDI"; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

// The open window's dialog, or none.
CFTabDlg* FindCompanyTableDialog();
// Opens the company table on the company (0: the one the window shows or
// the first) and the row, or activates the open one; with select the
// focus goes to the table. The group is open and has companies (the frame
// checked).
void OpenCompanyTable(int companyId, int row, bool select);
