// The desktop's password store: without a secret service a password is kept
// for the run only; with one (gnome-keyring-daemon on a private session bus
// and home of the test's own) it is stored, found and removed through
// libsecret, and never written in clear.
#include <gtest/gtest.h>

#include <QProcess>
#include <QThread>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "LinksTestSupport.h"

namespace {

using namespace linkstest;
using shelltest::FreshHome;
using shelltest::ScopedEnv;

// A session bus and a keyring daemon of the test's own, ended by their ids.
class PrivateKeyring {
public:
    ~PrivateKeyring() {
        for (qint64 pid : {m_keyringPid, m_busPid})
            if (pid > 0) ::kill(static_cast<pid_t>(pid), SIGTERM);
    }
    // False, with the reason, when the bus or the daemon cannot start.
    bool Start(const FreshHome& home, std::string& error) {
        QProcess bus;
        bus.start("dbus-daemon", {"--session", "--fork", "--nopidfile", "--print-address=1", "--print-pid=1"});
        if (!bus.waitForFinished(20000) || bus.exitCode() != 0) {
            error = "dbus-daemon did not start: " + bus.readAllStandardError().toStdString();
            return false;
        }
        const QList<QByteArray> lines = bus.readAllStandardOutput().trimmed().split('\n');
        if (lines.size() < 2) {
            error = "dbus-daemon gave no address";
            return false;
        }
        m_address = lines[0].trimmed().toStdString();
        m_busPid = lines[1].trimmed().toLongLong();
        m_env = std::make_unique<ScopedEnv>("DBUS_SESSION_BUS_ADDRESS", m_address);
        m_runtime = std::make_unique<ScopedEnv>("XDG_RUNTIME_DIR", home.Native(".run"));
        std::filesystem::create_directories(home.Native(".run"));
        std::filesystem::permissions(home.Native(".run"), std::filesystem::perms::owner_all);
        QProcess keyring;
        keyring.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        keyring.start("gnome-keyring-daemon", {"--daemonize", "--unlock", "--components=secrets"});
        if (!keyring.waitForStarted(20000)) {
            error = "gnome-keyring-daemon cannot be started";
            return false;
        }
        // The login keyring's password comes on standard input.
        keyring.write("samtrak-test");
        keyring.closeWriteChannel();
        if (!keyring.waitForFinished(20000) || keyring.exitCode() != 0) {
            error = "gnome-keyring-daemon did not start: " + keyring.readAllStandardError().toStdString();
            return false;
        }
        for (const QByteArray& line : keyring.readAllStandardOutput().split('\n'))
            if (line.startsWith("GNOME_KEYRING_PID=")) m_keyringPid = line.mid(18).toLongLong();
        return true;
    }

private:
    std::string m_address;
    qint64 m_busPid = 0;
    qint64 m_keyringPid = 0;
    std::unique_ptr<ScopedEnv> m_env;
    std::unique_ptr<ScopedEnv> m_runtime;
};

std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(SecretStoreWithoutService, APasswordIsKeptForTheRunOnly) {
    FreshHome home;
    ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + home.Native("ingen-buss"));
    TraceCapture trace;
    CDesktopPasswordStore store;
    CString password;
    EXPECT_FALSE(store.Lookup("anna@exempel.se", password));
    store.Store("anna@exempel.se", "Körning-1");
    EXPECT_TRUE(TraceContains(trace, "gäller bara under den här körningen"));
    ASSERT_TRUE(store.Lookup("anna@exempel.se", password));
    EXPECT_EQ(password, "Körning-1");
    for (const CString& line : trace.lines) EXPECT_LT(line.Find("rning-1"), 0) << line.c_str();
    store.Remove("anna@exempel.se");
    EXPECT_FALSE(store.Lookup("anna@exempel.se", password));
}

TEST(SecretStoreWithKeyring, StoreFindAndRemoveThroughLibsecret) {
    FreshHome home;
    PrivateKeyring keyring;
    std::string error;
    if (!keyring.Start(home, error)) GTEST_SKIP() << "no keyring daemon on a private bus in this sandbox: " << error;
    TraceCapture trace;
    CDesktopPasswordStore store;
    store.Store("anna@exempel.se", "Nyckelring-7ö");
    store.Store("bo@exempel.se", "Annat-8");
    EXPECT_FALSE(TraceContains(trace, "Lösenordstjänsten")) << (trace.lines.empty() ? "" : trace.lines[0].c_str());
    // A second store object finds it: it is in the keyring, not in memory.
    CDesktopPasswordStore other;
    CString password;
    ASSERT_TRUE(other.Lookup("anna@exempel.se", password));
    EXPECT_EQ(password, "Nyckelring-7ö");
    bool found = false;
    CString failure;
    ASSERT_TRUE(secretstore::Lookup("bo@exempel.se", password, found, failure)) << failure.c_str();
    EXPECT_TRUE(found);
    EXPECT_EQ(password, "Annat-8");
    // The keyring's files hold no password in clear.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home.folder.Path())) {
        if (!entry.is_regular_file()) continue;
        const std::string content = ReadWhole(entry.path());
        EXPECT_EQ(content.find("Nyckelring-7"), std::string::npos) << entry.path();
    }
    other.Remove("anna@exempel.se");
    EXPECT_FALSE(store.Lookup("anna@exempel.se", password));
    ASSERT_TRUE(secretstore::Lookup("anna@exempel.se", password, found, failure)) << failure.c_str();
    EXPECT_FALSE(found);
    EXPECT_TRUE(store.Lookup("bo@exempel.se", password));
}
