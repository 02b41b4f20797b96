// "Min sida": the info-line window in the main frame, its connection check
// against a local HTTPS server that answers quickly, late or not at all,
// the opening in the browser (a recording opener), and pictures of the
// window with each local page.
#include <gtest/gtest.h>

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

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

// The opener of the desktop, recording what each page handed to xdg-open
// holds and how it lies on the disk when it is handed over.
class PageReadingRunner : public RecordingShellRunner {
public:
    struct Page {
        std::string path;
        std::string text;
        unsigned mode = 0;        // the file's permission bits
        unsigned folderMode = 0;  // its folder's
        bool regular = false;
    };
    RunResult Run(const std::vector<std::string>& argv, const RunOptions& options) override {
        if (argv.size() == 2 && argv[0] == "xdg-open" && !argv[1].empty() && argv[1][0] == '/') {
            Page page;
            page.path = argv[1];
            page.text = TempFolder::ReadText(argv[1]);
            struct stat st {};
            if (::lstat(argv[1].c_str(), &st) == 0) {
                page.mode = st.st_mode & 07777;
                page.regular = S_ISREG(st.st_mode) && st.st_uid == ::getuid();
            }
            if (::lstat(std::filesystem::path(argv[1]).parent_path().c_str(), &st) == 0)
                page.folderMode = st.st_mode & 07777;
            pages.push_back(page);
        }
        return RecordingShellRunner::Run(argv, options);
    }
    // The address a page sends the browser on to, "" when it names none.
    static std::string Target(const Page& page) {
        const std::string mark = "url=";
        const size_t at = page.text.find(mark);
        if (at == std::string::npos) return std::string();
        std::string target = page.text.substr(at + mark.size(), page.text.find('"', at) - at - mark.size());
        for (size_t amp = target.find("&amp;"); amp != std::string::npos; amp = target.find("&amp;", amp + 1))
            target.erase(amp + 1, 4);
        return target;
    }
    std::vector<Page> pages;
};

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
    // What the browser was sent to: an address given to xdg-open, or the
    // address a handed page sends it on to.
    std::vector<std::string> Opened() const {
        std::vector<std::string> urls;
        size_t page = 0;
        for (const RecordingShellRunner::Call& call : runner.calls) {
            if (call.argv.size() != 2 || call.argv[0] != "xdg-open") continue;
            if (!call.argv[1].empty() && call.argv[1][0] == '/' && page < runner.pages.size())
                urls.push_back(PageReadingRunner::Target(runner.pages[page++]));
            else
                urls.push_back(call.argv[1]);
        }
        return urls;
    }
    int Requests(const std::string& operation) const {
        int count = 0;
        for (const HttpsTestServer::Request& request : server.requests)
            if (request.operation == operation) ++count;
        return count;
    }
    // The body of the operation's last request.
    std::string LastRequest(const std::string& operation) const {
        for (auto it = server.requests.rbegin(); it != server.requests.rend(); ++it)
            if (it->operation == operation) return it->body;
        return std::string();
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

    // The single-use link answer of the services for the next "Min sida".
    void AnswerWithLink(const std::string& link) {
        app->SetKvistelEmail("anna@exempel.se");
        app->SetMyPageCompanyGuid("{KUND-1}");
        store.passwords["anna@exempel.se"] = "Lösen-1";
        server.SetStanding("GetPelgoOnlineVersionString", {VersionAnswer("2024.3"), 0, false});
        server.Queue("GetSingleUseLink", {LinkAnswer(link), 0, false});
    }

    HttpsTestServer server;
    FakePasswordStore store;
    ScriptedLinkUi ui;
    shelltest::ScopedEnv runtime{"XDG_RUNTIME_DIR", PrivateRuntime(home)};
    PageReadingRunner runner;

private:
    static std::string PrivateRuntime(const shelltest::FreshHome& home) {
        std::filesystem::create_directories(home.Native("run"));
        ::chmod(home.Native("run").c_str(), 0700);
        return home.Native("run");
    }
};

}  // namespace

