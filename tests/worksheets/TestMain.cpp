// The worksheets' tests make windows: one application object for the whole
// run (offscreen, as ctest sets it).
#include <gtest/gtest.h>

#include "uiframework/desktop/PApp.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    CPApp app(argc, argv);
    return RUN_ALL_TESTS();
}
