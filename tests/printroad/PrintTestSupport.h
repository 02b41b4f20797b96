// Shared set-up of the print engine tests: a line printer started on the
// fixed-metrics device, the engine state reset around every test, and dumps
// of laid-out pages.
//
// Geometry of the default device (A4 at 600 dpi, 25 mm default margins):
// page 11906 x 16838 twips, margins 1417 on every side, body from x 1417 to
// 10489 and y 1417 to 15421. A 10 pt font is 200 twips high (line 240,
// internal leading 40), each character 100 wide (120 bold).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "foundation/env/Clock.h"
#include "printroad/device/FixedMetricsDevice.h"
#include "printroad/print/LinePrint.h"
#include "printroad/print/PrintData.h"
#include "printroad/print/PrintEngine.h"

namespace printtest {

// The moment the tests' date lines show.
inline constexpr ClockTime kClockAtDateLine{2024, 3, 7, 9, 5, 30};

constexpr int kPageWidth = 11906;
constexpr int kPageHeight = 16838;
constexpr int kMargin = 1417;
constexpr int kRight = kPageWidth - kMargin;    // 10489
constexpr int kBottom = kPageHeight - kMargin;  // 15421

inline std::string DumpPage(CLinePrint& lp, int index) {
    std::string out;
    CPrintCommandList& page = lp.GetPage(index);
    for (int i = 0; i < page.GetSize(); ++i) out += page.GetAt(i)->Describe().str() + "\n";
    return out;
}

// Commands of one page whose description starts with the prefix.
inline int CountCommands(CLinePrint& lp, int index, const std::string& prefix) {
    int n = 0;
    CPrintCommandList& page = lp.GetPage(index);
    for (int i = 0; i < page.GetSize(); ++i)
        if (page.GetAt(i)->Describe().str().rfind(prefix, 0) == 0) ++n;
    return n;
}

inline std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
}

// A data source that prints nothing of its own.
class PlainData : public CPrintData {};

class LinePrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetPrintEngine();
        SetClockSource([](bool) { return kClockAtDateLine; });
        lp.Begin(dc);
        data.SetLinePrint(&lp);
    }
    void TearDown() override {
        ResetPrintEngine();
        SetClockSource({});
    }

    // Plays page index (from 0) onto the device and returns its drawing.
    std::string Play(int index, FixedMetricsDevice& target) {
        target.ClearLog();
        lp.DrawPage(target, index + 1, 0);
        return Joined(target.Log());
    }

    FixedMetricsDevice dc;
    CLinePrint lp;
    PlainData data;
};

}  // namespace printtest
