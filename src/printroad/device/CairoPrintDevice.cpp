#include "printroad/device/CairoPrintDevice.h"

#include "foundation/env/FontFaces.h"

#include "printroad/device/PdfFile.h"
#include "printroad/device/PictureFile.h"
#include "platform/FileSystem.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

#include "platform/CodePage.h"

namespace {

// The Symbol font's encoding: the byte's character in Unicode, 0 where the
// byte means the same as in Windows-1252.
char32_t SymbolToUnicode(unsigned char c) {
    static const std::map<unsigned char, char32_t> table = {
        {0x22, 0x2200}, {0x24, 0x2203}, {0x27, 0x220B}, {0x2A, 0x2217}, {0x2D, 0x2212}, {0x40, 0x2245},
        {0x41, 0x0391}, {0x42, 0x0392}, {0x43, 0x03A7}, {0x44, 0x0394}, {0x45, 0x0395}, {0x46, 0x03A6},
        {0x47, 0x0393}, {0x48, 0x0397}, {0x49, 0x0399}, {0x4A, 0x03D1}, {0x4B, 0x039A}, {0x4C, 0x039B},
        {0x4D, 0x039C}, {0x4E, 0x039D}, {0x4F, 0x039F}, {0x50, 0x03A0}, {0x51, 0x0398}, {0x52, 0x03A1},
        {0x53, 0x03A3}, {0x54, 0x03A4}, {0x55, 0x03A5}, {0x56, 0x03C2}, {0x57, 0x03A9}, {0x58, 0x039E},
        {0x59, 0x03A8}, {0x5A, 0x0396}, {0x5C, 0x2234}, {0x5E, 0x22A5}, {0x61, 0x03B1}, {0x62, 0x03B2},
        {0x63, 0x03C7}, {0x64, 0x03B4}, {0x65, 0x03B5}, {0x66, 0x03C6}, {0x67, 0x03B3}, {0x68, 0x03B7},
        {0x69, 0x03B9}, {0x6A, 0x03D5}, {0x6B, 0x03BA}, {0x6C, 0x03BB}, {0x6D, 0x03BC}, {0x6E, 0x03BD},
        {0x6F, 0x03BF}, {0x70, 0x03C0}, {0x71, 0x03B8}, {0x72, 0x03C1}, {0x73, 0x03C3}, {0x74, 0x03C4},
        {0x75, 0x03C5}, {0x76, 0x03D6}, {0x77, 0x03C9}, {0x78, 0x03BE}, {0x79, 0x03C8}, {0x7A, 0x03B6},
        {0x7E, 0x223C}, {0xA1, 0x03D2}, {0xA2, 0x2032}, {0xA3, 0x2264}, {0xA4, 0x2044}, {0xA5, 0x221E},
        {0xA6, 0x0192}, {0xA7, 0x2663}, {0xA8, 0x2666}, {0xA9, 0x2665}, {0xAA, 0x2660}, {0xAB, 0x2194},
        {0xAC, 0x2190}, {0xAD, 0x2191}, {0xAE, 0x2192}, {0xAF, 0x2193}, {0xB0, 0x00B0}, {0xB1, 0x00B1},
        {0xB2, 0x2033}, {0xB3, 0x2265}, {0xB4, 0x00D7}, {0xB5, 0x221D}, {0xB6, 0x2202}, {0xB7, 0x2022},
        {0xB8, 0x00F7}, {0xB9, 0x2260}, {0xBA, 0x2261}, {0xBB, 0x2248}, {0xBC, 0x2026}, {0xBF, 0x21B5},
        {0xC0, 0x2135}, {0xC1, 0x2111}, {0xC2, 0x211C}, {0xC3, 0x2118}, {0xC4, 0x2297}, {0xC5, 0x2295},
        {0xC6, 0x2205}, {0xC7, 0x2229}, {0xC8, 0x222A}, {0xC9, 0x2283}, {0xCA, 0x2287}, {0xCB, 0x2284},
        {0xCC, 0x2282}, {0xCD, 0x2286}, {0xCE, 0x2208}, {0xCF, 0x2209}, {0xD0, 0x2220}, {0xD1, 0x2207},
        {0xD2, 0x00AE}, {0xD3, 0x00A9}, {0xD4, 0x2122}, {0xD5, 0x220F}, {0xD6, 0x221A}, {0xD7, 0x22C5},
        {0xD8, 0x00AC}, {0xD9, 0x2227}, {0xDA, 0x2228}, {0xDB, 0x21D4}, {0xDC, 0x21D0}, {0xDD, 0x21D1},
        {0xDE, 0x21D2}, {0xDF, 0x21D3}, {0xE0, 0x25CA}, {0xE1, 0x2329}, {0xE2, 0x00AE}, {0xE3, 0x00A9},
        {0xE4, 0x2122}, {0xE5, 0x2211}, {0xF1, 0x232A}, {0xF2, 0x222B},
    };
    const auto it = table.find(c);
    return it == table.end() ? 0 : it->second;
}


cairo_font_options_t* LinearFontOptions() {
    static cairo_font_options_t* options = [] {
        cairo_font_options_t* o = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
        return o;
    }();
    return options;
}

// One face of fontconfig's choice, kept for the life of the process.
struct MatchedFace {
    cairo_font_face_t* face = nullptr;
    std::string family;  // the family fontconfig chose
};

MatchedFace MatchFace(const std::string& family, bool bold, bool italic) {
    static std::mutex mutex;
    static std::map<std::tuple<std::string, bool, bool>, MatchedFace> cache;
    std::lock_guard<std::mutex> lock(mutex);
    const auto key = std::make_tuple(family, bold, italic);
    const auto it = cache.find(key);
    if (it != cache.end()) return it->second;

    MatchedFace matched;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match) {
        FcChar8* name = nullptr;
        if (FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch && name)
            matched.family = reinterpret_cast<const char*>(name);
        matched.face = cairo_ft_font_face_create_for_pattern(match);
        FcPatternDestroy(match);
        if (cairo_font_face_status(matched.face) != CAIRO_STATUS_SUCCESS) {
            cairo_font_face_destroy(matched.face);
            matched.face = nullptr;
        }
    }
    cache[key] = matched;
    return matched;
}

}  // namespace

