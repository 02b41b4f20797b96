// The about box and the system-information dialog: the version line, both
// row tables over a fixture meminfo file, the folder rows' "Öppna mapp ...",
// and the tool entry the frame's commands run.
// Writes build-test/tests/AboutDlg100.png and SystemInfoDlg1408.png.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "GuiTestApp.h"
#include "TempFolder.h"
#include "foundation/files/Path.h"
#include "foundation/files/ShellFolder.h"
#include "foundation/format/VersionInfo.h"
#include "foundation/env/AppSupport.h"
#include "shell/frame/FrameTools.h"
#include "shell/tools/AboutDlg.h"
#include "shell/tools/ShellTools.h"
#include "uiframework/ModalHelpers.h"
#include "uiframework/SettingsAppSupport.h"

namespace {

QString AboutPicture(const char* name) { return QString::fromUtf8(SAMTRAK_TEST_BINARY_DIR) + "/" + name; }

// The text is cut ten characters from the end, whatever those characters are. "2014.0  2013-12-16"
// has eighteen, so the first eight, both trailing spaces included, stay in the bold part.
TEST(AboutVersionLine, TheLastTenCharactersAreTheBuildDate) {
    EXPECT_EQ(FormatAboutVersionLine("2014.0  2013-12-16"), "{bfss8:Version 2014.0  }{fss8:(2013-12-16)}");
    // Shorter than ten characters: all of it in the brackets.
    EXPECT_EQ(FormatAboutVersionLine("1.2.3"), "{bfss8:Version }{fss8:(1.2.3)}");
    // Exactly ten characters leave nothing for the bold part, which then ends after "Version "
    // like the short case above.
    EXPECT_EQ(FormatAboutVersionLine("2013-12-16"), "{bfss8:Version }{fss8:(2013-12-16)}");
    // With eleven characters a single one is left over, which pins the cut between the two cases.
    EXPECT_EQ(FormatAboutVersionLine("x2013-12-16"), "{bfss8:Version x}{fss8:(2013-12-16)}");
}

// Load is the share of MemTotal that is not available: (16000000 - 4000000) / 16000000 = 75 %, and
// the free row shows the remaining 25 %. Counting from MemFree instead would give about 94 %, so
// the two figures in the fixture differ on purpose for the check.
TEST(SystemInfoValues, MemoryRowsReadTheMeminfoFile) {
    TempFolder folder;
    TempFolder::WriteText(folder.File("meminfo"), "MemTotal:       16000000 kB\nMemFree:         1000000 kB\nMemAvailable:    4000000 kB\n");
    const CString path = CString(folder.File("meminfo").c_str());
    MemoryStatus status;
    ASSERT_TRUE(ReadMemoryStatus(path, status));
    EXPECT_EQ(status.availableKb, 4000000u);
    EXPECT_EQ(status.loadPercent, 75u);
    EXPECT_EQ(GetSystemInfoValue({1809, "Tillgängligt minne", kInfoAvailableMemory}, path), "4000000 KB");
    EXPECT_EQ(GetSystemInfoValue({1810, "Tillgängligt användarminne", kInfoFreeMemoryPercent}, path), "25%");
    // Without MemAvailable, or without the file, the rows stay empty.
    TempFolder::WriteText(folder.File("old"), "MemTotal: 100 kB\nMemFree: 50 kB\n");
    // MemFree does not stand in for the absent MemAvailable: the read reports failure, and the row
    // built on it becomes empty instead of showing 50 %.
    EXPECT_FALSE(ReadMemoryStatus(CString(folder.File("old").c_str()), status));
    EXPECT_EQ(GetSystemInfoValue({1810, "x", kInfoFreeMemoryPercent}, CString(folder.File("old").c_str())), "");
    EXPECT_EQ(GetSystemInfoValue({1810, "x", kInfoFreeMemoryPercent}, CString(folder.File("saknas").c_str())), "");
    // Kinds without a value here.
    for (const int kind : {2, 6, 7, 99})
        EXPECT_EQ(GetSystemInfoValue({1808, "x", kind}, path), "") << kind;
    // The text depends on the machine running the test, so only its presence is checked.
    EXPECT_FALSE(GetSystemInfoValue({1807, "Operativsystem", kInfoOperatingSystem}, path).IsEmpty());
}

// The application's side as the program gives it: its settings file and
// documents folder in the test's folder, its program folder the test
// program's own.
class AboutAppSupport : public SettingsAppSupport {
public:
    // The base class gets the same temporary folder, so settings and documents both stay below it.
    // The trailing slash is part of the stored folder name.
    explicit AboutAppSupport(const TempFolder& folder)
        : SettingsAppSupport(folder), m_documents(CString(folder.File("Dokument/").c_str())) {}
    CString GetDocumentsFolder() const override { return m_documents; }

private:
    CString m_documents;
};

// Each test gets its own temporary folder and puts the shared FrameTools() table back afterwards,
// because installing the shell's tools changes state that outlives a single test.
class AboutDlgTest : public GuiTest {
protected:
    void SetUp() override {
        TempFolder::WriteText(folder.File("meminfo"), "MemTotal: 8000000 kB\nMemAvailable: 2000000 kB\n");
        // This is a copy, taken before a test can overwrite the entries; TearDown assigns it back
        // whole.
        saved = FrameTools();
        // Application support that is already present is left in place, and then the pointer stays
        // null. The reset in TearDown does nothing in that case.
        if (!GetAppSupport()) support = std::make_unique<AboutAppSupport>(folder);
    }
    void TearDown() override {
        support.reset();
        FrameTools() = saved;
    }
    TempFolder folder;
    FrameToolsState saved;
    std::unique_ptr<AboutAppSupport> support;
};

TEST_F(AboutDlgTest, TheToolsAreInstalledForTheFramesCommands) {
    // Both entries are emptied first, so that finding them set below proves InstallShellTools()
    // did it and not an earlier installation.
    FrameTools().about = nullptr;
    FrameTools().calculator = nullptr;
    InstallShellTools();
    ASSERT_TRUE(FrameTools().about);
    ASSERT_TRUE(FrameTools().calculator);

    // The about box shows the build's version and leads to the system
    // information over the about table.
    bool shown = false;
    bool infoShown = false;
    // The handler has to be registered before about() is called, since that call does not return
    // until the box is closed. The closing click therefore sits inside the handler.
    WhenModalShown<CAboutDlg>([&](CAboutDlg& about) {
        shown = true;
        EXPECT_EQ(about.windowTitle(), QStringLiteral("Om Pelgo Samtrak"));
        CString version;
        EXPECT_TRUE(about.GetCtrlText(IDC_ABOUT_VERSION, version));
        // The expected line is built from the module's own version string, so the test holds for
        // every build number.
        EXPECT_EQ(version, FormatAboutVersionLine(GetModuleVersionString("FileVersion")));
        EXPECT_TRUE(about.GetDlgItem(IDC_ABOUT_NOTICE)->isVisible());
        QApplication::processEvents();
        EXPECT_TRUE(about.grab().save(AboutPicture("AboutDlg100.png"), "PNG"));
        // The inner handler is registered before the click that opens the second dialog, for the
        // same reason as the outer one. Its OK click closes the information dialog, and the last
        // click closes the about box.
        WhenModalShown<CSystemInfoDlg>([&](CSystemInfoDlg& info) {
            infoShown = true;
            ASSERT_EQ(info.GetRowCount(), 6);
            EXPECT_EQ(info.GetCellText(3, 0), "Programmets datafiler");
            EXPECT_EQ(info.GetCellText(5, 0), "Sökväg loggfil");
            EXPECT_FALSE(info.GetDlgItem(IDC_SYSINFO_FORMULAS)->isVisible());
            // Every row has its value: the folders the application gives.
            for (int row = 0; row < info.GetRowCount(); ++row)
                EXPECT_FALSE(info.GetCellText(row, 1).IsEmpty()) << info.GetCellText(row, 0).str();
            QApplication::processEvents();
            EXPECT_TRUE(info.grab().save(AboutPicture("SystemInfoDlg1408.png"), "PNG"));
            QTest::mouseClick(qobject_cast<QPushButton*>(info.GetDlgItem(IDOK)), Qt::LeftButton);
        });
        QTest::mouseClick(qobject_cast<QPushButton*>(about.GetDlgItem(IDC_ABOUT_SYSINFO)), Qt::LeftButton);
        QTest::mouseClick(qobject_cast<QPushButton*>(about.GetDlgItem(IDOK)), Qt::LeftButton);
    });
    FrameTools().about();
    // The expectations in the handlers run only if the dialogs appear. These flags make the test
    // fail when one never did.
    EXPECT_TRUE(shown);
    EXPECT_TRUE(infoShown);
}

TEST_F(AboutDlgTest, TheDefaultTableOffersToOpenOnlyExistingFolders) {
    std::vector<CString> opened;
    // The replaced handler only records the folder, so no file manager starts during the test. The
    // previous handler is kept and put back once the dialog has closed.
    OpenFolderRequestHandler previous =
        SetOpenFolderRequestHandler([&](const CString& f, bool) { opened.push_back(f); });
    CSystemInfoDlg info;
    // The file from SetUp has 2000000 of 8000000 kB available, which gives the 25% checked below
    // regardless of the machine's real memory.
    info.SetMemInfoFile(CString(folder.File("meminfo").c_str()));
    info.SetRows({{1807, "Operativsystem", kInfoOperatingSystem},
                  {1810, "Tillgängligt användarminne", kInfoFreeMemoryPercent},
                  {1814, "Sökväg temp", kInfoTempFolder},
                  {1830, "Sökväg loggfil", kInfoLogFolder}});
    WhenModalShown<CSystemInfoDlg>([&](CSystemInfoDlg& shown) {
        ASSERT_EQ(shown.GetRowCount(), 4);
        EXPECT_EQ(shown.GetCellText(1, 1), "25%");  // 2 of 8 GB available
        // Offering the item depends on the row's kind: value rows never have it, folder rows do.
        // Whether it can be used is a separate question, asked by CanOpenFolder.
        EXPECT_FALSE(shown.OffersOpenFolder(0));
        EXPECT_FALSE(shown.OffersOpenFolder(1));
        EXPECT_TRUE(shown.OffersOpenFolder(2));
        EXPECT_TRUE(shown.CanOpenFolder(2));  // the temporary folder exists
        EXPECT_TRUE(shown.OffersOpenFolder(3));
        // The menu command works on the current row, so the row is selected before the command is
        // sent.
        ASSERT_TRUE(shown.SelectRow(2));
        EXPECT_EQ(shown.GetCurrentValue(), shown.GetCellText(2, 1));
        EXPECT_TRUE(shown.OnMenuCommand(ID_SYSINFO_OPEN_FOLDER));
        shown.EndDialog(IDOK);
    });
    info.DoModal();
    SetOpenFolderRequestHandler(previous);
    ASSERT_EQ(opened.size(), 1u);
    // The memory file plays no part in a folder row, hence the empty path here.
    EXPECT_EQ(opened[0], GetSystemInfoValue({1814, "Sökväg temp", kInfoTempFolder}, CString()));

    // A folder that is missing (or no value) greys the item.
    EXPECT_TRUE(CanOpenInfoFolder(CString(folder.Native().c_str())));
    EXPECT_FALSE(CanOpenInfoFolder(CString(folder.File("saknas").c_str())));
    // An existing path is not enough: meminfo is a plain file, and the item stays grey for it.
    EXPECT_FALSE(CanOpenInfoFolder(CString(folder.File("meminfo").c_str())));
    EXPECT_FALSE(CanOpenInfoFolder(CString()));
}

TEST(SystemInfoRows, TheTwoTables) {
    // The tables differ in length and in their fourth row: the default one has the group folder
    // there, the about box's the program data files.
    const std::vector<SystemInfoRow>& rows = DefaultSystemInfoRows();
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[3].labelId, 1817u);
    EXPECT_EQ(rows[3].kind, kInfoGroupFolder);
    EXPECT_EQ(AboutSystemInfoRows().size(), 6u);
    EXPECT_EQ(AboutSystemInfoRows()[3].labelId, kProgramDataFilesLabel);
}

}  // namespace
