// The texts of a page recording live in the recording's own store: many
// texts, texts longer than a block and empty texts come back as drawn,
// also after the recording has been moved; fonts are kept once each.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "printroad/device/FixedMetricsDevice.h"
#include "printroad/job/PageRecording.h"

namespace {

TEST(RecordingStore, TextsOfEverySizeComeBackAsDrawnAfterAMove) {
    FixedMetricsDevice reference;
    CPageRecording recording(CSize(21000, 29700));
    std::vector<std::string> drawn;
    {
        CRecordingDevice recorder(reference, recording);
        for (int i = 0; i < 3000; ++i) {
            // Short and long texts, some far longer than a block of the store.
            std::string text = "Rad " + std::to_string(i) + " åäö";
            if (i % 500 == 7) text = std::string(20000 + i, static_cast<char>('a' + i % 26));
            if (i % 700 == 3) text.clear();
            recorder.TextOut(i, i, text);
            drawn.push_back(text);
        }
        recorder.DrawPicture("/logor/bolag.bmp", 3, CRect(1, 2, 3, 4));
    }
    const CPageRecording moved(std::move(recording));
    FixedMetricsDevice target;
    PlayRecording(moved, target);
    int texts = 0;
    for (const CPageRecording::Op& op : moved.GetOps()) {
        if (op.kind != CPageRecording::OpKind::Text) continue;
        ASSERT_LT(texts, static_cast<int>(drawn.size()));
        EXPECT_EQ(op.text.str(), drawn[static_cast<size_t>(texts)]) << texts;
        EXPECT_EQ(op.x1, texts + 240);  // the printable area starts 240 twips in
        ++texts;
    }
    EXPECT_EQ(texts, 3000);
    EXPECT_EQ(moved.GetOps().back().text.str(), "/logor/bolag.bmp");
    EXPECT_EQ(target.CountLog("Text "), 3000);  // every call replayed, the empty ones too
    EXPECT_EQ(target.CountLog("Picture '/logor/bolag.bmp'"), 1);
}

TEST(RecordingStore, EachFontIsKeptOnceAndEverySelectionIsReplayed) {
    FixedMetricsDevice reference;
    CPageRecording recording;
    PFont bold = reference.GetFont();
    bold.weight = 700;
    const PFont regular = reference.GetFont();
    {
        CRecordingDevice recorder(reference, recording);
        for (int i = 0; i < 4; ++i) {
            recorder.SelectFont(bold);
            recorder.TextOut(0, i, "fet");
            recorder.SelectFont(regular);
            recorder.TextOut(0, i, "vanlig");
        }
    }
    int fonts = 0;
    for (const CPageRecording::Op& op : recording.GetOps())
        if (op.kind == CPageRecording::OpKind::Font) {
            EXPECT_EQ(recording.GetFont(op), fonts % 2 == 1 ? bold : regular) << fonts;
            EXPECT_LE(op.font, 1);  // two fonts in the table
            ++fonts;
        }
    EXPECT_EQ(fonts, 9);
    FixedMetricsDevice target;
    PlayRecording(recording, target);
    EXPECT_EQ(target.CountLog("Text "), 8);
    EXPECT_EQ(target.Log()[1], "Text 240,240 [Arial -200 b] 'fet'");
}

}  // namespace
