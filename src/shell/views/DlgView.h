// The worksheet window: a CChildFrame (an MDI child) holding a CDlgView,
// which holds the view dialog (CViewDlg) with the worksheet's dialog in its
// scrolled area. The view is the group model's document view: the
// worksheet reaches its window through it.
#pragma once

#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

#include <memory>

#include "model/services/DocWindows.h"
#include "shell/frame/MainFrame.h"
#include "shell/views/ActiveDlgView.h"

class CBilDlg;
class CDocTempl;
class CViewDlg;
class CChildFrame;

// The worksheet windows' record-menu kind.
inline constexpr int kWorksheetWindowKind = 6;

class CDlgView : public QWidget,
                 public CDocView,
                 public CFrameChild,
                 public CFrameCommandHandler,
                 public CLeaveQuery {
    Q_OBJECT
public:
    // The view of a frame, with its view dialog from the template id (119,
    // 156, 157 or 158).
    CDlgView(CChildFrame* frame, int viewDialogId);
    ~CDlgView() override;

    CViewDlg* GetViewDlg() const { return m_viewDlg.get(); }
    CDocTempl* GetWorksheet() const { return m_worksheet; }
    void SetWorksheet(CDocTempl* worksheet) { m_worksheet = worksheet; }
    CChildFrame* GetFrame() const { return m_frame; }
    // The worksheet dialog shown, or null.
    CBilDlg* GetBilDlg() const;

    // The active view: the view of the active worksheet window; null when
    // another kind of window (or none) is active.
    static CDlgView* GetActiveView();
    // Activation of the view's frame: the worksheet dialog gets the focus;
    // deactivation asks it whether the user may leave.
    void OnActivateView(bool activate);
    // The frame asks to close: the worksheet dialog's "Stäng"; true when the
    // window is to close.
    bool OnCloseRequest();

    // CDocView
    void Activate() override;
    void ShowDocument(CDocTempl& document) override;
    void Close() override;
    // CFrameChild
    CString GetWindowClassName() const override { return "CChildFrame"; }
    int GetWindowKind() const override { return kWorksheetWindowKind; }
    // CFrameCommandHandler
    bool OnFrameCommand(int id) override;
    bool OnUpdateFrameCommand(CCmdUI& ui) override;
    // CLeaveQuery: the frame's commands ask the active view's worksheet
    // dialog before they save, replace or close the group.
    bool QueryLeave() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<CChildFrame> m_frame;
    std::unique_ptr<CViewDlg> m_viewDlg;
    CDocTempl* m_worksheet = nullptr;
};

class CChildFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit CChildFrame(QWidget* parent = nullptr);
    ~CChildFrame() override;

    CDlgView* GetView() const;
    // The window is to close: the next close goes through at once.
    void AcceptClose();
    bool IsCloseAccepted() const { return m_closeAccepted; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_closeAccepted = false;
    bool m_inClose = false;
};

// Lets the active worksheet go before a command replaces or closes the
// group: true when no worksheet window is active or its dialog lets the
// user leave (a pending note is asked about).
bool QueryLeaveActiveWorksheet();

// Opens a worksheet window in the main frame: a frame with its view and
// view dialog, titled; the view, or null without a main frame.
CDlgView* OpenWorksheetWindow(CDocTempl& document, int viewDialogId, const CString& title);

// The worksheet windows answer the group model's document windows: the
// host installed at start-up.
class CWorksheetWindowHost : public CDocWindowHost {
public:
    CDocView* OpenDocumentWindow(CDocTempl& document, int dialogId, const CString& title) override;
    void SelectInDocumentTree(CDocTempl& document) override;
    void PreviewModal(std::unique_ptr<CPrintHandler> job) override;
};
// Installs the program's host (once; it lives as long as the process).
void InstallWorksheetWindows();
