// A text command keeps the width layout measured: played on a device that
// measures alike (the same measure key) it is placed without measuring
// again, exactly where measuring would have put it; on any other device it
// is measured anew.
#include <gtest/gtest.h>

#include "printroad/PrintTestSupport.h"
#include "printroad/device/FixedMetricsDevice.h"
#include "printroad/print/PrintCommand.h"

using namespace printtest;

namespace {

// The fixed-metrics device with a measure key, counting its measurements.
class KeyedDevice : public FixedMetricsDevice {
public:
    explicit KeyedDevice(const void* key) : m_key(key) {}
    const void* GetMeasureKey() const override { return m_key; }
    CSize GetTextExtent(std::string_view text) const override {
        ++measured;
        return FixedMetricsDevice::GetTextExtent(text);
    }
    mutable int measured = 0;

private:
    const void* m_key;
};

const int kLayoutKey = 1;
const int kOtherKey = 2;

struct AlignCase {
    const char* name;
    unsigned flags;
};

TEST(MeasuredWidth, AKeptWidthPlacesTheTextAsMeasuringDoes) {
    const AlignCase cases[] = {
        {"left", DT_SINGLELINE | DT_NOPREFIX},
        {"right", DT_SINGLELINE | DT_NOPREFIX | DT_RIGHT},
        {"centre", DT_SINGLELINE | DT_NOPREFIX | DT_CENTER},
        {"bottom", DT_SINGLELINE | DT_NOPREFIX | DT_RIGHT | DT_BOTTOM},
        {"middle", DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER},
    };
    for (const AlignCase& c : cases) {
        const CRect rect(1000, 2000, 5000, 2600);
        CPCDrawText measuredOnce("Göteborg 1 234,50", rect, c.flags);
        KeyedDevice layout(&kLayoutKey);
        measuredOnce.SetMeasuredWidth(layout.GetTextExtent("Göteborg 1 234,50").cx, layout.GetMeasureKey());

        KeyedDevice same(&kLayoutKey);
        measuredOnce.Execute(same, 0);
        EXPECT_EQ(same.measured, 0) << c.name;

        CPCDrawText plain("Göteborg 1 234,50", rect, c.flags);
        FixedMetricsDevice direct;
        plain.Execute(direct, 0);
        EXPECT_EQ(same.Log(), direct.Log()) << c.name;
    }
}

TEST(MeasuredWidth, AnotherKeyOrNoneMeasuresAgain) {
    const CRect rect(1000, 2000, 5000, 2240);
    CPCDrawText text("Summa", rect, DT_SINGLELINE | DT_NOPREFIX | DT_RIGHT);
    // A width no device would measure: used only where the key matches.
    text.SetMeasuredWidth(3000, &kLayoutKey);
    KeyedDevice other(&kOtherKey);
    text.Execute(other, 0);
    EXPECT_EQ(other.measured, 1);
    EXPECT_EQ(other.Log().back(), "Text 4500,2000 [Arial -200] 'Summa'");
    KeyedDevice same(&kLayoutKey);
    text.Execute(same, 0);
    EXPECT_EQ(same.Log().back(), "Text 2000,2000 [Arial -200] 'Summa'");
    KeyedDevice none(nullptr);
    CPCDrawText unkeyed("Summa", rect, DT_SINGLELINE | DT_NOPREFIX | DT_RIGHT);
    unkeyed.SetMeasuredWidth(3000, nullptr);
    unkeyed.Execute(none, 0);
    EXPECT_EQ(none.measured, 1);
    EXPECT_EQ(none.Log().back(), "Text 4500,2000 [Arial -200] 'Summa'");
}

TEST(MeasuredWidth, PrefixesAndWrappingStillGoThroughDrawText) {
    // Without DT_NOPREFIX the '&' must be dropped: the kept width is not
    // used for such a text.
    CPCDrawText prefixed("A&&B &C", CRect(0, 0, 4000, 240), DT_SINGLELINE);
    prefixed.SetMeasuredWidth(9999, &kLayoutKey);
    KeyedDevice same(&kLayoutKey);
    prefixed.Execute(same, 0);
    EXPECT_EQ(same.Log().back(), "Text 0,0 [Arial -200] 'A&B C'");
}

TEST_F(LinePrintTest, TheLinePrinterKeepsTheWidthItMeasured) {
    KeyedDevice layout(&kLayoutKey);
    lp.Begin(layout);
    data.SetTextStyle(0);
    data.PrintText(0, "Konto", 0);
    data.PrintTextRight(100, "1 234,50", 0);
    lp.PrintTextCentered(0, 100, "Mitt", 1);
    const int measuredAtLayout = layout.measured;

    KeyedDevice same(&kLayoutKey);
    same.SelectFont(layout.GetFont());
    lp.DrawPage(same, 1, 0);
    EXPECT_EQ(same.measured, 0);
    FixedMetricsDevice direct;
    direct.SelectFont(layout.GetFont());
    lp.DrawPage(direct, 1, 0);
    EXPECT_EQ(same.Log(), direct.Log());
    EXPECT_EQ(layout.measured, measuredAtLayout);
}

}  // namespace
