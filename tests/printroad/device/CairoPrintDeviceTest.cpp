/*
 * Checks the cairo print device by what it measures and what it leaves on a page. Measuring tests
 * select a font on a device without a sheet and compare extents and metrics in twips. Drawing
 * tests let a device draw on a context the test owns, let that device go out of scope, and then
 * count dark pixels or search the bytes of the written PDF. One fixture joins both halves: it lays
 * pages out on a measuring device and plays one onto an image. Coordinates are twips, 1440 to the
 * inch, whatever the resolution.
 */
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "TempFolder.h"
#include "printroad/device/CairoPrintDevice.h"
#include "printroad/PrintTestSupport.h"
#include "printroad/SampleChart.h"
#include "printroad/print/PrintEngine.h"

namespace {

// A negative height gives the em and a positive one the whole cell, ascent plus descent. Heights
// are in twips, so -200 is a 10 point em.
PFont Font(const char* face, int height, bool bold = false) {
    PFont font;
    font.face = face;
    font.height = height;
    font.weight = bold ? 700 : 400;
    font.pitchAndFamily = 0x20;
    return font;
}

// Dark pixels of an ARGB image within a rectangle of pixels.
int DarkPixels(cairo_surface_t* surface, int x0, int y0, int x1, int y1) {
    // Cairo may hold back drawing, so it is flushed before the pixel memory is read directly. The
    // right and bottom edges are excluded: 40 to 60 is 20 columns. Nothing is clipped, so the
    // rectangle must lie inside the image.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // Rows are stride bytes apart, which may be more than the width times 4.
            const unsigned pixel = *reinterpret_cast<const unsigned*>(data + y * stride + x * 4);
            // Only the two low bytes, blue and green, are tested. Pure red therefore counts as
            // dark too, and a grey edge pixel of smoothed text counts only below 128.
            if ((pixel & 0xFF) < 128 && ((pixel >> 8) & 0xFF) < 128) ++n;
        }
    return n;
}

// A white sheet of 210 x 297 mm in memory, with the context to draw on it. The members are
// initialised in the order they are declared, so caps must stay before surface, which takes its
// size from it, and surface before cr.
struct Page {
    explicit Page(int dpi = 96)
        : caps(CairoPrintDevice::SheetCaps(210, 297, dpi)),
          surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, caps.physicalWidth, caps.physicalHeight)),
          cr(cairo_create(surface)) {
        // A new image starts with all bytes zero, which is black here; unpainted, every pixel
        // would count as dark.
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
    }
    ~Page() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    PDeviceCaps caps;
    cairo_surface_t* surface;
    cairo_t* cr;
};

}  // namespace

// The widths come back in twips although the device is set up for 600 dpi. For "Hello" the
// advances add up to 4667 units, and 4667 / 2048 x 200 = 455.8, rounded to 456.
TEST(CairoPrintDevice, WindowsFacesAreDrawnWithTheirMetricCompatibleFonts) {
    auto dc = CairoPrintDevice::CreateMeasuring(CairoPrintDevice::SheetCaps(210, 297, 600));
    ASSERT_TRUE(dc->SelectFont(Font("Arial", -200)));
    EXPECT_EQ(dc->GetTextFace(), "Arial");
    // Arial's advances (units of 2048 to the em): H 1479, e 1139, l 455, o 1139.
    EXPECT_EQ(dc->GetTextExtent("Hello").cx, 456);
    const PTextMetrics tm = dc->GetTextMetrics();
    EXPECT_EQ(tm.ascent, 181);  // 1854 / 2048 of the em
    EXPECT_EQ(tm.descent, 42);  // 434 / 2048
    EXPECT_EQ(tm.height, 223);
    // The internal leading is the cell height less the em: 223 - 200.
    EXPECT_EQ(tm.internalLeading, 23);

    ASSERT_TRUE(dc->SelectFont(Font("Courier New", -200)));
    EXPECT_EQ(dc->GetTextFace(), "Courier New");
    EXPECT_EQ(dc->GetTextExtent("iiii").cx, 480);  // 1229 / 2048 each: monospaced
    // A name in lower case is matched all the same and reported in its usual spelling.
    ASSERT_TRUE(dc->SelectFont(Font("times new roman", -200)));
    EXPECT_EQ(dc->GetTextFace(), "Times New Roman");
}

// Selecting an unknown face still succeeds with a substitute, so a caller learns of the
// substitution only from GetTextFace.
TEST(CairoPrintDevice, AFaceWithoutAFontReportsTheFaceItIsDrawnWith) {
    auto dc = CairoPrintDevice::CreateMeasuring(CairoPrintDevice::SheetCaps(210, 297, 600));
    ASSERT_TRUE(dc->SelectFont(Font("No Such Face Anywhere", -200)));
    EXPECT_NE(dc->GetTextFace(), "No Such Face Anywhere");
    EXPECT_FALSE(dc->GetTextFace().IsEmpty());
}

