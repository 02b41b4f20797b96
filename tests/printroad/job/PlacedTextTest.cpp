// Centred and flush-right texts stay centred and flush right when a page
// recorded on one device is played on a device whose fonts measure
// otherwise: pages laid out for a printer of fixed metrics and drawn into a
// PDF file with cairo's fonts, or laid out with cairo's and drawn on a
// device of its own widths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "printroad/JobTestSupport.h"
#include "printroad/PrintTestSupport.h"
#include "printroad/device/CairoPrintDevice.h"
#include "printroad/job/PageRecording.h"
#include "platform/CodePage.h"

using namespace printtest;

namespace {

enum class PlacedAlign { Left, Centre, Right };

// One text of the sample page and how it is placed.
struct PlacedSample {
    const char* text;
    PlacedAlign align;
    int from;  // span, in percent of the text width (Left: the position)
    int to;
};

const PlacedSample kPlacedSamples[] = {
    {"Årsredovisning för", PlacedAlign::Centre, 0, 100},
    {"Koncernen Åkesson & Öberg AB", PlacedAlign::Centre, 0, 100},
    {"556000-0001", PlacedAlign::Centre, 0, 100},
    {"2023-01-01 - 2023-12-31", PlacedAlign::Centre, 0, 100},
    {"Räkenskapsåret", PlacedAlign::Centre, 20, 60},
    {"WWW iii", PlacedAlign::Centre, 20, 60},
    {"1 234 567", PlacedAlign::Right, 0, 100},
    {"Summa tillgångar", PlacedAlign::Right, 0, 100},
    {"Vänster", PlacedAlign::Left, 10, 0},
};

// Fonts of different faces, sizes and weights, one after the other.
struct PlacedFont {
    const char* face;
    int size;
    bool bold;
    bool italic;
};

const PlacedFont kPlacedFonts[] = {
    {"Arial", 13, false, false}, {"Arial", 18, true, false},          {"Arial", 11, false, false},
    {"Arial", 13, true, false},  {"Times New Roman", 12, false, true}, {"Courier New", 10, true, false},
};

// Prints every sample on a line of its own, in turn in each font.
class PlacedTextPage : public CPrintData {
public:
    int Print(int) override {
        size_t next = 0;
        for (const PlacedSample& sample : kPlacedSamples) {
            const PlacedFont& font = kPlacedFonts[next++ % std::size(kPlacedFonts)];
            SetFont(font.face, 0, font.size, font.bold, font.italic, false, false);
            switch (sample.align) {
            case PlacedAlign::Centre: PrintTextCentered(sample.from, sample.to, sample.text, 1); break;
            case PlacedAlign::Right: PrintTextRight(sample.to, sample.text, 1); break;
            case PlacedAlign::Left: PrintText(sample.from, sample.text, 1); break;
            }
        }
        // Amounts set flush right inside a marked-up text.
        PrintMultiLineText("Nettoomsättning@h98 765@80", "Arial", 10, 0, 100, false, false, false);
        return 1;
    }
};

// A device that draws nothing: it measures each text as the device it
// stands on does, times num / den, and logs where each text went and how
// wide it measured.
class PlacedScaledDevice : public PrintDevice {
public:
    struct Drawn {
        std::string text;
        int x;
        int width;
    };

    PlacedScaledDevice(PrintDevice& inner, int num, int den) : m_inner(inner), m_num(num), m_den(den) {}

    PDeviceCaps GetCaps() const override { return m_inner.GetCaps(); }
    bool SelectFont(const PFont& font) override { return m_inner.SelectFont(font); }
    PFont GetFont() const override { return m_inner.GetFont(); }
    CString GetTextFace() const override { return m_inner.GetTextFace(); }
    PTextMetrics GetTextMetrics() const override { return m_inner.GetTextMetrics(); }
    CSize GetTextExtent(std::string_view text) const override {
        CSize size = m_inner.GetTextExtent(text);
        size.cx = MulDiv(size.cx, m_num, m_den);
        return size;
    }
    void TextOut(int x, int y, std::string_view text) override {
        drawn.push_back(Drawn{std::string(text), x, GetTextExtent(text).cx});
    }
    void DrawLine(int, int, int, int, COLORREF) override {}
    void FillRect(const CRect&, COLORREF) override {}
    void SetPixel(int, int, COLORREF) override {}
    CPoint SetViewportOrg(int x, int y) override { return m_inner.SetViewportOrg(x, y); }
    void DrawPicture(const CString&, int, const CRect&) override {}
    void DrawPdfPage(const CString&, int, const CRect&) override {}

    const Drawn* Find(std::string_view text) const {
        for (const Drawn& d : drawn)
            if (d.text == text) return &d;
        return nullptr;
    }

    std::vector<Drawn> drawn;

private:
    PrintDevice& m_inner;
    int m_num;
    int m_den;
};

class PlacedTextRecording : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { ResetPrintEngine(); }
    void TearDown() override { ResetPrintEngine(); }
};

