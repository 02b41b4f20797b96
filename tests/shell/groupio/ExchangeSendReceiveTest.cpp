// Sending and receiving a closing through a fake exchange server: the
// arguments of both start modes, the last disk path, the reopened closing,
// the company file of a received closing and the names a peer sends.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/env/EnvFunctions.h"
#include "shell/FolderOpsSupport.h"
#include "shell/ShellTestSupport.h"
#include "foundation/format/StrUtil.h"
#include "model/GroupFileBuilder.h"
#include "model/services/KHAppData.h"
#include "platform/QAMExchange2Interface.h"
#include "shell/frame/FrameTools.h"
#include "shell/group/GroupFolderOps.h"
#include "shell/groupio/ExchangeSendReceive.h"

namespace {

using shelltest::RecordingFrame;

// What the fake server was asked and answers.
struct ExchangeScript {
    // Used by the send and receive calls alone; setting the header succeeds whatever stands here.
    // A failing value also holds back the out values and the path, so a test that sets one sees
    // the caller's own values stay as they were.
    HRESULT result = S_OK;
    // Out values of a receive, and the path both calls hand back.
    CString kundNr, namn, orgNr, companyType, bokslut;
    // Differs from the path the host starts with, so a changed last disk path can only have come
    // from the server's answer.
    CString savePathOut = "/media/usb/";
    // Runs inside the call (the server writing its files).
    std::function<void()> onCall;
    // One entry for each header, send or receive call, in call order. A transfer therefore leaves
    // two entries, the header first. The fake does not empty the list, so tests that loop over
    // cases clear it themselves.
    std::vector<std::string> calls;
};

// Server double that writes each header, send and receive call into the script and answers from
// it. The code under test creates the object through the component registration, so a test never
// holds it and steers it through the shared script instead. The calls that no test here scripts
// answer E_FAIL and leave no entry.
class FakeExchange : public IQAMExchange2 {
public:
    explicit FakeExchange(ExchangeScript& script) : m_script(script) {}
    HRESULT SetHeaderText(const CString& header) override {
        m_script.calls.push_back("SetHeaderText " + header.str());
        return S_OK;
    }
    // The call is recorded before anything can fail, so the arguments can be checked for a refused
    // send too. The out path is written on success alone, which lets a test see whether the caller
    // keeps its old path after a failure.
    HRESULT SendSamtrak(const CString& dataDir, const CString& kundNr, const CString& namn, const CString& orgNr,
                        const CString& companyType, const CString& bokslut, int16_t email, const CString& pathIn,
                        CString& pathOut, int16_t ftgVersion) override {
        // The arguments are joined in parameter order without the out path. An empty customer
        // number thus shows as two bars in a row, as in "556000-0000||Moder AB".
        m_script.calls.push_back(FormatString("SendSamtrak %s|%s|%s|%s|%s|%s|%d|%s|%d", dataDir, kundNr, namn, orgNr,
                                              companyType, bokslut, email, pathIn, ftgVersion)
                                     .str());
        if (m_script.onCall) m_script.onCall();
        if (SUCCEEDED(m_script.result)) pathOut = m_script.savePathOut;
        return m_script.result;
    }
    // Works in the same order as the send: record, run the hook, then answer. A failing result
    // returns before any out value is assigned, so the caller is left with the strings it passed
    // in.
    HRESULT ReceiveSamtrak(const CString& dataDir, CString& kundNr, CString& namn, CString& orgNr,
                           CString& companyType, CString& bokslut, const CString& pathIn, CString& pathOut,
                           const CString& orgNrIn, const CString& kundNrIn, int16_t ftgVersion) override {
        m_script.calls.push_back(
            FormatString("ReceiveSamtrak %s|%s|%s|%s|%d", dataDir, pathIn, orgNrIn, kundNrIn, ftgVersion).str());
        // Runs before the result is looked at, so files the hook writes are on disk when the
        // caller gets its answer, even a failing one.
        if (m_script.onCall) m_script.onCall();
        if (FAILED(m_script.result)) return m_script.result;
        kundNr = m_script.kundNr;
        namn = m_script.namn;
        orgNr = m_script.orgNr;
        companyType = m_script.companyType;
        bokslut = m_script.bokslut;
        pathOut = m_script.savePathOut;
        return S_OK;
    }
    HRESULT SendBokslut(const CString&, const CString&, const CString&, const CString&, const CString&,
                        const CString&, int16_t, const CString&, CString&, int16_t) override {
        return E_FAIL;
    }
    HRESULT ReceiveBokslut(const CString&, CString&, CString&, CString&, CString&, CString&, const CString&,
                           CString&, const CString&, const CString&, int16_t) override {
        return E_FAIL;
    }
    HRESULT GetRevisionInfo(const CString&, CString&, CString&, CString&, CString&) override { return E_FAIL; }
    HRESULT ReceiveRevision(const CString&, const CString&) override { return E_FAIL; }
    HRESULT SendRevisionUtanQAM(const CString&, const CString&, const CString&, const CString&, const CString&,
                                int16_t, const CString&, CString&, int16_t, int16_t) override {
        return E_FAIL;
    }

private:
    // A reference, because each object made through the registration must see what the test sets
    // between calls. The script belongs to the fixture and outlives the objects.
    ExchangeScript& m_script;
};

// Host double with plain public members: tests set the answers before a call and read the traces
// after it. It can be assigned as a whole, which the send test uses to start each case afresh.
class RecordingExchangeHost : public CExchangeHost {
public:
    CGroupFrameOps& Ops() override { return ops; }
    bool IsStandalone() override { return standalone; }
    CString GetLastDiskPath() override { return lastDiskPath; }
    // Writes the same member that the getter reads, so a path stored by one transfer becomes the
    // starting path of the next unless the test sets it back.
    void SetLastDiskPath(const CString& path) override { lastDiskPath = path; }
    // The incoming choice is copied first, so a test can check what the dialog was given even when
    // it is cancelled. A cancel leaves the choice unchanged. On OK four fields are overwritten,
    // while the data folder and the company folder flag stay as the caller set them.
    bool RunSendDialog(SendGroupChoice& choice) override {
        shownChoice = choice;
        if (!dialogOk) return false;
        choice.group = answer.group;
        choice.companyId = answer.companyId;
        choice.companyName = answer.companyName;
        choice.email = answer.email;
        return true;
    }
    void ReopenLastClosing() override { ++reopened; }

