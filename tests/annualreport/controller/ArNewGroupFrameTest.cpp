// New group accounts and the roll-over to a new year in the real main
// window, offscreen, with the report library installed and the shipped
// standard template in the templates folder (written at start as for every
// installation): a new group loads the template without a word; a
// roll-over under other rules drops last year's report and loads the
// template anew, read under the new rules. The start guide's pages answer
// from a script; the command, the frame's group steps and the controller
// are the program's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "MallFiles.h"
#include "annualreport/InstallAnnualReport.h"
#include "annualreport/controller/ArReportCtrl.h"
#include "annualreport/fields/MatrixReference.h"
#include "model/services/KHAppData.h"
#include "model/services/RowTemplates.h"
#include "setup/SetupServices.h"
#include "setup/startguide/GroupSetupCommands.h"
#include "setup/startguide/NewGroupCommand.h"
#include "setup/startguide/NewGroupFolder.h"
#include "setup/startguide/StartGuideFlow.h"
#include "shell/GroupFrameSupport.h"
#include "shell/groupio/GroupIoServices.h"

namespace {

// The command's windows around the real frame's group steps; the guide's
// pages answer from a script.
class ArScriptedGuideHost : public CNewGroupHost {
public:
    explicit ArScriptedGuideHost(CMainFrame& frame) : m_frame(frame) {}
    CGroupFrameOps& Ops() override { return m_frame.GroupOps(); }
    int RunParentCompanyDialog(const CString&, const CString&, ParentCompanyChoice&) override { return IDCANCEL; }
    int RunStartGuide(CStartGuideFlow& flow, const StartGuideDefaults&, StartGuideAnswers& answers,
                      CBolagHanterare& structure) override {
        ++guideRuns;
        if (guideRuns > 1) return IDCANCEL;
        script(flow, answers, structure);
        return IDOK;
    }
    void ShowDocumentTree(bool) override {}
    void OpenCompanyTable() override {}
    void OpenGroupTable() override {}
    void RefreshTitle() override {}
    void RebuildDocumentList() override {}
    void SelectDefaultDocument() override {}
    void RememberLastOpened(const CString&, const CString&) override {}
    void CopyVouchers() override {}

    std::function<void(CStartGuideFlow&, StartGuideAnswers&, CBolagHanterare&)> script;
    int guideRuns = 0;

private:
    CMainFrame& m_frame;
};

void ArGuideCompany(CBolagHanterare& list, int id, int role, const char* name) {
    auto company = std::make_unique<CBolag>();
    company->m_nID = id;
    company->m_nRoll = role;
    company->m_nModerID = role == CBolag::kModer ? 0 : 1;
    company->m_strNamn = name;
    company->m_strValuta = "SEK";
    list.Add(std::move(company));
}

class ArNewGroupFrameTest : public shelltest::GroupFrameTest {
protected:
    void SetUp() override {
        GroupFrameTest::SetUp();
        m_matrixSource = SetMatrixValueSource(nullptr);
        m_factory = SetReportCtrlFactory(nullptr);
        m_io = GroupIoServices();
        m_sleeper = SetNewGroupSleeper([](int) {});
        // The group's statement templates and the start guide's steps.
        InstallSetup();
        Group().m_pBrSamtrak = CreateRowTemplateTree(RowTemplateKind::kBrSamtrak);
        Group().m_pRrSamtrak = CreateRowTemplateTree(RowTemplateKind::kRrSamtrak);
        Group().m_pBrModer = CreateRowTemplateTree(RowTemplateKind::kBrModer);
        Group().m_pRrModer = CreateRowTemplateTree(RowTemplateKind::kRrModer);
        // As in the program, where the group is made after the install:
        // its controller is the report library's.
        InstallAnnualReport();
        Group().ResetReportCtrl();
        StartKHAppData().m_dataFolder = groups.Cp1252();
        StartKHAppData().m_fiscalYear = CString("0101-1231");
        GroupKHAppData().m_bReadWrite = 1;
        StartKHAppData().m_bReadWrite = 1;
        ShellServices().standalone = false;
    }
    void TearDown() override {
        if (GetSamtrakData()) GetSamtrakData()->Unlock();
        SetNewGroupSleeper(m_sleeper);
        SetupDialogs() = SetupDialogHooks();
        SetReportCtrlFactory(m_factory);
        SetMatrixValueSource(m_matrixSource);
        GroupIoServices() = m_io;
        RemoveSetup();
        GroupFrameTest::TearDown();
    }

