// "Min sida": the info-line window in the main frame, its connection check
// against a local HTTPS server that answers quickly, late or not at all,
// the opening in the browser (a recording opener), and pictures of the
// window with each local page.
#include <gtest/gtest.h>

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "HttpsTestServer.h"
#include "LinksTestSupport.h"
#include "foundation/FixedClock.h"
#include "foundation/ShellFakes.h"
#include "foundation/format/UrlEncode.h"
#include "links/LinksServices.h"
#include "links/online/KvistelDlg.h"
#include "shell/GroupFrameSupport.h"
#include "uiframework/dialog/CmdUI.h"

namespace {

using namespace linkstest;

class KvistelTest : public shelltest::GroupFrameTest {
protected:
    void SetUp() override {
        GroupFrameTest::SetUp();
        ShellServices().standalone = true;
        std::string error;
        ASSERT_TRUE(server.Start(error)) << error;
        Configure("");
    }
    void TearDown() override {
        if (frame) frame->CloseAllMDIChildren();
        SettleEvents();
        WaitForAbandonedThreads();
        NLCMiscFunc::Reset();
        GroupFrameTest::TearDown();
    }
    // The settings of the services at the server, with more lines. The
    // program's own time-out of five seconds leaves a loaded machine room for
    // the handshake; the test of a late answer asks for one second.
    void Configure(const std::string& more, int timeoutSeconds = 5) {
        WriteSettingsBytes("[XELD Samtrak]\r\nPelgoXeldUrl=" + server.Root() + "\r\nConnectionTimeOut=" +
                           std::to_string(timeoutSeconds) + "\r\nKvistelVerboseLog=1\r\n" + more);
        WriteOnlineServicesIni();
    }
    static void SettleEvents() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    CKvistelDlg* Page() const { return FindKvistelDialog(); }
    bool Shows(const char* page) const { return Page() && CString(Page()->GetShownPage()) == page; }
    bool WaitForPage(const char* page, int timeoutMs = 20000) {
        return RunUntil([&] { return Shows(page) && !Page()->IsCheckRunning(); }, timeoutMs);
    }
    int KvistelWindows() const {
        int count = 0;
        for (QMdiSubWindow* sub : frame->MdiArea()->subWindowList())
            if (dynamic_cast<CKvistelMDI*>(sub)) ++count;
        return count;
    }
    std::vector<std::string> Opened() const {
        std::vector<std::string> urls;
        for (const RecordingShellRunner::Call& call : runner.calls)
            if (call.argv.size() == 2 && call.argv[0] == "xdg-open") urls.push_back(call.argv[1]);
        return urls;
    }
    int Requests(const std::string& operation) const {
        int count = 0;
        for (const HttpsTestServer::Request& request : server.requests)
            if (request.operation == operation) ++count;
        return count;
    }
    void SavePicture(const char* name) {
        frame->MdiArea()->activeSubWindow()->repaint();
        QCoreApplication::processEvents();
        const QString path = QString::fromUtf8(SAMTRAK_TEST_BINARY_DIR) + "/" + QString::fromLatin1(name);
        EXPECT_TRUE(frame->grab().save(path, "PNG")) << name;
    }
    std::string MyPagePath() const {
        return "min-sida?prod=SAMK&ver=" + UrlEncode(app->GetProgramVersion()).str() +
               "&ccat=0&flag=0&coun=SE&lang=sv&bur=1";
    }

    HttpsTestServer server;
    FakePasswordStore store;
    ScriptedLinkUi ui;
    RecordingShellRunner runner;
};

}  // namespace

