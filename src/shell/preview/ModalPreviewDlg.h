// The modal print preview (dialog 703, "Förhandsgranskning"): the pages of
// a laid-out job, page by page, from which the user prints, writes a PDF
// file or mails the pages. The engine's preview base does the work; this
// dialog is its window: the controls along the bottom, a page view that
// takes every pixel a larger window gives, always opening at 100 %.
#pragma once

#include "gridprint/preview/PreviewDlg.h"
#include "shell/dialogs/BaseDialog.h"

class CPrintHandler;

enum ModalPreviewDlgIds : int {
    IDD_MODAL_PREVIEW = 703,
};

// The modal preview's width for a screen (work area) of that width: 800 up
// to 1024 pixels, 900 up to 1152, 1200 above.
int ModalPreviewWidth(int screenWidth);
// The height it asks for before the work area cuts it.
inline constexpr int kModalPreviewHeight = 1500;

class CModalPreviewDlg : public CBaseDialog, public CPreviewDlgBase {
    Q_OBJECT
public:
    // Takes the laid-out job over: it goes with the dialog.
    explicit CModalPreviewDlg(CPrintHandler* job, QWidget* parent = nullptr);
    ~CModalPreviewDlg() override;

    // DoModal: IDOK once printed, written or mailed; IDCANCEL for "&Stäng".

    bool OnInitDialog() override;
    bool OnCmdMsg(int id, int code) override;
    int OnCtrlCommitted(const PCtrlNotify& n) override;
    // The right button's menu offers "Skriv ut" (command 1001).
    void OnBeforeContextMenu() override;
    void AddPrintMenuItem(QWidget* target, QWidget* secondTarget) override;

    // A shell preview always opens at 100 % and remembers no zoom.
    bool SaveZoomText(const CString& text) override;
    CString GetZoomText() override;
    std::unique_ptr<CPreviewSelBaseDlg> CreateSelectionDialog(QWidget* parent) override;

protected:
    // Minimising is refused: the preview stays as it is.
    void changeEvent(QEvent* event) override;

private:
    // Ends the dialog as done when the output succeeded; leaves it open
    // otherwise.
    void CloseWhenDone(bool done);
    // PDF file (false) or mail (true) of every page.
    bool WritePdf(bool email);
};