    // New group accounts of the fiscal year 2023 under the rule set.
    void RunNewGroup(const char* name, bool k3) {
        ArScriptedGuideHost host(*frame);
        host.script = [name, k3](CStartGuideFlow&, StartGuideAnswers& answers, CBolagHanterare& structure) {
            answers.name = name;
            answers.rakarStart = "2023-01-01";
            answers.rakarSlut = "2023-12-31";
            answers.k3 = k3;
            ArGuideCompany(structure, 1, CBolag::kModer, "Moder AB");
            ArGuideCompany(structure, 2, CBolag::kDotter, "Dotter AB");
        };
        RunNewGroupAccounts(host);
        EXPECT_EQ(host.guideRuns, 1);
    }
    // The earlier group accounts carried into 2024 under the rule set.
    void RunRollOver(const char* earlier, const char* name, bool k3) {
        ArScriptedGuideHost host(*frame);
        host.script = [earlier, name, k3](CStartGuideFlow& flow, StartGuideAnswers& answers,
                                          CBolagHanterare& structure) {
            flow.m_nKind = kStartGuideEarlier;
            flow.m_strName = earlier;
            answers.name = name;
            answers.rakarStart = "2024-01-01";
            answers.rakarSlut = "2024-12-31";
            answers.fgRakarStart = "2023-01-01";
            answers.fgRakarSlut = "2023-12-31";
            answers.k3 = k3;
            ArGuideCompany(structure, 1, CBolag::kModer, "Moder AB");
            ArGuideCompany(structure, 2, CBolag::kDotter, "Dotter AB");
        };
        // The copy of the previous year's vouchers is offered last.
        messages.QueueAnswer(IDNO);
        RunNewGroupAccounts(host);
        EXPECT_EQ(host.guideRuns, 1) << ::testing::PrintToString(BoxTexts());
    }
    // The standard documents every group needs, created in the report as the
    // standard-document choice does for a new report: each missing template
    // heading whose condition the group meets.
    static int CreateNeededDocuments(CArReportCtrl& report) {
        report.AttachDocument();
        CRepDiffDoc& diff = report.GetDiffDoc();
        diff.CompareWith(report.GetTemplateDoc(), report.GetDataDoc());
        int ticked = 0;
        for (int i = 0; i < diff.GetCount(); ++i) {
            CRepDiffRub* entry = diff.GetEntry(i);
            const CReportRub* rub = entry ? entry->GetRub() : nullptr;
            if (!rub || !entry->IsMissing() || !rub->HasCondition()) continue;
            if (!GetSamtrakData()->MatchFtgTyp(nullptr, rub->GetCondition())) continue;
            entry->SetTicked(true);
            ++ticked;
        }
        diff.Update();
        return ticked;
    }
    // The group's report file; a new group's folder is "BIN", which the
    // program finds in any letter case.
    std::string Bin(const char* group) const {
        const std::string upper = groups.Native(group) + "/BIN";
        return (std::filesystem::exists(upper) ? upper : groups.Native(group) + "/bin") + "/ArDok.bin";
    }
    bool SawBox(const char* text) const {
        for (const std::string& box : BoxTexts())
            if (box == text) return true;
        return false;
    }

private:
    MatrixValueSource m_matrixSource;
    CReportCtrlFactory m_factory;
    GroupIoServicesState m_io;
    NewGroupSleeper m_sleeper;
};

TEST_F(ArNewGroupFrameTest, ANewGroupLoadsTheShippedTemplateWithoutAWord) {
    ASSERT_TRUE(std::filesystem::exists(GetTemplateFilePath("ardok.mal").c_str()));
    messages.boxes.clear();
    RunNewGroup("Koncern 2023", false);
    ASSERT_TRUE(Group().m_bOpen);
    EXPECT_FALSE(SawBox("Mallfilen hittades inte.")) << ::testing::PrintToString(BoxTexts());
    EXPECT_TRUE(BoxTexts().empty()) << ::testing::PrintToString(BoxTexts());
    CArReportCtrl* report = GetArReportCtrl();
    ASSERT_NE(nullptr, report);
    ASSERT_NE(nullptr, report->GetTemplateDoc());
    EXPECT_EQ(report->GetTemplateDoc()->GetRubCount(), 11);
    EXPECT_TRUE(report->HasNoData()) << "made when the editor opens";
    // The report made from it: every document a group needs, with the
    // alternatives of the group's rule set, saved by the next save.
    EXPECT_EQ(CreateNeededDocuments(*report), 30);
    ASSERT_NE(nullptr, report->GetDataDoc());
    EXPECT_EQ(report->GetDataDoc()->GetRubCount(), 11);
    EXPECT_TRUE(report->IsDataModified());
    EXPECT_TRUE(report->Save());
    const std::string saved = TempFolder::ReadText(Bin("Koncern 2023"));
    EXPECT_NE(saved.find("\\DATAFIL"), std::string::npos);
    EXPECT_EQ(saved.find("\\K3BOKSLUT"), std::string::npos);
    EXPECT_NE(saved.find("Redovisningsprinciper enligt allmänna råd"), std::string::npos);
    EXPECT_EQ(saved.find("Redovisningsprinciper enligt K3"), std::string::npos);
    EXPECT_TRUE(BoxTexts().empty()) << ::testing::PrintToString(BoxTexts());
}

TEST_F(ArNewGroupFrameTest, ARollOverUnderOtherRulesDropsTheReportAndLoadsTheTemplateAnew) {
    RunNewGroup("Koncern 2023", false);
    ASSERT_TRUE(Group().m_bOpen);
    CArReportCtrl* report = GetArReportCtrl();
    ASSERT_NE(nullptr, report);
    ASSERT_GT(CreateNeededDocuments(*report), 0);
    report->GetDataDoc()->GetRub(2)->SetTitleTexts("Förra årets förvaltningsberättelse");
    ASSERT_TRUE(report->Save());
    // The command saves the open group before it closes it.
    Group().SetModified(1);
    const std::string lastYear = TempFolder::ReadText(Bin("Koncern 2023"));
    ASSERT_NE(lastYear.find("Förra årets förvaltningsberättelse"), std::string::npos);

    messages.boxes.clear();
    RunRollOver("Koncern 2023", "Koncern 2024", true);
    ASSERT_TRUE(Group().m_bOpen);
    EXPECT_EQ(Group().m_nRegelverk, 3);
    EXPECT_FALSE(SawBox("Mallfilen hittades inte.")) << ::testing::PrintToString(BoxTexts());
    // Last year's report is gone from the new year, its file too; the
    // template is read anew, now as a K3 group reads it.
    report = GetArReportCtrl();
    ASSERT_NE(nullptr, report);
    EXPECT_TRUE(report->HasNoData());
    EXPECT_FALSE(std::filesystem::exists(Bin("Koncern 2024")));
    ASSERT_NE(nullptr, report->GetTemplateDoc());
    EXPECT_EQ(report->GetTemplateDoc()->GetRubCount(), 11);
    EXPECT_EQ(report->GetTemplateDoc()->GetRub(8)->GetSubRub(0)->GetAlt(0)->GetCondition(), "KTRE ÅR");
    // The last year's group keeps its own report.
    EXPECT_EQ(TempFolder::ReadText(Bin("Koncern 2023")), lastYear);
    // The new year's report starts from the template under K3, once the
    // report type is chosen (dialog 163, which the standard-document choice
    // shows first while the year has none).
    Group().m_nBokslutTyp = CBaseBokfData::kArsredovisning;
    ASSERT_EQ(CreateNeededDocuments(*report), 30);
    ASSERT_TRUE(report->Save());
    const std::string saved = TempFolder::ReadText(Bin("Koncern 2024"));
    EXPECT_NE(saved.find("\\K3BOKSLUT"), std::string::npos);
    EXPECT_NE(saved.find("Redovisningsprinciper enligt K3"), std::string::npos);
    EXPECT_EQ(saved.find("Förra årets förvaltningsberättelse"), std::string::npos);
}

TEST_F(ArNewGroupFrameTest, ARollOverUnderTheSameRulesKeepsTheReport) {
    RunNewGroup("Koncern 2023", true);
    ASSERT_TRUE(Group().m_bOpen);
    CArReportCtrl* report = GetArReportCtrl();
    ASSERT_NE(nullptr, report);
    ASSERT_GT(CreateNeededDocuments(*report), 0);
    report->GetDataDoc()->GetRub(2)->SetTitleTexts("Förra årets förvaltningsberättelse");
    ASSERT_TRUE(report->Save());
    Group().SetModified(1);

    messages.boxes.clear();
    RunRollOver("Koncern 2023", "Koncern 2024", true);
    ASSERT_TRUE(Group().m_bOpen);
    EXPECT_FALSE(SawBox("Mallfilen hittades inte.")) << ::testing::PrintToString(BoxTexts());
    report = GetArReportCtrl();
    ASSERT_NE(nullptr, report);
    ASSERT_FALSE(report->HasNoData());
    EXPECT_EQ(report->GetDataDoc()->GetRub(2)->GetTitleText1(), "Förra årets förvaltningsberättelse");
    ASSERT_NE(nullptr, report->GetTemplateDoc());
}

}  // namespace
