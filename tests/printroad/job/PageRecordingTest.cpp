// Recorded pages: a recording replays exactly the drawing that playing the
// page made, in paper coordinates whatever origin the page moved to.
#include <gtest/gtest.h>

#include "printroad/PrintTestSupport.h"
#include "printroad/SampleChart.h"
#include "printroad/job/PageRecording.h"

using namespace printtest;

namespace {

// Drops the Viewport lines and joins the rest, one per line. Two devices may reach the same
// drawing through different moves of the origin, so the comparisons leave the moves out.
std::string WithoutViewport(const std::vector<std::string>& log) {
    std::string out;
    for (const std::string& line : log)
        if (line.rfind("Viewport", 0) != 0) out += line + "\n";
    return out;
}

// A dotted frame, drawn in short dashes.
class DottedBox : public CPrintData {
public:
    int Print(int) override {
        SetTextStyle(0);
        PrintBox(10, 60, 1, 1, 1, 1, DT_LEFT, "Prickad ruta", kNoBackground, 1, 0);
        NewLine(100);
        return 1;
    }
};

// Each laid-out page is drawn twice, once straight onto a device and once through a recording
// played onto another, and the two logs must agree apart from the moves of the origin.
TEST_F(LinePrintTest, ARecordingReplaysWhatPlayingThePageDrew) {
    SampleChart chart(130);
    chart.SetLinePrint(&lp);
    CHeader header("Koncernen Exempel AB", "Samtrak 2024", "Kontoplan", true, true, &chart, 0, nullptr);
    header.SetLinePrint(&lp);
    DottedBox dotted;
    dotted.SetLinePrint(&lp);
    header.Print(0);
    PrintEngine().currentPrintData = &chart;
    chart.Print(0);
    dotted.Print(0);
    // Cleared before the local chart goes, so that the engine keeps no pointer to it.
    PrintEngine().currentPrintData = nullptr;
    const int pages = lp.GetPageCount();
    ASSERT_EQ(pages, 3);

    for (int page = 0; page < pages; ++page) {
        FixedMetricsDevice direct;
        lp.DrawPage(direct, page + 1, 0);

        CPageRecording recording(CSize(21000, 29700));
        {
            CRecordingDevice recorder(dc, recording);
            lp.BeginPlaying(recorder);
            lp.DrawPage(recorder, page + 1, 0);
            // The recorder dies with this scope; measuring goes back to the layout device first,
            // or the printer would be left with a dangling pointer.
            lp.SetMeasuringDevice(&dc);
        }
        EXPECT_EQ(lp.GetCurrentPage(), 2);  // playing keeps the last page laid out
        FixedMetricsDevice replayed;
        PlayRecording(recording, replayed);
        EXPECT_EQ(WithoutViewport(replayed.Log()), WithoutViewport(direct.Log())) << "page " << page + 1;
        // The frame was printed last and lands on the third page. Finding its text shows that the
        // logs compared were not both empty.
        if (page == 2) {
            EXPECT_NE(WithoutViewport(replayed.Log()).find("'Prickad ruta'"), std::string::npos);
        }
    }
}

TEST(PageRecordingTest, CoordinatesAreOnThePaperWhateverTheOrigin) {
    FixedMetricsDevice reference;  // 100 unprintable pixels at 600 dpi: 240 twips
    CPageRecording recording(CSize(21000, 29700));
    {
        CRecordingDevice recorder(reference, recording);
        recorder.TextOut(0, 0, "hörn");
        // Moves the origin from the printable area's corner to the paper's: the text before it is
        // recorded at 240,240, the line after it unshifted.
        const CPoint old = recorder.SetViewportOrg(-100, -100);
        EXPECT_EQ(old, CPoint(0, 0));
        recorder.DrawLine(0, 10, 50, 10, PRGB(255, 0, 0));
        recorder.SetViewportOrg(500, 100);  // 10 mm right and down of the paper's corner
        recorder.FillRect(CRect(0, 0, 20, 30), PRGB(0, 0, 255));
        recorder.SetPixel(1, 2, 0);
        recorder.DrawPicture("/bild.png", 5, CRect(1, 2, 3, 4));
    }
    // The origin 500,100 lies 100 pixels further in on the paper: 600,200 pixels, at 1440 / 600
    // twips each, give 1440,480, which is added to the fill, the pixel and the picture. The font
    // line comes from the reference's own font, as none was selected. Colours are dumped blue
    // first, so red reads #0000FF.
    EXPECT_EQ(recording.Dump(),
              "Frame 21000,29700\n"
              "Font 'Arial' -200 w400\n"
              "Text 240,240 'hörn'\n"
              "Line 0,10 50,10 #0000FF\n"
              "Fill 1440,480 1460,510 #FF0000\n"
              "Pixel 1441,482 #000000\n"
              "Picture '/bild.png' 5 1441,482 1443,484\n");

    // Played onto a device whose printable area starts elsewhere, the
    // origin is put at the paper's corner and back afterwards.
    PDeviceCaps caps = FixedMetricsDevice::A4Caps600();
    caps.physicalOffsetX = 60;
    caps.physicalOffsetY = 30;
    FixedMetricsDevice target(caps);
    PFont font;
    font.face = "Courier New";
    font.height = -300;
    // The recording sets Arial while it plays; this different font must be back at the end.
    target.SelectFont(font);
    PlayRecording(recording, target);
    EXPECT_EQ(target.Log().front(), "Viewport -60,-30");
    EXPECT_EQ(target.Log()[1], "Text 240,240 [Arial -200] 'hörn'");
    EXPECT_EQ(target.Log().back(), "Viewport 0,0");
    EXPECT_EQ(target.GetFont(), font);
}

TEST(PageRecordingTest, TheRecorderMeasuresOnItsReferenceAndGivesItsFontBack) {
    FixedMetricsDevice reference;
    const PFont before = reference.GetFont();
    CPageRecording recording;
    {
        CRecordingDevice recorder(reference, recording);
        PFont bold;
        bold.face = "Arial";
        bold.height = -400;
        bold.weight = 700;
        ASSERT_TRUE(recorder.SelectFont(bold));
        EXPECT_EQ(recorder.GetTextExtent("abcd").cx, 4 * 240);
        EXPECT_EQ(recorder.GetTextMetrics().height, 480);
        EXPECT_EQ(recorder.GetFont(), bold);
        EXPECT_EQ(recorder.GetCaps(), reference.GetCaps());

        // A font the reference cannot make is not recorded.
        reference.RefuseFace("Okänd");
        PFont unknown;
        unknown.face = "Okänd";
        // A refusal must leave both the current font and the recording as they were.
        EXPECT_FALSE(recorder.SelectFont(unknown));
        EXPECT_EQ(recorder.GetFont(), bold);
    }
    // The recorder gives the font back when it is destroyed, so this check has to follow the
    // scope. Giving it back is not recorded: the dump ends with the bold font.
    EXPECT_EQ(reference.GetFont(), before);
    EXPECT_EQ(recording.Dump(), "Frame 0,0\nFont 'Arial' -200 w400\nFont 'Arial' -400 w700\n");
}

}  // namespace
