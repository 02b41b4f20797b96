// The online link without a network: the configuration file, the login
// loop over a scripted service and scripted questions.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "LinksTestSupport.h"

namespace {

using namespace linkstest;

// Checks how the settings become NLComm.ini and the component's configuration, and how
// CallWithLogin retries a refused login. The ini tests write their own settings and compare roots,
// file content and trace lines. The login tests share one configuration and script the store, the
// questions and the service: a call records the password it would send and returns the next code,
// and after a refusal the password from the prompt goes into the next call. The component's
// configuration is process-wide, so TearDown resets it.
class OnlineIniTest : public LinksTest {};

// A request whose answers come from a script; it records the password each
// call would send.
class ScriptedService : public NLCWebServiceUserRequest {
public:
    // Replaces the whole request, so nothing is sent. Codes are used up from the front and an
    // empty script answers kNlcOk, so a test that expects a refusal has to script it.
    int Call() override {
        CString password;
        sent.push_back(TakePassword(password) ? password : CString("<inget>"));
        const int code = codes.empty() ? kNlcOk : codes.front();
        if (!codes.empty()) codes.pop_front();
        return code;
    }
    std::deque<int> codes;
    std::vector<CString> sent;

protected:
    CString GetEndpoint(const NlcConfig&) const override { return CString(); }
    const char* GetOperation() const override { return "Scripted"; }
    bool ReadResult(const QJsonObject&) override { return true; }
};

class CallWithLoginTest : public LinksTest {
protected:
    void SetUp() override {
        LinksTest::SetUp();
        StartConfigured("PelgoXeldUrl=www.exempel.se\r\n");
        // Runs at each prompt before the answer is handed over and notes how many message boxes
        // have come so far, which puts warnings and prompts in order.
        ui.onAsk = [this] { warningsAtPrompt.push_back(messages.boxes.size()); };
    }
    // Both fakes register themselves when the fixture is made and unregister when it is destroyed,
    // after TearDown has waited for abandoned threads.
    FakePasswordStore store;
    ScriptedLinkUi ui;
    std::vector<size_t> warningsAtPrompt;
};

}  // namespace

TEST_F(OnlineIniTest, BothRootsSetWriteTheFileByteForByte) {
    StartConfigured("PelgoXeldUrl=https://www.exempel.se\r\nPelgoOnlineUrl=https://online.exempel.se/tj\r\nLogNLComm=1\r\n");
    const std::string online = "https://online.exempel.se/tj/";
    // Section order, CRLF line ends and key spelling all count here: AnnualReportService and
    // SystemInformation use "EndPoint", the other services "Endpoint".
    EXPECT_EQ(IniBytes(), "[NLCommDll]\r\nBaseUrl=https://www.exempel.se/\r\nLogg=1\r\n"
                          "[AuthX2]\r\nEndpoint=" + online + "Services/Auth/AuthX2.asmx\r\n"
                          "[CollaborationService]\r\nEndpoint=" + online + "Services/Collaboration/CollaborationService.asmx\r\n"
                          "[LoginToken]\r\nEndpoint=" + online + "Services/Auth/LoginToken.asmx\r\n"
                          "[MessageService]\r\nEndpoint=" + online + "pelgo.messagestore.web.services/external/messageservice.asmx\r\n"
                          "[Portal]\r\nEndpoint=" + online + "WS/Portal.asmx\r\n"
                          "[Portal_Kelto]\r\nEndpoint=" + online + "WS/Kelto.asmx\r\n"
                          "[CreditCheckService]\r\nEndpoint=" + online + "creditcheckservices/CreditCheckService.asmx\r\n"
                          "[SmsService]\r\nEndpoint=" + online + "Pelgo.sms.services/smsservice.asmx\r\n"
                          "[AnnualReportService]\r\nEndPoint=" + online + "Services/Bolagsverket/AnnualReportService.asmx\r\n"
                          "[SystemInformation]\r\nEndPoint=" + online + "services/management/SystemInformation.asmx\r\n");
    EXPECT_TRUE(GetOnlineRoots().configured);
    EXPECT_EQ(GetOnlineSiteName(), "www.exempel.se");
    // The component took its endpoints from the file.
    EXPECT_EQ(NLCMiscFunc::GetConfig().loginToken, CString(online) + "Services/Auth/LoginToken.asmx");
    EXPECT_EQ(NLCMiscFunc::GetConfig().systemInfo, CString(online) + "services/management/SystemInformation.asmx");
    EXPECT_TRUE(NLCMiscFunc::GetConfig().log);
}