    RecordingFrame ops;
    bool standalone = true;
    CString lastDiskPath = "/home/anna/Dokument/";
    bool dialogOk = true;
    SendGroupChoice answer;
    SendGroupChoice shownChoice;
    int reopened = 0;
};

// Keeps the script, the host and a temporary data folder for each test. The server is not
// registered in SetUp, because one test needs it to be absent.
class ExchangeSendReceiveTest : public shelltest::ShellTest {
protected:
    // Fills two sets of launch data: those of this start and those of the open group. Tests that
    // check which set is used put other folders into the group's set before the call.
    void SetUp() override {
        ShellTest::SetUp();
        // The expected strings append a company folder directly to this path, so it has to end
        // with a separator.
        StartKHAppData().m_dataFolder = data.Cp1252();
        StartKHAppData().m_baseDir = CString("/klienter/4711/");
        // The customer number, name and organisation number here are what the client manager cases
        // expect to find among the server's arguments.
        CKHAppData& group = GroupKHAppData();
        group.m_baseDir = CString("/klienter/4711/");
        group.m_customerNo = CString("4711");
        group.m_name = CString("Moder AB");
        group.m_orgNo = CString("556000-0000");
        // The default answer names a company, as a standalone dialog does. The client manager
        // cases empty the company fields.
        host.answer.group = "Bokslut 2024";
        host.answer.companyId = "556000-0000";
        host.answer.companyName = "Moder AB";
    }