// A font ready for measuring and drawing: the face, its size (em, twips) and
// its metrics in twips.
struct CairoPrintDevice::ResolvedFont {
    cairo_font_face_t* face = nullptr;
    cairo_scaled_font_t* scaled = nullptr;  // in twips, for measuring
    CString reportedFace;
    bool symbol = false;
    double em = 0;
    double ascent = 0;
    PTextMetrics metrics;
    double underlinePosition = 0;  // below the baseline
    double underlineThickness = 0;
    double strikeoutPosition = 0;  // above the baseline
    double strikeoutThickness = 0;
    // The advance of each byte's glyph in twips, asked of cairo the first
    // time the byte is measured (NaN until then). Fonts are shared between
    // devices, hence atomics.
    mutable std::atomic<double> advances[256];

    ResolvedFont() {
        for (auto& advance : advances) advance.store(std::numeric_limits<double>::quiet_NaN(), std::memory_order_relaxed);
    }
    ~ResolvedFont() {
        if (scaled) cairo_scaled_font_destroy(scaled);
    }
    ResolvedFont(const ResolvedFont&) = delete;
    ResolvedFont& operator=(const ResolvedFont&) = delete;

    // The UTF-8 form of one byte as this font draws it.
    void AppendUtf8(std::string& out, unsigned char c) const {
        if (c < 0x80 && !symbol) {
            out += static_cast<char>(c);
            return;
        }
        const char32_t mapped = symbol ? SymbolToUnicode(c) : 0;
        codepage::AppendUtf8(out, mapped ? mapped : codepage::Cp1252ToUnicode(c));
    }

    double Advance(unsigned char c) const {
        double advance = advances[c].load(std::memory_order_relaxed);
        if (std::isnan(advance)) {
            std::string one;
            AppendUtf8(one, c);
            cairo_text_extents_t te{};
            cairo_scaled_font_text_extents(scaled, one.c_str(), &te);
            advance = te.x_advance;
            advances[c].store(advance, std::memory_order_relaxed);
        }
        return advance;
    }
};

namespace {

cairo_scaled_font_t* MakeScaled(cairo_font_face_t* face, double size) {
    cairo_matrix_t fontMatrix, ctm;
    cairo_matrix_init_scale(&fontMatrix, size, size);
    cairo_matrix_init_identity(&ctm);
    return cairo_scaled_font_create(face, &fontMatrix, &ctm, LinearFontOptions());
}

}  // namespace

