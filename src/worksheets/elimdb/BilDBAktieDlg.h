// CBilDBAktieDlg: the dialog of the worksheet "Eliminering av
// dotterföretagsaktier" (template 123), shown in the scrolled area of the
// worksheet's window under the view dialog 156, whose radio buttons
// "&Balansräkning" (1731) and "&Resultaträkning" (1733) choose the part the
// elimination grid shows and whose "Hämta &Eget kapital" (1737) fetches the
// subsidiary's equity. It stacks the header grid, the elimination grid, the
// notes grid of the part shown, the explanation of the equity marks
// (balance view only), the internal notes and the date and attest line.
// Every change stamps today's date into the header (but a change of that
// date and a change of view), recalculates and writes the voucher anew; the
// view's note line shows the balance message of an unbalanced voucher.
#pragma once

#include "foundation/values/DDate.h"
#include "foundation/values/DString.h"
#include "shell/views/BilDlg.h"
#include "worksheets/common/WorksheetParts.h"

class CBilDBTempl;
class CPBilageGridNot;
class CPElimDbBRRRGrid;
class CPGridElimDbHeader;

class CBilDBAktieDlg : public CBilDlg, public CBilOwnerDialog {
public:
    enum ControlId : int {
        IDC_DB_HEADER = 1182,
        IDC_DB_ELIM = 1184,
        IDC_DB_NOTES = 1185,
        IDC_DB_FOTNOT = 1113,
        IDC_DB_INTERNA_LABEL = 1346,
        IDC_DB_INTERNA = 1520,
        IDC_DB_DATUM_LABEL = 1741,
        IDC_DB_DATUM = 1022,
        IDC_DB_ATTEST_LABEL = 1742,
        IDC_DB_ATTEST = 1310,
    };
    // The commands of the view dialog and of the context menu.
    enum Command : int {
        ID_DB_BALANS = 1731,
        ID_DB_RESULTAT = 1733,
        ID_DB_HAMTA_EK = 1737,
        ID_DB_OVERFOR = 1739,
    };
    enum Vy : int { kBalansVy = 0, kResultatVy = 1 };
    static constexpr int kTemplateId = 123;
    static constexpr const char* kIngetBolagText = "Bolaget fanns inte";
    static constexpr const char* kValjDotterText = "Du måste först välja in dotterföretag";

    // The dialog on the worksheet, shown in the host (the view dialog). A
    // part that holds at most one row gets its default rows.
    CBilDBAktieDlg(QWidget* host, CBilDBTempl& templ, int mode);
    ~CBilDBAktieDlg() override;

    CPGridElimDbHeader* GetHeaderGrid() const { return m_pHeaderGrid; }
    CPElimDbBRRRGrid* GetElimGrid() const { return m_pElimGrid; }
    CPBilageGridNot* GetNotesGrid() const { return m_pNotesGrid; }
    int GetVy() const { return m_nVy; }

    // Shows the balance part or the income statement: the current cell of
    // the view left is kept, the other's comes back.
    void SwitchVy(int vy);
    // "Hämta &Eget kapital": the subsidiary's equity, or one of the two
    // warnings.
    void HamtaEgetKapital();

    // The worksheet dialog ---------------------------------------------------------------
    CDocTempl* GetTemplate() const override;
    int GetCtrlHeight(int id) override;
    void OnCtrlCommittedId(int id) override;
    // Writes the voucher (from a change, or, with fromChange false, as the
    // window is left: the grids' pending values are stored first). Always
    // true: the worksheet may be left.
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
    // Writes the voucher and shows its note in the view's note line.
    void WriteVerif();
    // The view dialog's radio buttons and fetch button follow the view.
    void UpdateViewButtons();

    CBilDBTempl& m_templ;
    CDString m_interna;
    CDDate m_datum;
    CDString m_attest;
    CPGridElimDbHeader* m_pHeaderGrid = nullptr;
    CPElimDbBRRRGrid* m_pElimGrid = nullptr;
    CPBilageGridNot* m_pNotesGrid = nullptr;
    int m_nVy = kBalansVy;
    // The current cell of the elimination grid per view (grid numbers).
    int m_cellRow[2] = {2, 2};
    int m_cellCol[2] = {2, 2};
};