    // Registers the fake for the life of the returned object.
    std::unique_ptr<CComponentRegistration> RegisterServer() {
        // The factory makes a new fake at each request, all sharing one script. The caller has to
        // keep the returned pointer in a local variable: dropping it would end the registration
        // before the code under test asks for the server.
        return std::make_unique<CComponentRegistration>(kQAMExchange2ClassId, kQAMExchange2ProgId,
                                                        [this] { return std::make_unique<FakeExchange>(script); });
    }
    // A received closing's folder with a data file of a version that needs
    // no conversion.
    void WriteReceivedClosing(const std::string& company, const std::string& closing) {
        // Creating this path also creates the company folder above it, and a received company file
        // can only be written once that folder exists.
        const std::string folder = data.Native(company + "/" + closing + "/bin");
        std::filesystem::create_directories(folder);
        TempFolder::WriteAll(folder + "/SamkData.bin", modeltest::BuildGroupFile(kReceivedFileCurrentVersion));
    }
    // Comparing the whole list checks the number and the order of the boxes along with their
    // texts.
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : messages.boxes) texts.push_back(box.text.str());
        return texts;
    }
    std::vector<std::string> OpsCalls() const {
        std::vector<std::string> calls;
        for (const CString& call : host.ops.calls) calls.push_back(call.str());
        return calls;
    }

    TempFolder data;
    ExchangeScript script;
    RecordingExchangeHost host;
};

// Crosses the two start modes with the two ways of sending. Standalone sends from the chosen
// company's folder, with no customer number and a last argument of -1. The client manager sends
// from its base folder with its customer number and 0. Sending by e-mail passes -1 instead of 0
// and leaves the last disk path alone.
TEST_F(ExchangeSendReceiveTest, SendTakesItsArgumentsFromTheCompanyOrFromTheLaunchData) {
    struct Case {
        const char* name;
        bool standalone;
        bool email;
        std::string sent;
        // Whether the chosen closing is opened for the send, which happens in the standalone cases
        // alone.
        bool opened;
        CString lastDiskPath;
    };
    const std::string folder = data.Cp1252().str();
    // Read the first row against the fake's format: the data folder ends in 556000-0000, the
    // customer number is empty, then follow name, organisation number, company type 1, closing,
    // e-mail 0, the starting disk path and -1.
    const Case cases[] = {
        {"standalone, to a file", true, false,
         "SendSamtrak " + folder + "556000-0000||Moder AB|556000-0000|1|Bokslut 2024|0|/home/anna/Dokument/|-1",
         true, "/media/usb/"},
        {"standalone, by e-mail", true, true,
         "SendSamtrak " + folder + "556000-0000||Moder AB|556000-0000|1|Bokslut 2024|-1|/home/anna/Dokument/|-1",
         true, "/home/anna/Dokument/"},
        {"client manager, to a file", false, false,
         "SendSamtrak /klienter/4711/|4711|Moder AB|556000-0000|1|Bokslut 2024|0|/home/anna/Dokument/|0", false,
         "/media/usb/"},
        {"client manager, by e-mail", false, true,
         "SendSamtrak /klienter/4711/|4711|Moder AB|556000-0000|1|Bokslut 2024|-1|/home/anna/Dokument/|0", false,
         "/home/anna/Dokument/"},
    };
    const auto server = RegisterServer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script.calls.clear();
        // Replaces the host as a whole, so recorded calls, the last disk path and the reopen count
        // from the previous case cannot leak into this one.
        host = RecordingExchangeHost();
        host.standalone = c.standalone;
        host.answer.group = "Bokslut 2024";
        // Left empty for the client manager, so the name and number in its expected call must come
        // from the launch data and not from the dialog.
        host.answer.companyId = c.standalone ? "556000-0000" : "";
        host.answer.companyName = c.standalone ? "Moder AB" : "";
        host.answer.email = c.email;
        // A folder that matches neither start mode. Finding the start's folder here afterwards
        // proves that the send replaced it.
        GroupKHAppData().m_dataFolder = CString("/annan/");
        OnSendClosing(host);
        EXPECT_EQ(script.calls, (std::vector<std::string>{"SetHeaderText Pelgo Samtrak", c.sent}));
        // The dialog is rooted at this start's data folder, which the open
        // group's launch data take over.
        EXPECT_EQ(host.shownChoice.dataFolder, data.Cp1252());
        EXPECT_EQ(host.shownChoice.companyFolders, c.standalone);
        EXPECT_EQ(CString(GroupKHAppData().m_dataFolder), data.Cp1252());
        // The steps for leaving the current group, in the order they must come: changes are saved
        // before the windows close and the group is reset. They run even though no group is open
        // in these cases.
        std::vector<std::string> expected{"IsGroupOpen", "SaveModified", "CloseAllMDIChildren", "ResetGroup"};
        if (c.opened) {
            expected.push_back("OpenGroup " + folder + "556000-0000/Bokslut 2024/ 0 00100");
            // The closing opened for the send is closed again, so this pair comes a second time.
            expected.insert(expected.end(), {"CloseAllMDIChildren", "ResetGroup"});
        }
        EXPECT_EQ(OpsCalls(), expected);
        EXPECT_EQ(host.lastDiskPath, c.lastDiskPath);
        EXPECT_EQ(host.reopened, 0);  // no group was open
        EXPECT_TRUE(messages.boxes.empty());
    }
}

