// CKTabDlg: the group table's window page (dialog 110) with the view
// choice, the row choice, the group vouchers' buttons, the column choice and
// the grid; CKTabMDI: its frame in the main window (kind 19, "Samtraktablå").
// At most one group-table window is open.
#pragma once

#include "foundation/values/DInt.h"
#include "shell/views/BaseMDI.h"
#include "tables/group/KTabData.h"

class CKTabGrid;

inline constexpr int kKTabWindowKind = 19;

class CKTabDlg : public CMDIDialog {
    Q_OBJECT
public:
    enum ControlId : int {
        IDD_KTAB = 110,
        IDC_KTAB_RR = 1387,
        IDC_KTAB_BR = 1386,
        IDC_KTAB_RRBR = 1760,
        IDC_KTAB_GRID = 1182,
        IDC_KTAB_URVAL = 1333,
        IDC_KTAB_VISA_ALLA = 1334,
        IDC_KTAB_ENDAST_ANVANDA = 1335,
        IDC_KTAB_VERIF_GROUP = 1349,
        IDC_KTAB_SKAPA = 1127,
        IDC_KTAB_OPPNA = 9714,
        IDC_KTAB_KOLUMNER = 1365,
    };
    // The page's own commands.
    enum CommandId : int { ID_KTAB_TEXTFILE = 33208, ID_KTAB_EXCEL = 33228 };

    explicit CKTabDlg(CBaseMDI* host);
    ~CKTabDlg() override;

    static const DlgTemplate& Template();

    CKTabData& GetData() { return m_data; }
    CKTabGrid* GetGrid() const { return m_grid; }

    // The radios into the table data; its rows rebuilt.
    void ApplyViewOptions();
    // The column choice (dialog 117) over the table.
    void ChooseColumns();
    // "Skriv till textfil ...".
    void ExportToTextFile();
    // 33228: the table as the window shows it (rows, view, columns) to a workbook.
    void ExportToExcel();
    // The row code of the current cell's row; empty on row 0, without a
    // current cell or without a code.
    CString CurrentRowCode();
    // The repaint hold of the grid: the previous value; a window given back
    // option 0 rebuilds.
    int SetRedrawOption(int option);

    bool OnInitDialog() override;
    void OnDestroy() override;
    bool OnCmdMsg(int id, int code) override;
    bool OnMenuCommand(int commandId) override;
    bool OnUpdateCmdUI(CCmdUI& ui) override;
    int OnCtrlCommitted(const PCtrlNotify& n) override;
    void OnBeforeContextMenu() override;
    void OnSetFocusHook() override;
    void OnSize(int type, int cx, int cy) override;

private:
    CKTabData m_data;
    CDInt m_mode{CKTabData::kViewRRBR};
    CDInt m_showAll{0};
    CKTabGrid* m_grid = nullptr;
    int m_nRedrawOption = 0;
};

class CKTabMDI : public CBaseMDI {
    Q_OBJECT
public:
    CKTabMDI();
    ~CKTabMDI() override;

    static CKTabMDI* GetOpen();
    bool Create(bool maximised);
    CKTabDlg* GetDialog() const;
    CString GetFrameClassName() const override { return "CKTabMDI"; }

protected:
    void resizeEvent(QResizeEvent* event) override;
};

// The open window's page, or none.
CKTabDlg* FindGroupTableDialog();
// Opens the group table or activates the open one (the frame checked that
// a group is open).
void OpenGroupTable();
