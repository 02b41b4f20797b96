// The online links' tests make windows and run event loops: one application
// object for the run (offscreen, as ctest sets it).
#include <gtest/gtest.h>

#include "links/online/CheckConnectionThread.h"
#include "uiframework/desktop/PApp.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    CPApp app(argc, argv);
    const int result = RUN_ALL_TESTS();
    WaitForAbandonedThreads();
    return result;
}
