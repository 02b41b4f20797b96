// The annual report in the real main window, offscreen, with scripted
// dialogs: the import command greyed until the report library is installed,
// the import of another group's file, the auto-save that writes it, the
// export through the export dialog with a failing write, and the removal
// that greys the commands again.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

#include <cerrno>
#include <filesystem>

#include "FaultHookGuard.h"
#include "annualreport/ArInstallGuard.h"
#include "annualreport/InstallAnnualReport.h"
#include "annualreport/ReportTestSupport.h"
#include "annualreport/controller/ArReportCtrl.h"
#include "setup/startguide/GroupSetupCommands.h"
#include "shell/GroupFrameSupport.h"
#include "shell/frame/FrameCommands.h"
#include "shell/groupio/GroupExport.h"
#include "shell/groupio/GroupIoServices.h"
#include "uiframework/ModalHelpers.h"
#include "uiframework/dialog/CmdUI.h"

namespace {

const char kExportQuestion[] =
    "Export av Årsredovisningsmall med text och tabeller från årsredovisningen. Mallen kan läsas in i ett annat "
    "bokslut via menyn Arkiv/Import.\n\nI nästa dialogruta namnger du mallen och väljer vart du vill exportera "
    "den.";

// The state the frame's update rules give a command, menu row or not.
class ArFrameCmdUI : public CCmdUI {
public:
    using CCmdUI::CCmdUI;
    void Enable(bool on) override { enabled = on ? 1 : 0; }
    void SetCheck(int) override {}
    void SetText(const CString&) override {}
    int enabled = -1;
};

class ArFrameTest : public shelltest::GroupFrameTest {
protected:
    void SetUp() override {
        GroupFrameTest::SetUp();
        (void)SetReportCtrlFactory(nullptr);
        GroupIoServices() = GroupIoServicesState();
        ShellServices().programDataFolder = groups.Cp1252() + "program/";
        std::filesystem::create_directories(groups.Native("program/mall"));
        AddGroupSetupHandlers(*frame);
    }
    // The menu's updates as when it opens; the row's state afterwards.
    bool MenuRowEnabled(int id) {
        for (int position = 0; position < 5; ++position) frame->UpdateMenuCommandUI(frame->MenuPopup(position));
        for (QMenu* sub : frame->findChildren<QMenu*>()) frame->UpdateMenuCommandUI(sub);
        QAction* action = frame->CommandAction(id);
        EXPECT_NE(nullptr, action) << id;
        return action && action->isEnabled();
    }
    // 33008 has no menu row (the export dialog reaches it): its rule's answer.
    bool RuleEnabled(int id) {
        ArFrameCmdUI ui(id);
        frame->UpdateCommandUI(ui);
        EXPECT_NE(-1, ui.enabled) << id;
        return ui.enabled == 1;
    }
    // The template and another group's exported report, both written by the
    // controller.
    void WriteFiles() {
        CArReportCtrl other{GetSamtrakData()};
        auto tmpl = std::make_unique<CReportDoc>("Mall");
        tmpl->InsertRub(0, reporttest::Rub("Förvaltningsberättelse", 1));
        ASSERT_TRUE(other.AdoptTemplate(std::move(tmpl)));
        ASSERT_TRUE(other.SaveTemplateTo(GetTemplateFilePath("ardok.mal")));
        auto data = std::make_unique<CReportDoc>("Data");
        auto rub = reporttest::Rub("Förvaltningsberättelse", 1);
        rub->SetTitleTexts("Från den andra koncernen");
        rub->SelectAlt(0);
        data->InsertRub(0, std::move(rub));
        data->MarkAll();
        ASSERT_TRUE(other.AdoptData(std::move(data)));
        ASSERT_TRUE(other.ExportData(groups.Cp1252() + "Annan.usr"));
    }
    // Export (dialog 202) with the annual-report template chosen, "Fortsätt..."
    // answered and the file named in the save dialog; an existing file is
    // replaced when the dialog asks.
    void ExportThroughDialog(const std::string& target) {
        auto choose = WatchModal<CExportDlg>([](CExportDlg& dialog) {
            auto* radio = qobject_cast<QRadioButton*>(dialog.GetDlgItem(IDC_EXPORT_AR_TEMPLATE));
            ASSERT_NE(nullptr, radio);
            radio->click();
            dialog.OnCommand(IDOK, BN_CLICKED, dialog.GetDlgItem(IDOK));
        });
        auto name = WatchModal<QFileDialog>([&](QFileDialog& picker) {
            picker.selectFile(QString::fromStdString(target));
            static_cast<QDialog&>(picker).accept();
        });
        auto replace = WatchModal<QMessageBox>([](QMessageBox& question) {
            if (QAbstractButton* yes = question.button(QMessageBox::Yes)) yes->click();
        });
        messages.QueueAnswer(1);
        EXPECT_TRUE(frame->SendCommand(ID_EXPORT));
    }
    std::string Bin(const char* name) const { return NativeGroup("Koncern") + "/bin/" + name; }

private:
    // The report's install (some tests) and the emptied hooks go with the test.
    ArInstallGuard m_installed;
};

TEST_F(ArFrameTest, ImportAutoSaveExportAndRemovalThroughTheMainWindow) {
    const CString folder = WriteGroup("Koncern");
    WriteFiles();
    GroupKHAppData().m_bReadWrite = 1;
    ASSERT_TRUE(frame->OpenGroup(folder));
    EXPECT_FALSE(MenuRowEnabled(ID_IMPORT_AR_TEMPLATE)) << "no report library yet";

    // Installed, the next group made holds the controller: the open loads
    // the template.
    InstallAnnualReport();
    ASSERT_TRUE(frame->CloseGroup(true));
    ASSERT_TRUE(frame->OpenGroup(folder));
    ASSERT_NE(nullptr, GetArReportCtrl());
    EXPECT_NE(nullptr, GetArReportCtrl()->GetTemplateDoc());
    EXPECT_TRUE(MenuRowEnabled(ID_IMPORT_AR_TEMPLATE));
    EXPECT_FALSE(RuleEnabled(ID_EXPORT_AR_TEXT)) << "no document yet";
    EXPECT_FALSE(MenuRowEnabled(ID_DELETE_ANNUAL_REPORT)) << "no document yet";

    // 33004: no "ArDok.bin" yet, so the file dialog comes at once.
    messages.boxes.clear();
    const std::string chosen = groups.Native("Annan.usr");
    auto pick = WatchModal<QFileDialog>([&](QFileDialog& picker) {
        picker.selectFile(QString::fromStdString(chosen));
        static_cast<QDialog&>(picker).accept();
    });
    EXPECT_TRUE(frame->SendCommand(ID_IMPORT_AR_TEMPLATE));
    pick.reset();
    EXPECT_EQ(std::vector<std::string>{"Import av datafil är klar."}, BoxTexts());
    EXPECT_FALSE(std::filesystem::exists(Bin("ArDok.bin"))) << "written by the next save, not the import";

    // The next auto-save writes the imported report.
    frame->OnAutoSaveTick();
    ASSERT_TRUE(std::filesystem::exists(Bin("ArDok.bin")));
    EXPECT_NE(std::string::npos, TempFolder::ReadText(Bin("ArDok.bin")).find("Från den andra koncernen"));
    EXPECT_TRUE(RuleEnabled(ID_EXPORT_AR_TEXT));
    EXPECT_TRUE(MenuRowEnabled(ID_DELETE_ANNUAL_REPORT));

    // The export through dialog 202 writes the file and says so.
    const std::string target = groups.Native("Export.usr");
    messages.boxes.clear();
    ExportThroughDialog(target);
    EXPECT_EQ((std::vector<std::string>{kExportQuestion, "Export av datafil klar."}), BoxTexts());
    const std::string exported = TempFolder::ReadText(target);
    EXPECT_NE(std::string::npos, exported.find("Från den andra koncernen"));

    // A failing write says so and keeps the earlier file whole.
    GetArReportCtrl()->GetDataDoc()->GetRub(0)->SetTitleTexts("Ändrad");
    messages.boxes.clear();
    {
        const FaultHookGuard failing([](filesys::Operation op, const CString& path) {
            return op == filesys::Operation::kRename && path.Find("Export") >= 0 ? EIO : 0;
        });
        ExportThroughDialog(target);
    }
    EXPECT_EQ((std::vector<std::string>{kExportQuestion, "Fel under öppnande eller utskrift till exportfil.",
                                        "Export av datafil misslyckades."}),
              BoxTexts());
    EXPECT_EQ(exported, TempFolder::ReadText(target));
    for (const auto& entry : std::filesystem::directory_iterator(groups.Native()))
        EXPECT_EQ(entry.path().string().find("Export.usr-"), std::string::npos) << "stray " << entry.path();
    // Without the fault the same export replaces it with the change.
    ExportThroughDialog(target);
    EXPECT_NE(std::string::npos, TempFolder::ReadText(target).find("Ändrad"));

    // 33225: the document and its file go; both commands greyed, and the
    // dialog's choice says there is no report.
    messages.boxes.clear();
    messages.QueueAnswer(1);
    EXPECT_TRUE(frame->SendCommand(ID_DELETE_ANNUAL_REPORT));
    EXPECT_EQ(std::vector<std::string>{"Hela årsredovisningen kommer att tas bort. Fortsätt ändå?"}, BoxTexts());
    EXPECT_FALSE(std::filesystem::exists(Bin("ArDok.bin")));
    EXPECT_TRUE(GetArReportCtrl()->HasNoData());
    EXPECT_FALSE(MenuRowEnabled(ID_DELETE_ANNUAL_REPORT));
    EXPECT_FALSE(RuleEnabled(ID_EXPORT_AR_TEXT));
    messages.boxes.clear();
    ExportThroughDialog(groups.Native("Annu.usr"));
    EXPECT_EQ(std::vector<std::string>{"Årsredovisningshandlingarna har inte skapats i detta företag ännu."},
              BoxTexts());
    EXPECT_FALSE(std::filesystem::exists(groups.Native("Annu.usr")));
}

}  // namespace
