// The automation object on a session bus of the test's own: the server in
// this process over a recording program, reached through the component
// registry's client (every call is a call to this process's own name, so
// none may wait for itself); and the real program, registered by its
// switch, started by the bus for a caller's first call and ended after the
// last caller let it go.
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QProcess>

#include <signal.h>

#include <filesystem>
#include <fstream>

#include "AutomationTestSupport.h"
#include "links/LinksTestSupport.h"
#include "PrivateBus.h"
#include "foundation/TraceCapture.h"
#include "foundation/format/VersionInfo.h"
#include "links/automation/AutomationApplication.h"
#include "links/automation/AutomationClient.h"
#include "links/automation/AutomationRegistration.h"
#include "links/automation/AutomationServer.h"
#include "model/currency/Valuta.h"
#include "model/data/SamtrakData.h"
#include "model/services/ShellServices.h"
#include "platform/FileSystem.h"

namespace {

using namespace automationtest;
using linkstest::RunUntil;
using linkstest::TraceContains;


// An own connection to the private bus under a name of the test's.
class BusConnection {
public:
    BusConnection(const std::string& address, const char* name)
        : m_name(QString::fromLatin1(name)),
          connection(QDBusConnection::connectToBus(QString::fromStdString(address), m_name)) {}
    ~BusConnection() { QDBusConnection::disconnectFromBus(m_name); }

private:
    QString m_name;

public:
    QDBusConnection connection;
};

// The client object of the registry, as the import's link makes it.
std::unique_ptr<IAutomationObject> CreateClient() {
    std::unique_ptr<IAutomationObject> object;
    EXPECT_EQ(CreateComponent<IAutomationObject>("XELDSamtrak.Application", object), S_OK);
    return object;
}

class AutomationBusTest : public AutomationTest {
protected:
    void SetUp() override {
        std::string error;
        if (!bus.Start(home.Native("bus"), home.Native(".local/share/dbus-1/services"), error))
            GTEST_SKIP() << "no private session bus in this sandbox: " << error;
        RegisterAutomationClient();
    }
    void TearDown() override { (void)UnregisterComponent(kAutomationClassId); }

