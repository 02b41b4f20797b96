// The height the progress dialog gives a text control for a longer text.
#include <gtest/gtest.h>

#include "gridprint/progress/AbortDlg.h"

namespace {

TEST(AbortDlgTextHeight, OneLineMoreForEveryControlWidthTheTextNeeds) {
    struct Case {
        const char* name;
        int textWidth;
        int textHeight;
        int ctrlWidth;
        int height;
    };
    // Lines of 13 pixels in a control 200 pixels wide.
    const Case cases[] = {
        {"fits", 150, 13, 200, 13},
        {"exactly as wide", 200, 13, 200, 13},
        {"one pixel wider: two lines", 201, 13, 200, 26},
        {"twice as wide: two lines", 400, 13, 200, 26},
        {"a pixel more: three lines", 401, 13, 200, 39},
        {"two lines measured already, narrow text", 150, 26, 200, 26},
        {"two lines measured, wide text: the larger", 450, 26, 200, 39},
        {"a control without width", 450, 13, 0, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AbortDlgTextHeight(c.textWidth, c.textHeight, 13, c.ctrlWidth), c.height);
    }
}

}  // namespace
