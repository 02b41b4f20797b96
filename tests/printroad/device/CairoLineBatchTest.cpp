// The cairo device strokes lines that follow one another in one colour as one
// path. These tests hold it to painting exactly the pixels that stroking each
// line on its own paints, and to keeping the order of painting.
#include <cairo-pdf.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "foundation/format/StrUtil.h"
#include "printroad/PrintTestSupport.h"
#include "printroad/device/CairoPrintDevice.h"
#include "printroad/print/LinePrint.h"
#include "printroad/print/PrintData.h"
#include "printroad/print/PrintEngine.h"

namespace linebatchtest {

// Forwards everything to a cairo device and has each line stroked on its
// own, as the device did before it gathered lines: the reference picture.
// Dotted edges go to the device as they are, or (splitDashes) as the lines
// of their dashes, each stroked on its own.
class OneLineAtATime : public PrintDevice {
public:
    explicit OneLineAtATime(CairoPrintDevice& target, bool splitDashes = false)
        : m_target(target), m_splitDashes(splitDashes) {}

    PDeviceCaps GetCaps() const override { return m_target.GetCaps(); }
    bool SelectFont(const PFont& font) override { return m_target.SelectFont(font); }
    PFont GetFont() const override { return m_target.GetFont(); }
    CString GetTextFace() const override { return m_target.GetTextFace(); }
    PTextMetrics GetTextMetrics() const override { return m_target.GetTextMetrics(); }
    CSize GetTextExtent(std::string_view text) const override { return m_target.GetTextExtent(text); }
    const void* GetMeasureKey() const override { return m_target.GetMeasureKey(); }
    void TextOut(int x, int y, std::string_view text) override { m_target.TextOut(x, y, text); }
    void DrawLine(int x1, int y1, int x2, int y2, COLORREF colour) override {
        m_target.DrawLine(x1, y1, x2, y2, colour);
        m_target.Flush();
        ++lines;
    }
    void DrawDashes(int x1, int y1, int x2, int y2, int step) override {
        ++edges;
        if (m_splitDashes) {
            PrintDevice::DrawDashes(x1, y1, x2, y2, step);
            return;
        }
        m_target.DrawDashes(x1, y1, x2, y2, step);
        m_target.Flush();
    }
    void FillRect(const CRect& rect, COLORREF colour) override { m_target.FillRect(rect, colour); }
    void SetPixel(int x, int y, COLORREF colour) override { m_target.SetPixel(x, y, colour); }
    CPoint SetViewportOrg(int x, int y) override { return m_target.SetViewportOrg(x, y); }
    void DrawPicture(const CString& path, int placement, const CRect& rect) override {
        m_target.DrawPicture(path, placement, rect);
    }
    void DrawPdfPage(const CString& path, int page, const CRect& rect) override {
        m_target.DrawPdfPage(path, page, rect);
    }

    int lines = 0;
    int edges = 0;

private:
    CairoPrintDevice& m_target;
    bool m_splitDashes;
};

// An A4 sheet as an RGB image of the given pixels to the inch, white.
class Sheet {
public:
    explicit Sheet(int pixelsPerInch)
        : m_surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 210 * pixelsPerInch * 10 / 254,
                                               297 * pixelsPerInch * 10 / 254)),
          m_cr(cairo_create(m_surface)) {
        cairo_set_source_rgb(m_cr, 1, 1, 1);
        cairo_paint(m_cr);
    }
    ~Sheet() {
        cairo_destroy(m_cr);
        cairo_surface_destroy(m_surface);
    }
    Sheet(const Sheet&) = delete;
    Sheet& operator=(const Sheet&) = delete;

    cairo_t* Context() const { return m_cr; }

    // The pixel as 0xRRGGBB.
    unsigned At(int x, int y) const {
        cairo_surface_flush(m_surface);
        const unsigned char* data = cairo_image_surface_get_data(m_surface);
        const int stride = cairo_image_surface_get_stride(m_surface);
        return *reinterpret_cast<const unsigned*>(data + y * stride + x * 4) & 0xFFFFFF;
    }
    std::vector<unsigned> Pixels() const {
        const int w = cairo_image_surface_get_width(m_surface);
        const int h = cairo_image_surface_get_height(m_surface);
        std::vector<unsigned> out;
        out.reserve(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) out.push_back(At(x, y));
        return out;
    }
    int NonWhite() const {
        int n = 0;
        for (const unsigned pixel : Pixels()) n += pixel != 0xFFFFFF;
        return n;
    }
    // The first pixel (in reading order) where the two sheets differ, or "".
    std::string FirstDifference(const Sheet& other) const {
        const std::vector<unsigned> a = Pixels();
        const std::vector<unsigned> b = other.Pixels();
        if (a.size() != b.size()) return "sizes differ";
        const int w = cairo_image_surface_get_width(m_surface);
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i])
                return FormatString("pixel %d,%d: %06x against %06x", static_cast<int>(i % w),
                                    static_cast<int>(i / w), a[i], b[i])
                    .str();
        return std::string();
    }
    // The largest difference of one colour channel between the sheets.
    int LargestDifference(const Sheet& other) const {
        const std::vector<unsigned> a = Pixels();
        const std::vector<unsigned> b = other.Pixels();
        if (a.size() != b.size()) return 256;
        int largest = 0;
        for (size_t i = 0; i < a.size(); ++i)
            for (int shift : {0, 8, 16})
                largest = std::max(largest, std::abs(static_cast<int>((a[i] >> shift) & 0xFF) -
                                                     static_cast<int>((b[i] >> shift) & 0xFF)));
        return largest;
    }

