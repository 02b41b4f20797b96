#include <QElapsedTimer>

#include "annualreport/InstallAnnualReport.h"
#include "areditor/InstallArEditor.h"
#include "exchangeserver/client/QAMExchange2Client.h"
#include "gridprint/export/TableExport.h"
#include "import/InstallImport.h"
#include "links/LinksServices.h"
#include "setup/SetupServices.h"
#include "shell/app/SamtrakGuiApp.h"
#include "shell/print/PrintDlg.h"
#include "shell/tools/ShellTools.h"
#include "tables/InstallTables.h"
#include "uiframework/desktop/DesktopSession.h"
#include "worksheets/WorksheetServices.h"
#include "worksheets/attachments/OLEStore.h"

int main(int argc, char** argv) {
    QElapsedTimer clock;
    clock.start();
    // Without a desktop session the program says so in Swedish and ends.
    if (!PrepareDesktopStart()) return 1;
    // The subsystems above the shell fill in what the group asks of them
    // before the application builds its group.
    InstallTableExport();
    InstallPrintCentre();
    InstallSetup();
    InstallImport();
    InstallTables();
    InstallWorksheets();
    InstallAnnualReport();
    InstallArEditor();
    InstallAttachments();
    InstallLinks();
    InstallExchangeServer();
    InstallShellTools();
    CSamtrakGuiApp app(argc, argv);
    app.SetStartClock(clock);
    int code = 0;
    if (app.InitInstance()) code = app.Run();
    app.ExitInstance();
    ShutdownLinks();
    return code;
}
