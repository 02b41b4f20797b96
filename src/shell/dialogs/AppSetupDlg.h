// The program settings dialog "Programinställningar" (template 154) and the
// report settings dialog "Rapportinställningar" (template 155) opened from
// it. The program settings dialog only shows and takes back a record of
// values; the main window fills the record from the settings and stores it
// again (command 33096). The report settings dialog works on the report
// tables' font face and size.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include <QStringList>

#include "platform/CString.h"
#include "platform/Geometry.h"
#include "shell/dialogs/BaseDialog.h"
#include "uiframework/controls/PCheckButton.h"
#include "uiframework/controls/PEdit.h"

enum AppSetupIds : int {
    IDD_APP_SETUP = 154,
    IDD_REPORT_SETUP = 155,
    IDC_SETUP_OK = 1000,
    IDC_SETUP_CHECK_PRINT = 1129,
    IDC_SETUP_STATUSBAR = 1130,
    IDC_SETUP_MARGIN_TOP = 1132,
    IDC_SETUP_MARGIN_LEFT = 1133,
    IDC_SETUP_MARGIN_RIGHT = 1134,
    IDC_SETUP_MARGIN_BOTTOM = 1135,
    IDC_SETUP_ZERO_NOUGHT = 1137,
    IDC_SETUP_ANNUAL_REPORT = 1138,
    IDC_SETUP_REPORT = 1139,
    IDC_SETUP_CHECK_LOCK = 1140,
    IDC_SETUP_ZERO_DASH = 1142,
    IDC_SETUP_MINORITY = 1502,
    IDC_SETUP_EMAIL = 1576,
    IDC_SETUP_IMPORT_WARNING = 1669,
    IDC_SETUP_AUTOSAVE = 1789,
    IDC_REPORT_FONT = 1790,
    IDC_REPORT_SAMPLE = 1791,
    IDC_REPORT_SIZE = 1792,
    IDC_SETUP_HELP = 57670,
};

// What the program settings dialog shows and gives back.
struct AppSetupValues {
    bool statusBar = true;              // "Statbar"
    bool checkBeforePrint = true;       // "CheckBeforePrint" (hidden)
    bool checkBeforeLockExport = true;  // "CheckBeforeLockExport" (hidden)
    bool dontShowImportWarning = false; // "DontShowImportWarning"
    CRect margins{30, 25, 20, 25};      // "Margins": left, top, right, bottom (mm)
    bool zeroAsNought = false;          // "0 (nolla)"; otherwise "- (streck)"
    bool minority = true;               // "MinoritetFTab"
    CString email;                      // the e-mail address of "Min sida"
};

// The entries of "Sp&ara automatiskt:" for the current minutes: text and
// minutes, "Stäng av" (0) and every 5, 10 and 15 minutes, and one more for
// minutes above 0 that are none of these.
std::vector<std::pair<CString, int>> AutoSaveEntries(int minutes);
// The entry shown selected: the one with the minutes (negative count as
// 0); -1 when none has them.
int AutoSaveSelection(const std::vector<std::pair<CString, int>>& entries, int minutes);

class CAppSetup : public CBaseDialog {
    Q_OBJECT
public:
    explicit CAppSetup(QWidget* parent = nullptr);
    ~CAppSetup() override;

    // Set before DoModal; after OK as the user left them.
    AppSetupValues m_values;
    int m_nAutoSaveMinutes = 10;
    // Started by the client-manager program: the e-mail address is its own.
    bool m_bStandalone = true;
    // The annual report's formatting dialog (button 1138); greyed without.
    std::function<void(QWidget* parent)> m_runAnnualReportFormat;

    bool OnInitDialog() override;
    bool OnCmdMsg(int id, int code) override;
    void OnOKDefault() override;

private:
    CPCheckButton m_statusBar;
    CPCheckButton m_checkPrint;
    CPCheckButton m_checkLock;
    CPCheckButton m_importWarning;
    CPCheckButton m_minority;
    CPEdit m_marginTop;
    CPEdit m_marginLeft;
    CPEdit m_marginRight;
    CPEdit m_marginBottom;
    CPRadio m_zero;
    CPEdit m_email;
};

class CReportSetup : public CBaseDialog {
    Q_OBJECT
public:
    explicit CReportSetup(QWidget* parent = nullptr);
    ~CReportSetup() override;

    // Set before DoModal; after OK the chosen face (empty when none is
    // chosen, at most 31 characters) and the size typed.
    CString m_strFace;
    int m_nSize = 10;

    // The sample's font as drawn now: its face and its height in pixels,
    // the size (at least 4 points) at the display's vertical resolution.
    CString GetSampleFace() const;
    int GetSamplePixelSize() const;

    bool OnInitDialog() override;
    bool OnCmdMsg(int id, int code) override;
    void OnOKDefault() override;

private:
    void UpdateSample();
};

// The report settings (the report tables' face and size) edited in
// CReportSetup; on OK they take the dialog's values.
void RunReportSetup(QWidget* parent);

// Font families by their names alone, in their order: Qt names a family
// that two makers ship with the maker in brackets ("C059 [UKWN]"); the
// bracket goes and the family is listed once, so that the face stored is
// a name the print device finds.
QStringList PlainFontFamilies(const QStringList& families);
// The font families of the screen, as the report settings list them.
QStringList ScreenFontFamilies();