private:
    cairo_surface_t* m_surface;
    cairo_t* m_cr;
};

// A table as the program's tables print it: framed cells with dotted,
// solid and missing borders, shaded cells, coloured rules between groups.
class FramedTable : public CPrintData {
public:
    int Print(int) override {
        SetTextStyle(0);
        for (int row = 0; row < 40; ++row) {
            const int left = row % 3 == 0 ? 0 : 1;  // solid or dotted
            const COLORREF shade = row % 4 == 1 ? PRGB(220, 220, 220) : kNoBackground;
            PrintBox(0, 20, left, 1, 1, 1, DT_LEFT, FormatString("%d", 1910 + row * 10), kNoBackground, 1, 0);
            PrintBox(20, 60, 1, 1, row % 5 == 0 ? 5 : 1, 1, DT_LEFT, FormatString("Kassa och bank %d", row + 1),
                     shade, 1, 0);
            PrintBox(60, 80, 1, row % 2, 1, 1, DT_RIGHT, FormatString("%d %03d,00", 12 + row, (row * 37) % 1000),
                     shade, 1, 0);
            PrintBox(80, 100, 0, 1, 0, 1, DT_RIGHT, "-", kNoBackground, 1, 1);
            if (row % 8 == 7) DrawLine(0, 100, 1, row % 16 == 7 ? PRGB(200, 0, 0) : PRGB(0, 0, 160));
        }
        return 1;
    }
};

struct Resolution {
    int sheetDpi;   // pixels of the picture
    int deviceDpi;  // what the device reports (sets dot spacing and line width)
};

class TablePage : public ::testing::TestWithParam<Resolution> {
protected:
    void SetUp() override {
        ResetPrintEngine();
        SetClockSource([](bool) { return printtest::kClockAtDateLine; });
    }
    void TearDown() override {
        ResetPrintEngine();
        SetClockSource({});
    }
};

TEST_P(TablePage, GatheredLinesPaintTheSamePixelsAsLinesStrokedOneByOne) {
    const Resolution res = GetParam();
    const PDeviceCaps caps = CairoPrintDevice::SheetCaps(210, 297, res.deviceDpi);
    auto measuring = CairoPrintDevice::CreateMeasuring(caps);
    CLinePrint lp;
    lp.Begin(*measuring);
    FramedTable table;
    table.SetLinePrint(&lp);
    table.Print(0);
    ASSERT_GE(lp.GetPageCount(), 1);

    Sheet gathered(res.sheetDpi);
    {
        CairoPrintDevice dc(gathered.Context(), res.sheetDpi, caps);
        lp.DrawPage(dc, 1, 0);
    }
    Sheet oneByOne(res.sheetDpi);
    int lines = 0;
    {
        CairoPrintDevice dc(oneByOne.Context(), res.sheetDpi, caps);
        OneLineAtATime reference(dc);
        lp.DrawPage(reference, 1, 0);
        lines = reference.lines;
    }
    // A page of many lines and dots, not an empty one.
    EXPECT_GT(lines, 100);
    EXPECT_GT(oneByOne.NonWhite(), 10000);
    EXPECT_EQ(gathered.FirstDifference(oneByOne), "");
}