TEST_F(OnlineIniTest, TheServicesRootFollowsTheWebRootAndTheSchemeRule) {
    struct Case {
        const char* name;
        const char* settings;
        const char* webRoot;
        const char* onlineRoot;
    } cases[] = {
        {"web root only", "PelgoXeldUrl=www.exempel.se\r\n", "https://www.exempel.se/", "https://www.exempel.se/Online/"},
        {"online host without scheme", "PelgoXeldUrl=https://www.exempel.se/\r\nPelgoOnlineUrl=online.exempel.se\r\n",
         "https://www.exempel.se/", "https://online.exempel.se/"},
        {"http kept, not called", "PelgoXeldUrl=https://www.exempel.se/\r\nPelgoOnlineUrl=http://online.exempel.se\r\n",
         "https://www.exempel.se/", "http://online.exempel.se/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartConfigured(c.settings);
        EXPECT_EQ(GetOnlineRoots().webRoot, c.webRoot);
        EXPECT_EQ(GetOnlineRoots().onlineRoot, c.onlineRoot);
        EXPECT_NE(IniBytes().find(std::string("Endpoint=") + c.onlineRoot + "WS/Portal.asmx\r\n"), std::string::npos);
        EXPECT_NE(IniBytes().find("Logg=0\r\n"), std::string::npos);
        // Ends this case's application before the next StartConfigured makes another; the
        // component's configuration stays.
        app.reset();
    }
    // An "http:" services root is never called.
    TraceCapture trace;
    // Uses the configuration left by the last case, so the "http:" case has to stay last in the
    // table.
    EXPECT_EQ(NLCommHelper::GetPelgoOnlineVersionString(), "");
    EXPECT_TRUE(TraceContains(trace, "returned: 9002"));
}

TEST_F(OnlineIniTest, NoWebRootLeavesNoFileAndNoService) {
    // A file of an earlier run, read-only, goes.
    home.folder.Write(".config/XELD/XELD Samtrak/NLComm.ini", "[NLCommDll]\r\nBaseUrl=https://gammal.example/\r\n");
    // Write protection must not keep the old file and its stale BaseUrl alive. On Linux, deleting
    // depends on the folder's rights, not the file's.
    chmod(home.folder.Native(".config/XELD/XELD Samtrak/NLComm.ini").c_str(), 0444);
    TraceCapture trace;
    StartConfigured("PelgoOnlineUrl=https://online.exempel.se/\r\n");
    EXPECT_FALSE(IniExists());
    EXPECT_EQ(GetOnlineRoots().webRoot, "");
    // True even with an empty web root, so this flag alone does not tell that there is a service
    // to call.
    EXPECT_TRUE(GetOnlineRoots().configured);
    EXPECT_TRUE(TraceContains(trace, "ingen webbadress"));
    // Every call answers "not configured" without a request.
    EXPECT_EQ(NLCommHelper::GetPelgoOnlineVersionString(), "");
    EXPECT_TRUE(TraceContains(trace, "returned: 9001"));
    EXPECT_EQ(GetSingleUseLink("{K}", "a@b.se", "min-sida", false), "");
}

TEST_F(CallWithLoginTest, AWrongPasswordPromptsAtOnceThenWarnsBeforeEveryLaterPrompt) {
    store.passwords["anna@exempel.se"] = "gammalt";
    ui.passwords = {{kOnlineDialogOk, "fel", false}, {kOnlineDialogOk, "rätt", true}};
    ScriptedService service;
    // "gammalt" from the store is refused and leads to the first prompt; "fel" gets
    // kNlcLoginFailed, a warning and the second prompt; "rätt" gets kNlcOk and ends the loop.
    service.codes = {kNlcWrongPassword, kNlcLoginFailed, kNlcOk};
    int code = 77;
    EXPECT_TRUE(CallWithLogin("anna@exempel.se", service, true, code));
    EXPECT_EQ(code, kNlcOk);
    EXPECT_EQ(service.sent, (std::vector<CString>{"gammalt", "fel", "rätt"}));
    // The first refusal went straight to the prompt, the second warned first.
    EXPECT_EQ(warningsAtPrompt, (std::vector<size_t>{0, 1}));
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text,
              "Felaktig e-postadress, lösenord eller så är användaren inaktiverad på www.exempel.se. Kontrollera "
              "uppgifterna och försök igen.\n\nObservera att det är ditt lösenord till www.exempel.se som ska anges.");
    EXPECT_EQ(messages.beeps, 1);
}

