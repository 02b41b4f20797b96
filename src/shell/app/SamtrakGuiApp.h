// The program's Qt application: the window half of start-up and exit over
// the window-free application object (CSamtrakApp) and the library's CPApp.
//
//   InitInstance  the start-up steps in their order; false ends the run
//                 (a registration switch, a second start that handed over
//                 to the running one, a frame that could not be made).
//   Run           the event loop; a start for automation runs while its
//                 automation object is served (AutomationHooks.h) and
//                 ends at once without it.
//   ExitInstance  the settings and window settings, as far as the start
//                 got.
//
// Smoke mode: SAMTRAK_SMOKE=<png> in the environment (an argument would be
// opened as a group) runs the normal start-up, writes a picture of the
// shown frame to the file, prints the milliseconds from main() to the
// frame's first paint ("start-to-shown N ms"; with SAMTRAK_LAUNCHED_NS, the
// launch's wall-clock time in nanoseconds, also "launch-to-shown N ms",
// the loading before main() included) and the frame's size ("frame-size W
// H"), and exits normally. Boxes are answered with their
// refusing button and printed, so that an unattended run never waits.
// What the start shows first is timed too, from main() and from the
// launch, each once its first paint is done: the welcome dialog
// ("start-to-welcome-shown N ms", "launch-to-welcome-shown N ms") or, with
// a group folder on the command line, the frame with the group opened
// ("start-to-group-shown N ms", "launch-to-group-shown N ms").
//
// Nothing before the frame's first paint starts another program or waits
// for the disk more than reading the settings: the standard templates are
// written, and the command line's group opened or the welcome dialog shown,
// once the frame has been painted.
#pragma once

#include <QElapsedTimer>
#include <QPointer>

#include <memory>
#include <vector>

#include "shell/app/SamtrakApp.h"
#include "shell/frame/MainFrame.h"
#include "uiframework/combo/DialogCombo.h"
#include "uiframework/desktop/PApp.h"
#include "uiframework/desktop/QtTranslations.h"

class CSamtrakData;
class CSingleInstance;
class CMessageOutput;

// The switches of the command line the start looks at.
struct StartSwitches {
    bool embedding = false;
    bool automation = false;
    bool unregister = false;
    // What remains: the command line without the switches.
    CString rest;
};
// Reads "Embedding", "Automation", "Unregister", "Unregserver" (with "/"
// or "-", any letter case, also the "PerUser" forms) from the arguments.
StartSwitches ParseStartSwitches(const std::vector<CString>& arguments);

class CSamtrakGuiApp : public CPApp, public CSamtrakApp {
    Q_OBJECT
public:
    CSamtrakGuiApp(int& argc, char** argv);
    ~CSamtrakGuiApp() override;

    // The clock from process start (smoke mode's figure).
    void SetStartClock(const QElapsedTimer& clock) { m_startClock = clock; }

    bool InitInstance();
    int Run();
    void ExitInstance();

    CMainFrame* MainFrame() const { return m_frame; }
    void WinHelp(int data, int command) override;
    using CSamtrakApp::WinHelp;

private:
    bool InitWindows();
    void RunSmoke(const QString& pngPath);
    bool AskSecondStart(const CString& commandLine);

    QElapsedTimer m_startClock;
    // Smoke mode: the milliseconds to the frame's first paint, -1 before.
    qint64 m_shownMs = -1;
    // Smoke mode: the welcome dialog's and the opened group's first paint.
    qint64 m_welcomeShownMs = -1;
    qint64 m_groupShownMs = -1;
    // Dialogs bind date combos while the program runs.
    CRegisterDialogCombo m_dialogComboRegistration;
    std::unique_ptr<CSamtrakData> m_group;
    std::unique_ptr<CSingleInstance> m_instance;
    // Qt's own texts (the pickers, the standard buttons) in Swedish.
    std::unique_ptr<CQtTranslations> m_qtTexts;
    std::unique_ptr<CMessageOutput> m_smokeOutput;
    QPointer<CMainFrame> m_frame;
    CString m_commandLine;
    bool m_settingsRead = false;
    bool m_automationServed = false;
    int m_exitCode = 0;
};
