/*
 * Joins the automation server to the running program's start-up, exit and main window.
 * InstallAutomation sets the hooks; the start hook builds one AutomationRun with the host, the
 * message output and the server, and the stop hook takes it down in the opposite order. The host
 * looks up the main window anew whenever it needs it, so a call made while there is none gets an
 * empty or false answer, or does nothing. Only a start for automation replaces the message output;
 * otherwise the user's message boxes stay as they are.
 */
#include "links/automation/AutomationProgramHost.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QTimer>

#include <memory>

#include "foundation/env/Message.h"
#include "foundation/env/TraceLog.h"
#include "foundation/format/VersionInfo.h"
#include "links/automation/AutomationClient.h"
#include "links/automation/AutomationHost.h"
#include "links/automation/AutomationRegistration.h"
#include "links/automation/AutomationServer.h"
#include "model/data/SamtrakData.h"
#include "model/services/ShellServices.h"
#include "platform/FileSystem.h"
#include "shell/app/AutomationHooks.h"
#include "shell/app/SamtrakApp.h"
#include "shell/frame/MainFrame.h"
#include "shell/groupio/SubGroupFile.h"

namespace {

// Not owned: whoever installs a host must clear this pointer before the host is destroyed, as
// StopAutomation does.
CAutomationHost* g_automationHost = nullptr;

// The running program as the automation object sees it.
class CProgramAutomationHost : public CAutomationHost {
public:
    CString VersionText() override { return GetModuleVersionString("FileVersion"); }
    // The program stores the opposite flag: client manager true gives standalone false.
    void SetClientManager(bool clientManager) override { ShellServices().standalone = !clientManager; }
    void SetCallerNameIfEmpty(const CString& name) override {
        CMainFrame* frame = CMainFrame::Get();
        if (!frame) return;
        CSamtrakApp& app = frame->App();
        // The name lies both in the start data and in the data in use, and each is tested by
        // itself: if only m_khData already has a name, it keeps that one while m_khStart takes the
        // new one.
        if (app.m_khStart.m_client.IsEmpty()) app.m_khStart.m_client = name;
        if (app.m_khData.m_client.IsEmpty()) app.m_khData.m_client = name;
    }
    CString DataFolderSetting() override {
        CMainFrame* frame = CMainFrame::Get();
        return frame ? frame->App().GetDataFilesFolderSetting() : CString();
    }
    CString DataFilesFolder() override {
        CMainFrame* frame = CMainFrame::Get();
        return frame ? frame->App().GetDataFilesFolder() : CString();
    }
    void SetDataRootOf(const CString& folder) override {
        // The data root is the parent of the launch data's data folder.
        if (CMainFrame* frame = CMainFrame::Get()) frame->App().m_khData.m_dataFolder.Set(folder);
    }
    bool OpenGroup(const CString& folder, bool clientManager) override {
        CMainFrame* frame = CMainFrame::Get();
        if (!frame) return false;
        // Set before the read, so that the group is opened under the mode this call asks for,
        // whatever an earlier call left.
        ShellServices().standalone = !clientManager;
        GroupReadOptions read;
        // No question may wait for an answer no one gives.
        read.noOldVersionHandling = true;
        read.showNotices = false;
        return frame->OpenGroup(folder, false, read);
    }
    bool IsGroupOpen() override {
        CMainFrame* frame = CMainFrame::Get();
        return frame && frame->App().IsGroupOpen();
    }
    void GetGroupDates(CPDate& start, CPDate& end, CPDate& interimEnd) override {
        const CSamtrakData* group = GetSamtrakData();
        // With no group data the three dates stay as the caller passed them in, so the caller must
        // give them usable starting values.
        if (!group) return;
        start = static_cast<const CPDate&>(group->m_RakStart);
        end = static_cast<const CPDate&>(group->m_RakSlut);
        interimEnd = static_cast<const CPDate&>(group->m_PeriodSlut);
    }
    void CloseGroup() override {
        if (CMainFrame* frame = CMainFrame::Get()) (void)frame->CloseGroup(true);
    }
    bool ExportTemplates(const CString& path) override {
        // The caller is answered in the reply: no box in a window the user
        // may be working in.
        const CSamtrakData* group = GetSamtrakData();
        // Unlike ExportSubGroupValues, this asks only for the group data object and does not test
        // whether a group is open.
        return group && group->ExportMallfiler(path, false);
    }
    void ExportSubGroupValues(const CString& path) override {
        // The file only: no question of the active worksheet and no box in
        // a window the user may be working in.
        CMainFrame* frame = CMainFrame::Get();
        const CSamtrakData* group = GetSamtrakData();
        if (!frame || !group || !frame->App().IsGroupOpen()) return;
        // The host interface returns nothing here, so a failed write is seen only in the trace
        // log.
        if (!WriteSubGroupFile(path, frame->App().m_khData, *group))
            WriteTraceLog(("Automation: kan ej skapa '" + path + "'.").c_str());
    }
    bool IsSilent() override { return ShellServices().silent; }
    CString ShownGroupFolder() override {
        CMainFrame* frame = CMainFrame::Get();
        return frame && frame->App().IsGroupOpen() ? ShellServices().groupFolder : CString();
    }
    // The quit is queued, not called at once, so the caller, such as
    // CAutomationServer::DropObject, returns before the event loop ends. It is queued even when
    // there is no main window to close.
    void CloseMainWindowQuiet() override {
        if (CMainFrame* frame = CMainFrame::Get()) frame->CloseFrame(true);
        // A hidden main window's close does not end the event loop.
        QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::quit(); });
    }
};

