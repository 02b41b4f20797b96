// CFGARDlg: "Föregående års/periods värden" (template 145), where the user
// types the previous year's figures of the group ("Samtrak") or of the
// parent company row by row of the current year's table. The level sums
// follow every edit, the two balance-sheet totals show below the grid, and
// OK checks that both sides balance. The dialog works on its own two
// columns; EditPreviousYearValues copies the group's in before and out
// after an OK.
#pragma once

#include "shell/dialogs/BokslutBaseDialog.h"
#include "tables/prevyear/FGARData.h"
#include "uiframework/controls/PCheckButton.h"
#include "uiframework/controls/PCombo.h"

class CFGARGrid;

enum FGARDlgIds : int {
    IDD_FGAR = 145,
    IDC_FGAR_TARGET = 1348,
    IDC_FGAR_VISA_ALLA = 1334,
    IDC_FGAR_ENDAST = 1335,
    IDC_FGAR_RR = 1387,
    IDC_FGAR_BR = 1386,
    IDC_FGAR_RRBR = 1760,
    IDC_FGAR_TILLGANGAR = 1725,
    IDC_FGAR_SKULDER_EK = 1777,
    IDC_FGAR_GRID = 1182,
    IDC_FGAR_BELOPP_I = 1796,
    IDC_FGAR_URVAL = 1333,
    IDC_FGAR_OK = 1000,
    IDC_FGAR_SKRIV_UT = 1001,
    // The labels of the two totals.
    IDC_FGAR_TILLGANGAR_TEXT = 1724,
    IDC_FGAR_SKULDER_EK_TEXT = 1776,
};

class CFGARDlg : public CBokslutBaseDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 450;
    static constexpr int kHeight = 550;

    // groupTarget: the group's entry selected at start, else the parent
    // company's.
    explicit CFGARDlg(bool groupTarget, QWidget* parent = nullptr);
    ~CFGARDlg() override;

    CFGARData& GetData() { return m_data; }
    CFGARGrid* GetGrid() const { return m_grid; }
    bool IsChanged() const { return m_bChanged; }

    // After an edit in the grid (or a new target): the target column's
    // level sums, the rows, the two totals.
    void OnGridChanged();
    // OK's balance check: true when the dialog may end with OK (both sides
    // balance, or the user goes on).
    bool ConfirmBalance();
    // "Skriv &ut ...": the job laid out and shown in the modal preview;
    // nothing when no page could be laid out.
    void Print();

    bool OnInitDialog() override;
    void OnDestroy() override;
    bool OnCmdMsg(int id, int code) override;
    int OnCtrlCommitted(const PCtrlNotify& n) override;
    void OnCancel() override;

private:
    // The radios' view into the data, the rows built again.
    void TakeViewOptions();

    CFGARData m_data;
    CPCombo m_target;
    CPRadio m_showAll;
    CPRadio m_mode;
    CFGARGrid* m_grid = nullptr;
    bool m_bGroupTarget;
    bool m_bChanged = false;
};

// Runs the dialog on copies of the group's two previous-year columns; after
// OK the group's columns take the dialog's and the group is marked
// modified. groupTarget as for the dialog.
void EditPreviousYearValues(int groupTarget);

// Puts "&Föregående års/periods värden ..." (33016, EditPreviousYearValues
// with the group selected) into the main frame's handler table once the
// frame exists, and lets the balance import open the dialog (on the parent
// company's figures when it imported the parent).
void InstallPreviousYearValues();
