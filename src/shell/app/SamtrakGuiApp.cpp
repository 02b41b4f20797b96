#include "shell/app/SamtrakGuiApp.h"

#include <cstdio>
#include <functional>

#include <QDateTime>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMdiArea>
#include <QScreen>
#include <QSessionManager>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QTranslator>

#include "foundation/env/Message.h"
#include "foundation/values/Date.h"
#include "printroad/job/PrintHandler.h"
#include "gridprint/job/QtPrintUi.h"
#include "model/data/SamtrakData.h"
#include "model/dialogs/SetStorlekSamtrakDlg.h"
#include "model/services/GroupDialogs.h"
#include "model/services/ShellServices.h"
#include "platform/CodePage.h"
#include "shell/app/AutomationHooks.h"
#include "shell/app/StartRules.h"
#include "shell/dialogs/WelcomeDlg.h"
#include "shell/frame/DialogShortcuts.h"
#include "shell/frame/FrameCommands.h"
#include "shell/frame/FrameIcons.h"
#include "shell/frame/FrameTools.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/SingleInstance.h"
#include "shell/views/DlgView.h"
#include "uiframework/desktop/FlatLook.h"
#include "uiframework/desktop/FolderChoiceUi.h"
#include "uiframework/desktop/OpenFolderQueue.h"
#include "uiframework/dialog/PMessageBox.h"
#include "uiframework/text/QtText.h"