// A program started for automation shows nothing: every message goes to
// the trace log and is answered with its default button.
class CTraceMessageOutput : public CMessageOutput {
public:
    void Beep() override {}
    // The answer comes from the type flags alone, so code that asks a question goes on at once and
    // no call hangs on a box nobody sees.
    int ShowMessageBox(const CString& text, unsigned type, unsigned) override {
        WriteTraceLog(("Automation: " + text).c_str());
        return DefaultMessageAnswer(type);
    }
    bool IsLeftButtonDown() const override { return false; }
};

// Everything that must live as long as automation does. The server holds a reference to the host
// and is declared last, so it is destroyed first. The host and the output are also known elsewhere
// by plain pointers, which StopAutomation withdraws before the memory goes.
struct AutomationRun {
    CProgramAutomationHost host;
    CTraceMessageOutput output;
    CMessageOutput* previousOutput = nullptr;
    // Tells whether previousOutput is to be put back; a null previousOutput alone could not tell.
    bool outputInstalled = false;
    std::unique_ptr<CAutomationServer> server;
};
std::unique_ptr<AutomationRun> g_run;

// True only when the server has the bus name. On false just the server is dropped: the host and
// any replaced message output stay until StopAutomation, which must therefore run after a failed
// start too. It must also run between two starts, since a new run frees the old one's output while
// it may still be installed.
bool StartAutomation(bool automationStart) {
    g_run = std::make_unique<AutomationRun>();
    SetAutomationHost(&g_run->host);
    if (automationStart) {
        // Done before the registration and the server, so that messages from those steps already
        // go to the trace log.
        g_run->previousOutput = SetMessageOutput(&g_run->output);
        g_run->outputInstalled = true;
    }
    // The registration follows the program wherever it was started from.
    if (!WriteAutomationRegistration(filesys::GetRunningProgramPath()))
        WriteTraceLog("Automation: registreringen kan inte skrivas.");
    g_run->server = std::make_unique<CAutomationServer>(g_run->host, QDBusConnection::sessionBus(), automationStart);
    if (g_run->server->Start()) return true;
    g_run->server.reset();
    return false;
}

void StopAutomation() {
    if (!g_run) return;
    // The server goes first, so no bus call can reach the host while the rest is taken down.
    g_run->server.reset();
    if (g_run->outputInstalled) (void)SetMessageOutput(g_run->previousOutput);
    // A host installed by someone else in the meantime is left in place.
    if (GetAutomationHost() == &g_run->host) SetAutomationHost(nullptr);
    g_run.reset();
}

}  // namespace

CAutomationHost* GetAutomationHost() { return g_automationHost; }
void SetAutomationHost(CAutomationHost* host) { g_automationHost = host; }

void InstallAutomation() {
    // Independent of the start hook: this program can call another copy even if its own server
    // never starts.
    RegisterAutomationClient();
    AutomationHooksState& hooks = AutomationHooks();
    // True writes the activation file for the program now running, false deletes it; the program
    // path is read when the hook is called, not here.
    hooks.registration = [](bool write) {
        return write ? WriteAutomationRegistration(filesys::GetRunningProgramPath()) : RemoveAutomationRegistration();
    };
    hooks.start = StartAutomation;
    hooks.stop = StopAutomation;
}