CairoPrintDevice::CairoPrintDevice(cairo_t* cr, double unitsPerInch, const PDeviceCaps& caps)
    : m_cr(cr), m_unitsPerInch(unitsPerInch > 0 ? unitsPerInch : 72.0), m_caps(caps) {
    // The state the device sets (matrix, colour, font, line width) is the
    // caller's again when the device goes.
    cairo_save(m_cr);
    cairo_matrix_t base;
    cairo_get_matrix(m_cr, &base);
    m_baseMatrix[0] = base.xx;
    m_baseMatrix[1] = base.yx;
    m_baseMatrix[2] = base.xy;
    m_baseMatrix[3] = base.yy;
    m_baseMatrix[4] = base.x0;
    m_baseMatrix[5] = base.y0;
    ApplyMatrix();
    PFont initial;
    initial.face = "Arial";
    initial.height = -200;
    initial.pitchAndFamily = 0x20;
    SelectFont(initial);
}

CairoPrintDevice::~CairoPrintDevice() {
    StrokeLines();
    cairo_restore(m_cr);
    cairo_matrix_t base;
    cairo_matrix_init(&base, m_baseMatrix[0], m_baseMatrix[1], m_baseMatrix[2], m_baseMatrix[3], m_baseMatrix[4],
                      m_baseMatrix[5]);
    cairo_set_matrix(m_cr, &base);
    if (m_ownSurface) {
        cairo_destroy(m_cr);
        cairo_surface_destroy(m_ownSurface);
    }
}

std::unique_ptr<CairoPrintDevice> CairoPrintDevice::CreateMeasuring(const PDeviceCaps& caps) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(surface);
    auto device = std::make_unique<CairoPrintDevice>(cr, caps.logPixelsX > 0 ? caps.logPixelsX : 72.0, caps);
    device->m_ownSurface = surface;
    return device;
}

PDeviceCaps CairoPrintDevice::SheetCaps(int widthMm, int heightMm, int dpi) {
    PDeviceCaps caps;
    caps.logPixelsX = dpi;
    caps.logPixelsY = dpi;
    caps.physicalWidth = MulDiv(widthMm * 10, dpi, 254);
    caps.physicalHeight = MulDiv(heightMm * 10, dpi, 254);
    caps.horzSizeMm = widthMm;
    caps.vertSizeMm = heightMm;
    return caps;
}

void CairoPrintDevice::ApplyMatrix() {
    cairo_matrix_t base;
    cairo_matrix_init(&base, m_baseMatrix[0], m_baseMatrix[1], m_baseMatrix[2], m_baseMatrix[3], m_baseMatrix[4],
                      m_baseMatrix[5]);
    cairo_set_matrix(m_cr, &base);
    // Device pixel (0, 0) is the corner of the printable area.
    const double dx = m_caps.logPixelsX > 0
                          ? (m_caps.physicalOffsetX + m_viewport.x) * m_unitsPerInch / m_caps.logPixelsX
                          : 0.0;
    const double dy = m_caps.logPixelsY > 0
                          ? (m_caps.physicalOffsetY + m_viewport.y) * m_unitsPerInch / m_caps.logPixelsY
                          : 0.0;
    cairo_translate(m_cr, dx, dy);
    cairo_scale(m_cr, m_unitsPerInch / 1440.0, m_unitsPerInch / 1440.0);
}