// Leaving the group for a send closes it, so the user should get the last closing back whatever
// the outcome. The rows differ in whether a group was open, whether the dialog was accepted and
// what the server answered.
TEST_F(ExchangeSendReceiveTest, SendReopensTheLastClosingAfterACancelOrAFailureButNotWhenNothingWasOpen) {
    struct Case {
        const char* name;
        bool groupOpen;
        bool dialogOk;
        HRESULT result;
        // Whether the server is reached at all. A cancelled dialog ends the send before even the
        // header is set.
        bool called;
        int reopened;
    };
    // In the third row the server answers E_ABORT: two calls are recorded, the disk path stays at
    // its start value, the closing is reopened once and no box appears.
    const Case cases[] = {
        {"cancelled dialog, group open", true, false, S_OK, false, 1},
        {"cancelled dialog, nothing open", false, false, S_OK, false, 0},
        {"the server cancels", true, true, E_ABORT, true, 1},
        {"sent", true, true, S_OK, true, 1},
    };
    const auto server = RegisterServer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script.calls.clear();
        script.result = c.result;
        // The host is kept between the cases here, so each value that a case depends on is set
        // again.
        host.reopened = 0;
        host.ops.groupOpen = c.groupOpen;
        host.dialogOk = c.dialogOk;
        host.lastDiskPath = "/home/anna/Dokument/";
        OnSendClosing(host);
        EXPECT_EQ(script.calls.size(), c.called ? 2u : 0u);
        EXPECT_EQ(host.reopened, c.reopened);
        // Only a transfer that was made moves the last disk path.
        EXPECT_EQ(host.lastDiskPath, CString(SUCCEEDED(c.result) && c.called ? "/media/usb/" : "/home/anna/Dokument/"));
        EXPECT_TRUE(messages.boxes.empty());
    }
}

// Two stops at different points. A failed save ends the send while the group is still open, so
// there is nothing to reopen. A closing that cannot be opened ends it after the group was left, so
// the last closing must come back.
TEST_F(ExchangeSendReceiveTest, SendStopsWhereTheGroupCannotBeLeftOrTheClosingNotOpened) {
    const auto server = RegisterServer();
    host.ops.groupOpen = true;
    host.ops.saveSucceeds = false;
    OnSendClosing(host);
    EXPECT_TRUE(script.calls.empty());
    EXPECT_EQ(host.reopened, 0);  // the group is still open

    host.ops.saveSucceeds = true;
    // Set again so that the second half starts with an open group, whatever the first half left
    // behind.
    host.ops.groupOpen = true;
    host.ops.openSucceeds = false;
    OnSendClosing(host);
    EXPECT_TRUE(script.calls.empty());
    // The count is not reset between the halves. It was 0 after the first, so this 1 belongs to
    // the second send.
    EXPECT_EQ(host.reopened, 1);
}

