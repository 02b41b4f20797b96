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
#include "annualreport/ArNewGroupTestSupport.h"
#include "annualreport/controller/ArReportCtrl.h"
#include "setup/startguide/StartGuideFlow.h"

namespace {

using namespace arnewgrouptest;

class ArNewGroupFrameTest : public NewGroupFrameTest {
protected:
    // The earlier group accounts carried into 2024 under the rule set.
    void RunRollOver(const char* earlier, const char* name, bool k3) {
        ScriptedGuideHost host(*frame);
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
            AddGuideCompany(structure, 1, CBolag::kModer, "Moder AB");
            AddGuideCompany(structure, 2, CBolag::kDotter, "Dotter AB");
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
    // The group accounts of 2023 under the rule set with the report every
    // group needs, the third heading retitled, saved; the group marked
    // changed, as the command saves the open group before it closes it.
    void SaveLastYearsReport(bool k3) {
        RunNewGroup("Koncern 2023", k3);
        ASSERT_TRUE(Group().m_bOpen);
        CArReportCtrl* report = GetArReportCtrl();
        ASSERT_NE(nullptr, report);
        ASSERT_GT(CreateNeededDocuments(*report), 0);
        report->GetDataDoc()->GetRub(2)->SetTitleTexts("Förra årets förvaltningsberättelse");
        ASSERT_TRUE(report->Save());
        Group().SetModified(1);
    }
    bool SawBox(const char* text) const {
        for (const std::string& box : BoxTexts())
            if (box == text) return true;
        return false;
    }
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
    EXPECT_EQ(CreateNeededDocuments(*report), 34);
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
    ASSERT_NO_FATAL_FAILURE(SaveLastYearsReport(false));
    const std::string lastYear = TempFolder::ReadText(Bin("Koncern 2023"));
    ASSERT_NE(lastYear.find("Förra årets förvaltningsberättelse"), std::string::npos);

    messages.boxes.clear();
    RunRollOver("Koncern 2023", "Koncern 2024", true);
    ASSERT_TRUE(Group().m_bOpen);
    EXPECT_EQ(Group().m_nRegelverk, 3);
    EXPECT_FALSE(SawBox("Mallfilen hittades inte.")) << ::testing::PrintToString(BoxTexts());
    // Last year's report is gone from the new year, its file too; the
    // template is read anew, now as a K3 group reads it.
    CArReportCtrl* report = GetArReportCtrl();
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
    ASSERT_EQ(CreateNeededDocuments(*report), 34);
    ASSERT_TRUE(report->Save());
    const std::string saved = TempFolder::ReadText(Bin("Koncern 2024"));
    EXPECT_NE(saved.find("\\K3BOKSLUT"), std::string::npos);
    EXPECT_NE(saved.find("Redovisningsprinciper enligt K3"), std::string::npos);
    EXPECT_EQ(saved.find("Förra årets förvaltningsberättelse"), std::string::npos);
}

TEST_F(ArNewGroupFrameTest, ARollOverUnderTheSameRulesKeepsTheReport) {
    ASSERT_NO_FATAL_FAILURE(SaveLastYearsReport(true));

    messages.boxes.clear();
    RunRollOver("Koncern 2023", "Koncern 2024", true);
    ASSERT_TRUE(Group().m_bOpen);
    EXPECT_FALSE(SawBox("Mallfilen hittades inte.")) << ::testing::PrintToString(BoxTexts());
    CArReportCtrl* report = GetArReportCtrl();
    ASSERT_NE(nullptr, report);
    ASSERT_FALSE(report->HasNoData());
    EXPECT_EQ(report->GetDataDoc()->GetRub(2)->GetTitleText1(), "Förra årets förvaltningsberättelse");
    ASSERT_NE(nullptr, report->GetTemplateDoc());
}

}  // namespace