namespace {

// The question of a second start.
constexpr const char* kAlreadyRunningQuestion =
    "Programmet Pelgo Samtrak är redan startat. Vill du starta programmet i ett nytt fönster";

bool IsSwitch(const CString& token, const char* name) {
    if (token.GetLength() < 2 || (token[0] != '/' && token[0] != '-')) return false;
    return token.Mid(1).CompareNoCase(name) == 0;
}

// The output of smoke mode: every box is printed and answered with the
// button that changes nothing.
class CSmokeMessageOutput : public CMessageOutput {
public:
    void Beep() override {}
    int ShowMessageBox(const CString& text, unsigned type, unsigned) override {
        std::fprintf(stderr, "box: %s\n", codepage::Cp1252ToUtf8(text.view()).c_str());
        switch (type & MB_TYPEMASK) {
            case MB_YESNO: return IDNO;
            case MB_YESNOCANCEL:
            case MB_OKCANCEL:
            case MB_RETRYCANCEL: return IDCANCEL;
            default: return DefaultMessageAnswer(type);
        }
    }
    bool IsLeftButtonDown() const override { return false; }
    int ShowButtonBox(const CString& text, const CString&, unsigned, int, int escapeResult, unsigned) override {
        std::fprintf(stderr, "box: %s\n", codepage::Cp1252ToUtf8(text.view()).c_str());
        return escapeResult;
    }
};

// Runs a step of the start once a widget that match picks has been painted
// (the next turn of the event loop after its paint event), so that nothing
// the start does afterwards keeps the window from showing. When no such
// paint comes within kLatestStepMs, the step runs then.
constexpr int kLatestStepMs = 1000;

class CAfterPaintOf : public QObject {
public:
    CAfterPaintOf(QObject* parent, std::function<bool(QWidget*)> match, std::function<void()> step)
        : QObject(parent), m_match(std::move(match)), m_step(std::move(step)) {
        qApp->installEventFilter(this);
        QTimer::singleShot(kLatestStepMs, this, [this] { Run(); });
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_queued && watched->isWidgetType() &&
            m_match(static_cast<QWidget*>(watched))) {
            m_queued = true;
            QTimer::singleShot(0, this, [this] { Run(); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Run() {
        if (!m_step) return;
        const std::function<void()> step = std::move(m_step);
        m_step = nullptr;
        qApp->removeEventFilter(this);
        deleteLater();
        step();
    }

    std::function<bool(QWidget*)> m_match;
    std::function<void()> m_step;
    bool m_queued = false;
};

std::vector<CString> ArgumentsOf(const QStringList& arguments) {
    std::vector<CString> result;
    for (qsizetype i = 1; i < arguments.size(); ++i) result.push_back(FromQString(arguments[i]));
    return result;
}

}  // namespace

StartSwitches ParseStartSwitches(const std::vector<CString>& arguments) {
    StartSwitches switches;
    std::vector<CString> rest;
    for (const CString& argument : arguments) {
        if (IsSwitch(argument, "Embedding"))
            switches.embedding = true;
        else if (IsSwitch(argument, "Automation"))
            switches.automation = true;
        else if (IsSwitch(argument, "Unregister") || IsSwitch(argument, "Unregserver") ||
                 IsSwitch(argument, "UnregserverPerUser") || IsSwitch(argument, "UnregisterPerUser"))
            switches.unregister = true;
        else
            rest.push_back(argument);
    }
    switches.rest = JoinCommandLine(rest);
    return switches;
}

CSamtrakGuiApp::CSamtrakGuiApp(int& argc, char** argv) : CPApp(argc, argv) {
    // Written once the window shows (InitInstance), not before it.
    m_installTemplatesAtInit = false;
}

CSamtrakGuiApp::~CSamtrakGuiApp() {
    delete m_frame.data();
    SetMessageOutput(nullptr);
    GroupDialogServices().substituteNames = nullptr;  // it points at this application
}

void CSamtrakGuiApp::WinHelp(int data, int command) {
    CSamtrakApp::WinHelp(HelpDatum::Context(static_cast<unsigned>(data)), command);
}

bool CSamtrakGuiApp::AskSecondStart(const CString& commandLine) {
    m_instance = std::make_unique<CSingleInstance>(SingleInstanceName(GetMainWindowClassName(), GetUserDataFolder()));
    if (m_instance->Listen()) return true;
    if (HasOwnStartArguments(commandLine)) return true;
    if (MessageQuestion(kAlreadyRunningQuestion, MB_YESNO | MB_ICONQUESTION) == IDYES) return true;
    (void)m_instance->SendToRunning(kMsgBringToFront);
    return false;
}

bool CSamtrakGuiApp::InitInstance() {
    // Qt's own texts (the file pickers' columns and buttons, the standard
    // context menus) in Swedish like the rest of the program.
    m_qtTexts = std::make_unique<CQtTranslations>();
    const std::vector<CString> arguments = ArgumentsOf(QCoreApplication::arguments());
    const CString fullLine = JoinCommandLine(arguments);
    // The library's start: settings file, section, the registration switch.
    Init(fullLine);
    const StartSwitches switches = ParseStartSwitches(arguments);
    m_commandLine = switches.rest;
    SetAutomation(switches.embedding || switches.automation);

    // The program's own box shows every message (and the out-of-memory
    // notice); the print engine asks through Qt's dialogs.
    InstallMessageBoxOutput();
    const QString smoke = qEnvironmentVariable("SAMTRAK_SMOKE");
    if (!smoke.isEmpty()) {
        m_smokeOutput = std::make_unique<CSmokeMessageOutput>();
        SetMessageOutput(m_smokeOutput.get());
    }

    // One running copy: a second start without arguments of its own asks.
    if (!m_bAutomation && !IsRegisterOnly() && !switches.unregister && !AskSecondStart(m_commandLine)) return false;
    // The registration switches write or remove the automation object's
    // registration and end the run without writing settings.
    if (switches.unregister || IsRegisterOnly()) {
        if (AutomationHooks().registration) (void)AutomationHooks().registration(!switches.unregister);
        m_registerOnly = true;
        return false;
    }
    SetHiddenMode(m_bAutomation);

    CCoolControlsManager::Get().Install();
    InstallQtPrintUi();
    LoadPrintSettings();
    InstallQueuedOpenFolder();
    (void)InstallFolderChoiceUi();
    // The group's own dialogs: the size question behind the group, and the
    // program's names in place of the "#" placeholders of their texts.
    InstallGroupDialogs();
    GroupDialogServices().substituteNames = [this](const CString& text) {
        return SubstituteClientProgramName(text, m_khStart.m_productName);
    };

    if (!InitWindows()) return false;

    ReadDeklKollWarning();
    ReadSettings();
    m_settingsRead = true;
    (void)TakeOverStartParameters(m_commandLine);
    // Every start offers the automation object.
    m_automationServed = AutomationHooks().start && AutomationHooks().start(m_bAutomation);

    if (m_bAutomation) {
        InstallTemplates();
        return true;
    }

    m_frame->show();
    m_frame->MdiArea()->setFocus();
    ShowStatusTexts();
    m_frame->ArmAutoSaveTimer(true);
    m_frame->RecalcToolBarLayout();
    CPDate::SetCenturyRule(2, CPDate::GetCurrentYear() + 2);

    if (!smoke.isEmpty()) {
        // The welcome dialog's picture beside the frame's, and it is cancelled.
        QString welcome = smoke;
        if (welcome.endsWith(u".png", Qt::CaseInsensitive)) welcome.chop(4);
        welcome += u"-welcome.png";
        m_frame->SetWelcomeShownHook([welcome](CWelcomeDlg& dialog) {
            processEvents();
            if (!dialog.grab().save(welcome, "PNG"))
                std::fprintf(stderr, "cannot write %s\n", welcome.toUtf8().constData());
            dialog.EndDialog(IDCANCEL);
        });
    }
    // Once the window shows: the standard templates where missing, then the
    // group named on the command line or the welcome dialog.
    // Taken in in its one form; a relative folder lies in the current
    // folder, which a standalone start has made the data-files folder.
    const CString folder = CanonicalGroupFolder(GroupFolderOfCommandLine(m_commandLine));
    QWidget* window = m_frame;
    new CAfterPaintOf(window, [window](QWidget* widget) { return widget == window; }, [this, folder, smoke] {
        const auto elapsed = [this] { return m_startClock.isValid() ? m_startClock.elapsed() : qint64{0}; };
        if (!smoke.isEmpty()) m_shownMs = elapsed();
        InstallTemplates();
        if (!folder.IsEmpty()) {
            (void)m_frame->OpenGroup(folder);
            m_frame->OnUpdateFrameTitle();
            if (!smoke.isEmpty()) {
                // The picture is taken once the frame shows the group.
                QWidget* frame = m_frame;
                new CAfterPaintOf(
                    this, [frame](QWidget* widget) { return widget->window() == frame; },
                    [this, smoke, elapsed] {
                        m_groupShownMs = elapsed();
                        RunSmoke(smoke);
                    });
            }
            return;
        }
        if (!smoke.isEmpty())
            new CAfterPaintOf(
                this, [](QWidget* widget) { return dynamic_cast<CWelcomeDlg*>(widget->window()) != nullptr; },
                [this, elapsed] { m_welcomeShownMs = elapsed(); });
        (void)m_frame->SendCommand(ID_WELCOME_CHOICE);
        // The smoke run's picture is taken once the welcome dialog is gone.
        if (!smoke.isEmpty()) QTimer::singleShot(0, this, [this, smoke] { RunSmoke(smoke); });
    });
    return true;
}

bool CSamtrakGuiApp::InitWindows() {
    ReadWindowSettings();
    m_group = std::make_unique<CSamtrakData>();
    auto* frame = new CMainFrame(*this);
    if (!frame->Create()) {
        delete frame;
        return false;
    }
    m_frame = frame;
    SetMainWnd(frame);
    frame->setWindowTitle(ToQString(GetProgramName()));
    frame->setWindowIcon(MakeProgramIcon());
    frame->statusBar()->setVisible(m_bStatusBar);
    frame->MainToolBar()->setVisible(m_bToolbar);
    if (m_instance)
        connect(m_instance.get(), &CSingleInstance::messageReceived, frame, [frame](int message) {
            if (message == kMsgBringToFront) frame->BringToFront();
        });
    // The dialogs' shortcuts and the worksheets' windows.
    installEventFilter(new CDialogShortcutFilter(frame, frame));
    InstallWorksheetWindows();
    // At log-off the children are asked; the group's save follows them.
    connect(this, &QGuiApplication::commitDataRequest, frame, [frame](QSessionManager& manager) {
        if (!frame->OnQueryEndSession() && manager.allowsInteraction()) manager.cancel();
    });

    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 1024);
    const StartPlacement placement = ChoosePlacement(CSize(area.width(), area.height()), ShowCommand::kNormal);
    if (placement.move) {
        const CRect& r = placement.rect;
        if (placement.restoreLastPos || IsHidden()) {
            // Where the window was left (its inside, as it was saved), or
            // out of sight.
            frame->setGeometry(r.left, r.top, r.Width(), r.Height());
        } else {
            // A first start: the whole window, title bar and frame included
            // (move places the frame), at the work area's corner.
            frame->resize(r.Width(), r.Height());
            frame->move(area.topLeft() + QPoint(r.left, r.top));
        }
    }
    if (!IsHidden() && placement.show == ShowCommand::kMaximized) frame->setWindowState(frame->windowState() | Qt::WindowMaximized);
    // What the libraries above the shell do once the frame exists.
    for (const std::function<void()>& hook : FrameTools().frameCreated)
        if (hook) hook();
    SetInitialised(true);
    return true;
}

int CSamtrakGuiApp::Run() {
    // A start for automation without its object has nothing to serve; with
    // it, the run ends when the last caller is gone.
    if (m_bAutomation && !m_automationServed) return 0;
    const int code = exec();
    return m_exitCode ? m_exitCode : code;
}

void CSamtrakGuiApp::ExitInstance() {
    if (AutomationHooks().stop) AutomationHooks().stop();
    if (m_frame) {
        m_frame->close();
    }
    // A start that ended before it read the settings (a second start, a
    // registration) leaves the settings file as it was.
    if (m_settingsRead) SaveSettingsAtExit();
    delete m_frame.data();
    ReleaseAppIcons();
}

void CSamtrakGuiApp::RunSmoke(const QString& pngPath) {
    if (!m_frame) return;
    if (m_shownMs < 0) m_shownMs = m_startClock.isValid() ? m_startClock.elapsed() : 0;
    processEvents();
    const bool saved = m_frame->grab().save(pngPath, "PNG");
    std::printf("start-to-shown %lld ms\n", static_cast<long long>(m_shownMs));
    // From the launch (the caller's wall clock in nanoseconds), the loading
    // of the program and its libraries before main() included.
    const QByteArray launched = qgetenv("SAMTRAK_LAUNCHED_NS");
    if (!launched.isEmpty()) {
        const qint64 launchToMain = QDateTime::currentMSecsSinceEpoch() - launched.toLongLong() / 1000000 -
                                    (m_startClock.isValid() ? m_startClock.elapsed() : 0);
        std::printf("launch-to-shown %lld ms\n", static_cast<long long>(launchToMain + m_shownMs));
        if (m_welcomeShownMs >= 0)
            std::printf("launch-to-welcome-shown %lld ms\n", static_cast<long long>(launchToMain + m_welcomeShownMs));
        if (m_groupShownMs >= 0)
            std::printf("launch-to-group-shown %lld ms\n", static_cast<long long>(launchToMain + m_groupShownMs));
    }
    if (m_welcomeShownMs >= 0) std::printf("start-to-welcome-shown %lld ms\n", static_cast<long long>(m_welcomeShownMs));
    if (m_groupShownMs >= 0) std::printf("start-to-group-shown %lld ms\n", static_cast<long long>(m_groupShownMs));
    std::printf("frame-size %d %d\n", m_frame->width(), m_frame->height());
    const QRect frame = m_frame->frameGeometry();
    const QScreen* screen = m_frame->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    std::printf("frame %d,%d %dx%d of %d,%d %dx%d\n", frame.x(), frame.y(), frame.width(), frame.height(), area.x(),
                area.y(), area.width(), area.height());
    std::fflush(stdout);
    if (!saved) {
        std::fprintf(stderr, "cannot write %s\n", pngPath.toUtf8().constData());
        m_exitCode = 1;
    }
    m_frame->close();
    quit();
}