TEST_F(KvistelTest, ALateAnswerShowsTheOfflinePageAndTheWindowNeverWaits) {
    // The check gives up after a second; the worker's own call would wait
    // three, and the services answer after 1.8 s: too late.
    Configure("", 1);
    NLCMiscFunc::SetTimeout(3000);
    server.SetStanding("GetPelgoOnlineVersionString", {VersionAnswer("2024.3"), 1800, false});
    int64_t longestGap = 0;
    QElapsedTimer sinceTick;
    QTimer ticker;
    ticker.setInterval(50);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestGap = std::max<int64_t>(longestGap, sinceTick.restart());
    });
    QElapsedTimer clock;
    clock.start();
    OnMyPage();
    ASSERT_NE(Page(), nullptr);
    // The new window is painted first; from here the window waits for the
    // check.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    // A window that waited for the check would stall for its whole second;
    // half of it leaves room for a loaded machine drawing the next page.
    constexpr int64_t kLongestAllowedGap = 500;
    std::vector<std::pair<int64_t, int64_t>> longGaps;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (longestGap > kLongestAllowedGap && longGaps.size() < 5) longGaps.emplace_back(clock.elapsed(), longestGap);
    });
    sinceTick.start();
    ticker.start();
    EXPECT_TRUE(Shows(kMyPageLoading));
    EXPECT_TRUE(Page()->IsCheckRunning());
    ASSERT_TRUE(WaitForPage(kMyPageOffline));
    EXPECT_GE(clock.elapsed(), 1000);
    EXPECT_LT(clock.elapsed(), 1700);
    EXPECT_FALSE(Page()->IsConnected());
    // The answer comes while the window goes on; it changes nothing.
    EXPECT_TRUE(RunUntil([&] { return clock.elapsed() > 2300; }, 4000));
    ticker.stop();
    EXPECT_LE(longestGap, kLongestAllowedGap);
    for (auto [at, gap] : longGaps) ADD_FAILURE() << "a gap of " << gap << " ms before " << at << " ms";
    EXPECT_TRUE(Shows(kMyPageOffline));
    EXPECT_TRUE(Opened().empty());
    EXPECT_EQ(Requests("GetPelgoOnlineVersionString"), 1);
    EXPECT_EQ(app->GetProfileInt("XELD Samtrak", "MyPageWebErr", 0), 0);
    SavePicture("KvistelOffline.png");
}

TEST_F(KvistelTest, AQuickAnswerOpensTheSingleUseLinkInTheBrowser) {
    app->SetKvistelEmail("anna@exempel.se");
    app->SetMyPageCompanyGuid("{KUND-1}");
    store.passwords["anna@exempel.se"] = "Lösen-1";
    server.SetStanding("GetPelgoOnlineVersionString", {VersionAnswer("2024.3"), 0, false});
    const std::string link = server.Root() + "login?ticket=ENGANGS-77";
    server.Queue("GetSingleUseLink", {LinkAnswer(link), 0, false});
    TraceCapture trace;
    OnMyPage();
    ASSERT_TRUE(WaitForPage(kMyPageInBrowser));
    EXPECT_EQ(Opened(), (std::vector<std::string>{link}));
    EXPECT_TRUE(Page()->IsConnected());
    ASSERT_EQ(Requests("GetSingleUseLink"), 1);
    const std::string body = server.requests.back().body;
    EXPECT_NE(body.find("\"finalUrl\":\"" + MyPagePath() + "\""), std::string::npos) << body;
    EXPECT_NE(body.find("\"customerId\":\"{KUND-1}\""), std::string::npos);
    // The verbose trace names the address without its one-time ticket.
    EXPECT_TRUE(TraceContains(trace, "CKvistelDlg::CallBrowserNavigate: Navigate, strUrl='"));
    for (const CString& line : trace.lines) EXPECT_LT(line.Find("ENGANGS"), 0) << line.c_str();
    EXPECT_EQ(app->GetProfileInt("XELD Samtrak", "MyPageWebErr", 0), 0);
    SavePicture("KvistelBrowser.png");

    // The page's link asks again.
    server.Queue("GetSingleUseLink", {LinkAnswer(link + "2"), 0, false});
    Page()->GetView()->FollowLink("URN:MinSida");
    EXPECT_TRUE(RunUntil([&] { return Opened().size() == 2; }, 5000));
}

TEST_F(KvistelTest, WithoutEmailOrCustomerTheWebRootAndPathOpen) {
    server.SetStanding("GetPelgoOnlineVersionString", {VersionAnswer("2024.3"), 0, false});
    app->SetKvistelEmail("anna@exempel.se");  // no customer id, and none found
    server.SetStanding("GetRelatedCustomersOrgNo", {CustomersAnswer({}), 0, false});
    store.passwords["anna@exempel.se"] = "Lösen-1";
    OnMyPage();
    ASSERT_TRUE(WaitForPage(kMyPageInBrowser));
    EXPECT_EQ(Opened(), (std::vector<std::string>{server.Root() + MyPagePath()}));
    EXPECT_EQ(Requests("GetSingleUseLink"), 0);
}

