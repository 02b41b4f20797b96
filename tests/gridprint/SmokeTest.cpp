/*
 * Checks that a line print links, constructs and starts without pages.
 */
#include <gtest/gtest.h>
#include "gridprint/print/LinePrint.h"
TEST(Smoke, Builds) { CLinePrint lp; EXPECT_EQ(lp.GetPageCount(), 0); }
