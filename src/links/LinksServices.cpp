/*
 * Connects the online links to the program through callbacks in the shared FrameTools state, so
 * that their work runs later, on a command or once the frame has been created.
 */
#include "links/LinksServices.h"

#include <QCoreApplication>

#include "links/automation/AutomationProgramHost.h"
#include "links/groupbackup/GroupBackupCommands.h"
#include "links/groupbackup/SkickaBokslutDlg.h"
#include "links/online/BrowserHandOver.h"
#include "links/online/CheckConnectionThread.h"
#include "links/online/KvistelDlg.h"
#include "links/online/OnlineLink.h"
#include "shell/frame/FrameTools.h"
#include "shell/frame/MainFrame.h"

void InstallLinks() {
    InstallAutomation();
    FrameToolsState& tools = FrameTools();
    tools.myPage = [] { OnMyPage(); };
    tools.sendGroupDialog = [](SendGroupChoice& choice) { return RunSendGroupDialog(choice); };
    tools.frameCreated.push_back([] {
        WriteOnlineServicesIni();
        ClearMyPageWebErr();
        // Looked up when the callback runs, since no frame exists yet at install.
        if (CMainFrame* frame = CMainFrame::Get()) RegisterGroupBackupCommands(*frame);
    });
}

void ShutdownLinks() {
    WaitForAbandonedThreads();
    RemoveBrowserHandOverPages();
}
