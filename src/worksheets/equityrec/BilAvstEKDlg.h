// CBilAvstEKDlg: the dialog of the equity reconciliation (template 133),
// shown in the scrolled area of the worksheet's window under the dialog bar
// 158. It stacks the header grid, the rows grid, the notes grid, the
// footnotes' explanation and the internal notes, with the worksheet's date
// and the attest on the last line. Every change but one of the header's
// date stamps today into the header; a change of the rows recomputes the
// sums, "Utgående balans" and "Differens". "Hämta &redovisad UB" (1732)
// fetches the reported closing balance from the group table.
#pragma once

#include "foundation/values/DDate.h"
#include "foundation/values/DString.h"
#include "shell/views/BilDlg.h"
#include "worksheets/common/WorksheetParts.h"

class CBilAvstEKTempl;
class CPBilageGrid3;
class CPBilageGridNot;
class CPGridHeader3;

class CBilAvstEKDlg : public CBilDlg, public CBilOwnerDialog {
public:
    enum ControlId : int {
        IDC_AEK_HEADER = 1182,
        IDC_AEK_ROWS = 1184,
        IDC_AEK_NOTES = 1185,
        IDC_AEK_FOTNOTER = 1113,
        IDC_AEK_INTERNA_LABEL = 1346,
        IDC_AEK_INTERNA = 1520,
        IDC_AEK_DATUM_LABEL = 1741,
        IDC_AEK_DATUM = 1022,
        IDC_AEK_ATTEST_LABEL = 1742,
        IDC_AEK_ATTEST = 1310,
    };
    static constexpr int kTemplateId = 133;
    // "Hämta &redovisad UB" of the dialog bar.
    static constexpr int kFetchCommand = 1732;
    // The heights the dialog gives the footnotes' explanation, the labels
    // and the internal notes.
    static constexpr int kFotnoterHeight = 140;
    static constexpr int kLabelHeight = 12;
    static constexpr int kInternaHeight = 40;

    // The dialog on the worksheet, shown in the host (the view dialog). A
    // worksheet with fewer than two rows gets the default rows.
    CBilAvstEKDlg(QWidget* host, CBilAvstEKTempl& templ, int mode);
    ~CBilAvstEKDlg() override;

    CPGridHeader3* GetHeaderGrid() const { return m_pHeaderGrid; }
    CPBilageGrid3* GetRowGrid() const { return m_pRowGrid; }
    CPBilageGridNot* GetNotesGrid() const { return m_pNotesGrid; }

    // The reported closing balance from the group table into its row, the
    // current cell to the opening balance's share capital, then the change
    // handling of the rows grid (the date stamp and the recalculation).
    void FetchReportedUB();

    // The worksheet dialog ---------------------------------------------------------------
    CDocTempl* GetTemplate() const override;
    int GetCtrlHeight(int id) override;
    // The change of a control: stamp, recompute, store.
    void OnCtrlCommittedId(int id) override;
    // As the window is left, what the grids and fields hold is stored;
    // there is nothing to post.
    bool BeforeLeave(bool fromChange) override;
    // Stacks the controls; the attest line on the line of "Datum:".
    void RecalcLayout() override;

    bool OnInitDialog() override;
    void OnDestroy() override;
    // 1732 fetches; the row commands from the keys go to the grid with the
    // focus.
    bool OnCmdMsg(int id, int code) override;

private:
    // The header's date becomes today.
    void StampDate();
    // A field's text that differs from the worksheet's: stored, stamped;
    // true when it differed.
    bool StoreField(int id);

    CBilAvstEKTempl& m_templ;
    CDString m_interna;
    CDDate m_datum;
    CDString m_attest;
    CPGridHeader3* m_pHeaderGrid = nullptr;
    CPBilageGrid3* m_pRowGrid = nullptr;
    CPBilageGridNot* m_pNotesGrid = nullptr;
};
