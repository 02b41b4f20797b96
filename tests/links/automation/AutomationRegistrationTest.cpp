// The registration file of the automation object and the start without a
// session bus.
#include <sys/stat.h>

#include <QDBusConnection>

#include <filesystem>

#include "AutomationTestSupport.h"
#include "foundation/TraceCapture.h"
#include "links/LinksTestSupport.h"
#include "links/automation/AutomationRegistration.h"
#include "links/automation/AutomationServer.h"

namespace {

using namespace automationtest;

// The first case compares text alone, the second writes the file under the fixture's home and
// reads it back, and the third starts a server on a bus address that nobody listens on.
class AutomationRegistrationTest : public AutomationTest {
protected:
    // Spelled out here instead of asked of AutomationServiceFilePath, so a wrong answer from that
    // function cannot also mislead the checks that read the file.
    std::string ServiceFile() const {
        return home.Native(".local/share/dbus-1/services/XELDSamtrak.Application.service");
    }
};

TEST_F(AutomationRegistrationTest, FileTextQuotesPathsThatNeedIt) {
    struct Case {
        const char* program;
        const char* exec;
    };
    // Letters, digits and / . _ + - stay bare, while a space, a non-ASCII letter or a $ puts the
    // whole path in single quotes. A single quote cannot be escaped inside such quotes, so in
    // o'hara the quoting is closed, an escaped quote is written and the quoting is opened again.
    const Case cases[] = {
        {"/opt/xeld/samtrak", "/opt/xeld/samtrak"},
        {"/opt/x_y.z+1-2/samtrak", "/opt/x_y.z+1-2/samtrak"},
        {"/home/anna/Mina program/samtrak", "'/home/anna/Mina program/samtrak'"},
        {"/home/åsa/samtrak", "'/home/åsa/samtrak'"},
        {"/home/o'hara/samtrak", "'/home/o'\\''hara/samtrak'"},
        {"/tmp/$HOME/samtrak", "'/tmp/$HOME/samtrak'"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AutomationServiceFileText(c.program),
                  CString("[D-BUS Service]\nName=XELDSamtrak.Application\nExec=") + c.exec + " -Automation\n")
            << c.program;
    }
}

TEST_F(AutomationRegistrationTest, WrittenWhenItDiffersAndRemoved) {
    EXPECT_EQ(AutomationServiceFilePath(), home.Data() + "dbus-1/services/XELDSamtrak.Application.service");
    ASSERT_TRUE(WriteAutomationRegistration("/opt/xeld/samtrak"));
    EXPECT_EQ(TempFolder::ReadText(ServiceFile()),
              "[D-BUS Service]\nName=XELDSamtrak.Application\nExec=/opt/xeld/samtrak -Automation\n");
    // The same text is left alone (its inode stays); another is replaced.
    struct stat before {};
    ASSERT_EQ(::stat(ServiceFile().c_str(), &before), 0);
    ASSERT_TRUE(WriteAutomationRegistration("/opt/xeld/samtrak"));
    struct stat same {};
    ASSERT_EQ(::stat(ServiceFile().c_str(), &same), 0);
    EXPECT_EQ(same.st_ino, before.st_ino);
    ASSERT_TRUE(WriteAutomationRegistration("/usr/local/bin/samtrak"));
    EXPECT_EQ(TempFolder::ReadText(ServiceFile()),
              "[D-BUS Service]\nName=XELDSamtrak.Application\nExec=/usr/local/bin/samtrak -Automation\n");
    // Nothing is left beside it.
    int entries = 0;
    // Each entry of the folder counts, so a temporary file left by either write would make it 2.
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(home.Native(".local/share/dbus-1/services")))
        ++entries;
    EXPECT_EQ(entries, 1);
    EXPECT_TRUE(RemoveAutomationRegistration());
    EXPECT_FALSE(std::filesystem::exists(ServiceFile()));
    // The second removal finds no file and still reports success, so a caller may repeat it.
    EXPECT_TRUE(RemoveAutomationRegistration());
}

TEST_F(AutomationRegistrationTest, WithoutASessionBusNothingIsServed) {
    TraceCapture trace;
    const QString name = QStringLiteral("automation-no-bus");
    {
        // Nothing has made a socket at this path, so the connection fails. The inner block ends
        // the server before disconnectFromBus gives up the connection's name.
        CAutomationServer server(host, QDBusConnection::connectToBus(QStringLiteral("unix:path=") +
                                                                         QString::fromStdString(home.Native("ingen")),
                                                                     name),
                                 true);
        EXPECT_FALSE(server.Start());
    }
    QDBusConnection::disconnectFromBus(name);
    EXPECT_TRUE(linkstest::TraceContains(trace, "ingen sessionsbuss"));
    // Neither the failed start nor the end of the server may ask the host to close.
    EXPECT_EQ(host.quietCloses, 0);
}

}  // namespace
