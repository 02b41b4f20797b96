// A PDF file attached to the group, 100 pages of a report (a heading,
// 45 lines of text and rules on each), laid out through the attachment
// store's print entry into a print job and written into the job's PDF
// file. The counters: pages, and the growth of the resident memory over
// the run (kB), which must not follow the number of pages (compare the
// 10-page run).
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "BenchApp.h"
#include "BenchPrinters.h"
#include "printroad/job/PrintHandler.h"
#include "model/services/ShellServices.h"
#include "platform/CodePage.h"
#include "worksheets/attachments/OLEStore.h"

namespace {

// Draws each page in points on an A4 surface (595 x 842), with the page number in the heading and
// in every amount, so no two pages carry the same text.
void MakeReport(const std::string& path, int pages) {
    cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), 595, 842);
    cairo_t* cr = cairo_create(surface);
    for (int page = 1; page <= pages; ++page) {
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 16);
        cairo_move_to(cr, 50, 60);
        cairo_show_text(cr, ("Revisionsber\xC3\xA4ttelse, sida " + std::to_string(page)).c_str());
        cairo_select_font_face(cr, "Liberation Serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 10);
        for (int line = 0; line < 45; ++line) {
            // Baselines run from 90 to 90 + 44 * 16 = 794, which keeps the last line and its rule
            // at 797 above the page bottom at 842.
            cairo_move_to(cr, 50, 90 + line * 16);
            cairo_show_text(cr, ("Konto " + std::to_string(1000 + line * 37) +
                                 "  Kundfordringar och \xC3\xB6vriga fordringar  " + std::to_string(page * 1000 + line) +
                                 " kr")
                                    .c_str());
            // The rules only gather in the current path here; showing text does not clear it, so
            // one stroke after the loop draws all 45.
            cairo_move_to(cr, 50, 93 + line * 16);
            cairo_line_to(cr, 545, 93 + line * 16);
        }
        cairo_set_line_width(cr, 0.3);
        cairo_stroke(cr);
        cairo_show_page(cr);
    }
    // The context holds its own reference to the surface, so the PDF is finished only when both
    // are released; the file must be complete before it is attached.
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

// The second field of statm is the resident size in memory pages: with 4096-byte pages, 25600 of
// them give 25600 * 4 = 102400 kB. A failed read gives 0.
long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Keeps only a reference to the store, which must therefore outlive any job holding this object.
class AttachmentPrintout : public CPrintData {
public:
    AttachmentPrintout(COLEHandler& store, int id) : m_store(store), m_id(id) {}
    int Print(int) override {
        (void)m_store.PrintItem(m_id, *GetLinePrint());
        return 0;
    }

private:
    COLEHandler& m_store;
    int m_id;
};

void BM_PdfAttachmentToPdf(benchmark::State& state) {
    EnsureBenchApp();
    BenchPrinters printers;
    const int pages = static_cast<int>(state.range(0));
    // mkdtemp overwrites the X's in place, so the name needs a writable string.
    std::string folder = (std::filesystem::temp_directory_path() / "samtrak-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    std::filesystem::create_directories(folder + "/grupp/bin");
    MakeReport(folder + "/rapport.pdf", pages);
    ShellServices().groupFolder = codepage::Utf8ToCp1252(folder + "/grupp/");
    COLEStore store(0);
    store.CreateDoc();
    const COLEExCntrItem* item =
        store.CreateItemFromFile("Revisionsberättelse", 6, codepage::Utf8ToCp1252(folder + "/rapport.pdf"));
    if (!item) {
        state.SkipWithError("the attachment was not made");
        return;
    }
    const int id = item->m_nID;
    const CString target = codepage::Utf8ToCp1252(folder + "/utskrift.pdf");
    // Taken after the report is made and attached, so their memory is not counted as growth.
    const long before = ResidentKb();
    int laidOut = 0;
    for (auto _ : state) {
        CPrintHandler job;
        job.m_previewMode = 1;
        job.AddPrintData(new AttachmentPrintout(store, id), 0);
        job.CreatePages(0, 0);
        laidOut = job.m_pageStore.GetPageCount();
        // SaveAsPdf gets a pointer it could write through; a fresh copy starts every iteration
        // from the same target.
        CString path = target;
        if (!job.SaveAsPdf(false, false, &path, nullptr, true)) {
            state.SkipWithError("the PDF file was not written");
            break;
        }
    }
    state.counters["pages"] = laidOut;
    // Spans all iterations together, and is signed because the resident size can also shrink.
    state.counters["rss_growth_kb"] = static_cast<double>(ResidentKb() - before);
    ResetShellServices();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
// Wall time decides the iteration count, while the CPU column covers all threads of the process.
BENCHMARK(BM_PdfAttachmentToPdf)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
