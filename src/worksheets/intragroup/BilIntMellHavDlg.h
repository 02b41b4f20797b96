// CBilIntMellHavDlg: the dialog of the intra-group balances worksheet
// (template 222), shown in the scrolled area of the worksheet's window. It
// stacks the header grid, the item grid, the summary grid, the notes grid
// and the internal notes, with the attest date and the attest on the last
// line. Every change stamps today's date into the header (except a change
// of that date) and posts the summary to the worksheet's group voucher;
// opening and leaving the window post too.
#pragma once

#include "foundation/values/DDate.h"
#include "foundation/values/DString.h"
#include "shell/views/BilDlg.h"
#include "worksheets/common/WorksheetParts.h"

class CBilIntMellHavTmpl;
class CBilageElimBPGrid;
class CBilageElimBPSamGrid;
class CPBilageGridNot;
class CPGridIntMellHavHeader;

class CBilIntMellHavDlg : public CBilDlg, public CBilOwnerDialog {
public:
    enum ControlId : int {
        IDC_IMH_HEADER = 1182,
        IDC_IMH_ELIMBP = 1184,
        IDC_IMH_SAM = 1185,
        IDC_IMH_NOTES = 1186,
        IDC_IMH_INTERNA_LABEL = 1346,
        IDC_IMH_INTERNA = 1520,
        IDC_IMH_DATUM_LABEL = 1741,
        IDC_IMH_DATUM = 1022,
        IDC_IMH_ATTEST_LABEL = 1742,
        IDC_IMH_ATTEST = 1310,
        IDC_IMH_CLOSE = 1207,
    };
    static constexpr int kTemplateId = 222;
    // The information boxes of the two types that have worksheets of their
    // own.
    static constexpr unsigned kForvarvMessageId = 59774;
    static constexpr unsigned kForsaljningMessageId = 59775;

    // The dialog on the worksheet, shown in the host (the view dialog).
    CBilIntMellHavDlg(QWidget* host, CBilIntMellHavTmpl& templ, int mode);
    ~CBilIntMellHavDlg() override;

    CPGridIntMellHavHeader* GetHeaderGrid() const { return m_pHeaderGrid; }
    CBilageElimBPGrid* GetElimBPGrid() const { return m_pElimBPGrid; }
    CBilageElimBPSamGrid* GetSamGrid() const { return m_pSamGrid; }
    CPBilageGridNot* GetNotesGrid() const { return m_pNotesGrid; }

    // The worksheet dialog ---------------------------------------------------------------
    CDocTempl* GetTemplate() const override;
    // Each grid as tall as all its rows; the labels 12, the internal notes
    // 40 pixels.
    int GetCtrlHeight(int id) override;
    // The change of a control: the header's rules, the date stamp, the
    // fields stored, then the posting.
    void OnCtrlCommittedId(int id) override;
    // Posts the worksheet (from a change, or, with fromChange false, as the
    // window is left: what the grids and fields hold is stored first);
    // false when the worksheet was not posted for want of a type.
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
    // The header grid's change at its current cell.
    void OnHeaderChanged();

    CBilIntMellHavTmpl& m_templ;
    CDString m_interna;
    CDDate m_datum;
    CDString m_attest;
    CPGridIntMellHavHeader* m_pHeaderGrid = nullptr;
    CBilageElimBPGrid* m_pElimBPGrid = nullptr;
    CBilageElimBPSamGrid* m_pSamGrid = nullptr;
    CPBilageGridNot* m_pNotesGrid = nullptr;
};
