// New group accounts made in the real main window, offscreen, with the
// report library installed: the command's windows around the real frame's
// group steps, the start guide's pages answering from a script, and the
// fixture that installs and restores what such a test needs.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "annualreport/ArInstallGuard.h"
#include "annualreport/InstallAnnualReport.h"
#include "annualreport/controller/ArReportCtrl.h"
#include "model/services/GroupDialogs.h"
#include "model/services/KHAppData.h"
#include "model/services/RowTemplates.h"
#include "setup/SetupServices.h"
#include "setup/startguide/GroupSetupCommands.h"
#include "setup/startguide/NewGroupCommand.h"
#include "setup/startguide/NewGroupFolder.h"
#include "setup/startguide/StartGuideFlow.h"
#include "shell/GroupFrameSupport.h"
#include "shell/frame/AnnualReportHooks.h"
#include "shell/groupio/GroupIoServices.h"
#include "shell/print/PrintProviders.h"

namespace arnewgrouptest {

// Dialog 163 answered OK as it opens: annual accounts, a small group.
class ArSizeAnswerUi : public CStorlekDialogUi {
public:
    bool AskStorlek(void*, Choice& choice) override {
        ++asked;
        choice.arsredovisning = true;
        choice.stor = false;
        return true;
    }
    int asked = 0;
};

// The command's windows around the real frame's group steps; the guide's
// pages answer from a script (once: a second run is cancelled).
class ScriptedGuideHost : public CNewGroupHost {
public:
    explicit ScriptedGuideHost(CMainFrame& frame) : m_frame(frame) {}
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

// A company of the guide's structure in kronor; a subsidiary's parent is 1.
inline void AddGuideCompany(CBolagHanterare& list, int id, int role, const char* name) {
    auto company = std::make_unique<CBolag>();
    company->m_nID = id;
    company->m_nRoll = role;
    company->m_nModerID = role == CBolag::kModer ? 0 : 1;
    company->m_strNamn = name;
    company->m_strValuta = "SEK";
    list.Add(std::move(company));
}

// The main window with the setup's steps and statement templates and the
// report library installed before the group is made, as in the program
// (the group's controller is the report library's); the start folder
// writable under the fiscal year 0101-1231. Everything installed is
// restored at the end.
class NewGroupFrameTest : public shelltest::GroupFrameTest {
protected:
    void SetUp() override {
        GroupFrameTest::SetUp();
        (void)SetReportCtrlFactory(nullptr);
        m_sleeper = SetNewGroupSleeper([](int) {});
        AnnualReportHooks() = AnnualReportHooksState();
        // The group's statement templates and the start guide's steps.
        InstallSetup();
        Group().m_pBrSamtrak = CreateRowTemplateTree(RowTemplateKind::kBrSamtrak);
        Group().m_pRrSamtrak = CreateRowTemplateTree(RowTemplateKind::kRrSamtrak);
        Group().m_pBrModer = CreateRowTemplateTree(RowTemplateKind::kBrModer);
        Group().m_pRrModer = CreateRowTemplateTree(RowTemplateKind::kRrModer);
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
        AnnualReportHooks() = AnnualReportHooksState();
        RemoveSetup();
        GroupFrameTest::TearDown();
    }

    // New group accounts of the fiscal year 2023 under the rule set: a
    // parent company and one subsidiary.
    void RunNewGroup(const char* name, bool k3) {
        ScriptedGuideHost host(*frame);
        host.script = [name, k3](CStartGuideFlow&, StartGuideAnswers& answers, CBolagHanterare& structure) {
            answers.name = name;
            answers.rakarStart = "2023-01-01";
            answers.rakarSlut = "2023-12-31";
            answers.k3 = k3;
            AddGuideCompany(structure, 1, CBolag::kModer, "Moder AB");
            AddGuideCompany(structure, 2, CBolag::kDotter, "Dotter AB");
        };
        RunNewGroupAccounts(host);
        EXPECT_EQ(host.guideRuns, 1);
    }
    // The group's report file; a new group's folder is "BIN", which the
    // program finds in any letter case.
    std::string Bin(const char* group) const {
        const std::string upper = groups.Native(group) + "/BIN";
        return (std::filesystem::exists(upper) ? upper : groups.Native(group) + "/bin") + "/ArDok.bin";
    }

private:
    ArInstallGuard m_installed;
    NewGroupSleeper m_sleeper;
};

}  // namespace arnewgrouptest
