#include "links/LinksServices.h"

#include <QCoreApplication>

#include "links/online/CheckConnectionThread.h"
#include "links/online/KvistelDlg.h"
#include "links/online/OnlineLink.h"
#include "shell/frame/FrameTools.h"

void InstallLinks() {
    FrameToolsState& tools = FrameTools();
    tools.myPage = [] { OnMyPage(); };
    tools.frameCreated.push_back([] {
        WriteOnlineServicesIni();
        ClearMyPageWebErr();
    });
}

void ShutdownLinks() { WaitForAbandonedThreads(); }
