// Pages of PDF files on the print devices: the page count and sizes, a page
// drawn into a rectangle (its own size at the top left when smaller,
// scaled down to fit when larger), files that cannot be read, the page
// operation in a recording and played from it, and the line printer's page
// body that the attached documents take.
#include <gtest/gtest.h>

#include <cairo-pdf.h>
#include <cairo.h>

#include <fstream>
#include <string>

#include "TempFolder.h"
#include "printroad/device/CairoPrintDevice.h"
#include "printroad/device/FixedMetricsDevice.h"
#include "printroad/device/PdfFile.h"
#include "printroad/job/PageRecording.h"
#include "printroad/print/LinePrint.h"
#include "platform/CodePage.h"

namespace {

// A PDF file of pages of the sizes (points), each filled black.
CString MakeBlackPagesPdf(const TempFolder& folder, const std::string& name, std::vector<std::pair<int, int>> sizes) {
    const std::string path = folder.Native(name);
    cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), sizes[0].first, sizes[0].second);
    cairo_t* cr = cairo_create(surface);
    for (const auto& [width, height] : sizes) {
        cairo_pdf_surface_set_size(surface, width, height);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        cairo_show_page(cr);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return codepage::Utf8ToCp1252(path);
}

// The page drawn by the cairo device into the rectangle (twips) of an
// image of 1440 twips to 96 pixels (15 twips a pixel).
cairo_surface_t* DrawPdfOnImage(const CString& pdf, int page, const CRect& rect) {
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 800, 800);
    cairo_t* cr = cairo_create(image);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    {
        CairoPrintDevice dc(cr, 96, CairoPrintDevice::SheetCaps(211, 211, 96));
        dc.DrawPdfPage(pdf, page, rect);
    }
    cairo_destroy(cr);
    cairo_surface_flush(image);
    return image;
}

bool IsBlackPixel(cairo_surface_t* image, int x, int y) {
    const unsigned char* data = cairo_image_surface_get_data(image);
    const auto* pixel = reinterpret_cast<const std::uint32_t*>(data + y * cairo_image_surface_get_stride(image)) + x;
    return (*pixel & 0xFFFFFF) < 0x404040;
}

