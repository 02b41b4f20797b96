// The cairo device measures a text from the advances of its glyphs, kept
// per font, and must give exactly what cairo measures for the whole text;
// it keeps font, colour and line width set on the context between calls
// and gives the context back as it found it.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "printroad/device/CairoPrintDevice.h"
#include "platform/CodePage.h"

namespace {

struct MeasureCase {
    const char* face;
    int height;
    bool bold;
    bool italic;
};

// What cairo gives for the text as one string, as the device measured
// before it kept advances: the text's UTF-8 form measured whole.
int CairoWidth(const PFont& font, const std::string& text) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(surface);
    const bool serif = font.face == "Times New Roman";
    cairo_font_face_t* face = cairo_toy_font_face_create(serif ? "Liberation Serif" : "Liberation Sans",
                                                         font.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                                                         font.weight >= 600 ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, -font.height);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(cr, options);
    cairo_text_extents_t te{};
    cairo_text_extents(cr, codepage::Cp1252ToUtf8(text).c_str(), &te);
    cairo_font_options_destroy(options);
    cairo_font_face_destroy(face);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return static_cast<int>(std::lround(te.x_advance));
}

TEST(CairoTextMeasure, EveryTextMeasuresAsCairoMeasuresItWhole) {
    const MeasureCase cases[] = {
        {"Arial", -200, false, false}, {"Arial", -280, true, false}, {"Arial", -160, false, true},
        {"Times New Roman", -240, false, false}, {"Arial", -1237, true, true},
    };
    auto device = CairoPrintDevice::CreateMeasuring(CairoPrintDevice::SheetCaps(210, 297, 600));
    std::mt19937 random(41);
    for (const MeasureCase& c : cases) {
        PFont font;
        font.face = c.face;
        font.height = c.height;
        font.weight = c.bold ? 700 : 400;
        font.italic = c.italic;
        ASSERT_TRUE(device->SelectFont(font));
        // Every byte but NUL, alone and in texts of every length to 60.
        for (int b = 1; b < 256; ++b) {
            const std::string one(1, static_cast<char>(b));
            ASSERT_EQ(device->GetTextExtent(one).cx, CairoWidth(font, one)) << c.face << " byte " << b;
        }
        for (int n = 0; n < 300; ++n) {
            std::string text;
            const int length = n % 60 + 1;
            for (int i = 0; i < length; ++i) text += static_cast<char>(1 + random() % 255);
            ASSERT_EQ(device->GetTextExtent(text).cx, CairoWidth(font, text)) << c.face << " '" << text << "'";
        }
        EXPECT_EQ(device->GetTextExtent("Kundfordringar Göteborg 17").cx,
                  CairoWidth(font, "Kundfordringar Göteborg 17"));
    }
}

TEST(CairoTextMeasure, ATextEndsAtANulAsTheStringCairoGetsDid) {
    auto device = CairoPrintDevice::CreateMeasuring(CairoPrintDevice::SheetCaps(210, 297, 600));
    EXPECT_EQ(device->GetTextExtent(std::string_view("ab\0cd", 5)).cx, device->GetTextExtent("ab").cx);
    EXPECT_EQ(device->GetTextExtent("").cx, 0);
}

TEST(CairoTextMeasure, TheMeasureKeyFollowsTheFontNotTheDevice) {
    auto first = CairoPrintDevice::CreateMeasuring(CairoPrintDevice::SheetCaps(210, 297, 600));
    auto second = CairoPrintDevice::CreateMeasuring(CairoPrintDevice::SheetCaps(297, 210, 300));
    ASSERT_NE(first->GetMeasureKey(), nullptr);
    EXPECT_EQ(first->GetMeasureKey(), second->GetMeasureKey());  // both start in Arial 10 pt
    PFont bold = first->GetFont();
    bold.weight = 700;
    const void* regular = first->GetMeasureKey();
    ASSERT_TRUE(first->SelectFont(bold));
    EXPECT_NE(first->GetMeasureKey(), regular);
    // Underlining changes no width: the key stays.
    PFont underlined = bold;
    underlined.underline = true;
    const void* boldKey = first->GetMeasureKey();
    ASSERT_TRUE(first->SelectFont(underlined));
    EXPECT_EQ(first->GetMeasureKey(), boldKey);
}

// The colour of one pixel of an RGB24 image, 0xRRGGBB.
unsigned PixelAt(cairo_surface_t* surface, int x, int y) {
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    return *reinterpret_cast<const unsigned*>(data + y * cairo_image_surface_get_stride(surface) + x * 4) & 0xFFFFFF;
}

TEST(CairoTextMeasure, ColoursAndWidthsChangeBetweenCallsAndTheContextComesBack) {
    const PDeviceCaps caps = CairoPrintDevice::SheetCaps(210, 297, 96);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, caps.physicalWidth, caps.physicalHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_set_line_width(cr, 7);
    cairo_font_face_t* before = cairo_get_font_face(cr);
    {
        CairoPrintDevice dc(cr, 96, caps);
        // Red fill, black text, red fill again, a green line: each in its
        // own colour whatever came before.
        dc.FillRect(CRect(0, 0, 1500, 1500), PRGB(255, 0, 0));
        dc.TextOut(3000, 0, "Text");
        dc.FillRect(CRect(0, 3000, 1500, 4500), PRGB(255, 0, 0));
        dc.FillRect(CRect(3000, 3000, 4500, 4500), PRGB(0, 128, 0));
    }
    EXPECT_EQ(PixelAt(surface, 50, 50), 0xFF0000u);
    EXPECT_EQ(PixelAt(surface, 50, 250), 0xFF0000u);
    EXPECT_EQ(PixelAt(surface, 250, 250), 0x008000u);
    // The context is the caller's again: source, line width, font, matrix.
    double r = 0, g = 0, b = 0, a = 0;
    ASSERT_EQ(cairo_pattern_get_rgba(cairo_get_source(cr), &r, &g, &b, &a), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(b, 1.0);
    EXPECT_EQ(r + g, 0.0);
    EXPECT_EQ(cairo_get_line_width(cr), 7.0);
    EXPECT_EQ(cairo_get_font_face(cr), before);
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    EXPECT_EQ(matrix.xx, 1.0);
    EXPECT_EQ(matrix.x0, 0.0);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

}  // namespace
