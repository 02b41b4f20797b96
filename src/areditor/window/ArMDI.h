// The annual-report window: an MDI child of kind 950 ("Årsredovisning")
// hosting the editor window (CArDlg, ArDlg.h) over the report it is given.
// It holds no report data: it passes the main window's commands on to the
// editor and keeps the description pane in step with its activation in the
// main window it stands in.
#pragma once

#include <vector>

#include <QPointer>

#include "shell/views/BaseMDI.h"

class CArDlg;
class CArReportCtrl;
class CCmdUI;
class CMainFrame;

// "Årsredovisning"
inline constexpr unsigned kIdArWindowTitle = 64116;
inline constexpr int kArWindowHelpId = 950;

// The commands the frame handles.
enum ArFrameCommand : int {
    kArCmdCreate = 40800,
    kArCmdChange = 40801,
    kArCmdDelete = 40803,
    kArCmdFirst = 40806,
    kArCmdPrevious = 40807,
    kArCmdNext = 40808,
    kArCmdLast = 40809,
    kArCmdNothing = 45000,
    kArCmdRowProperties = 45003,
    kArCmdCellProperties = 45004,
    kArCmdTextProperties = 45005,
    kArCmdHeadingProperties = 45006,
    kArCmdMatrix = 45007,
    kArCmdBold = 45010,
    kArCmdItalic = 45011,
    kArCmdSuperscript = 45012,
    kArCmdDropped = 45013,
    kArCmdUnderline = 45016,
    kArCmdBaseData = 45017,
    kArCmdReview = 45018,
    kArCmdDescription = 45019,
    kArCmdDone = 45020,
    kArCmdProperties = 33094,
    kArCmdDeleteRow = 505,
    kArCmdInsertRow = 506,
};
// What the dialog receives for 40800, 40801, 40803 and 45020.
inline constexpr int kArDlgCreate = 1145;
inline constexpr int kArDlgChange = 1208;
inline constexpr int kArDlgDelete = 1209;
inline constexpr int kArDlgDone = 33031;

class CArMDI : public CBaseMDI {
public:
    // Opens the window at once in the frame's MDI area, with the editor of
    // the report (not owned) created from template 819.
    CArMDI(CMainFrame* frame, CArReportCtrl* report, bool maximised);
    ~CArMDI() override;

    // The main window the window stands in; null once it is gone.
    CMainFrame* GetFrame() const { return m_frame; }
    bool IsCreated() const { return m_created; }
    CString GetFrameClassName() const override { return "CArMDI"; }
    CArDlg* GetEditor() const;

    // The frame's commands; false for a number it does not handle.
    bool OnCommand(int id);
    // The editor decides the states of the frame's commands.
    bool OnUpdateCommand(CCmdUI& ui);
    // 2325 and 2326 to a shown editor; 0 otherwise.
    int DeleteTableRow();
    int InsertTableRow();
    void OnCommand45000() {}
    void OpenMatrix();
    // The activation as the MDI area reports it.
    void OnActivated(bool active);

private:
    QPointer<CMainFrame> m_frame;
    bool m_created = false;
    bool m_active = false;
    QPointer<QWidget> m_focus;
    QMetaObject::Connection m_activation;
};

// The annual-report window open in the main window, if any.
CArMDI* FindArWindow(CMainFrame& frame);
// The print centre's request: ends the editing of the main window's active
// annual-report window.
void CloseActiveArEditor(CMainFrame& frame);
// The pages the main window's annual-report window reviews (none: nothing)
// laid out anew from the group's figures and details.
void RefreshArReview(CMainFrame& frame);
// The main window's annual-report window (none: nothing) painted again,
// its review laid out anew: the details it shows changed.
void RepaintArWindow(CMainFrame& frame);
// Sets the main window's hooks (33106 turns live): the opening of the window
// over the open group's report and the note selection, the print centre's
// printout that first ends the editing, the repaint after the report's
// field check, and the review laid out anew when the group's figures
// change (ShellServices().groupFiguresChanged); InstallArEditor() calls it.
void InstallArWindow();
