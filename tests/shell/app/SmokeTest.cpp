// The real program in smoke mode: normal start-up with the frame shown, a
// picture of it in the build folder, normal exit with its settings written.
#include <gtest/gtest.h>

#include <functional>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>

#include "shell/ShellTestSupport.h"

namespace {

class SmokeTest : public shelltest::ShellTest {
protected:
    // Runs the program; its exit code, its output in out.
    // display: what the environment says of the screen (offscreen unless
    // a test takes that away).
    int RunProgram(const QString& picture, const QStringList& arguments = {},
                   const std::function<void(QProcessEnvironment&)>& display = {}) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("SAMTRAK_SMOKE", picture);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("ASAN_OPTIONS", "detect_leaks=0");
        // No session bus: the automation object is not offered.
        env.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromStdString("unix:path=" + home.Native("ingen-buss")));
        if (display) display(env);
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(SAMTRAK_PROGRAM), arguments);
        if (!process.waitForFinished(60000)) process.kill();
        out = QString::fromUtf8(process.readAllStandardOutput());
        errors = QString::fromUtf8(process.readAllStandardError());
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
    std::string Setting(const char* key) const {
        const std::string bytes = SettingsBytes();
        const std::string prefix = std::string("\n") + key + "=";
        const size_t at = bytes.find(prefix);
        if (at == std::string::npos) return "<none>";
        const size_t end = bytes.find_first_of("\r\n", at + prefix.size());
        return bytes.substr(at + prefix.size(), end - at - prefix.size());
    }

    QString out;
    QString errors;
};

}  // namespace

TEST_F(SmokeTest, ProgramShowsItsWindowAndWritesItsSettings) {
    const QString picture = QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/MainWindowSmoke.png");
    const QString welcome = QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/MainWindowSmoke-welcome.png");
    QFile::remove(picture);
    QFile::remove(welcome);
    ASSERT_EQ(RunProgram(picture), 0) << errors.toStdString();
    EXPECT_TRUE(out.contains(u"start-to-shown ")) << out.toStdString();
    const QImage image(picture);
    ASSERT_FALSE(image.isNull());
    EXPECT_GE(image.width(), 700);
    // The welcome dialog came first, its picture beside the frame's.
    const QImage welcomeImage(welcome);
    ASSERT_FALSE(welcomeImage.isNull());
    EXPECT_GE(welcomeImage.width(), 300);
    EXPECT_FALSE(errors.contains(u"box:")) << errors.toStdString();
    // The standard templates are written once the window shows.
    for (const char* name : {"Br.mal", "RrkTab.mal", "Valuta.mal"})
        EXPECT_TRUE(home.folder.Exists(std::string(".local/share/XELD/XELD Samtrak/2014/mall/") + name)) << name;
    EXPECT_EQ(Setting("Toolbar"), "1");
    EXPECT_EQ(Setting("Statbar"), "1");
    EXPECT_NE(Setting("LastAppWindowPos"), "<none>");
}

TEST_F(SmokeTest, TwoMaximisedRunsLeaveOnePrefix) {
    WriteSettingsBytes("[XELD Samtrak]\r\nStartLastPos=2\r\nLastAppWindowPos=10,10,900,700\r\n");
    const QString picture = QString::fromStdString(home.Native("max.png"));
    ASSERT_EQ(RunProgram(picture), 0) << errors.toStdString();
    EXPECT_EQ(Setting("LastAppWindowPos"), "Max 10,10,900,700");
    ASSERT_EQ(RunProgram(picture), 0) << errors.toStdString();
    EXPECT_EQ(Setting("LastAppWindowPos"), "Max 10,10,900,700");
    EXPECT_EQ(Setting("StartLastPos"), "2");
}

// The settings a maximised end left (the program's own keys only, as every
// user has them): the next start shows the window maximised, and the
// choice to start so is written for the starts after it.
TEST_F(SmokeTest, AWindowLeftMaximisedStartsMaximised) {
    const std::string config = home.Native("screen.json");
    home.folder.Write("screen.json",
                      R"({"screens": [{"name": "skarm", "x": 0, "y": 0, "width": 1600, "height": 1000,)"
                      R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}], "windowFrameMargins": true})");
    WriteSettingsBytes("[XELD Samtrak]\r\nStartMax=1\r\nLastAppWindowPos=Max 10,10,900,700\r\n");
    const QString picture = QString::fromStdString(home.Native("max-left.png"));
    ASSERT_EQ(RunProgram(picture, {},
                         [&config](QProcessEnvironment& env) {
                             env.insert("QT_QPA_PLATFORM", QString::fromStdString("offscreen:configfile=" + config));
                         }),
              0)
        << errors.toStdString();
    const QRegularExpression line(QStringLiteral(R"(frame (-?\d+),(-?\d+) (\d+)x(\d+) of (-?\d+),(-?\d+) (\d+)x(\d+))"));
    const QRegularExpressionMatch m = line.match(out);
    ASSERT_TRUE(m.hasMatch()) << out.toStdString();
    const QRect frame(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
    const QRect area(m.captured(5).toInt(), m.captured(6).toInt(), m.captured(7).toInt(), m.captured(8).toInt());
    EXPECT_EQ(frame, area) << "maximised over the work area, not 1026 by 770 in its corner";
    EXPECT_EQ(Setting("StartLastPos"), "1");
    EXPECT_EQ(Setting("LastAppWindowPos"), "Max 10,10,900,700");
    EXPECT_EQ(Setting("StartMax"), "1");
}