// A dotted edge stroked with a dash pattern puts its dashes where the lines
// of the dashes one by one put them: the same pixels inked, shades apart
// only by the rounding of the pattern along the line. Without a dotted edge
// (96 dpi: dots are pixels) the pictures are the same to the bit.
TEST_P(TablePage, DottedEdgesAsOneDashedLinePaintWhatTheirDashesOneByOnePaint) {
    const Resolution res = GetParam();
    const PDeviceCaps caps = CairoPrintDevice::SheetCaps(210, 297, res.deviceDpi);
    auto measuring = CairoPrintDevice::CreateMeasuring(caps);
    CLinePrint lp;
    lp.Begin(*measuring);
    FramedTable table;
    table.SetLinePrint(&lp);
    table.Print(0);

    Sheet dashed(res.sheetDpi);
    int edges = 0;
    {
        CairoPrintDevice dc(dashed.Context(), res.sheetDpi, caps);
        OneLineAtATime reference(dc, false);
        lp.DrawPage(reference, 1, 0);
        edges = reference.edges;
    }
    Sheet split(res.sheetDpi);
    {
        CairoPrintDevice dc(split.Context(), res.sheetDpi, caps);
        OneLineAtATime reference(dc, true);
        lp.DrawPage(reference, 1, 0);
    }
    if (res.deviceDpi < 512) {
        EXPECT_EQ(edges, 0);
        EXPECT_EQ(dashed.FirstDifference(split), "");
        return;
    }
    EXPECT_GT(edges, 20);
    EXPECT_EQ(dashed.NonWhite(), split.NonWhite());
    // A shade is under a twentieth of the scale: not to be seen.
    EXPECT_LE(dashed.LargestDifference(split), 12);
}

// How a PDF page is drawn: by the device, with its lines one by one, or with
// its lines and the dashes of its dotted edges one by one (as before either
// was gathered).
enum class PdfDrawing { kDevice, kLinesOneByOne, kDashesOneByOne };

// The page as a PDF file (points, the device at 600 dpi as the PDF writer
// sets it).
void WritePdf(CLinePrint& lp, const std::string& path, PdfDrawing drawing) {
    cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), 595.2756, 841.8898);
    cairo_t* cr = cairo_create(surface);
    {
        CairoPrintDevice dc(cr, 72, CairoPrintDevice::SheetCaps(210, 297, 600));
        OneLineAtATime reference(dc, drawing == PdfDrawing::kDashesOneByOne);
        if (drawing == PdfDrawing::kDevice)
            lp.DrawPage(dc, 1, 0);
        else
            lp.DrawPage(reference, 1, 0);
    }
    cairo_show_page(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

TEST_F(TablePage, APdfPageShownAt300DpiIsTheSameAndSmaller) {
    auto measuring = CairoPrintDevice::CreateMeasuring(CairoPrintDevice::SheetCaps(210, 297, 600));
    CLinePrint lp;
    lp.Begin(*measuring);
    FramedTable table;
    table.SetLinePrint(&lp);
    table.Print(0);

    const TempFolder temp;
    const std::string gatheredPdf = temp.Native() + "/gathered.pdf";
    const std::string oneByOnePdf = temp.Native() + "/one-by-one.pdf";
    const std::string dashesPdf = temp.Native() + "/dashes-one-by-one.pdf";
    WritePdf(lp, gatheredPdf, PdfDrawing::kDevice);
    WritePdf(lp, oneByOnePdf, PdfDrawing::kLinesOneByOne);
    WritePdf(lp, dashesPdf, PdfDrawing::kDashesOneByOne);
    // One line for a dotted edge's many dashes: far fewer drawing operators
    // in the file.
    EXPECT_LT(std::filesystem::file_size(gatheredPdf) * 2, std::filesystem::file_size(dashesPdf));

    const PDeviceCaps caps = CairoPrintDevice::SheetCaps(210, 297, 300);
    Sheet gathered(300);
    Sheet oneByOne(300);
    {
        CairoPrintDevice dc(gathered.Context(), 300, caps);
        dc.DrawPdfPage(CString(gatheredPdf.c_str()), 1, CRect(0, 0, 11906, 16838));
    }
    {
        CairoPrintDevice dc(oneByOne.Context(), 300, caps);
        dc.DrawPdfPage(CString(oneByOnePdf.c_str()), 1, CRect(0, 0, 11906, 16838));
    }
    Sheet dashes(300);
    {
        CairoPrintDevice dc(dashes.Context(), 300, caps);
        dc.DrawPdfPage(CString(dashesPdf.c_str()), 1, CRect(0, 0, 11906, 16838));
    }
    EXPECT_GT(oneByOne.NonWhite(), 10000);
    EXPECT_EQ(gathered.FirstDifference(oneByOne), "");
    // The viewer rounds a dash pattern its own way: the same ink to a pixel
    // in ten thousand, apart by a shade at the dashes' ends.
    EXPECT_LE(std::abs(gathered.NonWhite() - dashes.NonWhite()), dashes.NonWhite() / 10000);
    EXPECT_LE(gathered.LargestDifference(dashes), 32);
}

// 600 dpi as the PDF pages report it (the dots are short dashes), seen at
// 150 and 300 pixels to the inch; 96 dpi as the preview (the dots are
// pixels, between the frames' solid lines).
INSTANTIATE_TEST_SUITE_P(CairoPrintDevice, TablePage,
                         ::testing::Values(Resolution{150, 600}, Resolution{300, 600}, Resolution{96, 96}));

// A sheet of 144 dpi, where a pixel is 10 twips and a line one pixel wide
// lies on exactly one row or column of pixels when drawn through a pixel's
// middle.
constexpr int kSceneDpi = 144;

// The middle of pixel p, in twips.
constexpr int Mid(int pixel) { return pixel * 10 + 5; }
// The corner of pixel p, in twips.
constexpr int Edge(int pixel) { return pixel * 10; }

// Draws a scene through the device as it is and through the reference, for
// checks on the picture and the comparison of the two.
struct Scene {
    explicit Scene(const std::function<void(PrintDevice&)>& draw) {
        const PDeviceCaps caps = CairoPrintDevice::SheetCaps(210, 297, kSceneDpi);
        {
            CairoPrintDevice dc(gathered.Context(), kSceneDpi, caps);
            draw(dc);
        }
        CairoPrintDevice dc(oneByOne.Context(), kSceneDpi, caps);
        OneLineAtATime reference(dc);
        draw(reference);
    }
    Sheet gathered{kSceneDpi};
    Sheet oneByOne{kSceneDpi};
};

constexpr unsigned kRedPixel = 0xFF0000;
constexpr unsigned kBluePixel = 0x0000FF;
constexpr unsigned kBlackPixel = 0x000000;
constexpr unsigned kWhitePixel = 0xFFFFFF;

}  // namespace linebatchtest

