/*
 * Runs the application from construction to exit, starting the clock before the application object
 * exists.
 */
#include <QElapsedTimer>

#include "shell/SamtrakGuiApp.h"

int main(int argc, char** argv) {
    QElapsedTimer clock;
    clock.start();
    CSamtrakGuiApp app(argc, argv);
    app.SetStartClock(clock);
    int code = 0;
    if (app.InitInstance()) code = app.Run();
    app.ExitInstance();
    return code;
}
