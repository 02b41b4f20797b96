// The settings file: the application's answers to the library, the rules of
// every key ReadSettings reads, the bytes WriteSettings writes, the window
// settings of the start and the exit, and the annual report's formatting
// hook.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/env/AppSupport.h"
#include "foundation/format/ResString.h"
#include "gridprint/grid/TableFont.h"
#include "printroad/print/PrintEngine.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/ReportFormat.h"

namespace {

using namespace shelltest;

// Kept as a std::string so that literals can be appended with +; two literals could not be joined
// that way.
const std::string kHeader = "[XELD Samtrak]\r\n";

class SettingsTest : public ShellTest {};

TEST_F(SettingsTest, AnswersToTheLibrary) {
    CSamtrakApp& a = StartApp();
    EXPECT_EQ(GetAppSupport(), &a);
    EXPECT_EQ(a.GetSettingsFile(), SettingsFile());
    EXPECT_EQ(a.GetSettingsSection(), "XELD Samtrak");
    EXPECT_EQ(a.GetProfileFileName(), "SAMTRAK.INI");
    EXPECT_EQ(LoadResString(a.GetAppTitleId()), "Pelgo Samtrak");
    EXPECT_EQ(a.GetProgramName(), "Pelgo Samtrak");
    EXPECT_EQ(a.GetMainWindowClassName(), "_Pelgo Samtrak");
    EXPECT_EQ(a.GetVersionNewsFile(), "Versionsnyheter.pdf");
    EXPECT_EQ(a.GetInfoAreaId(), 1866);
    // Both start at 0, a value neither answer has, so the checks prove that the call fills both
    // references.
    int name = 0, type = 0;
    a.GetInfoTextResource(name, type);
    EXPECT_EQ(name, 1000);
    EXPECT_EQ(type, 257);
    std::vector<int> ids;
    // The list carries no length; -1 ends it, and a list without that mark would be read past its
    // end.
    for (const int* id = a.GetInfoTextIds(); *id != -1; ++id) ids.push_back(*id);
    EXPECT_EQ(ids, (std::vector<int>{1671, 1860, 1861, 1862, 1863, 1864, 1865}));
    EXPECT_FALSE(a.IsSpecialMode());
    EXPECT_FALSE(a.IsRegisterOnly());

    EXPECT_FALSE(a.IsAutomationMode());
    EXPECT_FALSE(a.IsHidden());
    a.SetAutomation(true);
    a.SetHiddenMode(true);
    EXPECT_TRUE(a.IsAutomationMode());
    EXPECT_TRUE(a.IsHidden());
    // Looked at after both switches are on, so this check does not tell which of them silences the
    // services.
    EXPECT_TRUE(ShellServices().silent);
}

TEST_F(SettingsTest, BaseApplicationHasNoWindowClassName) {
    // Supplies nothing but the section id, so the answers below are the base class's own, in
    // contrast to the names the application gives in the test above.
    struct Plain : CApp {
        unsigned GetSettingsSectionId() const override { return 59401; }
    } plain;
    EXPECT_EQ(plain.GetMainWindowClassName(), "");
    EXPECT_EQ(plain.GetVersionNewsFile(), "Info.RTF");
}

TEST_F(SettingsTest, ReadSettingsKeyRules) {
    // Each case writes its lines below the header, runs ReadSettings in a new application and
    // checks both targets, because the values are split between the application and the report
    // settings. A BodySize outside 6 to 32 is replaced by the default, not moved to the nearest
    // limit: 5 and 40 both give 10, while 6 and 32 are kept.
    struct Case {
        const char* name;
        std::string lines;  // below the section header
        std::function<void(const CSamtrakApp&, const ReportPrintSettings&)> check;
    } cases[] = {
        {"defaults of an empty file", "",
         [](const CSamtrakApp& a, const ReportPrintSettings& r) {
             EXPECT_EQ(r.tableFont, "Times New Roman");
             EXPECT_EQ(r.bodySize, 10);
             EXPECT_TRUE(r.margins == CRect(30, 25, 20, 25));
             EXPECT_TRUE(r.checkBeforePrint);
             EXPECT_TRUE(r.checkBeforeLockExport);
             EXPECT_TRUE(r.askBeforeStartModify);
             EXPECT_EQ(r.rtfTable, 1);
             EXPECT_EQ(a.GetZeroBalanceText(), "-");
             EXPECT_EQ(a.m_szPDFPath, "");
             EXPECT_TRUE(a.m_bARHideNavigateBar);
             EXPECT_FALSE(a.m_bShortRRHeading);
             EXPECT_EQ(a.m_nBilageOffsetX, 0);
             EXPECT_TRUE(a.m_bMinoritetFTab);
             EXPECT_FALSE(a.m_bDontShowImportWarning);
             EXPECT_TRUE(a.m_bSaveLoadCached);
             // What the group's file and lock code read.
             EXPECT_TRUE(ShellServices().checkBeforeLock);
             EXPECT_TRUE(ShellServices().fileCache);
         }},
        {"BodySize 5", "BodySize=5\r\n", [](const CSamtrakApp&, const ReportPrintSettings& r) { EXPECT_EQ(r.bodySize, 10); }},
        {"BodySize 40", "BodySize=40\r\n", [](const CSamtrakApp&, const ReportPrintSettings& r) { EXPECT_EQ(r.bodySize, 10); }},
        {"BodySize 6", "BodySize=6\r\n", [](const CSamtrakApp&, const ReportPrintSettings& r) { EXPECT_EQ(r.bodySize, 6); }},
        {"BodySize 32", "BodySize=32\r\n", [](const CSamtrakApp&, const ReportPrintSettings& r) { EXPECT_EQ(r.bodySize, 32); }},
        {"three margins", "Margins=10,10,10\r\n",
         [](const CSamtrakApp&, const ReportPrintSettings& r) { EXPECT_TRUE(r.margins == CRect(30, 25, 20, 25)); }},
        {"margin above 200", "Margins=10,10,10,201\r\n",
         [](const CSamtrakApp&, const ReportPrintSettings& r) { EXPECT_TRUE(r.margins == CRect(30, 25, 20, 25)); }},
        {"margin below -50", "Margins=-51,10,10,10\r\n",
         [](const CSamtrakApp&, const ReportPrintSettings& r) { EXPECT_TRUE(r.margins == CRect(30, 25, 20, 25)); }},
        {"lowest margins", "Margins=-50,-50,-50,-50\r\n",
         [](const CSamtrakApp&, const ReportPrintSettings& r) {
             // The limits -50 and 200 are themselves allowed. Margins are taken as a set of four:
             // one value outside, as in 10,10,10,201, or a missing fourth value discards them all
             // and gives 30,25,20,25.
             EXPECT_TRUE(r.margins == CRect(-50, -50, -50, -50));
         }},
        {"margins as read", "Margins=12, 200, 0,7\r\n",
         [](const CSamtrakApp&, const ReportPrintSettings& r) { EXPECT_TRUE(r.margins == CRect(12, 200, 0, 7)); }},
        {"RTFTable 7", "RTFTable=7\r\n", [](const CSamtrakApp&, const ReportPrintSettings& r) { EXPECT_EQ(r.rtfTable, 1); }},
        {"RTFTable 0", "RTFTable=0\r\n", [](const CSamtrakApp&, const ReportPrintSettings& r) { EXPECT_EQ(r.rtfTable, 0); }},
        {"AskBeforeStartModify 7", "AskBeforeStartModify=7\r\n",
         [](const CSamtrakApp&, const ReportPrintSettings& r) { EXPECT_TRUE(r.askBeforeStartModify); }},
        {"AskBeforeStartModify 0", "AskBeforeStartModify=0\r\n",
         [](const CSamtrakApp&, const ReportPrintSettings& r) { EXPECT_FALSE(r.askBeforeStartModify); }},
        {"checks off", "CheckBeforePrint=0\r\nCheckBeforeLockExport=0\r\n",
         [](const CSamtrakApp&, const ReportPrintSettings& r) {
             EXPECT_FALSE(r.checkBeforePrint);
             EXPECT_FALSE(r.checkBeforeLockExport);
             // The services' flag follows CheckBeforeLockExport, although its name is shorter.
             EXPECT_FALSE(ShellServices().checkBeforeLock);
         }},
        {"MinoritetFTab 2", "MinoritetFTab=2\r\n",
         [](const CSamtrakApp& a, const ReportPrintSettings&) {
             // Here just 1 means on, so 2 reads as off. AskBeforeStartModify differs: its 7 reads
             // as on.
             EXPECT_FALSE(a.m_bMinoritetFTab);
             EXPECT_FALSE(ShellServices().minoritetFTab);
         }},
        {"DontShowImportWarning 1 and 2", "DontShowImportWarning=1\r\nSaveLoadCached=2\r\n",
         [](const CSamtrakApp& a, const ReportPrintSettings&) {
             EXPECT_TRUE(a.m_bDontShowImportWarning);
             // The 2 of this case belongs to SaveLoadCached, which again takes a number other than
             // 1 as off and passes that on to the file cache.
             EXPECT_FALSE(a.m_bSaveLoadCached);
             EXPECT_FALSE(ShellServices().fileCache);
         }},
        {"read-only keys", "BilageOffsetX=-12\r\nBilageOffsetY=7\r\nKortRRRubrik=1\r\nARHideNavigateBar=0\r\n",
         [](const CSamtrakApp& a, const ReportPrintSettings&) {
             // The offset is signed, so a negative value must come through unchanged and not fall
             // back to 0.
             EXPECT_EQ(a.m_nBilageOffsetX, -12);
             EXPECT_EQ(a.m_nBilageOffsetY, 7);
             EXPECT_TRUE(a.m_bShortRRHeading);
             EXPECT_FALSE(a.m_bARHideNavigateBar);
         }},
        {"texts cut to their buffers",
         "PDFPath=/" + std::string(300, 'p') + "\r\nTableFont=" + std::string(40, 'f') +
             "\r\nNollsaldorepresentation=" + std::string(60, 'n') + "\r\n",
         [](const CSamtrakApp& a, const ReportPrintSettings& r) {
             // The written path has 301 characters, the slash and 300 letters, and 260 of them are
             // kept. In the same way 40 letters of the font name become 31 and 60 of the zero
             // balance text become 49.
             EXPECT_EQ(a.m_szPDFPath, CString("/" + std::string(259, 'p')));
             EXPECT_EQ(r.tableFont, CString(std::string(31, 'f')));
             EXPECT_EQ(a.GetZeroBalanceText(), CString(std::string(49, 'n')));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The services and the report settings are global and outlive each application. Without
        // these two resets a value from one case could pass for a default in the next.
        ResetShellServices();
        ReportSettings() = ReportPrintSettings();
        WriteSettingsBytes(kHeader + c.lines);
        CSamtrakApp& a = StartApp();
        a.ReadSettings();
        c.check(a, ReportSettings());
        // Ends this application before the next round starts another one; the reference a must not
        // be used after this.
        app.reset();
    }
}

TEST_F(SettingsTest, ReadSettingsHandsTheTableFontAndMarginsToThePrintEngine) {
    WriteSettingsBytes(kHeader + "TableFont=Arial\r\nBodySize=12\r\nMargins=15,16,17,18\r\n");
    StartApp().ReadSettings();
    EXPECT_EQ(GetReportTableFontName(), "Arial");
    EXPECT_EQ(GetReportTableFontSize(), 12);
    ASSERT_NE(PrintEngine().defaultMarginsPortrait, nullptr);
    EXPECT_TRUE(*PrintEngine().defaultMarginsPortrait == CRect(15, 16, 17, 18));
    // The two pointers must be equal, not just the rectangles: portrait and landscape share one
    // set of margins, so a change to it reaches both.
    EXPECT_EQ(PrintEngine().defaultMarginsLandscape, PrintEngine().defaultMarginsPortrait);
    // The table font is global to the process. Putting back the defaults keeps Arial 12 out of the
    // tests that run later.
    SetReportTableFont("Times New Roman", 10);
}

TEST_F(SettingsTest, WriteSettingsIntoAnEmptyFile) {
    CSamtrakApp& a = StartApp();
    // Set directly, since nothing has been read: the write has to work from the members' initial
    // values. The Å must be written as the single byte C5.
    a.m_szPDFPath = "/hem/Årsredovisning/";
    a.WriteSettings();
    // In an empty file the keys stand in the order they are written, so this text also fixes that
    // order. SaveLoadCached is not among them, as it is read but not written.
    EXPECT_EQ(SettingsBytes(),
              "[XELD Samtrak]\r\n"
              "TableFont=Times New Roman\r\n"
              "BodySize=10\r\n"
              "Margins=30,25,20,25\r\n"
              "Nollsaldorepresentation=-\r\n"
              "CheckBeforePrint=1\r\n"
              "CheckBeforeLockExport=1\r\n"
              "AskBeforeStartModify=1\r\n"
              "PDFPath=/hem/\xC5rsredovisning/\r\n"
              "ARHideNavigateBar=1\r\n"
              "MinoritetFTab=1\r\n"
              "DontShowImportWarning=0\r\n");
}

TEST_F(SettingsTest, WriteSettingsAfterReading) {
    // Mostly values that reading rejects or normalises, to show that writing replaces the user's
    // text with the value in use. The zero balance text "0" is a text and not a number, so it
    // stays.
    WriteSettingsBytes(kHeader +
                       "BodySize=40\r\nMargins=1,2,3\r\nAskBeforeStartModify=7\r\nRTFTable=7\r\n"
                       "MinoritetFTab=2\r\nDontShowImportWarning=1\r\nNollsaldorepresentation=0\r\n");
    CSamtrakApp& a = StartApp();
    a.ReadSettings();
    // Keys already in the file are changed where they stand and the others are added at the end.
    // BodySize=40 was read as 10 and is written as 10, and MinoritetFTab=2 comes back as 0.
    a.WriteSettings();
    // Read values come back in their read form; RTFTable is only read.
    EXPECT_EQ(SettingsBytes(), kHeader +
                                   "BodySize=10\r\nMargins=30,25,20,25\r\nAskBeforeStartModify=1\r\nRTFTable=7\r\n"
                                   "MinoritetFTab=0\r\nDontShowImportWarning=1\r\nNollsaldorepresentation=0\r\n"
                                   "TableFont=Times New Roman\r\nCheckBeforePrint=1\r\nCheckBeforeLockExport=1\r\n"
                                   "PDFPath=\r\nARHideNavigateBar=1\r\n");
}

TEST_F(SettingsTest, EmptyTableFontLeavesTheTableKeysAlone) {
    const std::string table =
        "TableFont=\r\nBodySize=5\r\nMargins=1,2,3\r\nNollsaldorepresentation=xyz\r\nCheckBeforePrint=7\r\n"
        "CheckBeforeLockExport=7\r\nAskBeforeStartModify=7\r\n";
    WriteSettingsBytes(kHeader + table + "PDFPath=/gammal/\r\nMinoritetFTab=5\r\n");
    CSamtrakApp& a = StartApp();
    a.ReadSettings();
    // A key that is present but empty gives an empty font name; the default font is used just when
    // the key is absent. The write below depends on this difference.
    EXPECT_EQ(ReportSettings().tableFont, "");
    a.m_szPDFPath = "/ny/";
    // With an empty font name the whole table group is skipped, from TableFont to
    // AskBeforeStartModify, so even BodySize=5 stays in the file. The keys after the group are
    // written as usual: the PDF path changes and MinoritetFTab=5 becomes 0.
    a.WriteSettings();
    EXPECT_EQ(SettingsBytes(), kHeader + table +
                                   "PDFPath=/ny/\r\nMinoritetFTab=0\r\nARHideNavigateBar=1\r\n"
                                   "DontShowImportWarning=0\r\n");
}

TEST_F(SettingsTest, ExitWritesNothingForARegistrationRun) {
    // The spaces around the switch are part of the test: the command line need not be trimmed for
    // the switch to be found.
    CSamtrakApp& a = StartApp(" /regserver ");
    EXPECT_TRUE(a.IsRegisterOnly());
    a.SaveSettingsAtExit();
    EXPECT_EQ(SettingsBytes(), "");
}

TEST_F(SettingsTest, WindowSettingsOfTheStart) {
    WriteSettingsBytes(kHeader +
                       "MaxMRU=40\r\nStatbar=0\r\nToolbar=7\r\nColorUsage=2\r\nColorScheme=3\r\n"
                       "StartLastPos=1\r\nLastAppWindowPos=Max 10,10,900,700\r\n");
    CSamtrakApp& a = StartApp();
    a.ReadWindowSettings();
    // The length of the recent-file list is moved to the nearest limit, unlike BodySize: 40 gives
    // 16, and -3 further down gives 0.
    EXPECT_EQ(a.m_nMaxMRU, 16);
    EXPECT_FALSE(a.m_bStatusBar);
    // A number other than 0 counts as on here, so 7 shows the toolbar. The tooltips have no key in
    // the file and are on by default.
    EXPECT_TRUE(a.m_bToolbar);
    EXPECT_TRUE(a.m_bToolTips);
    EXPECT_EQ(a.m_nColorUsage, 2);
    EXPECT_EQ(a.m_nColorScheme, 3);

    // The word "Max" before the four numbers asks for a maximised window and overrides the normal
    // show command passed in, while the numbers still give the rectangle.
    const StartPlacement p = a.ChoosePlacement(CSize(1920, 1080), ShowCommand::kNormal);
    EXPECT_TRUE(p.move);
    EXPECT_TRUE(p.rect == CRect(10, 10, 900, 700));
    EXPECT_EQ(p.show, ShowCommand::kMaximized);
    EXPECT_TRUE(a.m_bRestoreLastPos);

    // The same application reads again, so the new file must replace the 16 from the first read.
    WriteSettingsBytes(kHeader + "MaxMRU=-3\r\n");
    a.ReadWindowSettings();
    EXPECT_EQ(a.m_nMaxMRU, 0);
}

TEST_F(SettingsTest, WindowSettingsAtExit) {
    // The fields before and after hold the file below its header. StartLastPos=1 is added in one
    // situation alone: the key is absent, a last position is stored and the run is visible. A
    // choice already there, be it 0, 1, 2 or 3, is left alone.
    struct Case {
        const char* name;
        std::string before;
        bool initialised;
        bool hidden;
        std::string after;
    } cases[] = {
        {"last position used", "StartLastPos=1\r\nLastAppWindowPos=0,0,500,500\r\n", true, false,
         "StartLastPos=1\r\nLastAppWindowPos=0,0,500,500\r\nStatbar=1\r\nToolbar=0\r\nColorUsage=0\r\n"
         "ColorScheme=-1\r\n"},
        // A run without a window (automation) keeps the user's choice.
        {"a hidden run keeps the choice", "StartLastPos=1\r\nLastAppWindowPos=Max 10,10,900,700\r\n", true, true,
         "StartLastPos=1\r\nLastAppWindowPos=Max 10,10,900,700\r\nStatbar=1\r\nToolbar=0\r\nColorUsage=0\r\n"
         "ColorScheme=-1\r\n"},
        {"a hidden run sets no choice", "LastAppWindowPos=10,10,900,700\r\n", true, true,
         "LastAppWindowPos=10,10,900,700\r\nStatbar=1\r\nToolbar=0\r\nColorUsage=0\r\nColorScheme=-1\r\n"},
        // No choice of the user's yet: the place the frame kept is where the
        // next start puts the window.
        {"no choice, a last position kept", "LastAppWindowPos=Max 10,10,900,700\r\n", true, false,
         "LastAppWindowPos=Max 10,10,900,700\r\nStatbar=1\r\nToolbar=0\r\nStartLastPos=1\r\nColorUsage=0\r\n"
         "ColorScheme=-1\r\n"},
        {"no choice and no last position", "", true, false,
         "Statbar=1\r\nToolbar=0\r\nColorUsage=0\r\nColorScheme=-1\r\n"},
        {"the user's maximised start stays", "StartLastPos=2\r\nLastAppWindowPos=10,10,900,700\r\n", true, false,
         "StartLastPos=2\r\nLastAppWindowPos=10,10,900,700\r\nStatbar=1\r\nToolbar=0\r\nColorUsage=0\r\n"
         "ColorScheme=-1\r\n"},
        {"no start at all", "StartLastPos=0\r\nLastAppWindowPos=10,10,900,700\r\n", true, false,
         "StartLastPos=0\r\nLastAppWindowPos=10,10,900,700\r\nStatbar=1\r\nToolbar=0\r\nColorUsage=0\r\n"
         "ColorScheme=-1\r\n"},
        {"another mode stays", "StartLastPos=3\r\n", true, false,
         "StartLastPos=3\r\nStatbar=1\r\nToolbar=0\r\nColorUsage=0\r\nColorScheme=-1\r\n"},
        {"start not finished", "StartLastPos=1\r\n", false, false, "StartLastPos=1\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSettingsBytes(kHeader + c.before);
        CSamtrakApp& a = StartApp();
        // Must be set before the placement is chosen and the settings are written, as a hidden run
        // may not record a choice for the user.
        a.SetHiddenMode(c.hidden);
        a.ChoosePlacement(CSize(1920, 1080), ShowCommand::kNormal);
        // ReadWindowSettings is not called, so the other values are the initial ones. Switching
        // the toolbar off shows that the write takes the current member: Toolbar=0 beside
        // Statbar=1.
        a.m_bToolbar = false;
        // When the start was not finished, the write leaves the file exactly as it was, so that
        // half-set values do not replace the user's.
        a.SetInitialised(c.initialised);
        a.WriteWindowSettings();
        EXPECT_EQ(SettingsBytes(), kHeader + c.after);
        app.reset();
    }
}

// The annual report's formatting object, as the editor will install it.
class RecordingFormat : public CReportFormatSettings {
public:
    // Keeps a reference to the test's log, so the log has to be alive whenever a read or write
    // reaches this object.
    explicit RecordingFormat(std::vector<std::string>& log) : m_log(log) {}
    void ReadSettings(CAppSupport& app, const char* section) override {
        // Logs the value and not just the call: "read 10" can come from the default when the key
        // is absent, while a stored 12 would give "read 12".
        m_log.push_back("read " + std::to_string(app.GetProfileInt(section, "ARSizeBody", 10)));
    }
    void WriteSettings(CAppSupport& app, const char* section) override {
        m_log.push_back("write");
        // Writes 11, different from the default 10, so that the key found in the file is known to
        // come from this call.
        app.WriteProfileInt(section, "ARSizeBody", 11);
    }

private:
    std::vector<std::string>& m_log;
};

TEST_F(SettingsTest, ReportFormattingGoesThroughItsHook) {
    std::vector<std::string> log;
    WriteSettingsBytes(kHeader + "ARSizeBody=12\r\nARFontBody=Verdana\r\n");
    {
        // Without the editor the keys stay as they are.
        CSamtrakApp& a = StartApp();
        // With no factory installed there is no formatting object, and both ReadSettings and
        // WriteSettings have to cope with the null pointer.
        EXPECT_EQ(a.GetReportFormat(), nullptr);
        a.ReadSettings();
        a.WriteSettings();
        EXPECT_NE(SettingsBytes().find("ARSizeBody=12\r\nARFontBody=Verdana\r\n"), std::string::npos);
        app.reset();
    }
    int made = 0;
    // The factory is global, and this one captures the local counter and log by reference. The
    // earlier factory is therefore kept here and put back at the end, before those locals are
    // gone.
    const ReportFormatFactory previous = SetReportFormatFactory([&] {
        ++made;
        return std::make_unique<RecordingFormat>(log);
    });
    // Empties the file, so that the 12 of the first part is gone and the hook has to report its
    // default.
    WriteSettingsBytes("");
    CSamtrakApp& a = StartApp();
    a.ReadSettings();
    a.WriteSettings();
    // Asking twice must give the same object. Together with the count of 1 this shows that
    // reading, writing and the getter share one instance, made once for the application.
    EXPECT_EQ(a.GetReportFormat(), a.GetReportFormat());
    EXPECT_EQ(made, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"read 10", "write"}));
    // Written after the table keys and before "PDFPath".
    EXPECT_NE(SettingsBytes().find("AskBeforeStartModify=1\r\nARSizeBody=11\r\nPDFPath=\r\n"), std::string::npos);
    SetReportFormatFactory(previous);
}

}  // namespace
