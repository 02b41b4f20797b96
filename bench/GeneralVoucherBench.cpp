// The general voucher worksheet of a large elimination: 2 000 balance-sheet
// and 2 000 income-statement rows on the shipped company-table rows of a
// parent and its subsidiary. Its window opened and painted, one amount
// typed, the worksheet recomputed and posted to its voucher and the group
// table, and the window painted again must stay under 100 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <QImage>

#include "BenchApp.h"
#include "ShippedGroupFixture.h"
#include "model/data/SamtrakData.h"
#include "model/documents/VerifPost.h"
#include "shell/views/ViewDlg.h"
#include "worksheets/WorksheetServices.h"
#include "worksheets/general/BilGenDlg.h"
#include "worksheets/general/BilGenTempl.h"
#include "worksheets/general/GenGrids.h"

namespace {

constexpr int kGenBenchRows = 2000;

CNum0E GenBenchAmount(long value) {
    CNum0E amount;
    amount.ParseStored(std::to_string(value).c_str());
    return amount;
}

// The bookable codes of the group table's side (before or from "T").
std::vector<CString> GenBenchCodes(const CKolumnHanterare& table, bool balans) {
    std::vector<CString> codes;
    const int t = table.FindRadId("T");
    for (int row = balans ? t + 1 : 1; row < (balans ? table.m_Info.GetCount() : t); ++row)
        if (table.m_Info.GetAt(row).m_nTyp == kRadTypRad) codes.push_back(CKolumn::GetCellText(&table.m_RadId, row));
    return codes;
}

// The shipped group with one general voucher of 2 000 rows a side.
struct GenBenchGroup {
    GenBenchGroup() {
        // Built only as the open group: the benchmarks skip otherwise (a
        // group built beside another would reach the other's companies).
        if (GetSamtrakData() != &group) return;
        InstallWorksheets();
        shippedgroup::BuildShippedGroup(group, "RrkTab.mal", "BrTab.mal", 1, 2);
        worksheet = static_cast<CBilGenTempl*>(CreateWorksheet(CDocTempl::kTypBilGen, false, &group.m_DocHant));
        worksheet->m_Header.m_strElimTyp = "Övriga samtrakjusteringar";
        worksheet->m_Header.m_strVerText = "Omräkning";
        const std::vector<CString> brCodes = GenBenchCodes(group.m_KolumnHanterare, true);
        const std::vector<CString> rrCodes = GenBenchCodes(group.m_KolumnHanterare, false);
        for (int i = 0; i < kGenBenchRows; ++i) {
            CGenBRRad& br = worksheet->m_BRData.AddRad();
            br.m_strRadID = brCodes[static_cast<size_t>(i) % brCodes.size()];
            br.m_nBolagID = 1 + i % 2;
            br.m_IBDebet = GenBenchAmount(1000 + 17 * i);
            (i % 3 ? br.m_JustKredit : br.m_JustDebet) = GenBenchAmount(250 + 3 * i);
            CGenRRRad& rr = worksheet->m_RRData.AddRad();
            rr.m_strRadID = rrCodes[static_cast<size_t>(i) % rrCodes.size()];
            rr.m_nBolagID = i % 5 ? 1 + i % 2 : -100;
            (i % 2 ? rr.m_Debet : rr.m_Kredit) = GenBenchAmount(400 + 11 * i);
        }
        worksheet->m_RRData.RecalcResult(1, false);
    }
    CSamtrakData group;
    CBilGenTempl* worksheet = nullptr;
};

void BM_GeneralVoucherOpenEditPostRepaint(benchmark::State& state) {
    EnsureBenchApp();
    auto data = std::make_unique<GenBenchGroup>();
    if (GetSamtrakData() != &data->group) {
        state.SkipWithError("another group is open; run with --benchmark_filter=GeneralVoucher");
        return;
    }
    long edit = 0;
    for (auto _ : state) {
        // The worksheet's window: the view dialog with its scrolled area and
        // the worksheet's dialog in it.
        auto view = std::make_unique<CViewDlg>(nullptr, CDocTempl::kDefaultDialogId);
        (void)view->Create();
        view->resize(1200, 800);
        view->ShowTemplDialog(data->worksheet);
        view->show();
        QImage image(view->size(), QImage::Format_ARGB32_Premultiplied);
        view->render(&image);
        // One amount typed into the balance sheet's first row and stored.
        auto* dialog = dynamic_cast<CBilGenDlg*>(view->GetTemplDialog());
        CPGenBRGrid* grid = dialog ? dialog->GetBRGrid() : nullptr;
        if (!grid) {
            state.SkipWithError("no worksheet dialog");
            break;
        }
        (void)grid->SetCurrentCell(3, CGenBRData::kJustDebet + 1, kSelectNoActivate);
        (void)grid->StoreStyleRowCol(3, CGenBRData::kJustDebet + 1, std::to_string(500 + ++edit).c_str());
        view->render(&image);
        benchmark::DoNotOptimize(image.constBits());
        // The window goes outside the timing.
        state.PauseTiming();
        state.counters["grid rows"] = grid->GetKitRowCount();
        view.reset();
        state.ResumeTiming();
    }
    const CVerifPost* post = data->group.m_DocHant.GetVerifLista().FindByWorksheetId(data->worksheet->m_nID);
    if (!post || post->GetRowCount() < kGenBenchRows) state.SkipWithError("the voucher was not posted");
}
BENCHMARK(BM_GeneralVoucherOpenEditPostRepaint)->Unit(benchmark::kMillisecond);

// The window open: one amount typed, recomputed, posted and painted again.
void BM_GeneralVoucherEditPostRepaint(benchmark::State& state) {
    EnsureBenchApp();
    auto data = std::make_unique<GenBenchGroup>();
    if (GetSamtrakData() != &data->group) {
        state.SkipWithError("another group is open; run with --benchmark_filter=GeneralVoucher");
        return;
    }
    CViewDlg view(nullptr, CDocTempl::kDefaultDialogId);
    (void)view.Create();
    view.resize(1200, 800);
    view.ShowTemplDialog(data->worksheet);
    view.show();
    auto* dialog = dynamic_cast<CBilGenDlg*>(view.GetTemplDialog());
    CPGenBRGrid* grid = dialog ? dialog->GetBRGrid() : nullptr;
    if (!grid) {
        state.SkipWithError("no worksheet dialog");
        return;
    }
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    (void)grid->SetCurrentCell(3, CGenBRData::kJustDebet + 1, kSelectNoActivate);
    long edit = 0;
    for (auto _ : state) {
        (void)grid->StoreStyleRowCol(3, CGenBRData::kJustDebet + 1, std::to_string(500 + ++edit).c_str());
        view.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    view.DestroyTemplDialog();
}
BENCHMARK(BM_GeneralVoucherEditPostRepaint)->Unit(benchmark::kMillisecond);

}  // namespace