TEST_F(CallWithLoginTest, EmptyUserCancelAndNoAsking) {
    ScriptedService none;
    int code = 0;
    // The unscripted service would answer kNlcOk, so the failure comes from CallWithLogin itself,
    // which refuses an empty user before any call or question.
    EXPECT_FALSE(CallWithLogin("", none, true, code));
    EXPECT_EQ(code, kNlcLoginFailed);
    EXPECT_TRUE(none.sent.empty());
    EXPECT_TRUE(ui.asked.empty());

    // Cancel: -1 and the remembered password forgotten.
    store.passwords["anna@exempel.se"] = "gammalt";
    ScriptedService cancelled;
    // The questions have no scripted answer here, so AskPassword returns 2, which ends the login
    // as a cancel.
    cancelled.codes = {kNlcNoPassword};
    EXPECT_FALSE(CallWithLogin("anna@exempel.se", cancelled, true, code));
    EXPECT_EQ(code, kNlcCancelled);
    EXPECT_EQ(ui.asked, (std::vector<CString>{"anna@exempel.se"}));
    EXPECT_EQ(store.log, (std::vector<CString>{"remove anna@exempel.se"}));
    EXPECT_TRUE(store.passwords.empty());

    // Asking not allowed: the refusal is the answer.
    ScriptedService quiet;
    quiet.codes = {kNlcWrongPassword};
    EXPECT_FALSE(CallWithLogin("anna@exempel.se", quiet, false, code));
    EXPECT_EQ(code, kNlcWrongPassword);
    // Still the one prompt from the cancelled login above; the list is not cleared between the
    // parts.
    EXPECT_EQ(ui.asked.size(), 1u);
    // Another error is no login question either.
    ScriptedService broken;
    broken.codes = {kNlcNetworkError};
    EXPECT_FALSE(CallWithLogin("anna@exempel.se", broken, true, code));
    EXPECT_EQ(code, kNlcNetworkError);
    EXPECT_EQ(ui.asked.size(), 1u);
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(CallWithLoginTest, ErrorTextsAreSwedishAndCodesOfTheLogin) {
    for (int code : {kNlcWrongPassword, kNlcNoPassword, kNlcLoginFailed}) EXPECT_TRUE(IsLoginFailure(code));
    for (int code : {kNlcOk, kNlcCancelled, 951, kNlcTimedOut}) EXPECT_FALSE(IsLoginFailure(code));
    EXPECT_EQ(NLCWebServiceBase::GetErrorText(kNlcTimedOut, 1053), "Onlinetjänsten svarade inte i tid.");
    EXPECT_EQ(NLCWebServiceBase::GetErrorText(123, 1053), "Onlinetjänsten svarade med felkod 123.");
    // The address is cut at the first "?" or "#" and ends in "?...", so a fragment is hidden like
    // a query; an address with neither is unchanged.
    EXPECT_EQ(MaskAddressForLog("https://x.se/login?token=HEMLIGT#a"), "https://x.se/login?...");
    EXPECT_EQ(MaskAddressForLog("https://x.se/sida#del"), "https://x.se/sida?...");
    EXPECT_EQ(MaskAddressForLog("https://x.se/sida"), "https://x.se/sida");
}
