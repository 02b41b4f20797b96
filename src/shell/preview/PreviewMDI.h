// The preview window of the print centre and the worksheets: a window of
// the main frame (kind 700, "Förhandsgranskning") that shows the pages of a
// laid-out job, from which the user prints, writes a PDF file or mails
// them. Several may be open at once; they share the toolbar's title label.
// The commands "Visa första", "Visa föregående", "Visa nästa" and "Visa
// sista" of the main window go to the active preview's page.
#pragma once

#include <memory>

#include <QPointer>

#include "gridprint/preview/PreviewDlg.h"
#include "shell/frame/MainFrame.h"
#include "shell/views/BaseMDI.h"

class CPrintHandler;
class CPreviewMDI;

inline constexpr int kPreviewWindowKind = 700;
// "Förhandsgranskning"
inline constexpr unsigned kIdPreviewTitle = 700;

// The page of the preview window (template 702).
class CPreviewDlg : public CMDIDialog, public CPreviewDlgBase, public CFrameCommandHandler {
    Q_OBJECT
public:
    // Takes the laid-out job over.
    CPreviewDlg(CPreviewMDI* host, CPrintHandler* job);
    ~CPreviewDlg() override;

    bool OnInitDialog() override;
    // The preview base's key filters leave the buttons, which may outlive
    // the page.
    void OnDestroy() override;
    bool OnCmdMsg(int id, int code) override;
    int OnCtrlCommitted(const PCtrlNotify& n) override;
    void OnBeforeContextMenu() override;
    void AddPrintMenuItem(QWidget* target, QWidget* secondTarget) override;
    // A preview always lets its window close.
    int QueryClose() override { return kQueryCloseDiscard; }

    bool SaveZoomText(const CString& text) override { return true; }
    CString GetZoomText() override { return "100%"; }
    std::unique_ptr<CPreviewSelBaseDlg> CreateSelectionDialog(QWidget* parent) override;

    // The page commands 40806 to 40809.
    bool OnFrameCommand(int id) override;
    bool OnUpdateFrameCommand(CCmdUI& ui) override;
    int PageCount() const;
    int CurrentPage() const;

private:
    // Closes the window when the output succeeded; leaves it open
    // otherwise.
    void CloseWhenDone(bool done);
    bool WritePdf(bool email);
};

class CPreviewMDI : public CBaseMDI {
    Q_OBJECT
public:
    // Opens the window over the job at once (maximised when asked); the
    // window owns the job from then on.
    CPreviewMDI(std::unique_ptr<CPrintHandler> job, bool maximised);
    ~CPreviewMDI() override;

    bool IsCreated() const { return m_created; }
    CPreviewDlg* GetPreviewDialog() const;
    CString GetFrameClassName() const override { return "CPreviewMDI"; }
    // How many preview windows are open; whether they share an icon now.
    static int OpenCount();
    static bool HasSharedIcon();

protected:
    // Closing the active preview brings back the window it was opened
    // from, not the one Qt would pick (the first made, "Min sida").
    void closeEvent(QCloseEvent* event) override;

private:
    // Writes "Förhandsgranskning" (or nothing) into the toolbar's label.
    void ShowTitleLabel(bool active);

    // The window that was active when the preview opened.
    QPointer<QMdiSubWindow> m_origin;
    bool m_created = false;
    bool m_active = false;
};

// Opens a preview window for the job beside the main frame's children:
// maximised when the active child is maximised or when there is none. None
// (and the job goes) without a main frame.
CPreviewMDI* OpenPreviewWindow(std::unique_ptr<CPrintHandler> job);
