/*
 * Starts the application support once, on first use, and connects its message boxes to the host's
 * QApplication when there is one.
 */
#include "exchangeserver/QAMExchangeApp.h"

#include <QApplication>

#include "foundation/env/ScreenMetrics.h"
#include "foundation/files/Path.h"
#include "uiframework/dialog/PMessageBox.h"

CQAMExchangeApp::CQAMExchangeApp() {
    Init(CString());
    // The library's measures do not follow the host's screen.
    SetScreenPixelsPerInchX(96);
}

CQAMExchangeApp& CQAMExchangeApp::Instance() {
    static CQAMExchangeApp app;
    return app;
}

CString CQAMExchangeApp::GetUserDataFolder() const {
    CString folder;
    if (!GetSpecialFolder(folder, CSIDL_APPDATA)) return CString();
    return CombineFolderPath(folder, "XELD/XELD QAMExchange");
}

void CQAMExchangeApp::EnsureMessageOutput() {
    // The cast gives null both without an application and for a plain QCoreApplication. The flag
    // then stays false, so a later call tries again.
    if (m_boxesInstalled || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    InstallMessageBoxOutput().SetAppTitleCaption(true);
    m_boxesInstalled = true;
}
