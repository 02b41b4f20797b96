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
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GeneratedReport.h"
#include "ShippedGroupFixture.h"
#include "annualreport/controller/ArReportCtrl.h"
#include "annualreport/document/RepTabell.h"
#include "annualreport/document/RepText.h"
#include "annualreport/document/ReportDoc.h"
#include "annualreport/values/Placeholders.h"
#include "model/ModelTestSupport.h"
#include "model/accounts/KontoBuf.h"
#include "model/columns/SaldoFromRadID.h"
#include "model/services/ShellServices.h"
#include "platform/CodePage.h"

namespace {

namespace fs = std::filesystem;

constexpr int kValuesCompanies = 20;

// The group of twenty companies and the template read by the controller.
class ValuesBenchSetup {
public:
    ValuesBenchSetup() {
        const std::vector<CRad> rows = shippedgroup::Definitions("RrkTab.mal", "BrTab.mal");
        std::vector<const CRad*> list;
        for (const CRad& rad : rows) list.push_back(&rad);
        group.m_bOpen = 1;
        group.m_nRRTyp = 1;
        group.m_BolagHanterare.SetNamn("Koncernen AB");
        group.m_RakStart.SetText("2023-01-01");
        group.m_RakSlut.SetText("2023-12-31");
        for (int id = 1; id <= kValuesCompanies; ++id)
            shippedgroup::AddCompany(group, id, id == 1 ? CBolag::kModer : CBolag::kDotter,
                                     ("Företag " + std::to_string(id) + " AB").c_str());
        group.m_KolumnHanterare.AddRows(list);
        group.m_KolumnHanterareFg.AddRows(list);
        const int rowCount = group.m_KolumnHanterare.GetRowCount();
        for (int c = 0; c < kValuesCompanies; ++c) {
            CBolag* company = group.m_BolagHanterare.GetAt(c);
            for (int row = 0; row < rowCount; ++row)
                if (const auto cell = company->m_Kolumner.GetSaldoTillTabla(row))
                    cell->ParseStored(std::to_string((row % 2 ? -1 : 1) * 1000 * (row + 1) * (c + 1)).c_str());
        }
        group.m_KolumnHanterare.RecalcEliminations();

        std::string pattern = (fs::temp_directory_path() / "samtrak_bench_XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        m_folder = pattern;
        fs::create_directories(m_folder + "/program/mall");
        fs::create_directories(m_folder + "/grupp/bin");
        ShellServices().programDataFolder = codepage::Utf8ToCp1252(m_folder + "/program/");
        ShellServices().groupFolder = codepage::Utf8ToCp1252(m_folder + "/grupp/");
        std::ofstream(m_folder + "/program/mall/ardok.mal", std::ios::binary)
            << generatedreport::GenerateReportTemplate();
        m_bReady = ctrl.Load(-1) && ctrl.GetTemplateDoc();
    }
    ~ValuesBenchSetup() {
        group.Clear();
        std::error_code ignored;
        if (!m_folder.empty()) fs::remove_all(m_folder, ignored);
    }
    ValuesBenchSetup(const ValuesBenchSetup&) = delete;
    ValuesBenchSetup& operator=(const ValuesBenchSetup&) = delete;
    bool Ready() const { return m_bReady; }

    modeltest::TestGroup group;
    CArReportCtrl ctrl;

private:
    std::string m_folder;
    bool m_bReady = false;
};

// Every alternative of every heading, sub-headings included.
void ValuesBenchRub(CReportRub& rub, CSaldoFromRadID& radIds, CKontoBuf& kontoBuf, CArFieldMan& fields,
                    int& evaluated) {
    for (int a = 0; a < rub.GetAltCount(); ++a) {
        CReportAlt* alt = rub.GetAlt(a);
        for (int p = 0; p < alt->GetPartCount(); ++p) {
            if (CRepTabell* table = alt->GetTabell(p)) {
                (void)table->ComputeSums(kontoBuf, radIds, &fields);
                ++evaluated;
            } else if (auto* text = dynamic_cast<CRepText*>(alt->GetPart(p))) {
                CString value = text->GetText1();
                (void)ExpandPlaceholders(radIds, kontoBuf, &fields, value, false);
                benchmark::DoNotOptimize(value);
                ++evaluated;
            }
        }
    }
    for (int s = 0; s < rub.GetSubRubCount(); ++s) ValuesBenchRub(*rub.GetSubRub(s), radIds, kontoBuf, fields, evaluated);
}

void BM_ReportValues(benchmark::State& state) {
    ValuesBenchSetup setup;
    if (!setup.Ready()) {
        state.SkipWithError("the template could not be read");
        return;
    }
    int evaluated = 0;
    for (auto _ : state) {
        CKontoBuf kontoBuf;
        CSaldoFromRadID radIds;
        radIds.BuildRadMaps();
        CArFieldMan fields;
        fields.RefreshFields();
        evaluated = 0;
        CReportDoc& doc = *setup.ctrl.GetTemplateDoc();
        for (int i = 0; i < doc.GetRubCount(); ++i) ValuesBenchRub(*doc.GetRub(i), radIds, kontoBuf, fields, evaluated);
    }
    state.counters["parts"] = evaluated;
}
BENCHMARK(BM_ReportValues)->Unit(benchmark::kMillisecond);

}  // namespace