    PrivateBus bus;
};

TEST_F(AutomationBusTest, ClientAndServerInOneProcessCarryTextsAndAdmitOneCaller) {
    // Names with letters beyond ASCII in the folders and the companies.
    const auto native = [](const char* cp1252) { return codepage::Cp1252ToUtf8(cp1252); };
    home.folder.Write(native("Mappen åäö/Bolag Åäö/BOLAG.BIN"),
                      FormatBolagRecord("BOLAG", CString("Ärlig Öl & Må AB")).str());
    home.folder.Write(native("Mappen åäö/Bolag Åäö/Koncern ö 2024/bin/SamkData.bin"), "QZX");
    const CString dataFolder = home.Home() + "Mappen åäö/";
    host.silent = true;

    BusConnection serverBus(bus.address, "automation-server");
    CAutomationServer server(host, serverBus.connection, false);
    ASSERT_TRUE(server.Start());
    {
        // A second copy cannot have the name and serves nothing.
        TraceCapture trace;
        BusConnection otherBus(bus.address, "automation-other");
        CAutomationServer other(host, otherBus.connection, false);
        EXPECT_FALSE(other.Start());
        EXPECT_TRUE(TraceContains(trace, "XELDSamtrak.Application har redan ett annat program"));
    }

    std::unique_ptr<IAutomationObject> first = CreateClient();
    ASSERT_NE(first, nullptr);
    CString reply;
    ASSERT_EQ(first->Invoke(1, "", reply), S_OK);
    EXPECT_EQ(reply, CString("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?><XELDSamtrakCOM Program=\"Pelgo "
                             "Samtrak\" Version='4.12.1.7'>") +
                         kOkInfo + "</XELDSamtrakCOM>");
    ASSERT_EQ(first->Invoke(2, Request(("Path='" + dataFolder + "'").c_str()), reply), S_OK);
    EXPECT_GE(reply.Find(("<Companies Path='" + dataFolder +
                          "'><Company Directory='Bolag Åäö' Name='Ärlig Öl &amp; Må AB'>"
                          "<Samtrak  Directory='Koncern ö 2024'/></Company></Companies>")
                             .c_str()),
              0)
        << reply.c_str();
    ASSERT_EQ(first->Invoke(3, Request(("Path='" + dataFolder + "Bolag Åäö/Koncern ö 2024' Export='TAB'").c_str()),
                            reply),
              S_OK);
    EXPECT_GE(reply.Find(("<Info Path='" + Runtime() + "XELDSamtrakComTemp0/COMTABExport.usr' Status='OK'").c_str()),
              0)
        << reply.c_str();
    EXPECT_EQ(host.log.front(), "open " + dataFolder + "Bolag Åäö/Koncern ö 2024/");
    EXPECT_EQ(first->Invoke(4, "", reply), static_cast<HRESULT>(0x80070057u));
    EXPECT_EQ(server.ObjectCount(), 1);

    // A second caller is refused while the first holds the lock.
    std::unique_ptr<IAutomationObject> second = CreateClient();
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(second->Invoke(1, "", reply), S_OK);
    EXPECT_GE(reply.Find(kOneCallerInfo), 0) << reply.c_str();
    EXPECT_EQ(server.ObjectCount(), 2);
    first.reset();
    ASSERT_TRUE(RunUntil([&] { return server.ObjectCount() == 1; }, 10000));
    EXPECT_EQ(host.quietCloses, 0);
    ASSERT_EQ(second->Invoke(1, "", reply), S_OK);
    EXPECT_GE(reply.Find(kOkInfo), 0) << reply.c_str();

    // A caller that leaves the bus without Release loses its object and lock.
    {
        BusConnection raw(bus.address, "automation-raw");
        QDBusMessage call = QDBusMessage::createMethodCall("XELDSamtrak.Application", "/XELDSamtrak/Application",
                                                           "XELDSamtrak.Application", "GetSamtrakVersion");
        // The server runs in this thread: the reply is waited for with the
        // events running.
        QDBusPendingCall pending = raw.connection.asyncCall(call);
        ASSERT_TRUE(RunUntil([&] { return pending.isFinished(); }, 10000));
        const QDBusMessage answer = pending.reply();
        ASSERT_EQ(answer.type(), QDBusMessage::ReplyMessage);
        EXPECT_TRUE(answer.arguments().first().toString().contains(u"kan bara anropas"));
        ASSERT_TRUE(RunUntil([&] { return server.ObjectCount() == 2; }, 10000));
    }
    ASSERT_TRUE(RunUntil([&] { return server.ObjectCount() == 1; }, 10000));
    // The last object gone: the silent program closes quietly.
    second.reset();
    ASSERT_TRUE(RunUntil([&] { return server.ObjectCount() == 0; }, 10000));
    EXPECT_EQ(host.quietCloses, 1);
}

TEST_F(AutomationBusTest, AStartForAutomationWithoutACallEnds) {
    host.silent = true;
    struct Case {
        bool automationStart;
        bool call;
        int quietCloses;
    };
    for (const Case& c : {Case{true, false, 1}, Case{true, true, 0}, Case{false, false, 0}}) {
        host.quietCloses = 0;
        BusConnection serverBus(bus.address, "automation-idle");
        CAutomationServer server(host, serverBus.connection, c.automationStart);
        server.SetIdleInterval(100);
        ASSERT_TRUE(server.Start());
        std::unique_ptr<IAutomationObject> client = CreateClient();
        ASSERT_NE(client, nullptr);
        CString reply;
        if (c.call) {
            ASSERT_EQ(client->Invoke(1, "", reply), S_OK);
        }
        // Well past the interval, the events running.
        (void)RunUntil([] { return false; }, 400);
        EXPECT_EQ(host.quietCloses, c.quietCloses) << c.automationStart << c.call;
        client.reset();
        (void)RunUntil([&] { return server.ObjectCount() == 0; }, 5000);
    }
}

// The real program: its group file written by the model's writer.
CString WriteRealGroup(const TempFolder& folder, const std::string& relative) {
    const CString groupFolder = folder.Cp1252() + codepage::Utf8ToCp1252(relative) + "/";
    std::filesystem::create_directories(folder.Native(relative));
    CSamtrakData group;
    ShellServices().groupFolder = groupFolder;
    group.m_bOpen = 1;
    CPDateEx start;
    start.SetText("2024-01-01");
    CPDateEx end;
    end.SetText("2024-12-31");
    group.m_RakStart = start;
    group.m_RakSlut = end;
    auto valuta = std::make_unique<CValuta>();
    valuta->m_strNamn = "Euro";
    valuta->m_strKod = "EUR";
    valuta->SetFileField(CValuta::kAntal, "1");
    group.GetValutaData().Add(std::move(valuta));
    // Written only through the folder the group's lock holds, as the
    // program writes it.
    EXPECT_TRUE(group.Lock());
    EXPECT_TRUE(group.SaveFile());
    group.Clear();
    group.SetModified(0);
    ShellServices().groupFolder.Empty();
    return groupFolder;
}

// Runs the program with the arguments to its end; its exit code.
int RunProgram(const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(SAMTRAK_PROGRAM), arguments);
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished(5000);
        return -1;
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// Whether the process has ended (gone, or a zombie not yet reaped).
bool ProcessEnded(qint64 pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return true;
    const size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z';
}

TEST_F(AutomationBusTest, RealProgramIsRegisteredStartedByACallAndEndsAfterTheLastCaller) {
    const std::string servicePath = home.Native(".local/share/dbus-1/services/XELDSamtrak.Application.service");
    ASSERT_EQ(RunProgram({"/RegServer"}), 0);
    ASSERT_TRUE(std::filesystem::exists(servicePath));
    EXPECT_EQ(TempFolder::ReadText(servicePath),
              "[D-BUS Service]\nName=XELDSamtrak.Application\nExec=" +
                  std::filesystem::canonical(SAMTRAK_PROGRAM).string() + " -Automation\n");

    // A data folder with one company and its group accounts.
    const std::string company = "data/5566778899";
    home.folder.Write(company + "/BOLAG.BIN", FormatBolagRecord("BOLAG", CString("Moder Åberg AB")).str());
    const CString group = WriteRealGroup(home.folder, company + "/Koncern 2024");

    std::unique_ptr<IAutomationObject> first = CreateClient();
    ASSERT_NE(first, nullptr) << "the registration file makes the name startable";
    CString reply;
    ASSERT_EQ(first->Invoke(1, "", reply), S_OK);
    EXPECT_EQ(reply, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?><XELDSamtrakCOM Program=\"Pelgo Samtrak\" "
                     "Version='" +
                         GetModuleVersionString("FileVersion") + "'>" + kOkInfo + "</XELDSamtrakCOM>");
    BusConnection watch(bus.address, "automation-watch");
    const QDBusReply<uint> pid = watch.connection.interface()->servicePid("XELDSamtrak.Application");
    ASSERT_TRUE(pid.isValid());

    ASSERT_EQ(first->Invoke(2, Request(("Path='" + Data() + "' RakenskapsAr='JA'").c_str()), reply), S_OK);
    EXPECT_GE(reply.Find(("<Companies Path='" + Data() +
                          "'><Company Directory='5566778899' Name='Moder Åberg AB'><Samtrak  Directory='Koncern "
                          "2024' RakenskapsArStart='2024-01-01' RakenskapsArSlut='2024-12-31'/></Company>"
                          "</Companies><Info Status='OK' ErrorText=''></Info>")
                             .c_str()),
              0)
        << reply.c_str();

    ASSERT_EQ(first->Invoke(3, Request(("Path='" + group + "' Export='TAB'").c_str()), reply), S_OK);
    const CString exported = Runtime() + "XELDSamtrakComTemp0/COMTABExport.usr";
    EXPECT_GE(reply.Find(("<Info Path='" + exported + "' Status='OK' ErrorText=''>").c_str()), 0) << reply.c_str();
    EXPECT_GT(std::filesystem::file_size(home.Native("run/XELDSamtrakComTemp0/COMTABExport.usr")), 0u);
    // The sub-group export: the next free folder, the program's own file.
    ASSERT_EQ(first->Invoke(3, Request(("Path='" + group + "' Export='smk'").c_str()), reply), S_OK);
    const CString subGroup = Runtime() + "XELDSamtrakComTemp1/XVCOMSMKExport.smk";
    EXPECT_GE(reply.Find(("<Info Path='" + subGroup + "' Status='OK' ErrorText=''>").c_str()), 0) << reply.c_str();
    EXPECT_GT(std::filesystem::file_size(home.Native("run/XELDSamtrakComTemp1/XVCOMSMKExport.smk")), 0u);

    std::unique_ptr<IAutomationObject> second = CreateClient();
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(second->Invoke(1, "", reply), S_OK);
    EXPECT_GE(reply.Find(kOneCallerInfo), 0) << reply.c_str();
    first.reset();
    ASSERT_TRUE(RunUntil(
        [&] {
            CString answer;
            return second->Invoke(1, "", answer) == S_OK && answer.Find(kOkInfo) >= 0;
        },
        20000));
    EXPECT_FALSE(ProcessEnded(pid.value()));
    second.reset();
    EXPECT_TRUE(RunUntil([&] { return ProcessEnded(pid.value()); }, 60000)) << "the program ends after the last caller";

    ASSERT_EQ(RunProgram({"/Unregserver"}), 0);
    EXPECT_FALSE(std::filesystem::exists(servicePath));
}

}  // namespace
