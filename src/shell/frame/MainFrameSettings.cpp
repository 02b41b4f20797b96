// The main frame's program settings command.
#include <QStatusBar>

#include "model/services/ShellServices.h"
#include "shell/app/ReportSettings.h"
#include "shell/app/SamtrakApp.h"
#include "shell/dialogs/AppSetupDlg.h"
#include "shell/frame/MainFrame.h"

// Copies the current settings into the dialog's values, runs it, and on OK writes them back to the
// application, the report settings and the frame. The dialog edits only its own copies, so any
// other ending leaves these settings as they were.
void CMainFrame::OnProgramSettings() {
    ReportPrintSettings& report = ReportSettings();
    CAppSetup dialog(this);
    AppSetupValues& values = dialog.m_values;
    values.statusBar = m_app.m_bStatusBar;
    values.checkBeforePrint = report.checkBeforePrint;
    values.checkBeforeLockExport = report.checkBeforeLockExport;
    values.dontShowImportWarning = m_app.m_bDontShowImportWarning;
    values.margins = report.margins;
    values.email = m_app.GetKvistelEmail();
    // Only the text "0" ticks the choice; on OK an unticked choice is stored as "-".
    values.zeroAsNought = m_app.GetZeroBalanceText() == "0";
    values.minority = m_app.m_bMinoritetFTab;
    dialog.m_nAutoSaveMinutes = m_nAutoSaveMinutes;
    dialog.m_bStandalone = m_app.IsStandalone();
    if (CReportFormatSettings* format = m_app.GetReportFormat(); format && format->HasFormatDialog())
        dialog.m_runAnnualReportFormat = [format](QWidget* parent) { format->RunFormatDialog(parent); };

    if (dialog.DoModal() == IDOK) {
        m_app.m_bStatusBar = values.statusBar;
        report.checkBeforePrint = values.checkBeforePrint;
        report.checkBeforeLockExport = values.checkBeforeLockExport;
        m_app.m_bDontShowImportWarning = values.dontShowImportWarning;
        report.margins = values.margins;
        m_app.m_strZeroBalanceText = values.zeroAsNought ? "0" : "-";
        m_nAutoSaveMinutes = dialog.m_nAutoSaveMinutes;
        // The timer is armed after the new interval is in place. RunExitSequence later writes that
        // interval to the "AutoSave" setting.
        ArmAutoSaveTimer(false);
        m_app.m_bMinoritetFTab = values.minority;
        ShellServices().minoritetFTab = values.minority;
        // A new address belongs to another login: its company is forgotten.
        if (values.email.CompareNoCase(m_app.GetKvistelEmail()) != 0) m_app.SetMyPageCompanyGuid("");
        // Stored after the comparison above, which needs the old address.
        m_app.SetKvistelEmail(values.email);
    }
    statusBar()->setVisible(m_app.m_bStatusBar);
}
