// CBilForvarvDlg: the dialog of the acquisition analysis (template 132),
// shown in the scrolled area of the worksheet's window. It stacks the
// header grid, the rows grid, the notes grid, the footnotes' explanation
// and the internal notes, with the date and the attest on the last line.
// Every change but one of the header's date stamps today into the header;
// a change of the subsidiary, its share or the tax rate recomputes every
// row, a change of a row recomputes from that row. Leaving posts nothing.
#pragma once

#include "foundation/values/DDate.h"
#include "foundation/values/DString.h"
#include "shell/views/BilDlg.h"
#include "worksheets/common/WorksheetParts.h"

class CBilForvarvTempl;
class CPBilageGrid2;
class CPBilageGridNot;
class CPGridHeader2;

class CBilForvarvDlg : public CBilDlg, public CBilOwnerDialog {
public:
    enum ControlId : int {
        IDC_FA_HEADER = 1182,
        IDC_FA_ROWS = 1184,
        IDC_FA_NOTES = 1185,
        IDC_FA_FOTNOTER = 1113,
        IDC_FA_INTERNA_LABEL = 1346,
        IDC_FA_INTERNA = 1520,
        IDC_FA_DATUM_LABEL = 1741,
        IDC_FA_DATUM = 1022,
        IDC_FA_ATTEST_LABEL = 1742,
        IDC_FA_ATTEST = 1310,
        IDC_FA_CLOSE = 1207,
    };
    static constexpr int kTemplateId = 132;
    // The heights the dialog gives the footnotes' explanation, the labels
    // and the internal notes.
    static constexpr int kFotnoterHeight = 75;
    static constexpr int kLabelHeight = 12;
    static constexpr int kInternaHeight = 40;

    // The dialog on the worksheet, shown in the host (the view dialog). A
    // worksheet with fewer than two rows gets the default rows.
    CBilForvarvDlg(QWidget* host, CBilForvarvTempl& templ, int mode);
    ~CBilForvarvDlg() override;

    CPGridHeader2* GetHeaderGrid() const { return m_pHeaderGrid; }
    CPBilageGrid2* GetRowGrid() const { return m_pRowGrid; }
    CPBilageGridNot* GetNotesGrid() const { return m_pNotesGrid; }

    // The worksheet dialog ---------------------------------------------------------------
    CDocTempl* GetTemplate() const override;
    int GetCtrlHeight(int id) override;
    // The change of a control: stamp, recompute, store.
    void OnCtrlCommittedId(int id) override;
    // Nothing to post: as the window is left, what the grids and fields
    // hold is stored; always true.
    bool BeforeLeave(bool fromChange) override;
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

    CBilForvarvTempl& m_templ;
    CDString m_interna;
    CDDate m_datum;
    CDString m_attest;
    CPGridHeader2* m_pHeaderGrid = nullptr;
    CPBilageGrid2* m_pRowGrid = nullptr;
    CPBilageGridNot* m_pNotesGrid = nullptr;
};
