// CBilGenDlg: the dialog of the general voucher worksheet (template 144),
// shown in the scrolled area of the worksheet's window. It stacks the
// header grid, the balance-sheet grid, the income-statement grid, the
// notes grid and the internal notes, with the attest date and the attest
// on the last line. Every change stamps today's date into the header
// (except a change of that date), recomputes what it touched and posts
// the worksheet to its group voucher; leaving the window posts once more.
#pragma once

#include "foundation/values/DDate.h"
#include "foundation/values/DString.h"
#include "shell/views/BilDlg.h"
#include "worksheets/common/WorksheetParts.h"

class CBilGenTempl;
class CPBilageGridNot;
class CPGenBRGrid;
class CPGenRRGrid;
class CPGridGenHeader;

class CBilGenDlg : public CBilDlg, public CBilOwnerDialog {
public:
    enum ControlId : int {
        IDC_GEN_HEADER = 1182,
        IDC_GEN_BR = 1184,
        IDC_GEN_RR = 1185,
        IDC_GEN_NOTES = 1186,
        IDC_GEN_INTERNA_LABEL = 1346,
        IDC_GEN_INTERNA = 1520,
        IDC_GEN_DATUM_LABEL = 1741,
        IDC_GEN_DATUM = 1022,
        IDC_GEN_ATTEST_LABEL = 1742,
        IDC_GEN_ATTEST = 1310,
        IDC_GEN_TRANSFER = 1739,
        IDC_GEN_CLOSE = 1207,
    };
    static constexpr int kTemplateId = 144;

    // The dialog on the worksheet, shown in the host (the view dialog).
    CBilGenDlg(QWidget* host, CBilGenTempl& templ, int mode);
    ~CBilGenDlg() override;

    CPGridGenHeader* GetHeaderGrid() const { return m_pHeaderGrid; }
    CPGenBRGrid* GetBRGrid() const { return m_pBRGrid; }
    CPGenRRGrid* GetRRGrid() const { return m_pRRGrid; }
    CPBilageGridNot* GetNotesGrid() const { return m_pNotesGrid; }

    // The worksheet dialog ---------------------------------------------------------------
    CDocTempl* GetTemplate() const override;
    // Each grid as tall as all its rows; the labels 12, the internal notes
    // 40 pixels.
    int GetCtrlHeight(int id) override;
    // The change of a control: stamp, recompute, post.
    void OnCtrlCommittedId(int id) override;
    // Posts the worksheet (from a change, or, with fromChange false, as the
    // window is left: what the grids and fields hold is stored first);
    // false when the worksheet has no elimination type.
    bool BeforeLeave(bool fromChange) override;
    bool OnViewCommand(int id, int code) override;
    // Stacks the controls; the attest line on the line of "Datum:".
    void RecalcLayout() override;

    bool OnInitDialog() override;
    void OnDestroy() override;
    // The row commands from the keys go to the grid with the focus.
    bool OnCmdMsg(int id, int code) override;

private:
    // The header's date becomes today.
    void StampDate();
    // A field's text that differs from the worksheet's: stored, stamped;
    // true when it differed.
    bool StoreField(int id);

    CBilGenTempl& m_templ;
    CDString m_interna;
    CDDate m_datum;
    CDString m_attest;
    CPGridGenHeader* m_pHeaderGrid = nullptr;
    CPGenBRGrid* m_pBRGrid = nullptr;
    CPGenRRGrid* m_pRRGrid = nullptr;
    CPBilageGridNot* m_pNotesGrid = nullptr;
};