// Layout is done on one device and drawn on another of a different resolution, so a text's width
// must not depend on the dpi or lines would no longer fit where they were placed.
TEST(CairoPrintDevice, TextMeasuresTheSameAtEveryResolution) {
    auto coarse = CairoPrintDevice::CreateMeasuring(CairoPrintDevice::SheetCaps(210, 297, 72));
    auto fine = CairoPrintDevice::CreateMeasuring(CairoPrintDevice::SheetCaps(210, 297, 1200));
    const char* text = "Koncernens balansräkning 2024 – Moderbolaget";
    for (const int height : {-160, -200, -280}) {
        for (const bool bold : {false, true}) {
            coarse->SelectFont(Font("Arial", height, bold));
            fine->SelectFont(Font("Arial", height, bold));
            EXPECT_EQ(coarse->GetTextExtent(text), fine->GetTextExtent(text)) << height << " " << bold;
        }
    }
    // The loop above would also pass if the weight were ignored; this shows that bold really
    // changes the advances.
    coarse->SelectFont(Font("Arial", -200, false));
    const int regular = coarse->GetTextExtent(text).cx;
    coarse->SelectFont(Font("Arial", -200, true));
    EXPECT_GT(coarse->GetTextExtent(text).cx, regular);
}

TEST(CairoPrintDevice, APositiveHeightIsTheCellHeight) {
    auto dc = CairoPrintDevice::CreateMeasuring(CairoPrintDevice::SheetCaps(210, 297, 600));
    ASSERT_TRUE(dc->SelectFont(Font("Arial", 223)));
    EXPECT_EQ(dc->GetTextMetrics().height, 223);
    // An em of 223 / 1.117 = 199.6 makes "Hello" about 455 wide, one less than with an em of
    // exactly 200, hence the tolerance.
    EXPECT_NEAR(dc->GetTextExtent("Hello").cx, 456, 1);  // the em is 223 / 1.117
}

TEST(CairoPrintDevice, DrawsTextWhereItWasPlaced) {
    Page page;  // 96 dpi: 15 twips to the pixel
    {
        CairoPrintDevice dc(page.cr, 96, page.caps);
        dc.SelectFont(Font("Arial", -400));
        // The point is the top left corner of the text's cell, not its baseline: 1500 / 15 = 100
        // and 3000 / 15 = 200 pixels.
        dc.TextOut(1500, 3000, "MMMM");
    }
    // The text's cell is x 100 to about 130 pixels and y 200 to 230.
    EXPECT_GT(DarkPixels(page.surface, 100, 200, 135, 232), 100);
    EXPECT_EQ(DarkPixels(page.surface, 0, 0, 95, 195), 0);
    EXPECT_EQ(DarkPixels(page.surface, 150, 240, 400, 400), 0);
}

TEST(CairoPrintDevice, ViewportOriginMovesTheDrawing) {
    Page page;
    {
        CairoPrintDevice dc(page.cr, 96, page.caps);
        // The origin is given in pixels, not twips, and the call returns the previous origin so
        // that a caller can put it back.
        EXPECT_EQ(dc.SetViewportOrg(40, 20), CPoint(0, 0));
        dc.FillRect(CRect(0, 0, 300, 300), PRGB(0, 0, 0));  // 20 x 20 pixels at (40, 20)
        EXPECT_EQ(dc.SetViewportOrg(0, 0), CPoint(40, 20));
    }
    EXPECT_EQ(DarkPixels(page.surface, 40, 20, 60, 40), 400);
    EXPECT_EQ(DarkPixels(page.surface, 0, 0, 40, 20), 0);
}

TEST(CairoPrintDevice, SymbolTextIsDrawnAsSymbols) {
    auto dc = CairoPrintDevice::CreateMeasuring(CairoPrintDevice::SheetCaps(210, 297, 600));
    ASSERT_TRUE(dc->SelectFont(Font("Symbol", -400)));
    EXPECT_EQ(dc->GetTextFace(), "Symbol");
    // An extent belongs to the font selected at the time, so both Symbol widths are taken before
    // the font changes.
    const int alpha = dc->GetTextExtent("a").cx;
    const int sum = dc->GetTextExtent("\xE5").cx;  // the summation sign
    ASSERT_TRUE(dc->SelectFont(Font("DejaVu Sans", -400)));
    // Drawn with the same font, the Symbol letters are other glyphs than
    // the Latin letters of the same bytes.
    EXPECT_NE(alpha, dc->GetTextExtent("a").cx);
    EXPECT_NE(sum, dc->GetTextExtent("\xE5").cx);
}

