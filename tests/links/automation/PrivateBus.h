// A session bus of the test's own: dbus-daemon with a configuration written
// by the test (a listen address in the test's folder, the test home's
// "dbus-1/services" as its only service folder), started with the test's
// environment so that a program it starts runs in the same isolated home.
// DBUS_SESSION_BUS_ADDRESS points at it while the object lives; the daemon
// is ended by its own process at the end.
#pragma once

#include <QProcess>

#include <filesystem>
#include <memory>
#include <string>

#include "TempFolder.h"
#include "shell/ShellTestSupport.h"

namespace automationtest {

class PrivateBus {
public:
    ~PrivateBus() {
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.terminate();
            if (!m_daemon.waitForFinished(10000)) m_daemon.kill();
            m_daemon.waitForFinished(5000);
        }
    }
    // False, with the reason, when the daemon does not start.
    bool Start(const std::string& folder, const std::string& serviceFolder, std::string& error) {
        std::filesystem::create_directories(folder);
        std::filesystem::create_directories(serviceFolder);
        const std::string config = folder + "/bus.conf";
        TempFolder::WriteText(config,
                              "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                              " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                              "<busconfig>\n"
                              "  <type>session</type>\n"
                              "  <listen>unix:path=" + folder + "/socket</listen>\n"
                              "  <servicedir>" + serviceFolder + "</servicedir>\n"
                              "  <policy context=\"default\">\n"
                              "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                              "    <allow eavesdrop=\"true\"/>\n"
                              "    <allow own=\"*\"/>\n"
                              "  </policy>\n"
                              "</busconfig>\n");
        address = "unix:path=" + folder + "/socket";
        m_env = std::make_unique<shelltest::ScopedEnv>("DBUS_SESSION_BUS_ADDRESS", address);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        m_daemon.setProcessEnvironment(environment);
        m_daemon.start("dbus-daemon", {"--nofork", "--nopidfile", "--print-address=1",
                                       QString::fromStdString("--config-file=" + config)});
        if (!m_daemon.waitForStarted(20000)) {
            error = "dbus-daemon cannot be started";
            return false;
        }
        // The daemon prints its address once it listens.
        if (!m_daemon.waitForReadyRead(20000)) {
            error = "dbus-daemon did not listen: " + m_daemon.readAllStandardError().toStdString();
            return false;
        }
        return true;
    }

    std::string address;

private:
    QProcess m_daemon;
    std::unique_ptr<shelltest::ScopedEnv> m_env;
};

}  // namespace automationtest
