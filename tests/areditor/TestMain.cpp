// The annual-report editor's tests: one application object for the run
// (offscreen, as ctest sets it), for the dialogs and windows the tests click.
#include <gtest/gtest.h>

#include "uiframework/desktop/PApp.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    CPApp app(argc, argv);
    return RUN_ALL_TESTS();
}