using namespace linebatchtest;

TEST(CairoPrintDevice, AFillDrawnAfterALineCoversIt) {
    const Scene scene([](PrintDevice& dc) {
        dc.DrawLine(Edge(10), Mid(20), Edge(60), Mid(20), PRGB(0, 0, 0));
        dc.DrawLine(Edge(10), Mid(40), Edge(60), Mid(40), PRGB(0, 0, 0));
        dc.FillRect(CRect(Edge(30), Edge(15), Edge(50), Edge(45)), PRGB(0, 0, 255));
        dc.DrawLine(Edge(10), Mid(30), Edge(60), Mid(30), PRGB(0, 0, 0));
    });
    const Sheet& sheet = scene.gathered;
    EXPECT_EQ(sheet.At(15, 20), kBlackPixel);  // the line where the fill is not
    EXPECT_EQ(sheet.At(40, 20), kBluePixel);   // under the fill: covered
    EXPECT_EQ(sheet.At(40, 40), kBluePixel);
    EXPECT_EQ(sheet.At(40, 30), kBlackPixel);  // a line after the fill lies on it
    EXPECT_EQ(sheet.At(40, 21), kBluePixel);
    EXPECT_EQ(sheet.At(15, 21), kWhitePixel);
    EXPECT_EQ(scene.gathered.FirstDifference(scene.oneByOne), "");
}

