// CVerifDlg: the dialog of a group voucher that no worksheet owns: its
// number, elimination type ("Transaktionstyp"), text, rows (in the voucher
// grid), notes and internal notes, with the voucher's net effect on the
// year's result under the grid. It is the voucher's own dialog in its
// worksheet window (template 112) or a dialog of its own (template 120).
//
// The dialog works on a copy of the voucher and writes the copy back when
// it is left, or on "&Överför" (the transfer): a new voucher is added to the
// group's store once and is changed by every later transfer; an existing one
// is overwritten. Nothing is written while nothing was changed.
#pragma once

#include "foundation/values/DString.h"
#include "model/documents/VerifPost.h"
#include "shell/views/BilDlg.h"
#include "shell/views/ViewDlg.h"

class CPCombo;
class CVerifGrid;

class CVerifDlg : public CBilDlg {
public:
    enum ControlId : int {
        IDC_VERIF_NUMMER_LABEL = 1351,
        IDC_VERIF_NUMMER = 1767,
        IDC_VERIF_TYP_LABEL = 1359,
        IDC_VERIF_TYP = 9945,
        IDC_VERIF_TEXT_LABEL = 1361,
        IDC_VERIF_TEXT = 1349,
        IDC_VERIF_GRID = 1182,
        IDC_VERIF_NETTO_LABEL = 1768,
        IDC_VERIF_DEBET_LABEL = 1769,
        IDC_VERIF_DEBET = 1771,
        IDC_VERIF_KREDIT_LABEL = 1770,
        IDC_VERIF_KREDIT = 1772,
        IDC_VERIF_NOTES_LABEL = 1564,
        IDC_VERIF_NOTES = 1563,
        IDC_VERIF_INTERNA_LABEL = 1346,
        IDC_VERIF_INTERNA = 1520,
        IDC_VERIF_TRANSFER = 1000,
    };
    static constexpr int kEmbeddedTemplateId = 112;
    static constexpr int kOwnTemplateId = 120;
    // The note of a transfer without an elimination type.
    static constexpr const char* kNoTypeNote = "Elimineringstyp måste anges";
    // The size the dialog asks for, clamped to the work area.
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 500;

    // On the voucher (null: a new voucher), shown in the host (the view
    // dialog of the voucher's window) or as a dialog of its own (popup);
    // balansForm chooses the layout of a new voucher's rows.
    CVerifDlg(CVerifPost* post, QWidget* host, bool popup, bool balansForm);
    ~CVerifDlg() override;

    // The copy the dialog works on, as it is shown and printed.
    CVerifPost& GetTempl() { return m_working; }
    const CVerifPost& GetTempl() const { return m_working; }
    // The voucher a transfer writes to; none for a new voucher.
    CVerifPost* GetSourceVerif() const;
    bool IsNew() const { return m_bNew; }
    bool IsModified() const { return m_bModified; }
    bool IsPopup() const { return m_bPopup; }
    bool IsTextEdited() const { return m_bTextEdited; }
    CVerifGrid* GetGrid() const { return m_pGrid; }

    // The leave operation: writes the copy when it was changed. False, with
    // the note "Elimineringstyp måste anges" and the focus on the type, when
    // no type is chosen; an unbalanced voucher is written with the balance
    // note.
    bool Transfer(bool fromCommand);
    // "Ny": after a transfer that went through, the dialog shows a new empty
    // voucher (the number kept).
    bool NewVerif();

    // The refresh steps.
    void ShowVerif();
    void UpdateNumberField();
    void UpdateNettoeffekt();
    void FillTypeCombo();

    // The worksheet dialog ------------------------------------------------------------
    // The document of the window (for a dialog of its own: the copy).
    CDocTempl* GetTemplate() const override;
    bool BeforeLeave(bool deactivating) override { return Transfer(false); }

    bool OnInitDialog() override;
    void OnDestroy() override;
    bool OnCmdMsg(int id, int code) override;
    bool OnUpdateCmdUI(CCmdUI& ui) override;
    void OnCancel() override;
    void OnSize(int type, int cx, int cy) override;
    int OnCtrlQueryChange(const PCtrlNotify& n) override;
    int OnCtrlChanged(const PCtrlNotify& n) override;
    int OnCtrlCommitted(const PCtrlNotify& n) override;

private:
    CPCombo* TypeCombo() const;
    // "&Överför": the transfer; a dialog of its own then closes (after the
    // question on a note), the page redraws its grid.
    void OnTransferCommand();
    // The text of the type combo and the catalogue's id for it (-1: none).
    int ChosenTypeId() const;
    // The grid's pending cell stored.
    void StorePendingCell();

    CVerifPost m_working;
    // The voucher of the window (not owned); the document the shell shows.
    CVerifPost* m_pWindowVerif;
    // The id of the voucher a transfer writes to; -1 for a new voucher.
    int m_nSourceId = -1;
    bool m_bNew;
    bool m_bModified = false;
    bool m_bPopup;
    bool m_bTextEdited = false;
    CString m_strCaption;
    CVerifGrid* m_pGrid = nullptr;

    CDString m_nummer;
    CDString m_typ;
    CDString m_text;
    CDString m_debet;
    CDString m_kredit;
    CDString m_notes;
    CDString m_interna;
};

// Installs the voucher dialog as the dialog of the group's vouchers.
void InstallVerifDialog();