// Both commands create the server before they touch the group, so a missing server costs the user
// nothing: not even the question whether a group is open is asked.
TEST_F(ExchangeSendReceiveTest, SendAndReceiveWarnWhenTheServerCannotBeMade) {
    // A registration left over from elsewhere would make the checks below meaningless, so the test
    // stops here in that case.
    ASSERT_FALSE(IsComponentRegistered(kQAMExchange2ProgId));
    host.ops.groupOpen = true;
    OnSendClosing(host);
    OnReceiveClosing(host);
    // The code is printed in hexadecimal without a prefix, here 80040154, followed by the system's
    // text for it. Send and receive show the same message, hence the same text twice below.
    const std::string text = FormatString("%x: %s", static_cast<unsigned>(REGDB_E_CLASSNOTREG),
                                          GetSystemErrorText(REGDB_E_CLASSNOTREG))
                                 .str();
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{text, text}));
    // Nothing was closed.
    EXPECT_TRUE(host.ops.calls.empty());
    EXPECT_EQ(host.reopened, 0);
}

// Standalone passes the data folder, an empty customer number and -1; the client manager passes
// the base folder, its customer number and 0. Both pass the group's organisation number. The
// script hands back no organisation number, so the receive ends after the transfer without looking
// for a company file.
TEST_F(ExchangeSendReceiveTest, ReceiveTakesItsArgumentsFromTheDataFolderOrTheClient) {
    struct Case {
        const char* name;
        bool standalone;
        std::string call;
    };
    const std::string folder = data.Cp1252().str();
    const Case cases[] = {
        {"standalone", true, "ReceiveSamtrak " + folder + "|/home/anna/Dokument/|556000-0000||-1"},
        {"client manager", false, "ReceiveSamtrak /klienter/4711/|/home/anna/Dokument/|556000-0000|4711|0"},
    };
    const auto server = RegisterServer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script.calls.clear();
        host.ops.calls.clear();
        host.standalone = c.standalone;
        host.lastDiskPath = "/home/anna/Dokument/";
        // Both folders of the group's launch data are set to foreign values, so the checks after
        // the call show that the start's values took their place.
        GroupKHAppData().m_dataFolder = CString("/annan/");
        GroupKHAppData().m_baseDir = CString("/annan/bas/");
        OnReceiveClosing(host);
        EXPECT_EQ(script.calls, (std::vector<std::string>{"SetHeaderText Pelgo Samtrak", c.call}));
        EXPECT_EQ(CString(GroupKHAppData().m_dataFolder), data.Cp1252());
        EXPECT_EQ(CString(GroupKHAppData().m_baseDir), CString("/klienter/4711/"));
        EXPECT_EQ(OpsCalls(), (std::vector<std::string>{"IsGroupOpen", "SaveModified", "CloseAllMDIChildren",
                                                        "ResetGroup"}));
        EXPECT_EQ(host.lastDiskPath, CString("/media/usb/"));
        EXPECT_TRUE(messages.boxes.empty());  // no organisation number came back
    }
}

// The company folder arrives with the closing, but without a company file, so the receive writes
// one from the name and company type the server handed back.
TEST_F(ExchangeSendReceiveTest, ReceiveCreatesAMissingCompanyFile) {
    const auto server = RegisterServer();
    script.orgNr = "556677-8899";
    script.namn = "Dotter & Co AB";
    script.companyType = "3";
    script.bokslut = "Bokslut 2024";
    // Has to run inside the call: a real server has the files in place when it returns, and the
    // company file needs the folder.
    script.onCall = [this] { WriteReceivedClosing("556677-8899", "Bokslut 2024"); };
    OnReceiveClosing(host);
    EXPECT_TRUE(messages.boxes.empty());
    // The name is quoted because it contains spaces, the ampersand is kept as it is, and lines end
    // with CR LF.
    EXPECT_EQ(data.Read("556677-8899/BOLAG.BIN"), "#BOLAG \"Dotter & Co AB\"\r\n#COMPANYTYPE 3\r\n");
}

