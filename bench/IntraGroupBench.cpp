// The intra-group balances worksheet of a large group: 2 000 balance items
// over 200 row codes in the generated group of 200 companies and 2 000
// rows. One amount committed in its open window (the kronor sum, the
// summary rebuilt, the voucher posted, the group table's elimination
// columns booked again) and the window painted again must stay under
// 100 ms.
#include <benchmark/benchmark.h>

#include <string>

#include <QImage>

#include "BenchApp.h"
#include "GeneratedGroup.h"
#include "model/documents/VerifPost.h"
#include "shell/views/ViewDlg.h"
#include "worksheets/WorksheetServices.h"
#include "worksheets/intragroup/BilIntMellHavDlg.h"
#include "worksheets/intragroup/BilIntMellHavTmpl.h"
#include "worksheets/intragroup/IntMellHavGrids.h"

namespace {

constexpr int kImhBenchItems = 2000;
constexpr int kImhBenchCodes = 200;

CNum0E ImhBenchAmount(long value) {
    CNum0E amount;
    amount.ParseStored(std::to_string(value).c_str());
    return amount;
}

// The worksheet, made once in the generated group's store: ten items per
// balance-sheet row code, between every company and the next.
CBilIntMellHavTmpl* ImhBenchWorksheet(CSamtrakData& group) {
    static CBilIntMellHavTmpl* worksheet = nullptr;
    if (worksheet) return worksheet;
    InstallWorksheets();
    worksheet =
        static_cast<CBilIntMellHavTmpl*>(CreateWorksheet(CDocTempl::kTypBilIntMellHav, false, &group.m_DocHant));
    if (!worksheet) return nullptr;
    const int firstBalanceRow = benchgroup::kRows / 2 + 1;
    for (int i = 0; i < kImhBenchItems; ++i) {
        CIntMellHavDataElimBPRad& rad = worksheet->m_ElimBP.AddRad();
        rad.m_nBolagID = 1 + i % benchgroup::kCompanies;
        rad.m_nMotBolagID = 1 + (i + 1) % benchgroup::kCompanies;
        std::string code("R");
        code += std::to_string(firstBalanceRow + i % kImhBenchCodes);
        rad.m_strRadID = code.c_str();
        std::string text("Faktura ");
        text += std::to_string(10000 + i);
        rad.m_strText = text.c_str();
        rad.m_SEK = ImhBenchAmount((i % 2 ? -1 : 1) * (1000 + 7L * i));
        rad.m_Lokal = rad.m_SEK;
        rad.m_bAvstamd = i % 3 == 0;
    }
    worksheet->m_ElimBP.RecalcSum();
    worksheet->m_Sam.Rebuild();
    return worksheet;
}

void BM_IntraGroupEditPostRepaint(benchmark::State& state) {
    EnsureBenchApp();
    CSamtrakData& group = benchgroup::Bench().Group();
    if (GetSamtrakData() != &group) {
        state.SkipWithError("another group is open; run with --benchmark_filter=IntraGroup");
        return;
    }
    CBilIntMellHavTmpl* worksheet = ImhBenchWorksheet(group);
    if (!worksheet) {
        state.SkipWithError("the worksheet class is not installed");
        return;
    }
    CViewDlg view(nullptr, CDocTempl::kDefaultDialogId);
    (void)view.Create();
    view.resize(1200, 800);
    view.ShowTemplDialog(worksheet);
    view.show();
    auto* dialog = dynamic_cast<CBilIntMellHavDlg*>(view.GetTemplDialog());
    CBilageElimBPGrid* grid = dialog ? dialog->GetElimBPGrid() : nullptr;
    if (!grid) {
        state.SkipWithError("no worksheet dialog");
        return;
    }
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    const int column = CIntMellHavDataElimBP::kSEK + 1;
    (void)grid->SetCurrentCell(3, column, kSelectNoActivate);
    long edit = 0;
    for (auto _ : state) {
        (void)grid->StoreStyleRowCol(3, column, std::to_string(500 + ++edit).c_str());
        view.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["items"] = worksheet->m_ElimBP.GetRadCount();
    state.counters["summary rows"] = worksheet->m_Sam.GetRadCount();
    const CVerifPost* post = group.m_DocHant.GetVerifLista().FindByWorksheetId(worksheet->m_nID);
    if (!post || post->GetRowCount() != kImhBenchCodes) state.SkipWithError("the summary was not posted");
    view.DestroyTemplDialog();
}
BENCHMARK(BM_IntraGroupEditPostRepaint)->Unit(benchmark::kMillisecond);

}  // namespace
