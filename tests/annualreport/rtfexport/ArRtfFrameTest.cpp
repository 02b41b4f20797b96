// The RTF export end to end in the main window offscreen: command 59693 and
// the export dialog's choice, before and after the annual report's install,
// with the file question answered by the test.
#include <gtest/gtest.h>

#include <QRadioButton>

#include <cerrno>
#include <filesystem>

#include "FaultHookGuard.h"
#include "GuiTestApp.h"
#include "annualreport/ArInstallGuard.h"
#include "annualreport/InstallAnnualReport.h"
#include "annualreport/controller/ArReportCtrl.h"
#include "annualreport/language/RepLangTestSupport.h"
#include "annualreport/language/ReportBuilder.h"
#include "annualreport/print/ArFixtureReport.h"
#include "printroad/RtfTestSupport.h"
#include "shell/GroupFrameSupport.h"
#include "foundation/files/Path.h"
#include "shell/frame/FrameCommands.h"
#include "shell/groupio/GroupExport.h"
#include "shell/groupio/GroupIoServices.h"

namespace {

using namespace shelltest;

// Runs the export in a real frame while the shell's file question is replaced by a callback that
// records each question and accepts its proposed folder and name. Tests therefore learn from the
// recorded question where the file went, read it back from disk through Target(), and compare the
// message boxes gathered by the base fixture. Those boxes accumulate, so they are cleared before
// each step whose messages are checked.
class ArRtfFrameTest : public GroupFrameTest {
protected:
    // The report's install by the tests goes with each test.
    ArInstallGuard m_installed;
    void SetUp() override {
        GroupFrameTest::SetUp();
        GroupIoServices() = GroupIoServicesState();
        GroupIoServices().askFile = [this](const GroupFileQuestion& question, CString& path) {
            questions.push_back(question);
            path = question.folder + question.name;  // the folder ends in '/'
            return true;
        };
    }
    // The services are global and their callback holds this fixture's pointer, so they are reset
    // before the fixture goes.
    void TearDown() override {
        GroupIoServices() = GroupIoServicesState();
        GroupFrameTest::TearDown();
    }

    // The group opened with the annual-report controller holding the
    // fixture report.
    void OpenWithReport() {
        InstallAnnualReport();
        const CString folder = WriteGroup("Koncern RTF");
        // Queued before the open, because the box comes up inside OpenGroup.
        messages.QueueAnswer(1);  // the missing template's message
        ASSERT_TRUE(frame->OpenGroup(folder));
        CArReportCtrl* ctrl = GetArReportCtrl();
        ASSERT_NE(ctrl, nullptr);
        CReportBuilder builder(&reporttest::TestReport());
        // A parse result of 1 is success; only then is the builder's document handed to the
        // controller.
        ASSERT_EQ(1, replangtest::ParseInto(builder, arprinttest::FixtureReport()));
        ASSERT_TRUE(ctrl->AdoptData(builder.TakeDocument()));
        messages.boxes.clear();
    }
    // Needs at least one recorded question. The path is converted from code page 1252 because the
    // file functions here take UTF-8: the "Å" of the file name is one byte, C5, before and two, C3
    // 85, after.
    std::string Target() const {
        return codepage::Cp1252ToUtf8((questions.back().folder + questions.back().name).view());
    }
    // The handler is registered before OnExport opens the dialog, since the modal dialog has to be
    // answered while that call is still running.
    static void ChooseRtfInTheExportDialog() {
        RunOnModal<CExportDlg>([](CExportDlg& dialog) {
            auto* radio = qobject_cast<QRadioButton*>(dialog.GetDlgItem(IDC_EXPORT_AR_RTF));
            ASSERT_NE(radio, nullptr);
            radio->click();
            dialog.OnCommand(IDOK, BN_CLICKED, dialog.GetDlgItem(IDOK));
        });
        OnExport();
    }

    std::vector<GroupFileQuestion> questions;
};

TEST_F(ArRtfFrameTest, BeforeTheInstallThereIsNothingToExport) {
    const CString folder = WriteGroup("Utan rapport");
    ASSERT_TRUE(frame->OpenGroup(folder));
    messages.boxes.clear();
    EXPECT_TRUE(frame->SendCommand(ID_ANNUAL_REPORT_TO_WORD));
    ChooseRtfInTheExportDialog();
    // One box for the command and one for the dialog; neither route gets as far as the file
    // question.
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Det fanns ingen årsredovisning att exportera",
                                                     "Det fanns ingen årsredovisning att exportera"}));
    EXPECT_TRUE(questions.empty());
}

TEST_F(ArRtfFrameTest, TheCommandAndTheDialogWriteTheReportInDokument) {
    OpenWithReport();
    EXPECT_TRUE(frame->SendCommand(ID_ANNUAL_REPORT_TO_WORD));
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].name, "Årsredovisning.rtf");
    EXPECT_EQ(questions[0].folder, CombineFolderPath(app->GetDataRootFolder(), "Dokument"));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Export av årsredovisningshandlingar är klar."});
    const std::string first = rtftest::Bytes(Target());
    EXPECT_TRUE(rtftest::WellFormedRtf(first, {first}));  // body texts are raw: checks the braces only
    // RTF writes "ä" as a hex escape of its code page 1252 byte, E4.
    EXPECT_NE(first.find("Nettooms\\'e4ttning"), std::string::npos);

    messages.boxes.clear();
    // With the first file gone, the bytes compared at the end can only come from the dialog's
    // export.
    std::filesystem::remove(Target());
    ChooseRtfInTheExportDialog();
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Export av årsredovisningshandlingar är klar."});
    EXPECT_EQ(rtftest::Bytes(Target()), first);
}

// A failure at create, write, flush or rename: the shell's one message, no
// completion, the older file byte for byte and nothing else in the folder.
TEST_F(ArRtfFrameTest, AFailedExportKeepsTheOldFileAndSaysSo) {
    OpenWithReport();
    // This export succeeds and supplies the target path and its folder for the rounds below.
    EXPECT_TRUE(frame->SendCommand(ID_ANNUAL_REPORT_TO_WORD));
    ASSERT_EQ(questions.size(), 1u);
    const std::string target = Target();
    // A short text unlike any real export, so that a rewritten file would show.
    TempFolder::WriteText(target, "{\\rtf1 förra}");
    const std::string folder = std::filesystem::path(target).parent_path().string();
    for (const filesys::Operation failing : {filesys::Operation::kOpenForWrite, filesys::Operation::kWrite,
                                             filesys::Operation::kFlush, filesys::Operation::kRename}) {
        SCOPED_TRACE(static_cast<int>(failing));
        messages.boxes.clear();
        {
            // Only the operation under test fails, and only on paths in Dokument; 0 lets the
            // others through. In the kRename round, opening, writing and flushing still pass, so
            // the failure comes last. The block ends the hook before the checks read the disk.
            FaultHookGuard guard([failing](filesys::Operation operation, const CString& path) {
                return operation == failing && path.Find("Dokument") >= 0 ? EIO : 0;
            });
            EXPECT_TRUE(frame->SendCommand(ID_ANNUAL_REPORT_TO_WORD));
        }
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Kan ej skapa '" +
                                                       (questions.back().folder + questions.back().name).str() +
                                                       "'."});
        EXPECT_EQ(rtftest::Bytes(target), "{\\rtf1 förra}");
        int entries = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++entries;
        // The old file alone; a leftover temporary file would make it 2.
        EXPECT_EQ(entries, 1);
    }
}

}  // namespace