TEST(CairoPrintDevice, LinesOfOtherColoursBetweenKeepTheirOrder) {
    const Scene scene([](PrintDevice& dc) {
        // Red, blue across it, red across the blue, blue across that: the
        // last one drawn is on top at each crossing.
        dc.DrawLine(Edge(10), Mid(20), Edge(60), Mid(20), PRGB(255, 0, 0));
        dc.DrawLine(Mid(30), Edge(10), Mid(30), Edge(50), PRGB(0, 0, 255));
        dc.DrawLine(Edge(10), Mid(40), Edge(60), Mid(40), PRGB(255, 0, 0));
        dc.DrawLine(Mid(50), Edge(10), Mid(50), Edge(50), PRGB(0, 0, 255));
        dc.DrawLine(Edge(10), Mid(45), Edge(60), Mid(45), PRGB(255, 0, 0));
    });
    const Sheet& sheet = scene.gathered;
    EXPECT_EQ(sheet.At(30, 20), kBluePixel);
    EXPECT_EQ(sheet.At(30, 40), kRedPixel);
    EXPECT_EQ(sheet.At(50, 20), kBluePixel);
    EXPECT_EQ(sheet.At(50, 40), kBluePixel);
    EXPECT_EQ(sheet.At(50, 45), kRedPixel);
    EXPECT_EQ(sheet.At(30, 30), kBluePixel);
    EXPECT_EQ(sheet.At(15, 20), kRedPixel);
    EXPECT_EQ(scene.gathered.FirstDifference(scene.oneByOne), "");
}

TEST(CairoPrintDevice, TextBetweenLinesKeepsItsPlaceInTheOrder) {
    const Scene scene([](PrintDevice& dc) {
        PFont font;
        font.face = "Arial";
        font.height = -600;  // 60 pixels to the em
        font.weight = 700;
        dc.SelectFont(font);
        // A white line drawn before the text lies under it; one after it
        // cuts it.
        dc.DrawLine(Edge(0), Mid(40), Edge(300), Mid(40), PRGB(255, 255, 255));
        dc.TextOut(Edge(10), Edge(10), "MMMM");
        dc.DrawLine(Edge(0), Mid(50), Edge(300), Mid(50), PRGB(255, 255, 255));
    });
    const Sheet& sheet = scene.gathered;
    int darkOn40 = 0;
    int darkOn50 = 0;
    int darkOn49 = 0;
    for (int x = 10; x < 200; ++x) {
        darkOn40 += sheet.At(x, 40) == kBlackPixel;
        darkOn49 += sheet.At(x, 49) == kBlackPixel;
        darkOn50 += sheet.At(x, 50) != kWhitePixel;
    }
    EXPECT_GT(darkOn40, 20);
    EXPECT_GT(darkOn49, 20);
    EXPECT_EQ(darkOn50, 0);
    EXPECT_EQ(scene.gathered.FirstDifference(scene.oneByOne), "");
}

TEST(CairoPrintDevice, LinesAreStrokedWhereTheViewportWasWhenTheyWereDrawn) {
    const Scene scene([](PrintDevice& dc) {
        dc.DrawLine(Edge(10), Mid(20), Edge(20), Mid(20), PRGB(0, 0, 0));
        dc.SetViewportOrg(40, 0);  // device pixels
        dc.DrawLine(Edge(10), Mid(20), Edge(20), Mid(20), PRGB(0, 0, 0));
        dc.SetPixel(Edge(10), Edge(22), PRGB(255, 0, 0));
        dc.DrawLine(Edge(10), Mid(24), Edge(20), Mid(24), PRGB(0, 0, 0));
    });
    const Sheet& sheet = scene.gathered;
    // One pixel wide in both places.
    EXPECT_EQ(sheet.At(15, 20), kBlackPixel);
    EXPECT_EQ(sheet.At(55, 20), kBlackPixel);
    EXPECT_EQ(sheet.At(15, 21), kWhitePixel);
    EXPECT_EQ(sheet.At(55, 21), kWhitePixel);
    EXPECT_EQ(sheet.At(55, 19), kWhitePixel);
    EXPECT_EQ(sheet.At(50, 22), kRedPixel);
    EXPECT_EQ(sheet.At(55, 24), kBlackPixel);
    EXPECT_EQ(scene.gathered.FirstDifference(scene.oneByOne), "");
}

TEST(CairoPrintDevice, LinesAreOnTheSheetOnFlushAndWhenTheDeviceGoes) {
    Sheet sheet(kSceneDpi);
    {
        CairoPrintDevice dc(sheet.Context(), kSceneDpi, CairoPrintDevice::SheetCaps(210, 297, kSceneDpi));
        dc.DrawLine(Edge(10), Mid(20), Edge(20), Mid(20), PRGB(0, 0, 0));
        EXPECT_EQ(sheet.At(15, 20), kWhitePixel);  // gathered, not yet stroked
        dc.Flush();
        EXPECT_EQ(sheet.At(15, 20), kBlackPixel);
        dc.DrawLine(Edge(10), Mid(30), Edge(20), Mid(30), PRGB(0, 0, 0));
    }
    EXPECT_EQ(sheet.At(15, 30), kBlackPixel);
}
