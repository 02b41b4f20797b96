// The print centre's job to a PDF file over a generated group of twenty
// companies on the shipped templates (a balance on every row of every
// company, twenty vouchers): the ledger, the group structure, the company
// details of every company, the worksheets and vouchers, and the company
// tables (both statements, every row) and the group table (every column,
// ten to a page) of the tables' providers. Counters: the
// pages of the file, pages per second and the peak memory of the process.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchPrinters.h"
#include "ShippedGroupFixture.h"
#include "printroad/job/PrintHandler.h"
#include "model/ModelTestSupport.h"
#include "model/documents/VerifPost.h"
#include "platform/CodePage.h"
#include "shell/print/PrintJobBuilder.h"
#include "shell/print/PrintProviders.h"
#include "shell/print/PrintSelection.h"
#include "tables/TablePrintouts.h"

namespace {

constexpr int kCentreCompanies = 20;
constexpr int kCentreVouchers = 20;

// The save dialog answers the file; the question after it, "close".
class CentreBenchUi : public IPrintUi {
public:
    CentreBenchUi() : m_previous(SetPrintUi(this)) {}
    ~CentreBenchUi() override { SetPrintUi(m_previous); }
    bool ShowPrintDialog(PrintDialogData&) override { return true; }
    bool ShowSaveFileDialog(const CString&, const CString&, const CString&, const CString&, CString& path) override {
        path = file;
        return true;
    }
    int AskQuestion(const CString&, const CString&, int, int) override { return 2; }
    CString file;

private:
    IPrintUi* m_previous;
};

class CentreGroup {
public:
    CentreGroup() {
        const std::vector<CRad> rows = shippedgroup::Definitions("RrkTab.mal", "BrTab.mal");
        std::vector<const CRad*> list;
        for (const CRad& rad : rows) list.push_back(&rad);
        group.m_bOpen = 1;
        group.m_nRRTyp = 1;
        group.m_BolagHanterare.SetNamn("Koncernen AB");
        group.m_RakStart.SetText("2023-01-01");
        group.m_RakSlut.SetText("2023-12-31");
        group.m_PeriodSlut.SetText("2023-12-31");
        for (int id = 1; id <= kCentreCompanies; ++id) {
            CBolag& company = shippedgroup::AddCompany(group, id, id == 1 ? CBolag::kModer : CBolag::kDotter,
                                                       ("Företag " + std::to_string(id) + " AB").c_str());
            company.m_strOrgNr = ("556000-" + std::to_string(1000 + id)).c_str();
            company.m_strKommentar = "Helägt dotterföretag sedan förvärvet, med verksamhet inom handel.";
        }
        group.m_KolumnHanterare.AddRows(list);
        group.m_KolumnHanterareFg.AddRows(list);
        const int rowCount = group.m_KolumnHanterare.GetRowCount();
        for (int c = 0; c < kCentreCompanies; ++c) {
            CBolag* company = group.m_BolagHanterare.GetAt(c);
            for (int row = 0; row < rowCount; ++row)
                if (const auto cell = company->m_Kolumner.GetSaldoTillTabla(row))
                    cell->ParseStored(std::to_string((row % 2 ? -1 : 1) * 1000 * (row + 1) * (c + 1)).c_str());
        }
        for (int v = 0; v < kCentreVouchers; ++v) {
            auto* post = static_cast<CVerifPost*>(group.m_DocHant.Add(std::make_unique<CVerifPost>(false)));
            post->m_strNummer = std::to_string(v + 1).c_str();
            post->m_strText = "Eliminering av interna mellanhavanden";
            const int row = (v * 7) % rowCount;
            for (int side = 0; side < 2; ++side) {
                CVerifRad& rad = post->AddRad();
                rad.m_strRadID = group.m_KolumnHanterare.m_RadId.GetAt(row).GetText();
                rad.m_nBolagID = 1 + (v + side) % kCentreCompanies;
                (side ? rad.m_Kredit : rad.m_Debet).ParseStored("25000");
            }
            worksheetIds.push_back(static_cast<uint32_t>(post->m_nID));
        }
    }
    ~CentreGroup() { group.Clear(); }

    modeltest::TestGroup group;
    std::vector<uint32_t> worksheetIds;
};

void Tick(PrintSelection& selection) {
    for (const int printout : {kPrintCompanyTables, kPrintGroupTable, kPrintGroupStructure, kPrintWorksheets,
                               kPrintLedger, kPrintCompanyDetails})
        selection.printouts[static_cast<size_t>(printout)] = true;
    for (uint32_t id = 1; id <= kCentreCompanies; ++id) {
        selection.companyIds.push_back(id);
        selection.infoCompanyIds.push_back(id);
    }
    selection.companyAllRows = true;
    selection.groupAllRows = true;
    if (selection.groupColumns) selection.groupColumns->TickAll();
    selection.columnsPerPage = 10;
}

long PeakMemoryKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

int PdfPages(const std::string& path) {
    const std::string command = "pdfinfo '" + path + "' 2>/dev/null";
    int pages = -1;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char line[512];
        while (fgets(line, sizeof line, pipe))
            if (std::sscanf(line, "Pages: %d", &pages) == 1) break;
        pclose(pipe);
    }
    return pages;
}

void BM_PrintCentreJobToPdf(benchmark::State& state) {
    BenchPrinters printers;
    CentreBenchUi ui;
    CentreGroup fixture;
    const std::string pdf =
        (std::filesystem::temp_directory_path() / ("samtrak-centre-" + std::to_string(getpid()) + ".pdf")).string();
    ui.file = codepage::Utf8ToCp1252(pdf).c_str();
    // The tables' printouts, as the program installs them at start-up.
    InstallTablePrintouts();
    PrintSelection selection;
    InitPrintSelection(selection);
    Tick(selection);
    selection.worksheetIds = fixture.worksheetIds;
    for (auto _ : state) benchmark::DoNotOptimize(BuildPrintJob(selection, kJobOutputPdf));

    // The job's pages, laid out once more outside the timing.
    CPrintHandler job;
    job.m_previewMode = 1;
    (void)BuildPrintouts(selection, job);
    (void)job.CreatePages(1, 10000);
    const int jobPages = job.m_pageStore.GetPageCount();
    job.Reset(true);
    const int filePages = PdfPages(pdf);
    state.counters["pages"] = filePages;
    state.counters["job_pages"] = jobPages;
    state.counters["pages_per_s"] = benchmark::Counter(static_cast<double>(filePages) * static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate);
    state.counters["peak_kb"] = static_cast<double>(PeakMemoryKb());
    std::error_code ignored;
    std::filesystem::remove(pdf, ignored);
}
BENCHMARK(BM_PrintCentreJobToPdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