// With no hook set, the folder 556677-8899 does not exist when the company file is to be written.
// The receive reports the full path in one box and does not create the folder itself.
TEST_F(ExchangeSendReceiveTest, ACompanyFileThatCannotBeCreatedEndsTheReceive) {
    const auto server = RegisterServer();
    script.orgNr = "556677-8899";
    script.namn = "Dotter AB";
    script.companyType = "1";
    script.bokslut = "Bokslut 2024";
    // The server made no company folder.
    OnReceiveClosing(host);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Kan inte skapa datafil i '" + data.Cp1252().str() +
                                                     "556677-8899/BOLAG.BIN'"}));
    EXPECT_FALSE(data.Exists("556677-8899"));
}

TEST_F(ExchangeSendReceiveTest, AnotherCompanyFormIsTakenOnlyOnYesAndOnlyInItsLine) {
    struct Case {
        const char* name;
        const char* received;
        // Otherwise the number of the button pressed, counted from the left: 1 is Ja and 2 is Nej.
        int answer;  // 0: no question expected
        const char* stored;
    };
    // The third line stands for content that the receive does not know about. It has to survive a
    // change of form unaltered.
    const std::string before = "#BOLAG \"Moder AB\"\r\n#COMPANYTYPE 1\r\n#ANNAT kvar\r\n";
    const Case cases[] = {
        {"the same form asks nothing", "1", 0, "#BOLAG \"Moder AB\"\r\n#COMPANYTYPE 1\r\n#ANNAT kvar\r\n"},
        {"another form, Ja", "3", 1, "#BOLAG \"Moder AB\"\r\n#COMPANYTYPE 3\r\n#ANNAT kvar\r\n"},
        {"another form, Nej", "3", 2, "#BOLAG \"Moder AB\"\r\n#COMPANYTYPE 1\r\n#ANNAT kvar\r\n"},
    };
    const auto server = RegisterServer();
    script.orgNr = "556000-0000";
    // Differs from the stored "Moder AB" on purpose. The question shows this received name, but
    // the stored name must stay even after Ja, since only the form's line may change.
    script.namn = "Moder HB";
    script.bokslut = "Bokslut 2024";
    // All cases share this closing; only the company file is put back to its starting text for
    // each of them.
    WriteReceivedClosing("556000-0000", "Bokslut 2024");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data.Write("556000-0000/BOLAG.BIN", before);
        messages.boxes.clear();
        script.companyType = c.received;
        if (c.answer != 0) messages.QueueAnswer(c.answer);
        OnReceiveClosing(host);
        if (c.answer == 0) {
            EXPECT_TRUE(messages.boxes.empty());
        } else {
            // Stops the test when no box was shown, because the lines below index the first one.
            ASSERT_EQ(messages.boxes.size(), 1u);
            // Form 1 is shown as AB and form 3 as HB/KB.
            EXPECT_EQ(messages.boxes[0].text.str(),
                      "Aktuell företagsform (AB) för Moder HB skiljer sig från företagsform från emottaget (HB/KB). "
                      "Vill du byta till HB/KB?");
            EXPECT_EQ(messages.boxes[0].captions.str(), "&Ja;&Nej");
        }
        EXPECT_EQ(data.Read("556000-0000/BOLAG.BIN"), c.stored);
    }
}