TEST(CairoPrintDevice, WritesAPdfPageWithEmbeddedText) {
    const TempFolder temp;
    const std::string dir = temp.Native();
    const std::string path = dir + "/page.pdf";
    {
        // The PDF surface is sized in points, 210 / 25.4 x 72 = 595.28 wide. The device below
        // therefore gets 72 as the context's resolution, while its caps describe a 600 dpi sheet.
        cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), 595.2756, 841.8898);
        cairo_t* cr = cairo_create(surface);
        {
            CairoPrintDevice dc(cr, 72, CairoPrintDevice::SheetCaps(210, 297, 600));
            dc.SelectFont(Font("Arial", -200));
            dc.TextOut(1417, 1417, "Sida 1");
            dc.DrawLine(1417, 2000, 10000, 2000, PRGB(0, 0, 0));
        }
        cairo_show_page(cr);
        cairo_destroy(cr);
        // Dropping the last reference finishes the surface and completes the file, so this has to
        // come before the file is read.
        cairo_surface_destroy(surface);
    }
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.rfind("%PDF-", 0), 0u);
    EXPECT_NE(bytes.find("LiberationSans"), std::string::npos);
    std::remove(path.c_str());
}

namespace {

// The family fontconfig alone chooses for a name.
std::string FontconfigFamily(const char* name) {
    // Both substitutions must run before the match, as fontconfig requires. The result is empty
    // when nothing matches.
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    std::string family;
    FcChar8* found = nullptr;
    // The string found belongs to the match, so it is copied before the match is destroyed.
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch && found)
        family = reinterpret_cast<const char*>(found);
    if (match) FcPatternDestroy(match);
    return family;
}

// The fonts a PDF file embeds, without the subset tags ("ABCDEF+").
std::set<std::string> EmbeddedFonts(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::set<std::string> fonts;
    const std::string key = "/BaseFont /";
    // Each name runs from the key to the next delimiter: "ABCDEF+LiberationMono" loses its first 7
    // characters and becomes "LiberationMono". The set keeps one entry however often a font is
    // named in the file.
    for (size_t at = bytes.find(key); at != std::string::npos; at = bytes.find(key, at + 1)) {
        const size_t begin = at + key.size();
        std::string name = bytes.substr(begin, bytes.find_first_of(" /\r\n>", begin) - begin);
        if (name.size() > 7 && name[6] == '+') name.erase(0, 7);
        fonts.insert(name);
    }
    return fonts;
}

}  // namespace

TEST(CairoPrintDevice, TheNamesOfOneFaceEmbedOneFont) {
    // Where ghostscript's fonts are installed (fonts-urw-base35), fontconfig
    // alone draws "Times" and "Courier" with them: the device must not.
    ASSERT_EQ(FontconfigFamily("Times"), "Nimbus Roman") << "fonts-urw-base35 is needed (scripts/install-deps.sh)";
    ASSERT_EQ(FontconfigFamily("Courier"), "Nimbus Mono PS") << "fonts-urw-base35 is needed (scripts/install-deps.sh)";
    const TempFolder temp;
    const std::string path = temp.Native() + "/faces.pdf";
    {
        cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), 595.2756, 841.8898);
        cairo_t* cr = cairo_create(surface);
        {
            CairoPrintDevice dc(cr, 72, CairoPrintDevice::SheetCaps(210, 297, 600));
            int y = 1417;
            for (const char* face : {"Times", "Times New Roman", "times", "Courier", "Courier New"}) {
                SCOPED_TRACE(face);
                ASSERT_TRUE(dc.SelectFont(Font(face, -200)));
                // "Times", "times" and "Courier" report the full Windows name, not the spelling
                // that was asked for.
                EXPECT_EQ(dc.GetTextFace(), std::string(face).rfind("Courier", 0) == 0 ? "Courier New"
                                                                                         : "Times New Roman");
                dc.TextOut(1417, y, "Koncernens balansr\xE4kning");
                y += 400;
            }
        }
        cairo_show_page(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    // The sets must be equal, so one extra font embedded for any of the five names fails the test.
    EXPECT_EQ(EmbeddedFonts(path), (std::set<std::string>{"LiberationMono", "LiberationSerif"}));
}

namespace {

// Lays the sample out on a cairo measuring device and plays page 1 onto an
// image of the sheet at 96 dpi.
struct CairoSample {
    // The order matters: the engine is reset and the clock fixed before anything is laid out, and
    // Begin gets the measuring device before header and chart print through lp. Only then is there
    // a page to draw, on a second device at 96 dpi.
    CairoSample() {
        ResetPrintEngine();
        SetClockSource([](bool) { return printtest::kClockAtDateLine; });
        measuring = CairoPrintDevice::CreateMeasuring(CairoPrintDevice::SheetCaps(210, 297, 600));
        lp.Begin(*measuring);
        chart.SetLinePrint(&lp);
        header.SetLinePrint(&lp);
        header.Print(0);
        chart.Print(0);
        CairoPrintDevice dc(page.cr, 96, page.caps);
        lp.DrawPage(dc, 1, 0);
    }
    ~CairoSample() {
        // The engine's state and the clock outlive this object, so both are put back for the tests
        // that follow.
        ResetPrintEngine();
        SetClockSource({});
    }

