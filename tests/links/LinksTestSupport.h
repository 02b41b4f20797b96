// Shared set-up of the online links' tests: a home of its own with the
// application object (shelltest), a password store and questions that the
// test scripts, and the component's configuration forgotten afterwards.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "foundation/TraceCapture.h"
#include "links/online/CheckConnectionThread.h"
#include "links/online/OnlineLink.h"
#include "links/online/OnlineServices.h"
#include "links/online/PasswordStore.h"
#include "shell/ShellTestSupport.h"

namespace linkstest {

// Remembers passwords in memory and records what it was asked.
class FakePasswordStore : public COnlinePasswordStore {
public:
    FakePasswordStore() { SetOnlinePasswordStore(this); }
    ~FakePasswordStore() override { SetOnlinePasswordStore(nullptr); }
    void Store(const CString& user, const CString& password) override {
        log.push_back("store " + user + " " + password);
        passwords[user] = password;
    }
    bool Lookup(const CString& user, CString& password) override {
        auto it = passwords.find(user);
        if (it == passwords.end()) return false;
        password = it->second;
        return true;
    }
    void Remove(const CString& user) override {
        log.push_back("remove " + user);
        passwords.erase(user);
    }
    std::map<CString, CString> passwords;
    std::vector<CString> log;
};

// The login and customer questions answered from a script.
class ScriptedLinkUi : public COnlineLinkUi {
public:
    struct PasswordAnswer {
        int result;
        CString password;
        bool remember;
    };
    ScriptedLinkUi() { SetOnlineLinkUi(this); }
    ~ScriptedLinkUi() override { SetOnlineLinkUi(nullptr); }
    int AskPassword(const CString& user, CString& password, bool& remember) override {
        asked.push_back(user);
        if (onAsk) onAsk();
        if (passwords.empty()) return 2;
        const PasswordAnswer answer = passwords.front();
        passwords.pop_front();
        password = answer.password;
        remember = answer.remember;
        return answer.result;
    }
    int SelectCompany(const std::vector<CString>& rows, const CString& user, int& chosen) override {
        shownRows = rows;
        selectUser = user;
        ++selections;
        chosen = selectChosen;
        return selectResult;
    }
    std::deque<PasswordAnswer> passwords;
    std::vector<CString> asked;
    std::function<void()> onAsk;
    std::vector<CString> shownRows;
    CString selectUser;
    int selections = 0;
    int selectResult = 2;
    int selectChosen = -1;
};

class LinksTest : public shelltest::ShellTest {
protected:
    void TearDown() override {
        WaitForAbandonedThreads();
        NLCMiscFunc::Reset();
        shelltest::ShellTest::TearDown();
    }
    // The folder of "NLComm.ini" and the file's bytes ("" when missing).
    CString UserDataFolder() const { return home.Config() + "XELD/XELD Samtrak/"; }
    std::string IniBytes() const { return home.folder.Read(".config/XELD/XELD Samtrak/NLComm.ini"); }
    bool IniExists() const { return home.folder.Exists(".config/XELD/XELD Samtrak/NLComm.ini"); }
    // Starts the application with these settings lines (section
    // "XELD Samtrak") and configures the component.
    CSamtrakApp& StartConfigured(const std::string& settingsLines) {
        WriteSettingsBytes("[XELD Samtrak]\r\n" + settingsLines);
        CSamtrakApp& a = StartApp();
        WriteOnlineServicesIni();
        return a;
    }
};

// Runs the event loop until the condition holds or the time is up; whether
// it held.
inline bool RunUntil(const std::function<bool()>& condition, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs) return false;
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

// Whether any captured trace line contains the text.
inline bool TraceContains(const TraceCapture& trace, const char* text) {
    for (const CString& line : trace.lines)
        if (line.Find(text) >= 0) return true;
    return false;
}

}  // namespace linkstest