bool CairoPrintDevice::SelectFont(const PFont& font) {
    static std::mutex mutex;
    static std::map<std::tuple<std::string, int, bool, bool>, std::shared_ptr<ResolvedFont>> cache;

    const bool bold = font.weight >= 600;
    // Names of one face ("Times", "Times New Roman") share one font, so
    // that a document embeds the face once.
    const FontFace* known = FindFontFace(font.face.view());
    const auto key = std::make_tuple(known ? std::string(known->face) : font.face.str(), font.height, bold, font.italic);
    std::shared_ptr<ResolvedFont> resolved;
    {
        std::lock_guard<std::mutex> lock(mutex);
        const auto it = cache.find(key);
        if (it != cache.end()) resolved = it->second;
    }
    if (!resolved) {
        const std::string family = known ? known->family : codepage::Cp1252ToUtf8(font.face.view());
        const MatchedFace matched = MatchFace(family, bold, font.italic);
        if (!matched.face) return false;

        auto r = std::make_shared<ResolvedFont>();
        r->face = matched.face;
        r->symbol = known && std::strcmp(known->face, "Symbol") == 0;
        if (known)
            r->reportedFace = known->face;
        else if (CString(codepage::Utf8ToCp1252(matched.family)).CompareNoCase(font.face) == 0)
            r->reportedFace = font.face;
        else
            r->reportedFace = codepage::Utf8ToCp1252(matched.family);

        // A negative height is the em; a positive one the cell height.
        double em = 200.0;
        if (font.height < 0) {
            em = -font.height;
        } else if (font.height > 0) {
            cairo_scaled_font_t* unit = MakeScaled(matched.face, 1.0);
            cairo_font_extents_t fe;
            cairo_scaled_font_extents(unit, &fe);
            cairo_scaled_font_destroy(unit);
            const double cell = fe.ascent + fe.descent;
            em = cell > 0 ? font.height / cell : font.height;
        }
        r->em = em;
        r->scaled = MakeScaled(matched.face, em);
        if (cairo_scaled_font_status(r->scaled) != CAIRO_STATUS_SUCCESS) return false;

        cairo_font_extents_t fe;
        cairo_scaled_font_extents(r->scaled, &fe);
        r->ascent = fe.ascent;
        PTextMetrics& tm = r->metrics;
        tm.ascent = static_cast<int>(std::lround(fe.ascent));
        tm.descent = static_cast<int>(std::lround(fe.descent));
        tm.height = tm.ascent + tm.descent;
        tm.internalLeading = std::max(0, tm.height - static_cast<int>(std::lround(em)));
        tm.externalLeading = std::max(0, static_cast<int>(std::lround(fe.height - fe.ascent - fe.descent)));
        cairo_text_extents_t te;
        cairo_scaled_font_text_extents(r->scaled, "x", &te);
        tm.aveCharWidth = static_cast<int>(std::lround(te.x_advance));

        r->underlinePosition = em * 0.1;
        r->underlineThickness = em * 0.05;
        r->strikeoutPosition = em * 0.26;
        r->strikeoutThickness = em * 0.05;
        if (FT_Face ft = cairo_ft_scaled_font_lock_face(r->scaled)) {
            if (ft->units_per_EM > 0) {
                const double perUnit = em / ft->units_per_EM;
                if (ft->underline_thickness > 0) {
                    r->underlinePosition = -ft->underline_position * perUnit;
                    r->underlineThickness = ft->underline_thickness * perUnit;
                }
                if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
                    os2 && os2->yStrikeoutSize > 0) {
                    r->strikeoutPosition = os2->yStrikeoutPosition * perUnit;
                    r->strikeoutThickness = os2->yStrikeoutSize * perUnit;
                }
            }
            cairo_ft_scaled_font_unlock_face(r->scaled);
        }
        std::lock_guard<std::mutex> lock(mutex);
        resolved = cache.emplace(key, std::move(r)).first->second;
    }
    m_font = font;
    m_resolved = resolved;
    m_metrics = resolved->metrics;
    return true;
}

CString CairoPrintDevice::GetTextFace() const { return m_resolved ? m_resolved->reportedFace : CString(); }

const char* CairoPrintDevice::ToUtf8(std::string_view text) {
    m_utf8.clear();
    for (const char ch : text) m_resolved->AppendUtf8(m_utf8, static_cast<unsigned char>(ch));
    return m_utf8.c_str();
}

CSize CairoPrintDevice::GetTextExtent(std::string_view text) const {
    if (!m_resolved) return CSize(0, 0);
    // cairo places the glyphs of a text one after the other, each at the
    // sum of the advances before it, and gives the last one's end as the
    // text's advance: the same sum, in the same order, from the glyphs'
    // own advances. A NUL ends the text, as it ends the string cairo gets.
    double advance = 0;
    for (const char ch : text) {
        if (ch == '\0') break;
        advance += m_resolved->Advance(static_cast<unsigned char>(ch));
    }
    return CSize(static_cast<int>(std::lround(advance)), m_metrics.height);
}

const void* CairoPrintDevice::GetMeasureKey() const { return m_resolved.get(); }