TEST_F(KvistelTest, ALateAnswerShowsTheOfflinePageAndTheWindowNeverWaits) {
    // The check gives up after two seconds; the worker's own call would wait
    // six, and the services answer after 3.6 s: too late. Two seconds, not
    // one, so that a loaded machine still shows the loading page before the
    // check gives up.
    Configure("", 2);
    NLCMiscFunc::SetTimeout(6000);
    server.SetStanding("GetPelgoOnlineVersionString", {VersionAnswer("2024.3"), 3600, false});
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
    // A window that waited for the check would stall for its whole two seconds;
    // a quarter of it leaves room for a loaded machine drawing the next page.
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
    EXPECT_GE(clock.elapsed(), 2000);
    EXPECT_LT(clock.elapsed(), 3400);
    EXPECT_FALSE(Page()->IsConnected());
    // The answer comes while the window goes on; it changes nothing.
    EXPECT_TRUE(RunUntil([&] { return clock.elapsed() > 4600; }, 8000));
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

TEST_F(KvistelTest, TheSingleUseLinkReachesTheBrowserOnlyThroughAPrivatePage) {
    const std::string link = server.Root() + "login?ticket=ENGANGS-88&to=min-sida";
    AnswerWithLink(link);
    OnMyPage();
    ASSERT_TRUE(WaitForPage(kMyPageInBrowser));
    EXPECT_EQ(Opened(), (std::vector<std::string>{link}));
    // No command line carries the ticket; the page that does is the user's
    // alone, in a folder only the user may enter.
    for (const RecordingShellRunner::Call& call : runner.calls)
        for (const std::string& argument : call.argv) EXPECT_EQ(argument.find("ENGANGS"), std::string::npos) << argument;
    ASSERT_EQ(runner.pages.size(), 1u);
    const PageReadingRunner::Page& page = runner.pages[0];
    EXPECT_TRUE(page.regular);
    EXPECT_EQ(page.mode, 0600u);
    EXPECT_EQ(page.folderMode, 0700u);
    EXPECT_EQ(page.path.rfind(home.Native("run/"), 0), 0u) << page.path;
    EXPECT_NE(page.text.find("<meta http-equiv=\"refresh\" content=\"0; url=" + server.Root() +
                             "login?ticket=ENGANGS-88&amp;to=min-sida\">"),
              std::string::npos)
        << page.text;
    // It goes once the browser has had it, at the latest at the exit.
    EXPECT_TRUE(std::filesystem::exists(page.path));
    ShutdownLinks();
    EXPECT_FALSE(std::filesystem::exists(page.path));
}

TEST_F(KvistelTest, OnlyHttpsAddressesOfTheSitesHostAreOpened) {
    const std::string root = server.Root();  // https://127.0.0.1:<port>/
    const std::string hostAndPort = root.substr(8, root.size() - 9);
    const std::string port = hostAndPort.substr(hostAndPort.find(':') + 1);
    struct Case {
        std::string link;
        const char* page;  // what the window shows after it
    };
    const Case cases[] = {
        {"HTTPS://127.0.0.1:" + port + "/login?biljett=1", kMyPageInBrowser},
        {"http://" + hostAndPort + "/login?biljett=2", kMyPageOffline},
        {"https://annan.example/login?biljett=3", kMyPageOffline},
        {"https://127.0.0.1:" + std::to_string(std::stoi(port) + 1) + "/login?biljett=4", kMyPageOffline},
        {"https://127.0.0.1/login?biljett=5", kMyPageOffline},
        {"https://anna:hemligt@" + hostAndPort + "/login?biljett=6", kMyPageOffline},
        {"https://" + hostAndPort + "@annan.example/login?biljett=7", kMyPageOffline},
        {"https://127.0.0.1.annan.example:" + port + "/login?biljett=8", kMyPageOffline},
        {"javascript:alert('biljett=9')", kMyPageOffline},
        {"file:///etc/passwd?biljett=10", kMyPageOffline},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        frame->CloseAllMDIChildren();
        SettleEvents();
        runner.calls.clear();
        runner.pages.clear();
        AnswerWithLink(c.link);
        OnMyPage();
        ASSERT_TRUE(WaitForPage(c.page));
        if (std::string(c.page) == kMyPageInBrowser) {
            ASSERT_EQ(runner.pages.size(), 1u);
            EXPECT_NE(PageReadingRunner::Target(runner.pages[0]).find("/login?biljett=1"), std::string::npos);
        } else {
            EXPECT_TRUE(Opened().empty());
        }
    }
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
    // The connection check's own request may come in before or after it.
    EXPECT_NE(LastRequest("GetRelatedCustomersOrgNo").find("\"orgNo\":\"556036-0793\""), std::string::npos);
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