TEST_F(KvistelTest, ABrowserThatDoesNotOpenIsANavigationError) {
    server.SetStanding("GetPelgoOnlineVersionString", {VersionAnswer("2024.3"), 0, false});
    (void)HasHtmlHandler();  // asked once a run, before the opener's answer is queued
    runner.calls.clear();
    runner.QueueExit(4);
    OnMyPage();
    ASSERT_TRUE(WaitForPage(kMyPageOffline));
    EXPECT_EQ(Opened().size(), 1u);
}

TEST_F(KvistelTest, MyPageWebErrLeftAtOneShowsNeitherPageAndStartUpRemovesIt) {
    Configure("MyPageWebErr=1\r\n");
    server.SetStanding("GetPelgoOnlineVersionString", {VersionAnswer("2024.3"), 0, false});
    TraceCapture trace;
    OnMyPage();
    ASSERT_NE(Page(), nullptr);
    EXPECT_TRUE(Shows(""));
    EXPECT_FALSE(Page()->IsCheckRunning());
    EXPECT_TRUE(TraceContains(trace, "CKvistelDlg::ShowKvistel: MyPageWebErr != 0"));
    SettleEvents();
    EXPECT_TRUE(server.requests.empty());
    EXPECT_TRUE(Opened().empty());

    // The start-up of the links: the file written, the left value gone, and
    // "Min sida" reaches the frame's command.
    frame->CloseAllMDIChildren();
    std::filesystem::remove(home.Native(".config/XELD/XELD Samtrak/NLComm.ini"));
    FrameTools() = FrameToolsState();
    InstallLinks();
    for (const auto& hook : FrameTools().frameCreated) hook();
    EXPECT_EQ(app->GetProfileInt("XELD Samtrak", "MyPageWebErr", 0), 0);
    EXPECT_EQ(app->GetProfileString("XELD Samtrak", "MyPageWebErr", "ingen"), "ingen");
    EXPECT_TRUE(home.folder.Exists(".config/XELD/XELD Samtrak/NLComm.ini"));
    frame->RegisterToolHandlers();
    ASSERT_TRUE(frame->SendCommand(ID_MY_PAGE));
    ASSERT_TRUE(WaitForPage(kMyPageInBrowser));
}

TEST_F(KvistelTest, OpeningTwiceKeepsOneWindowThatShowsItsPageAgain) {
    FixedClock clock(2025, 3, 7);
    OnMyPage();  // no version answer: offline
    ASSERT_TRUE(WaitForPage(kMyPageOffline));
    CKvistelDlg* first = Page();
    EXPECT_EQ(app->GetProfileString("XELD Samtrak", "LastKvistelDate", ""), "2025-03-07");
    EXPECT_EQ(KvistelWindows(), 1);
    EXPECT_TRUE(CKvistelMDI::GetOpen()->isMaximized());
    EXPECT_EQ(CKvistelMDI::GetOpen()->GetKind(), 21);
    EXPECT_EQ(CKvistelMDI::GetOpen()->windowTitle(), "Min sida");

    // Another window in front, then "Min sida" again.
    auto* other = new QWidget;
    frame->AddMDIChild(other);
    server.SetStanding("GetPelgoOnlineVersionString", {VersionAnswer("2024.3"), 300, false});
    OnMyPage();
    EXPECT_EQ(Page(), first);
    EXPECT_EQ(KvistelWindows(), 1);
    EXPECT_EQ(frame->MdiArea()->activeSubWindow(), CKvistelMDI::GetOpen());
    EXPECT_TRUE(Shows(kMyPageLoading));
    SavePicture("KvistelLoading.png");
    ASSERT_TRUE(WaitForPage(kMyPageInBrowser));
}

