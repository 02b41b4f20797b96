#include "shell/app/BokBaseApp.h"

#include "foundation/env/AppSupport.h"
#include "foundation/format/ResString.h"
#include "model/services/ShellServices.h"
#include "printroad/print/PrintEngine.h"
#include "shell/app/ReportSettings.h"

namespace {

constexpr unsigned kIdProgramName = 57344;

}  // namespace

CBokBaseApp::CBokBaseApp() {
    // The print engine's pages use the application's margins from the start.
    PrintEngine().defaultMarginsPortrait = &ReportSettings().margins;
    PrintEngine().defaultMarginsLandscape = &ReportSettings().margins;
    // The reports ask the application object that is the program's at the
    // time (none: "-").
    ShellServices().zeroBalanceText = [] {
        const auto* app = dynamic_cast<const CBokBaseApp*>(GetAppSupport());
        return app ? app->GetZeroBalanceText() : CString("-");
    };
}

CBokBaseApp::~CBokBaseApp() = default;

CString CBokBaseApp::GetProgramName() const { return LoadResString(kIdProgramName); }

CString CBokBaseApp::GetTableFontName() const { return ReportSettings().tableFont; }

CReportFormatSettings* CBokBaseApp::GetReportFormat() {
    if (!m_pReportFormat) {
        if (const ReportFormatFactory& factory = GetReportFormatFactory()) m_pReportFormat = factory();
    }
    return m_pReportFormat.get();
}

void CBokBaseApp::ReadSettings() {
    ReportPrintSettings& report = ReportSettings();
    m_szPDFPath = ReadTextSetting("PDFPath", "", kMaxPdfPathLength);
    report.tableFont = ReadTextSetting("TableFont", "Times New Roman", ReportPrintSettings::kMaxTableFontLength);
    report.bodySize = ReadBodySize(ReadIntSetting("BodySize", ReportPrintSettings::kDefaultBodySize));
    report.margins = ReadMargins(ReadTextSetting("Margins", ""));
    report.checkBeforePrint = ReadIntSetting("CheckBeforePrint", 1) != 0;
    report.checkBeforeLockExport = ReadIntSetting("CheckBeforeLockExport", 1) != 0;
    // The group's lock dialog runs the closing check by this (the settings
    // dialog shows the box hidden and disabled, so only the file changes it).
    ShellServices().checkBeforeLock = report.checkBeforeLockExport;
    report.askBeforeStartModify = ReadIntSetting("AskBeforeStartModify", 1) != 0;
    const int rtfTable = ReadIntSetting("RTFTable", 1);
    report.rtfTable = rtfTable == 0 || rtfTable == 1 ? rtfTable : 1;
    m_strZeroBalanceText = ReadTextSetting("Nollsaldorepresentation", "-", kMaxZeroBalanceTextLength);
    m_nBilageOffsetX = ReadIntSetting("BilageOffsetX", 0);
    m_nBilageOffsetY = ReadIntSetting("BilageOffsetY", 0);
    m_bShortRRHeading = ReadIntSetting("KortRRRubrik", 0) != 0;
    m_bARHideNavigateBar = ReadIntSetting("ARHideNavigateBar", 1) != 0;
    if (CReportFormatSettings* format = GetReportFormat()) format->ReadSettings(*this, GetSettingsSection());
    report.formattingSwitch = 1;
    ApplyReportSettingsToPrintEngine();
}

void CBokBaseApp::WriteSettings() {
    const ReportPrintSettings& report = ReportSettings();
    // Without a table font the table keys were never read as they should
    // be; they stay as the file has them.
    if (!report.tableFont.IsEmpty()) {
        WriteTextSetting("TableFont", report.tableFont);
        WriteIntSetting("BodySize", report.bodySize);
        WriteTextSetting("Margins", FormatMargins(report.margins));
        WriteTextSetting("Nollsaldorepresentation", m_strZeroBalanceText);
        WriteIntSetting("CheckBeforePrint", report.checkBeforePrint ? 1 : 0);
        WriteIntSetting("CheckBeforeLockExport", report.checkBeforeLockExport ? 1 : 0);
        WriteIntSetting("AskBeforeStartModify", report.askBeforeStartModify ? 1 : 0);
    }
    if (CReportFormatSettings* format = GetReportFormat()) format->WriteSettings(*this, GetSettingsSection());
    WriteTextSetting("PDFPath", m_szPDFPath);
    WriteIntSetting("ARHideNavigateBar", m_bARHideNavigateBar ? 1 : 0);
}

void CBokBaseApp::SaveSettingsAtExit() {
    if (!IsRegisterOnly()) WriteSettings();
    WriteWindowSettings();
}