TEST(PdfPages, CountAndSizesOfTheFilesPages) {
    TempFolder folder;
    const CString pdf = MakeBlackPagesPdf(folder, "tre.pdf", {{72, 144}, {595, 842}, {842, 595}});
    EXPECT_EQ(PdfPageCount(pdf), 3);
    EXPECT_EQ(PdfPageSize(pdf, 1), CSize(1440, 2880));
    EXPECT_EQ(PdfPageSize(pdf, 2), CSize(11900, 16840));
    EXPECT_EQ(PdfPageSize(pdf, 3), CSize(16840, 11900));
    EXPECT_EQ(PdfPageSize(pdf, 0), CSize(0, 0));
    EXPECT_EQ(PdfPageSize(pdf, 4), CSize(0, 0));
    // Files that cannot be read.
    folder.Write("trasig.pdf", "%PDF-1.4\nnot really");
    folder.Write("text.pdf", "hej");
    for (const char* name : {"trasig.pdf", "text.pdf", "saknas.pdf"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(PdfPageCount(codepage::Utf8ToCp1252(folder.Native(name))), -1);
    }
    // A file changed on the disk is read again.
    const CString again = MakeBlackPagesPdf(folder, "tre.pdf", {{72, 72}});
    EXPECT_EQ(PdfPageCount(again), 1);
    ClosePdfFiles();
}

TEST(PdfPages, ASmallPageKeepsItsSizeAtTheTopLeftAndALargeOneIsScaledDown) {
    TempFolder folder;
    // One inch by two: 96 by 192 pixels.
    const CString pdf = MakeBlackPagesPdf(folder, "sidor.pdf", {{72, 144}, {720, 360}});
    cairo_surface_t* small = DrawPdfOnImage(pdf, 1, CRect(1500, 1500, 9000, 9000));
    EXPECT_TRUE(IsBlackPixel(small, 101, 101));
    EXPECT_TRUE(IsBlackPixel(small, 100 + 94, 100 + 190));
    EXPECT_FALSE(IsBlackPixel(small, 100 + 98, 110));
    EXPECT_FALSE(IsBlackPixel(small, 110, 100 + 194));
    EXPECT_FALSE(IsBlackPixel(small, 98, 110));
    cairo_surface_destroy(small);
    // Ten inches by five into a rectangle 500 pixels wide: 500 by 250.
    cairo_surface_t* large = DrawPdfOnImage(pdf, 2, CRect(1500, 1500, 9000, 9000));
    EXPECT_TRUE(IsBlackPixel(large, 100 + 497, 102));
    EXPECT_TRUE(IsBlackPixel(large, 102, 100 + 247));
    EXPECT_FALSE(IsBlackPixel(large, 100 + 503, 102));
    EXPECT_FALSE(IsBlackPixel(large, 102, 100 + 253));
    cairo_surface_destroy(large);
    // A page that is not there draws nothing.
    cairo_surface_t* none = DrawPdfOnImage(pdf, 3, CRect(1500, 1500, 9000, 9000));
    EXPECT_FALSE(IsBlackPixel(none, 101, 101));
    cairo_surface_destroy(none);
    ClosePdfFiles();
}

TEST(PdfPages, TheRecordingKeepsThePageOperationOnThePaper) {
    FixedMetricsDevice reference;
    CPageRecording recording(CSize(21000, 29700));
    {
        CRecordingDevice recorder(reference, recording);
        recorder.SetViewportOrg(100, 50);
        recorder.DrawPdfPage("/g/bin/BlkOLE/100.pdf", 2, CRect(1000, 2000, 9000, 12000));
    }
    const std::string dump = recording.Dump();
    // The printable area starts 240 twips in; the viewport moves 240 and
    // 120 twips more.
    EXPECT_NE(dump.find("PdfPage '/g/bin/BlkOLE/100.pdf' 2 1480,2360 9480,12360\n"), std::string::npos) << dump;
    FixedMetricsDevice target;
    PlayRecording(recording, target);
    EXPECT_EQ(target.CountLog("PdfPage '/g/bin/BlkOLE/100.pdf' 2 1480,2360 9480,12360"), 1);
}

class BodyProbe : public CPrintCommandEx {
public:
    void Execute(PrintDevice&, int) override {}
    CString Describe() const override { return "Probe"; }
};

TEST(PdfPages, ABodyPageCommandTakesThePageBelowTheHeaderAndAPageOfItsOwn) {
    FixedMetricsDevice dc;
    CLinePrint lp;
    lp.Begin(dc);
    lp.SetupPage(dc, 1);
    lp.PrintText("Rad före", 1);
    auto* first = new BodyProbe;
    lp.AddBodyPageCommand(first);
    auto* second = new BodyProbe;
    lp.AddBodyPageCommand(second);
    // Each on a page of its own after the page with text.
    EXPECT_EQ(lp.GetPageCount(), 3);
    const CRect& margins = lp.GetMarginsTwips();
    EXPECT_EQ(first->m_rect.left, margins.left);
    EXPECT_EQ(first->m_rect.right, lp.GetPageWidth() - margins.right);
    EXPECT_EQ(first->m_rect.bottom, lp.GetPageHeight() - margins.bottom);
    EXPECT_EQ(first->m_rect.top, lp.GetBodyTop());
    EXPECT_EQ(second->m_rect, first->m_rect);
    lp.DeletePages();
}

// Whether the PDF reader's library is in the process.
bool PdfReaderInProcess() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("libpoppler") != std::string::npos) return true;
    return false;
}

TEST(PdfReaderOnDemand, OpenedOnlyWhenAPrintoutHoldsAPdfFile) {
    // A suite of its own, so that ctest runs it in a process of its own.
    if (PdfReaderInProcess()) GTEST_SKIP() << "an earlier test of this process read a PDF file";
    const TempFolder folder;
    {
        // A page of text and lines written to a PDF file needs no reader.
        const std::string path = folder.Native("text.pdf");
        cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), 595.2756, 841.8898);
        cairo_t* cr = cairo_create(surface);
        {
            CairoPrintDevice dc(cr, 72, CairoPrintDevice::SheetCaps(210, 297, 600));
            PFont font;
            font.face = "Arial";
            font.height = -200;
            ASSERT_TRUE(dc.SelectFont(font));
            dc.TextOut(1417, 1417, "Sida 1");
            dc.DrawLine(1417, 2000, 10000, 2000, PRGB(0, 0, 0));
        }
        cairo_show_page(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    EXPECT_FALSE(PdfReaderInProcess());
    // The first PDF file of a printout opens it.
    const CString pdf = MakeBlackPagesPdf(folder, "bilaga.pdf", {{595, 842}, {842, 595}});
    EXPECT_EQ(PdfPageCount(pdf), 2);
    EXPECT_TRUE(PdfReaderInProcess());
    EXPECT_EQ(PdfPageSize(pdf, 2), CSize(16840, 11900));
    ClosePdfFiles();
}

}  // namespace
