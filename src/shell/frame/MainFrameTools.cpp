// The main frame's entry points of the print centre, the about box and the
// calculator.
#include <QDockWidget>

#include "shell/app/SamtrakApp.h"
#include "shell/frame/FrameTools.h"
#include "shell/frame/MainFrame.h"
#include "shell/views/ActiveDlgView.h"

// Connects menu commands to tools supplied through the FrameTools table. A command is registered
// only if its tool is present at that moment, so hooks must be filled in before this runs. Each
// handler looks its hook up again when it is called.
void CMainFrame::RegisterToolHandlers() {
    const FrameToolsState& tools = FrameTools();
    if (tools.printCentre) AddCommandHandler(ID_PRINT_CENTRE, [this] { OnPrintCentre(); });
    if (tools.about) AddCommandHandler(ID_APP_ABOUT, [this] { OnAbout(); });
    if (tools.calculator) AddCommandHandler(ID_CALCULATOR, [this] { OnCalculator(); });
    if (tools.myPage) AddCommandHandler(ID_MY_PAGE, [this] { OnMyPage(); });
}

void CMainFrame::OnPrintCentre() {
    const FrameToolsState& tools = FrameTools();
    if (!tools.printCentre || !m_app.IsGroupOpen()) return;
    const std::unique_ptr<CPrintCentre> centre = tools.printCentre();
    if (!centre) return;
    centre->Prepare();
    // A view that refuses to be left ends the command before the dialog shows.
    if (!LeaveActiveDlgView()) return;
    // The dialog returns after each successful job, with its run options reset. Choosing no output
    // or a job that returns false ends the loop.
    for (;;) {
        centre->ResetRunOptions();
        const PrintOutput output = PrintOutputOfResult(centre->RunDialog());
        if (output == PrintOutput::kNone) return;
        // The preview window needs the room of the tree.
        if (output == PrintOutput::kPreview && m_treeBar) m_treeBar->hide();
        if (!centre->RunJob(output)) return;
    }
}

void CMainFrame::OnAbout() {
    if (FrameTools().about) FrameTools().about();
}

void CMainFrame::OnCalculator() {
    if (FrameTools().calculator) FrameTools().calculator();
}

void CMainFrame::OnMyPage() {
    if (FrameTools().myPage) FrameTools().myPage();
}
