/*
 * Runs the check for a usable desktop session against made-up environments, then checks the text
 * shown when there is none. Each table row supplies its own variables through a lookup function,
 * so the result does not depend on the machine that runs the tests.
 */
#include "uiframework/desktop/DesktopSession.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

struct SessionCase {
    const char* name;
    std::map<std::string, std::string> environment;
    bool expected;
};

// A chosen platform is judged before the displays: xcb with only WAYLAND_DISPLAY set gives false,
// while offscreen gives true with no display at all.
const SessionCase kSessionCases[] = {
    {"nothing set", {}, false},
    {"an X display", {{"DISPLAY", ":0"}}, true},
    {"a Wayland display", {{"WAYLAND_DISPLAY", "wayland-0"}}, true},
    {"set but empty", {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, false},
    {"offscreen chosen", {{"QT_QPA_PLATFORM", "offscreen"}}, true},
    {"offscreen with options", {{"QT_QPA_PLATFORM", "offscreen:size=800x600"}}, true},
    {"X11 chosen without a display", {{"QT_QPA_PLATFORM", "xcb"}, {"WAYLAND_DISPLAY", "wayland-0"}}, false},
    {"X11 chosen with a display", {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":1"}}, true},
    {"X11 first in a list", {{"QT_QPA_PLATFORM", "xcb;offscreen"}}, false},
    {"an empty platform is none", {{"QT_QPA_PLATFORM", ""}, {"DISPLAY", ":0"}}, true},
};

TEST(DesktopSession, TheEnvironmentTellsWhetherWindowsCanOpen) {
    for (const SessionCase& c : kSessionCases) {
        SCOPED_TRACE(c.name);
        // Answers as getenv does: null for a variable that is not set, but an empty string for one
        // set to nothing, so the rows can tell the two apart.
        const auto lookup = [&](const char* name) -> const char* {
            const auto it = c.environment.find(name);
            return it == c.environment.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(HasDesktopSession(lookup), c.expected);
    }
}

TEST(DesktopSession, TheMessageIsSwedishUtf8AndPointsToTheWayWithoutAScreen) {
    const std::string message = NoDesktopSessionMessage();
    EXPECT_NE(message.find("skrivbordssession"), std::string::npos);
    // "behöver" in UTF-8, not in the program's own code page.
    EXPECT_NE(message.find("beh\xC3\xB6ver"), std::string::npos);
    EXPECT_NE(message.find("QT_QPA_PLATFORM=offscreen"), std::string::npos);
    EXPECT_EQ(message.back(), '\n');
}

}  // namespace