    // Members are destroyed in reverse order, so the measuring device outlives lp, lp outlives the
    // chart and header that point to it, and the chart outlives the header.
    std::unique_ptr<CairoPrintDevice> measuring;
    CLinePrint lp;
    printtest::SampleChart chart{130};
    CHeader header{"Koncernen Exempel AB", "Samtrak 2024", "Kontoplan", true, true, &chart, 0, nullptr};
    Page page;
};

}  // namespace

TEST(CairoPrintDevice, ALaidOutPagePlaysOntoTheSheet) {
    CairoSample sample;
    EXPECT_EQ(sample.lp.GetPageCount(), 3);
    cairo_surface_t* s = sample.page.surface;
    // At 96 dpi a twip is 1/15 pixel: the margins are at 94 pixels.
    EXPECT_GT(DarkPixels(s, 48, 22, 300, 36), 50);     // header band title
    EXPECT_GT(DarkPixels(s, 48, 36, 746, 40), 500);    // the band's rule
    EXPECT_GT(DarkPixels(s, 600, 22, 746, 36), 20);    // "Sida 1"
    EXPECT_GT(DarkPixels(s, 96, 64, 300, 84), 50);     // title band text
    EXPECT_GT(DarkPixels(s, 96, 118, 200, 134), 30);   // the first row
    EXPECT_GT(DarkPixels(s, 600, 1060, 746, 1075), 20);  // the date and time
    EXPECT_EQ(DarkPixels(s, 0, 0, 40, 1122), 0);        // nothing in the left edge
}

TEST(CairoPrintDevice, PicturesAreScaledIntoTheirRectangle) {
    const TempFolder temp;
    const std::string dir = temp.Native();
    const std::string path = dir + "/logga.png";
    {
        // A black picture of 200 x 100 pixels: 3000 x 1500 twips at 96 dpi.
        cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 200, 100);
        cairo_t* cr = cairo_create(image);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        ASSERT_EQ(cairo_surface_write_to_png(image, path.c_str()), CAIRO_STATUS_SUCCESS);
        cairo_surface_destroy(image);
    }
    Page page;
    {
        CairoPrintDevice dc(page.cr, 96, page.caps);
        // Half as wide as the picture: scaled to 1500 x 750 twips, centred
        // in the rectangle's height.
        dc.DrawPicture(path.c_str(), 4, CRect(1500, 1500, 3000, 4500));
        // No such file was written. The call must leave its rectangle, the first 100 x 100 pixels,
        // white.
        dc.DrawPicture((dir + "/saknas.png").c_str(), 0, CRect(0, 0, 1500, 1500));
    }
    // 100 x 50 pixels at (100, 100 + 75).
    EXPECT_EQ(DarkPixels(page.surface, 100, 175, 200, 225), 5000);
    // The rectangle is 3000 twips high and the picture 750, which leaves (3000 - 750) / 2 = 1125
    // twips, or 75 pixels, white above it.
    EXPECT_EQ(DarkPixels(page.surface, 100, 100, 200, 170), 0);
    EXPECT_EQ(DarkPixels(page.surface, 0, 0, 100, 100), 0);
    std::remove(path.c_str());
}

TEST(CairoPrintDevice, BmpAndJpegLogosAreDrawnToo) {
    const TempFolder temp;
    const std::string dir = temp.Native();
    for (const char* format : {"BMP", "JPG"}) {
        // A black picture of 200 x 100 pixels, as a logo file of that format.
        const std::string path = dir + "/LOGGA." + format;
        QImage logo(200, 100, QImage::Format_RGB32);
        logo.fill(Qt::black);
        ASSERT_TRUE(logo.save(QString::fromStdString(path), format));
        // A fresh sheet for each format, so that the first picture cannot satisfy the count for
        // the second.
        Page page;
        {
            CairoPrintDevice dc(page.cr, 96, page.caps);
            // The program may spell the name in another letter case.
            dc.DrawPicture((dir + "/logga." + format).c_str(), 4, CRect(1500, 1500, 3000, 4500));
        }
        // JPEG is lossy, so slightly fewer than the full 100 x 50 = 5000 pixels are accepted.
        EXPECT_GT(DarkPixels(page.surface, 100, 175, 200, 225), 4900) << format;
        EXPECT_EQ(DarkPixels(page.surface, 100, 100, 200, 170), 0) << format;
        std::remove(path.c_str());
    }
}