TEST_F(KvistelTest, TheCustomerIsLookedUpOnlyWhenStandaloneWithAnAddressAndNoId) {
    store.passwords["anna@exempel.se"] = "Lösen-1";
    app->m_khData.m_orgNo.Set("5560360793");
    server.SetStanding("GetRelatedCustomersOrgNo", {CustomersAnswer({{"{G1}", "Ett AB", "556036-0793"}}), 0, false});

    // No address: no lookup.
    OnMyPage();
    EXPECT_EQ(Requests("GetRelatedCustomersOrgNo"), 0);
    frame->CloseAllMDIChildren();
    SettleEvents();

    // An address without an id: looked up by the open group's number and kept.
    app->SetKvistelEmail("anna@exempel.se");
    OnMyPage();
    ASSERT_EQ(Requests("GetRelatedCustomersOrgNo"), 1);
    EXPECT_NE(server.requests.back().body.find("\"orgNo\":\"556036-0793\""), std::string::npos);
    EXPECT_EQ(app->GetMyPageCompanyGuid(), "{G1}");
    frame->CloseAllMDIChildren();
    SettleEvents();

    // With the id stored: none.
    OnMyPage();
    EXPECT_EQ(Requests("GetRelatedCustomersOrgNo"), 1);
    frame->CloseAllMDIChildren();
    SettleEvents();

    // Started by the client manager: none either.
    ShellServices().standalone = false;
    app->m_khData.m_userEmail = "anna@exempel.se";
    app->m_khData.m_bureauGuid = "";
    OnMyPage();
    EXPECT_EQ(Requests("GetRelatedCustomersOrgNo"), 1);
}

TEST_F(KvistelTest, TheRecordCommandsAreGreyedWhileThePageIsActive) {
    OnMyPage();
    ASSERT_NE(Page(), nullptr);
    for (int id : {40800, 40801, 40803, 40804, 40806, 40807, 45001, 45002}) {
        SCOPED_TRACE(id);
        QAction probe;
        probe.setCheckable(true);
        probe.setChecked(true);
        CActionCmdUI ui(id, &probe);
        frame->UpdateCommandUI(ui, true);
        EXPECT_FALSE(probe.isEnabled());
        EXPECT_FALSE(probe.isChecked());
    }
    // Other commands are the frame's as before.
    QAction probe;
    CActionCmdUI tree(ID_TOGGLE_DOCUMENT_TREE, &probe);
    EXPECT_FALSE(Page()->OnUpdateCmdUI(tree));
}

TEST_F(KvistelTest, TheSitesLoginRedirectAsksForAFreshLink) {
    server.SetStanding("GetPelgoOnlineVersionString", {VersionAnswer("2024.3"), 0, false});
    OnMyPage();
    ASSERT_TRUE(WaitForPage(kMyPageInBrowser));
    const size_t versions = static_cast<size_t>(Requests("GetPelgoOnlineVersionString"));
    // Without an address and a customer the link opens on the desktop.
    const std::string redirect = server.Root() + "Account/LoginAndRedirectToMyPage?x=1";
    Page()->GetView()->FollowLink(redirect.c_str());
    EXPECT_EQ(Opened().back(), redirect);
    EXPECT_EQ(static_cast<size_t>(Requests("GetPelgoOnlineVersionString")), versions);

    // With both the page asks again instead.
    app->SetKvistelEmail("anna@exempel.se");
    app->SetMyPageCompanyGuid("{KUND-1}");
    frame->CloseAllMDIChildren();
    SettleEvents();
    store.passwords["anna@exempel.se"] = "Lösen-1";
    server.SetStanding("GetSingleUseLink", {LinkAnswer(server.Root() + "login?ticket=T"), 0, false});
    OnMyPage();
    ASSERT_TRUE(WaitForPage(kMyPageInBrowser));
    const size_t opened = Opened().size();
    Page()->GetView()->FollowLink(redirect.c_str());
    EXPECT_TRUE(Shows(kMyPageLoading));
    ASSERT_TRUE(WaitForPage(kMyPageInBrowser));
    EXPECT_EQ(Opened().size(), opened + 1);
    EXPECT_EQ(Opened().back(), server.Root() + "login?ticket=T");
}