// Following the link would do harm both ways: reading would reveal the private file's form in the
// question, and writing would change that file or copy its text into the shared folder. The setup
// makes either one visible.
TEST_F(ExchangeSendReceiveTest, TheCompanyFormIsNeverReadOrWrittenThroughALink) {
    // Another user of the shared company folder has put a link to a private
    // file of the user's at the company file's name.
    const std::string secret = "#BOLAG \"Hemligt AB\"\r\n#COMPANYTYPE 1\r\n#HEMLIGT 42\r\n";
    data.Write("privat/hemligt.txt", secret);
    const auto server = RegisterServer();
    script.orgNr = "556000-0000";
    script.namn = "Moder HB";
    script.bokslut = "Bokslut 2024";
    // Differs from the 1 in the private file. If the link were followed, the forms would disagree,
    // the question would name (AB), and Ja would lead on to the write.
    script.companyType = "3";
    WriteReceivedClosing("556000-0000", "Bokslut 2024");
    const std::string bolag = data.Native("556000-0000/BOLAG.BIN");
    // Frees the name, since symlink fails if something already stands there. Removing a file that
    // does not exist is no error.
    std::filesystem::remove(bolag);
    ASSERT_EQ(symlink(data.Native("privat/hemligt.txt").c_str(), bolag.c_str()), 0);
    messages.boxes.clear();
    messages.QueueAnswer(1);  // "Ja", should the form be asked about
    OnReceiveClosing(host);
    // The private file's form is never shown, its text never copied into
    // the shared folder, and the link is left as it was put.
    for (const auto& box : messages.boxes) EXPECT_EQ(box.text.Find("(AB)"), -1) << box.text.str();
    // Looks at the link itself and not at its target, so it also catches a receive that replaced
    // the link with an ordinary file.
    EXPECT_TRUE(std::filesystem::is_symlink(bolag));
    EXPECT_EQ(data.Read("privat/hemligt.txt"), secret);
}

// The organisation number and the closing become folder names under the data folder, so a value
// with path parts could lead out of it. Each row spoils one of the two and keeps the other valid,
// which shows that both are checked.
TEST_F(ExchangeSendReceiveTest, NamesAPeerSendsMustBeFolderNames) {
    struct Case {
        const char* name;
        const char* orgNr;
        const char* bokslut;
        // The message repeats the refused name unchanged, so an empty closing shows as a pair of
        // quotes with nothing between them.
        const char* refused;
    };
    const Case cases[] = {
        {"a path as organisation number", "../../etc", "Bokslut 2024", "../../etc"},
        {"a path as closing", "556000-0000", "../Annat", "../Annat"},
        {"an empty closing", "556000-0000", "", ""},
    };
    const auto server = RegisterServer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.boxes.clear();
        script.orgNr = c.orgNr;
        script.bokslut = c.bokslut;
        script.namn = "Moder AB";
        script.companyType = "1";
        OnReceiveClosing(host);
        EXPECT_EQ(BoxTexts(), (std::vector<std::string>{FormatString("Det mottagna bokslutet kan inte sparas: '%s' "
                                                                     "kan inte användas som mappnamn.",
                                                                     c.refused)
                                                            .str()}));
        // No company file was written anywhere.
        EXPECT_FALSE(data.Exists("556000-0000/BOLAG.BIN"));
        EXPECT_FALSE(std::filesystem::exists(data.Native("../etc")));
    }
}

// E_ABORT is the user's own cancel and needs no message, while another failure such as E_POINTER
// gives exactly one. In both cases the last disk path stays and no company folder appears.
TEST_F(ExchangeSendReceiveTest, ACancelledReceiveSaysNothingAndWritesNothing) {
    const auto server = RegisterServer();
    struct Case {
        HRESULT result;
        bool told;
    };
    for (const Case c : {Case{E_ABORT, false}, Case{E_POINTER, true}}) {
        messages.boxes.clear();
        script.result = c.result;
        script.orgNr = "556000-0000";
        OnReceiveClosing(host);
        EXPECT_EQ(messages.boxes.size(), c.told ? 1u : 0u);
        EXPECT_EQ(host.lastDiskPath, CString("/home/anna/Dokument/"));
        EXPECT_FALSE(data.Exists("556000-0000"));
    }
}

}  // namespace
