/*
 * Finds out whether windows can be opened and, if not, explains it on standard error.
 * PrepareDesktopStart first judges the environment variables; when they look right it installs a
 * message handler for the case that Qt still fails to start its platform. Both ways print the same
 * text, but the first returns false to the caller while the handler ends the process itself.
 */
#include "uiframework/desktop/DesktopSession.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include <QtGlobal>

namespace {

// A variable that is set but empty counts as not set.
bool IsSet(const EnvironmentLookup& environment, const char* name) {
    const char* value = environment(name);
    return value && *value;
}

QtMessageHandler s_previousHandler = nullptr;

void WriteMessage() {
    const std::string text = NoDesktopSessionMessage();
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

// Qt reports a platform it cannot start as a fatal message and aborts after
// it; this one ends the process first, with the program's own words.
void StartMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Recognised by Qt's own wording; other messages go on to the previous handler. _exit flushes
    // no stdio buffers, so both streams are flushed by hand before it.
    if (type == QtFatalMsg && message.contains(u"platform plugin")) {
        WriteMessage();
        std::fflush(stdout);
        _exit(1);
    }
    if (s_previousHandler) s_previousHandler(type, context, message);
}

}  // namespace

bool HasDesktopSession(const EnvironmentLookup& environment) {
    if (IsSet(environment, "QT_QPA_PLATFORM")) {
        // "xcb:option" or a list "xcb;offscreen": the first name decides.
        const std::string_view platform(environment("QT_QPA_PLATFORM"));
        // Without a separator find_first_of gives npos and the whole value is taken; "wayland;xcb"
        // gives "wayland", which passes without a look at DISPLAY.
        const std::string_view first = platform.substr(0, platform.find_first_of(":;"));
        return first != "xcb" || IsSet(environment, "DISPLAY");
    }
    return IsSet(environment, "DISPLAY") || IsSet(environment, "WAYLAND_DISPLAY");
}

std::string NoDesktopSessionMessage() {
    static constexpr char8_t kText[] =
        u8"Pelgo Samtrak kan inte starta: programmet behöver en skrivbordssession (en grafisk skärm), "
        u8"och ingen hittades.\n"
        u8"Starta programmet från skrivbordet. Utan skärm kan det provas med QT_QPA_PLATFORM=offscreen "
        u8"(se README).\n";
    // The - 1 drops the terminating zero that sizeof counts.
    return std::string(reinterpret_cast<const char*>(kText), sizeof kText - 1);
}

bool PrepareDesktopStart() {
    if (!HasDesktopSession([](const char* name) { return std::getenv(name); })) {
        WriteMessage();
        return false;
    }
    // Has to happen before the application object is made, since Qt loads its platform plugin
    // while constructing it.
    s_previousHandler = qInstallMessageHandler(StartMessageHandler);
    return true;
}
