// CBilDbSamkmVDlg: the dialog of the worksheet "Försäljning
// dotterföretag/Dotterföretags samtrakmässiga värde" (template 142), shown
// in the scrolled area of the worksheet's window under the view dialog
// 157, whose radio buttons "&Balansräkning" (1731) and "&Resultaträkning"
// (1733) choose the table shown and whose "Hämta från &tablå" (1732)
// fetches the subsidiary's figures. It stacks the header grid, the table
// grid, the notes grid of the table shown, the result grid and the own
// voucher's grid (balance view only), the internal notes and the date and
// attest line. Every change stamps today's date into the header (but a
// change of that date and a change of view), recalculates and posts the
// own voucher; the view's note line shows the balance message of an
// unbalanced voucher.
#pragma once

#include "foundation/values/DDate.h"
#include "foundation/values/DString.h"
#include "shell/views/BilDlg.h"
#include "worksheets/common/WorksheetParts.h"

class CBilDbSamkmTempl;
class CPBilageGridNot;
class CPDbSamkmBRRRGrid;
class CPGridDbSamkmHeader;
class CPGridDbSamkmReaRes;
class CVerifGrid;

class CBilDbSamkmVDlg : public CBilDlg, public CBilOwnerDialog {
public:
    enum ControlId : int {
        IDC_SAMKM_HEADER = 1182,
        IDC_SAMKM_TABELL = 1184,
        IDC_SAMKM_REARES = 1185,
        IDC_SAMKM_NOTES = 1186,
        IDC_SAMKM_VERIF = 1187,
        IDC_SAMKM_INTERNA_LABEL = 1346,
        IDC_SAMKM_INTERNA = 1520,
        IDC_SAMKM_DATUM_LABEL = 1741,
        IDC_SAMKM_DATUM = 1022,
        IDC_SAMKM_ATTEST_LABEL = 1742,
        IDC_SAMKM_ATTEST = 1310,
    };
    enum Command : int {
        ID_SAMKM_BALANS = 1731,
        ID_SAMKM_HAMTA = 1732,
        ID_SAMKM_RESULTAT = 1733,
        ID_SAMKM_OVERFOR = 1739,
    };
    enum Vy : int { kBalansVy = 0, kResultatVy = 1 };
    static constexpr int kTemplateId = 142;
    static constexpr const char* kIngetBolagText = "Bolaget fanns inte";
    static constexpr const char* kValjDotterText = "Du måste först välja in dotterföretag";

    // The dialog on the worksheet, shown in the host (the view dialog). A
    // table that holds fewer than two lines gets its default lines.
    CBilDbSamkmVDlg(QWidget* host, CBilDbSamkmTempl& templ, int mode);
    ~CBilDbSamkmVDlg() override;

    CPGridDbSamkmHeader* GetHeaderGrid() const { return m_pHeaderGrid; }
    CPDbSamkmBRRRGrid* GetTabellGrid() const { return m_pTabellGrid; }
    CPGridDbSamkmReaRes* GetReaResGrid() const { return m_pReaResGrid; }
    CPBilageGridNot* GetNotesGrid() const { return m_pNotesGrid; }
    CVerifGrid* GetVerifGrid() const { return m_pVerifGrid; }
    int GetVy() const { return m_nVy; }

    // Shows the balance sheet or the income statement.
    void SwitchVy(int vy);
    // "Hämta från &tablå": the subsidiary's figures into both tables, or
    // one of the two warnings.
    void FetchFromTables();

    // The worksheet dialog ---------------------------------------------------------------
    CDocTempl* GetTemplate() const override;
    int GetCtrlHeight(int id) override;
    void OnCtrlCommittedId(int id) override;
    // Posts the own voucher (from a change, or, with fromChange false, as
    // the window is left: the grids' pending values are stored first).
    // Always true: the worksheet may be left.
    bool BeforeLeave(bool fromChange) override;
    void RecalcLayout() override;

    bool OnInitDialog() override;
    void OnDestroy() override;
    // The view's buttons and radio buttons, the fetch and 1739; the row
    // commands from the keys go to the grid with the focus.
    bool OnCmdMsg(int id, int code) override;

private:
    void StampDate();
    bool StoreField(int id);
    // Posts the own voucher and shows its note in the view's note line.
    void Post();
    void UpdateViewButtons();
    void RedrawGrid(QWidget* grid);

    CBilDbSamkmTempl& m_templ;
    CDString m_interna;
    CDDate m_datum;
    CDString m_attest;
    CPGridDbSamkmHeader* m_pHeaderGrid = nullptr;
    CPDbSamkmBRRRGrid* m_pTabellGrid = nullptr;
    CPGridDbSamkmReaRes* m_pReaResGrid = nullptr;
    CPBilageGridNot* m_pNotesGrid = nullptr;
    CVerifGrid* m_pVerifGrid = nullptr;
    int m_nVy = kBalansVy;
};
