// CBilBerFrEKDlg: the dialog of the worksheet "Beräkning av fritt eget
// kapital i samtraken" (template 141), shown under the default view dialog
// (119). It stacks the header grid, the computation grid (as wide as its
// columns), the explanation of the footnotes, the internal notes and the
// date and attest line. Every change but one of the header's date stamps
// today's date into the header; a changed amount recalculates its
// company's column and the totals.
#pragma once

#include "foundation/values/DDate.h"
#include "foundation/values/DString.h"
#include "shell/views/BilDlg.h"

class CBilBerFrEKTempl;
class CPBerFrEKGrid;
class CPGridBerFrEKHeader;

class CBilBerFrEKDlg : public CBilDlg {
public:
    enum ControlId : int {
        IDC_FREK_HEADER = 1182,
        IDC_FREK_GRID = 1184,
        IDC_FREK_FOTNOT = 1113,
        IDC_FREK_INTERNA_LABEL = 1346,
        IDC_FREK_INTERNA = 1520,
        IDC_FREK_DATUM_LABEL = 1741,
        IDC_FREK_DATUM = 1022,
        IDC_FREK_ATTEST_LABEL = 1742,
        IDC_FREK_ATTEST = 1310,
        IDC_FREK_CLOSE = 1207,
    };
    static constexpr int kTemplateId = 141;

    CBilBerFrEKDlg(QWidget* host, CBilBerFrEKTempl& templ, int mode);
    ~CBilBerFrEKDlg() override;

    CPGridBerFrEKHeader* GetHeaderGrid() const { return m_pHeaderGrid; }
    CPBerFrEKGrid* GetGrid() const { return m_pGrid; }

    CDocTempl* GetTemplate() const override;
    // The grids as tall as their rows; the footnotes 80, the labels 12 and
    // the internal notes 40 pixels.
    int GetCtrlHeight(int id) override;
    void OnCtrlCommittedId(int id) override;
    // Nothing to post: the worksheet may always be left.
    bool BeforeLeave(bool fromChange) override { return true; }
    // The computation grid as wide as its columns plus 20, the rest of the
    // controls 40 wider; then stacked.
    void RecalcLayout();

    bool OnInitDialog() override;
    void OnDestroy() override;

private:
    void StampDate();
    bool StoreField(int id);

    CBilBerFrEKTempl& m_templ;
    CDString m_interna;
    CDDate m_datum;
    CDString m_attest;
    CPGridBerFrEKHeader* m_pHeaderGrid = nullptr;
    CPBerFrEKGrid* m_pGrid = nullptr;
};
