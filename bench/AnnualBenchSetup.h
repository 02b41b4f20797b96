// The annual-report benchmarks' group: the print centre's twenty companies
// (CentreGroup.h) as the open group making an annual report, with a report
// template in the program's folder and the report's controller and
// print-centre printout installed.
#pragma once

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "BenchPrinters.h"
#include "CentreGroup.h"
#include "ReportBench.h"
#include "annualreport/controller/ArReportCtrl.h"
#include "annualreport/document/ReportRub.h"
#include "annualreport/document/StandardDocs.h"
#include "setup/print/ReportStatements.h"
#include "shell/print/ArReportPrintouts.h"
#include "model/data/DataFile.h"
#include "setup/print/BrRrReportLink.h"
#include "shell/print/PrintProviders.h"

// The shipped standard report template.
inline std::string AnnualBenchShippedTemplate() {
    std::ifstream in(SAMTRAK_MALL_DIR "/ardok.mal", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The print centre's group as the open group, its size set and making an
// annual report; the report template in the program's folder (the shipped
// one unless other bytes are given); the annual report's controller and its
// print-centre printout installed for the life of the object (what was
// installed before comes back at the end, so that the print centre's own
// job runs as it does without the report).
class AnnualBenchSetup {
public:
    explicit AnnualBenchSetup(const std::string& templateBytes = AnnualBenchShippedTemplate())
        : m_folders(templateBytes), m_ctrl(m_fixture.group) {
        // A group whose size is set and which makes an annual report: the
        // headings every such group needs carry that condition.
        m_fixture.group.m_bStorlekSatt = 1;
        m_fixture.group.m_nBokslutTyp = CBaseBokfData::kArsredovisning;
        m_previousProvider = PrintoutProviders().annualReport;
        m_previousLink = SetBrRrReportLink(nullptr);
        (void)SetBrRrReportLink(m_previousLink);
        PrintoutProviders().annualReport = std::make_shared<CArPrintouts>(&OpenArReportContext);
        InstallReportStatements(&OpenArReportContext);
        m_ready = m_folders.Made() && GetSamtrakData() == &m_fixture.group;
    }
    ~AnnualBenchSetup() {
        PrintoutProviders().annualReport = m_previousProvider;
        RemoveReportStatements();
        (void)SetBrRrReportLink(m_previousLink);
    }
    AnnualBenchSetup(const AnnualBenchSetup&) = delete;
    AnnualBenchSetup& operator=(const AnnualBenchSetup&) = delete;

    bool Ready() const { return m_ready; }
    std::string File(const char* name) const { return m_folders.File(name); }

    // The report of a group without one, as the editor first makes it: the
    // controller anew, the template loaded at the group's open, the
    // standard documents the group needs created (what dialog 808 ticks
    // and creates).
    static bool CreateStandardReport() {
        GetSamtrakData()->ResetReportCtrl();
        CArReportCtrl* ctrl = GetArReportCtrl();
        if (!ctrl || !ctrl->Load(kSamtrakFileVersion) || !ctrl->GetTemplateDoc()) return false;
        ctrl->AttachDocument();
        CRepDiffDoc& diff = ctrl->GetDiffDoc();
        diff.CompareWith(ctrl->GetTemplateDoc(), ctrl->GetDataDoc());
        CLazyRowBalances balances(GetSamtrakData());
        int ticked = 0;
        for (int i = 0; i < diff.GetCount(); ++i) {
            CRepDiffRub* entry = diff.GetEntry(i);
            const CReportRub* rub = entry ? entry->GetRub() : nullptr;
            if (!rub || !entry->IsMissing()) continue;
            int level = 1;
            for (const CRepDiffRub* e = entry->GetParent(); e; e = e->GetParent()) ++level;
            if (!IsStandardDocForGroup(*rub, level, *GetSamtrakData(), balances)) continue;
            entry->SetTicked(true);
            ++ticked;
        }
        if (ticked == 0) return false;
        diff.Update();
        return true;
    }

private:
    BenchPrinters m_printers;
    centregroup::CentreGroup m_fixture;
    reportbench::ReportFolders m_folders;
    reportbench::GroupReportCtrl m_ctrl;
    std::shared_ptr<CAnnualReportPrintouts> m_previousProvider;
    CBrRrReportLink* m_previousLink = nullptr;
    bool m_ready = false;
};