void CairoPrintDevice::UseColour(COLORREF colour) {
    if (m_sourceColour == static_cast<std::int64_t>(colour)) return;
    m_sourceColour = colour;
    cairo_set_source_rgb(m_cr, (colour & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0,
                         ((colour >> 16) & 0xFF) / 255.0);
}

void CairoPrintDevice::UseLineWidth(double width) {
    if (m_lineWidth == width) return;
    m_lineWidth = width;
    cairo_set_line_width(m_cr, width);
}

void CairoPrintDevice::UseSelectedFont() {
    if (m_drawnFont == m_resolved.get()) return;
    if (!m_fontOptionsSet) {
        cairo_set_font_options(m_cr, LinearFontOptions());
        m_fontOptionsSet = true;
    }
    if (!m_drawnFont || m_drawnFont->face != m_resolved->face) cairo_set_font_face(m_cr, m_resolved->face);
    if (!m_drawnFont || m_drawnFont->em != m_resolved->em) cairo_set_font_size(m_cr, m_resolved->em);
    m_drawnFont = m_resolved.get();
}

double CairoPrintDevice::PixelTwipsX() const { return 1440.0 / (m_caps.logPixelsX > 0 ? m_caps.logPixelsX : 96); }

void CairoPrintDevice::TextOut(int x, int y, std::string_view text) {
    if (!m_resolved || text.empty()) return;
    StrokeLines();
    // The font, colour and line width stay set on the context from one
    // call to the next; only what changes is set again.
    UseColour(PRGB(0, 0, 0));
    UseSelectedFont();
    const double baseline = y + m_metrics.ascent;
    cairo_move_to(m_cr, x, baseline);
    cairo_show_text(m_cr, ToUtf8(text));
    if (m_font.underline || m_font.strikeout) {
        const double width = GetTextExtent(text).cx;
        auto rule = [&](double yy, double thickness) {
            cairo_new_path(m_cr);
            UseLineWidth(thickness);
            cairo_move_to(m_cr, x, yy);
            cairo_line_to(m_cr, x + width, yy);
            cairo_stroke(m_cr);
        };
        if (m_font.underline) rule(baseline + m_resolved->underlinePosition, m_resolved->underlineThickness);
        if (m_font.strikeout) rule(baseline - m_resolved->strikeoutPosition, m_resolved->strikeoutThickness);
    }
}

void CairoPrintDevice::DrawLine(int x1, int y1, int x2, int y2, COLORREF colour) {
    // Dotted borders come as dozens of short lines each: lines one after
    // the other in one colour and width go into one path, stroked once,
    // when anything else is drawn or set (a PDF then holds one path in
    // place of a stroke per dot). A stroke paints the pixels its lines
    // share once, where strokes of their own paint them over again and
    // darken them: a line that comes nearer to one gathered before it than
    // a pixel starts a new path, so that the picture stays as each line
    // stroked on its own paints it. On an image that is the image's pixel;
    // a PDF is shown at a size not known here, and a quarter of a point is
    // a pixel at 288 dpi (coarser, only the soft edge pixel between two
    // dots less than a pixel apart can differ, by a shade).
    const double width = PixelTwipsX();
    if (m_linesPending && (m_sourceColour != static_cast<std::int64_t>(colour) || m_lineWidth != width))
        StrokeLines();

    // The part of the surface the line's stroke can touch.
    double ax = width / 2, ay = 0, bx = 0, by = width / 2;
    cairo_user_to_device_distance(m_cr, &ax, &ay);
    cairo_user_to_device_distance(m_cr, &bx, &by);
    const double half = std::max(std::hypot(ax, ay), std::hypot(bx, by));
    double sx1 = x1, sy1 = y1, sx2 = x2, sy2 = y2;
    cairo_user_to_device(m_cr, &sx1, &sy1);
    cairo_user_to_device(m_cr, &sx2, &sy2);
    const LineExtent extent{std::min(sx1, sx2) - half, std::min(sy1, sy2) - half, std::max(sx1, sx2) + half,
                            std::max(sy1, sy2) + half};
    if (m_linesPending) {
        const double pixel =
            cairo_surface_get_type(cairo_get_target(m_cr)) == CAIRO_SURFACE_TYPE_IMAGE ? 1.0 : 0.25;
        bool near = m_gathered.size() >= kMostGatheredLines;
        for (size_t i = 0; !near && i < m_gathered.size(); ++i) {
            const LineExtent& other = m_gathered[i];
            near = extent.left < other.right + pixel && other.left < extent.right + pixel &&
                   extent.top < other.bottom + pixel && other.top < extent.bottom + pixel;
        }
        if (near) StrokeLines();
    }
    if (!m_linesPending) {
        UseColour(colour);
        UseLineWidth(width);
        cairo_new_path(m_cr);
        m_linesPending = true;
    }
    m_gathered.push_back(extent);
    cairo_move_to(m_cr, x1, y1);
    cairo_line_to(m_cr, x2, y2);
}

void CairoPrintDevice::StrokeLines() {
    if (!m_linesPending) return;
    m_linesPending = false;
    m_gathered.clear();
    cairo_stroke(m_cr);
}

void CairoPrintDevice::Flush() { StrokeLines(); }

void CairoPrintDevice::DrawDashes(int x1, int y1, int x2, int y2, int step) {
    // A dotted edge is one stroke with a dash pattern, from the start of its
    // first dash to the end of its last: a PDF then holds one line where it
    // held a line per dash, and the dashes fall where the lines one by one
    // would put them (butt ends; the pattern is measured along the line).
    bool any = false;
    double fromX = 0, fromY = 0, toX = 0, toY = 0;
    ForEachDash(x1, y1, x2, y2, step, [&](int ax, int ay, int bx, int by) {
        if (!any) {
            fromX = ax;
            fromY = ay;
            any = true;
        }
        toX = bx;
        toY = by;
    });
    if (!any) return;
    StrokeLines();
    UseColour(PRGB(0, 0, 0));
    UseLineWidth(PixelTwipsX());
    const double along = (x1 != x2 && y1 != y2) ? std::sqrt(2.0) : 1.0;
    const double pattern[2] = {step * along, (DashPeriod(step) - step) * along};
    cairo_set_dash(m_cr, pattern, 2, 0);
    cairo_new_path(m_cr);
    cairo_move_to(m_cr, fromX, fromY);
    cairo_line_to(m_cr, toX, toY);
    cairo_stroke(m_cr);
    cairo_set_dash(m_cr, nullptr, 0, 0);
}

void CairoPrintDevice::FillRect(const CRect& rect, COLORREF colour) {
    StrokeLines();
    UseColour(colour);
    cairo_new_path(m_cr);
    cairo_rectangle(m_cr, rect.left, rect.top, rect.Width(), rect.Height());
    cairo_fill(m_cr);
}

void CairoPrintDevice::SetPixel(int x, int y, COLORREF colour) {
    StrokeLines();
    const double px = PixelTwipsX();
    UseColour(colour);
    cairo_new_path(m_cr);
    cairo_rectangle(m_cr, x, y, px, px);
    cairo_fill(m_cr);
}

CPoint CairoPrintDevice::SetViewportOrg(int x, int y) {
    // The pending lines' width is taken in the present matrix.
    StrokeLines();
    const CPoint old = m_viewport;
    m_viewport = CPoint(x, y);
    ApplyMatrix();
    return old;
}

void CairoPrintDevice::DrawPicture(const CString& path, int placement, const CRect& rect) {
    StrokeLines();
    // Logos and pictures come as BMP, JPEG or PNG files.
    cairo_surface_t* image = ReadPictureFile(filesys::ResolveForRead(path));
    if (!image) return;
    const int w = cairo_image_surface_get_width(image);
    const int h = cairo_image_surface_get_height(image);
    // A picture's natural size is taken at 96 pixels to the inch.
    const CRect dest = PlacePicture(CSize(w * 15, h * 15), rect, placement);
    cairo_save(m_cr);
    cairo_translate(m_cr, dest.left, dest.top);
    cairo_scale(m_cr, static_cast<double>(dest.Width()) / w, static_cast<double>(dest.Height()) / h);
    cairo_set_source_surface(m_cr, image, 0, 0);
    cairo_paint(m_cr);
    cairo_restore(m_cr);
    cairo_surface_destroy(image);
}

void CairoPrintDevice::DrawPdfPage(const CString& path, int page, const CRect& rect) {
    StrokeLines();
    // The page is drawn as vectors: a PDF surface keeps its text and lines.
    (void)RenderPdfPage(m_cr, path, page, rect);
}