// A start for automation shows no window: the place and the choice the
// user left stay for the next start.
TEST_F(SmokeTest, AnAutomationStartKeepsTheWindowsPlace) {
    WriteSettingsBytes("[XELD Samtrak]\r\nStartLastPos=1\r\nLastAppWindowPos=Max 10,10,900,700\r\n");
    const QString picture = QString::fromStdString(home.Native("auto-place.png"));
    ASSERT_EQ(RunProgram(picture, {QStringLiteral("-Embedding")}), 0) << errors.toStdString();
    EXPECT_EQ(Setting("StartLastPos"), "1");
    EXPECT_EQ(Setting("LastAppWindowPos"), "Max 10,10,900,700");
}

TEST_F(SmokeTest, RegistrationEndsWithoutWindowOrSettings) {
    const QString picture = QString::fromStdString(home.Native("reg.png"));
    ASSERT_EQ(RunProgram(picture, {QStringLiteral("/regserver")}), 0) << errors.toStdString();
    EXPECT_FALSE(QFile::exists(picture));
    EXPECT_FALSE(home.folder.Exists(".local/share/XELD/XELD Samtrak/2014/mall"));
    EXPECT_FALSE(QFile::exists(codepage::Cp1252ToUtf8(SettingsFile().view()).c_str()));
}

// Without a session bus a start for automation has nothing to serve.
TEST_F(SmokeTest, AutomationStartsHiddenAndEnds) {
    const QString picture = QString::fromStdString(home.Native("auto.png"));
    ASSERT_EQ(RunProgram(picture, {QStringLiteral("-Embedding")}), 0) << errors.toStdString();
    EXPECT_FALSE(QFile::exists(picture));
    // Without a window the standard templates are written at the start.
    EXPECT_TRUE(home.folder.Exists(".local/share/XELD/XELD Samtrak/2014/mall/Br.mal"));
    EXPECT_FALSE(errors.contains(u"box:"));
}

// Without a desktop session the program says so in Swedish and ends with
// exit code 1, before it writes anything, instead of Qt's abort.
TEST_F(SmokeTest, WithoutADesktopSessionItSaysSoAndEnds) {
    struct DisplayCase {
        const char* name;
        std::function<void(QProcessEnvironment&)> display;
    };
    const DisplayCase cases[] = {
        {"no display at all",
         [](QProcessEnvironment& env) {
             env.remove("QT_QPA_PLATFORM");
             env.remove("DISPLAY");
             env.remove("WAYLAND_DISPLAY");
         }},
        // The environment names a display that is not there: Qt fails to
        // open it and the program's words replace its abort.
        {"a display that does not answer",
         [](QProcessEnvironment& env) {
             env.insert("QT_QPA_PLATFORM", "xcb");
             env.insert("DISPLAY", ":9731");
             env.remove("WAYLAND_DISPLAY");
         }},
    };
    for (const DisplayCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString picture = QString::fromStdString(home.Native("none.png"));
        EXPECT_EQ(RunProgram(picture, {}, c.display), 1) << errors.toStdString();
        EXPECT_TRUE(errors.contains(u"skrivbordssession")) << errors.toStdString();
        EXPECT_TRUE(errors.contains(u"QT_QPA_PLATFORM=offscreen")) << errors.toStdString();
        EXPECT_FALSE(errors.contains(u"Reinstalling")) << errors.toStdString();
        EXPECT_FALSE(QFile::exists(picture));
        EXPECT_FALSE(QFile::exists(codepage::Cp1252ToUtf8(SettingsFile().view()).c_str()));
    }
}

// The first start puts the whole window, title bar included, on the work
// area, also on a screen that does not begin at the desktop's corner.
TEST_F(SmokeTest, TheFirstStartPlacesTheWholeWindowOnTheScreen) {
    const std::string config = home.Native("screen.json");
    home.folder.Write("screen.json",
                      R"({"screens": [{"name": "rechts", "x": 200, "y": 100, "width": 1600, "height": 1000,)"
                      R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}], "windowFrameMargins": true})");
    const QString picture = QString::fromStdString(home.Native("placed.png"));
    ASSERT_EQ(RunProgram(picture, {},
                         [&config](QProcessEnvironment& env) {
                             env.insert("QT_QPA_PLATFORM", QString::fromStdString("offscreen:configfile=" + config));
                         }),
              0)
        << errors.toStdString();
    // "frame x,y wxh of x,y wxh": the window with its frame, then the work area.
    const QRegularExpression line(QStringLiteral(R"(frame (-?\d+),(-?\d+) (\d+)x(\d+) of (-?\d+),(-?\d+) (\d+)x(\d+))"));
    const QRegularExpressionMatch m = line.match(out);
    ASSERT_TRUE(m.hasMatch()) << out.toStdString();
    const QRect frame(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
    const QRect area(m.captured(5).toInt(), m.captured(6).toInt(), m.captured(7).toInt(), m.captured(8).toInt());
    EXPECT_EQ(area, QRect(200, 100, 1600, 1000));
    EXPECT_TRUE(area.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    // The size of a first start.
    EXPECT_GE(frame.width(), 1026);
    EXPECT_GE(frame.height(), 770);
}