// Laid out on the fixed-metrics device (no measure key: each text is
// measured again when its command is played) or on cairo's measuring device
// (the width layout measured is kept with the text command), recorded, and
// played once on a device measuring alike and once on one whose texts are
// half as wide again.
TEST_P(PlacedTextRecording, ADeviceThatMeasuresOtherwiseKeepsCentresAndRightEdges) {
    const bool cairoLayout = GetParam();
    std::unique_ptr<PrintDevice> layout;
    if (cairoLayout)
        layout = CairoPrintDevice::CreateMeasuring(CairoPrintDevice::SheetCaps(210, 297, 600));
    else
        layout = std::make_unique<FixedMetricsDevice>();
    CLinePrint lp;
    lp.Begin(*layout);
    PlacedTextPage page;
    page.SetLinePrint(&lp);
    page.Print(0);
    ASSERT_EQ(lp.GetPageCount(), 1);

    CPageRecording recording(CSize(21000, 29700));
    {
        CRecordingDevice recorder(*layout, recording);
        lp.BeginPlaying(recorder);
        lp.DrawPage(recorder, 1, 0);
        // The recorder goes with this scope: the printer measures on the
        // layout device again.
        lp.SetMeasuringDevice(layout.get());
    }
    PlacedScaledDevice alike(*layout, 1, 1);
    PlayRecording(recording, alike);
    PlacedScaledDevice wider(*layout, 3, 2);
    PlayRecording(recording, wider);

    // Layout and recording both count from the paper's corner.
    for (const PlacedSample& sample : kPlacedSamples) {
        SCOPED_TRACE(sample.text);
        const PlacedScaledDevice::Drawn* same = alike.Find(sample.text);
        const PlacedScaledDevice::Drawn* wide = wider.Find(sample.text);
        ASSERT_TRUE(same && wide);
        ASSERT_GT(wide->width, same->width);
        switch (sample.align) {
        case PlacedAlign::Centre: {
            // Twice the centres, within a twip.
            const int span = lp.PosToX(sample.from) + lp.PosToX(sample.to);
            EXPECT_LE(std::abs(2 * same->x + same->width - span), 2);
            EXPECT_LE(std::abs(2 * wide->x + wide->width - span), 2);
            break;
        }
        case PlacedAlign::Right:
            EXPECT_EQ(same->x + same->width, lp.PosToX(sample.to));
            EXPECT_EQ(wide->x + wide->width, lp.PosToX(sample.to));
            break;
        case PlacedAlign::Left:
            EXPECT_EQ(same->x, lp.PosToX(sample.from));
            EXPECT_EQ(wide->x, same->x);
            break;
        }
    }
    // The amount of the marked-up text ends at 80 % of its room on both.
    const PlacedScaledDevice::Drawn* amount = alike.Find("98 765");
    const PlacedScaledDevice::Drawn* wideAmount = wider.Find("98 765");
    ASSERT_TRUE(amount && wideAmount);
    EXPECT_EQ(wideAmount->x + wideAmount->width, amount->x + amount->width);
    EXPECT_LT(wideAmount->x, amount->x);
}

INSTANTIATE_TEST_SUITE_P(LayoutDevice, PlacedTextRecording, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "CairoFonts" : "FixedMetrics");
                         });

// pdftotext writes &amp; for "&".
std::string PlacedPdfXmlText(const char* cp1252) {
    std::string text = codepage::Cp1252ToUtf8(cp1252);
    for (size_t at = 0; (at = text.find('&', at)) != std::string::npos; at += 5) text.replace(at, 1, "&amp;");
    return text;
}

class PlacedTextPdf : public JobTest, public ::testing::WithParamInterface<bool> {};

// The whole road: laid out for the printer, recorded, written as a PDF file
// with cairo's fonts. The texts centred in one span share its centre, the
// flush-right ones its right edge, within a tenth of a millimetre (the
// PDF's glyph widths are whole thousandths of the font size).
TEST_P(PlacedTextPdf, CentredTextsInOneSpanShareOneCentreInThePdf) {
    printers.realFonts = GetParam();
    CPrintHandler job;
    job.AddPrintData(new PlacedTextPage, 0);
    ASSERT_TRUE(job.CreatePages(0, 0));
    const std::string path = temp.File("centrerat.pdf");
    CString target(codepage::Utf8ToCp1252(path));
    ASSERT_TRUE(job.SaveAsPdf(false, false, &target, nullptr, true));

    const std::vector<PdfTextLine> lines = PdfTextLines(path);
    auto lineOf = [&](const char* text) -> const PdfTextLine* {
        const std::string wanted = PlacedPdfXmlText(text);
        for (const PdfTextLine& line : lines)
            if (line.text == wanted) return &line;
        return nullptr;
    };
    constexpr double kTolerance = 0.28;  // points, a tenth of a millimetre
    struct Span {
        PlacedAlign align;
        int from, to;
        std::vector<double> at;  // centres or right edges
    };
    std::vector<Span> spans;
    for (const PlacedSample& sample : kPlacedSamples) {
        if (sample.align == PlacedAlign::Left) continue;
        const PdfTextLine* line = lineOf(sample.text);
        ASSERT_TRUE(line) << sample.text;
        auto span = std::find_if(spans.begin(), spans.end(), [&](const Span& s) {
            return s.align == sample.align && s.from == sample.from && s.to == sample.to;
        });
        if (span == spans.end()) span = spans.insert(spans.end(), Span{sample.align, sample.from, sample.to, {}});
        span->at.push_back(sample.align == PlacedAlign::Centre ? line->centre() : line->right);
    }
    ASSERT_EQ(spans.size(), 3u);
    for (const Span& span : spans) {
        ASSERT_GE(span.at.size(), 2u);
        const auto [low, high] = std::minmax_element(span.at.begin(), span.at.end());
        EXPECT_LE(*high - *low, kTolerance) << (span.align == PlacedAlign::Centre ? "centres" : "right edges")
                                            << " of the span " << span.from << "-" << span.to;
    }
    // The page's text width is centred on the A4 sheet: so is what is
    // centred across all of it.
    EXPECT_NEAR(spans[0].at[0], 595.2756 / 2, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Printer, PlacedTextPdf, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "CairoFonts" : "FixedMetrics");
                         });

}  // namespace
