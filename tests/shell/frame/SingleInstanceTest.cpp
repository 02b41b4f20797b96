// One running copy per user: the local socket, a dead copy's socket, and
// the real program started twice (the test is the first copy).
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>

#include "foundation/format/StrUtil.h"
#include "shell/ShellTestSupport.h"
#include "shell/frame/FrameCommands.h"
#include "shell/frame/SingleInstance.h"

namespace {

QString UniqueInstanceName(const char* tag) {
    return SingleInstanceName("_Pelgo Samtrak", FormatString("%s-%d", tag, static_cast<int>(getpid())));
}

// The socket file a process leaves when it dies without closing it: bound,
// nobody listening.
void LeaveDeadSocket(const QString& name) {
    const QByteArray path = QFile::encodeName(QDir::tempPath() + u'/' + name);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(static_cast<size_t>(path.size()), sizeof(address.sun_path));
    memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(QFile::decodeName(path)));
}

}  // namespace

TEST(SingleInstanceName, DependsOnTheSettingsFolderAndHoldsNoBlank) {
    const QString a = SingleInstanceName("_Pelgo Samtrak", "/home/a/.config/XELD/XELD Samtrak/");
    const QString b = SingleInstanceName("_Pelgo Samtrak", "/home/b/.config/XELD/XELD Samtrak/");
    EXPECT_NE(a, b);
    EXPECT_FALSE(a.contains(u' '));
    EXPECT_TRUE(a.startsWith(u"samtrak_Pelgo_Samtrak-"));
}

TEST(SingleInstanceSocket, ASecondCopySeesTheFirstAndBringsItForward) {
    const QString name = UniqueInstanceName("pair");
    CSingleInstance first(name);
    ASSERT_TRUE(first.Listen());
    CSingleInstance second(name);
    EXPECT_TRUE(second.IsOtherRunning());
    EXPECT_FALSE(second.Listen());
    QSignalSpy received(&first, &CSingleInstance::messageReceived);
    EXPECT_TRUE(second.SendToRunning(kMsgBringToFront));
    ASSERT_TRUE(received.count() > 0 || received.wait(3000));
    EXPECT_EQ(received.front().front().toInt(), kMsgBringToFront);
}

TEST(SingleInstanceSocket, ASocketLeftByADeadCopyDoesNotCount) {
    const QString name = UniqueInstanceName("dead");
    LeaveDeadSocket(name);
    CSingleInstance start(name);
    EXPECT_FALSE(start.IsOtherRunning());
    EXPECT_TRUE(start.Listen());
    EXPECT_TRUE(start.IsListening());
}

namespace {

// The real program with the test's home; the test plays the running copy.
class TwoProcessTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        StartApp("");
        m_first = std::make_unique<CSingleInstance>(
            SingleInstanceName(app->GetMainWindowClassName(), app->GetUserDataFolder()));
        ASSERT_TRUE(m_first->Listen());
    }
    // Runs the program with the arguments in smoke mode; its exit code.
    int RunSecond(const QStringList& arguments) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("SAMTRAK_SMOKE", Picture());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("ASAN_OPTIONS", "detect_leaks=0");
        process.setProcessEnvironment(env);
        QSignalSpy finished(&process, &QProcess::finished);
        process.start(QStringLiteral(SAMTRAK_PROGRAM), arguments);
        // The test's event loop must run: the first copy answers from it.
        if (!finished.wait(60000)) {
            process.kill();
            process.waitForFinished();
        }
        errors = QString::fromUtf8(process.readAllStandardError());
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
    QString Picture() const { return QString::fromStdString(home.Native("second.png")); }

    std::unique_ptr<CSingleInstance> m_first;
    QString errors;
};

}  // namespace

TEST_F(TwoProcessTest, AnEmptyCommandLineAsksAndNoRaisesTheFirst) {
    QSignalSpy received(m_first.get(), &CSingleInstance::messageReceived);
    EXPECT_EQ(RunSecond({}), 0);
    EXPECT_TRUE(errors.contains(u"box: Programmet Pelgo Samtrak är redan startat. Vill du starta programmet i ett nytt fönster"))
        << errors.toStdString();
    ASSERT_TRUE(received.count() > 0 || received.wait(3000));
    EXPECT_EQ(received.front().front().toInt(), kMsgBringToFront);
    // The second start ended before its window: no picture, no settings.
    EXPECT_FALSE(QFile::exists(Picture()));
    EXPECT_FALSE(QFile::exists(codepage::Cp1252ToUtf8(SettingsFile().view()).c_str()));
}

TEST_F(TwoProcessTest, OwnArgumentsDoNotAsk) {
    struct ArgumentCase {
        const char* name;
        QStringList arguments;
    };
    const ArgumentCase cases[] = {
        {"a group folder", {QString::fromStdString(home.Native("Koncern"))}},
        {"-o", {QStringLiteral("-oKoncern")}},
    };
    // Both name a folder without a group: the folder as given, and the
    // whole argument as a folder in the data-files folder, where a
    // standalone start works.
    std::filesystem::create_directories(home.Native("Koncern"));
    std::filesystem::create_directories(codepage::Cp1252ToUtf8(app->GetDataFilesFolder().view()) + "-oKoncern");
    for (const ArgumentCase& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(Picture());
        QSignalSpy received(m_first.get(), &CSingleInstance::messageReceived);
        EXPECT_EQ(RunSecond(c.arguments), 0) << errors.toStdString();
        // The start opens the folder it was given (there is no group in
        // it) without the question of a second start.
        EXPECT_FALSE(errors.contains(u"redan startat")) << errors.toStdString();
        EXPECT_TRUE(errors.contains(u"box: Kan inte öppna '")) << errors.toStdString();
        EXPECT_TRUE(QFile::exists(Picture()));
        EXPECT_EQ(received.count(), 0);
    }
}
