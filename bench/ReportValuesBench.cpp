// The values of the generated large report (GeneratedReport.h: 200
// headings of five alternatives, 2,000 paragraphs with 1,000 tables) on a
// group of twenty companies on the shipped templates (a balance on every
// row of every company, as the print centre's benchmark makes it):
//
//   BM_ReportValues   every body text's placeholders expanded and every
//                     table's sums computed, over every alternative, with
//                     the group's account buffer, row balances and fields
//                     (goal: under 100 ms).
#include <benchmark/benchmark.h>

#include "CentreGroup.h"
#include "GeneratedReport.h"
#include "ReportBench.h"
#include "annualreport/controller/ArReportCtrl.h"
#include "annualreport/document/RepTabell.h"
#include "annualreport/document/RepText.h"
#include "annualreport/document/ReportDoc.h"
#include "annualreport/values/Placeholders.h"
#include "model/ModelTestSupport.h"
#include "model/accounts/KontoBuf.h"
#include "model/columns/SaldoFromRadID.h"

namespace {

// The group of twenty companies and the template read by the controller.
class ValuesBenchSetup {
public:
    ValuesBenchSetup() : m_folders(generatedreport::GenerateReportTemplate()) {
        centregroup::FillBalancedGroup(group, centregroup::kCompanies);
        group.m_KolumnHanterare.RecalcEliminations();
        m_bReady = m_folders.Made() && ctrl.Load(-1) && ctrl.GetTemplateDoc();
    }
    ~ValuesBenchSetup() { group.Clear(); }
    ValuesBenchSetup(const ValuesBenchSetup&) = delete;
    ValuesBenchSetup& operator=(const ValuesBenchSetup&) = delete;
    bool Ready() const { return m_bReady; }

    modeltest::TestGroup group;
    CArReportCtrl ctrl{GetSamtrakData()};

private:
    reportbench::ReportFolders m_folders;
    bool m_bReady = false;
};

// Every alternative of every heading, sub-headings included.
void ValuesBenchRub(CReportRub& rub, CSaldoFromRadID& radIds, CKontoBuf& kontoBuf, const CArReportContext& report,
                    int& evaluated) {
    for (int a = 0; a < rub.GetAltCount(); ++a) {
        CReportAlt* alt = rub.GetAlt(a);
        for (int p = 0; p < alt->GetPartCount(); ++p) {
            if (CRepTabell* table = alt->GetTabell(p)) {
                (void)table->ComputeSums(kontoBuf, radIds, &report);
                ++evaluated;
            } else if (auto* text = dynamic_cast<CRepText*>(alt->GetPart(p))) {
                CString value = text->GetText1();
                (void)ExpandPlaceholders(radIds, kontoBuf, &report, value, false);
                benchmark::DoNotOptimize(value);
                ++evaluated;
            }
        }
    }
    for (int s = 0; s < rub.GetSubRubCount(); ++s) ValuesBenchRub(*rub.GetSubRub(s), radIds, kontoBuf, report, evaluated);
}

void BM_ReportValues(benchmark::State& state) {
    ValuesBenchSetup setup;
    if (!setup.Ready()) {
        state.SkipWithError("the template could not be read");
        return;
    }
    int evaluated = 0;
    for (auto _ : state) {
        CKontoBuf kontoBuf(GetSamtrakData());
        CSaldoFromRadID radIds;
        radIds.BuildRadMaps(GetSamtrakData());
        CArFieldMan fields;
        fields.RefreshFields(GetSamtrakData());
        CArReportContext report;
        report.fields = &fields;
        report.group = GetSamtrakData();
        evaluated = 0;
        CReportDoc& doc = *setup.ctrl.GetTemplateDoc();
        for (int i = 0; i < doc.GetRubCount(); ++i) ValuesBenchRub(*doc.GetRub(i), radIds, kontoBuf, report, evaluated);
    }
    state.counters["parts"] = evaluated;
}
BENCHMARK(BM_ReportValues)->Unit(benchmark::kMillisecond);

}  // namespace
