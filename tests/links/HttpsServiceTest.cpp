// Each request of the online services against a local HTTPS server: the
// wire format, a refused password, a late answer, a dropped connection, an
// untrusted certificate, and where the password goes (only into a body).
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "HttpsTestServer.h"
#include "LinksTestSupport.h"

namespace {

using namespace linkstest;

class HttpsServiceTest : public LinksTest {
protected:
    void SetUp() override {
        LinksTest::SetUp();
        std::string error;
        // The server has to run before the configuration is written, since its address goes into
        // it.
        ASSERT_TRUE(server.Start(error)) << error;
        StartConfigured("PelgoXeldUrl=" + server.Root() + "\r\nLogNLComm=1\r\nKvistelVerboseLog=1\r\n");
        store.passwords["anna@exempel.se"] = "Lösen-1";
    }
    // Gives the request's body as a JSON object. An index without a request throws, and a body
    // that is no JSON object comes out as an empty one, which then fails the comparison.
    QJsonObject Body(size_t index) const {
        return QJsonDocument::fromJson(QByteArray::fromStdString(server.requests.at(index).body)).object();
    }
    // Every file below the test's home that holds the bytes.
    std::vector<std::string> FilesHolding(const std::string& bytes) const {
        // Reads in binary mode, so the bytes are searched as they were written, without any
        // translation of line ends.
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(home.folder.Path())) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (content.find(bytes) != std::string::npos) found.push_back(entry.path().string());
        }
        return found;
    }

    HttpsTestServer server;
    FakePasswordStore store;
    ScriptedLinkUi ui;
};

}  // namespace

TEST_F(HttpsServiceTest, TheVersionNeedsNoUser) {
    server.Queue("GetPelgoOnlineVersionString", {VersionAnswer("2024.3"), 0, false});
    EXPECT_EQ(NLCommHelper::GetPelgoOnlineVersionString(), "2024.3");
    ASSERT_EQ(server.requests.size(), 1u);
    EXPECT_EQ(server.requests[0].path, "/Online/services/management/SystemInformation.asmx");
    // The whole object is compared, so this also shows that neither user nor password is sent
    // along.
    EXPECT_EQ(Body(0), (QJsonObject{{"operation", "GetPelgoOnlineVersionString"}}));
    // A refusal of the services is an empty version.
    server.Queue("GetPelgoOnlineVersionString", {ResultAnswer(12), 0, false});
    EXPECT_EQ(NLCommHelper::GetPelgoOnlineVersionString(), "");
    // An answer without the version cannot be read.
    server.Queue("GetPelgoOnlineVersionString", {ResultAnswer(0), 0, false});
    // A refusal and an unreadable answer both return an empty version; the code in the trace, here
    // 9005, is what tells them apart.
    TraceCapture trace;
    EXPECT_EQ(NLCommHelper::GetPelgoOnlineVersionString(), "");
    EXPECT_TRUE(TraceContains(trace, "returned: 9005"));
}

TEST_F(HttpsServiceTest, OnlyTheNumberZeroIsSuccess) {
    struct Case {
        const char* result;  // the JSON text of "result"
        const char* code;    // the code the call gives; "0" is success
    };
    // The result must be a JSON number that is whole and fits 32 bits with sign; how it is written
    // does not matter, so 0.0 and -0 are success and 950.0 is code 950. Anything else is 9005. 0.5
    // must not be cut down to 0, and neither must 4294967296, which is 2 to the power of 32 and
    // would leave 0 in its low 32 bits.
    const Case cases[] = {
        {"0", "0"},           {"0.0", "0"},          {"-0", "0"},        {"1e0", "1"},
        {"950.0", "950"},     {"0.5", "9005"},       {"-0.5", "9005"},   {"4294967296", "9005"},
        {"2147483647", "2147483647"}, {"-2147483648", "-2147483648"},
        {"2147483648", "9005"}, {"-2147483649", "9005"}, {"1e300", "9005"}, {"\"0\"", "9005"},
        {"null", "9005"},     {"true", "9005"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        // The version is present in each answer, so an empty return value can come from the result
        // alone.
        server.Queue("GetPelgoOnlineVersionString",
                     {std::string("{\"result\":") + c.result + ",\"version\":\"2024.3\"}", 0, false});
        TraceCapture trace;
        const CString version = NLCommHelper::GetPelgoOnlineVersionString();
        if (std::string(c.code) == "0") {
            EXPECT_EQ(version, "2024.3");
        } else {
            EXPECT_EQ(version, "");
            EXPECT_TRUE(TraceContains(trace, (std::string("returned: ") + c.code).c_str()));
        }
    }
}

TEST_F(HttpsServiceTest, TheSingleUseLinkAsTheUser) {
    server.Queue("GetSingleUseLink", {LinkAnswer(server.Root() + "login?ticket=T1"), 0, false});
    EXPECT_EQ(GetSingleUseLink("{KUND-1}", "anna@exempel.se", "min-sida?prod=SAMK", true),
              CString(server.Root() + "login?ticket=T1"));
    ASSERT_EQ(server.requests.size(), 1u);
    EXPECT_EQ(server.requests[0].path, "/Online/Services/Auth/LoginToken.asmx");
    // The password is the one the store holds for this user. It was accepted at once, which is why
    // no dialog may have been opened.
    EXPECT_EQ(Body(0), (QJsonObject{{"operation", "GetSingleUseLink"},
                                    {"user", "anna@exempel.se"},
                                    {"password", QStringLiteral("Lösen-1")},
                                    {"customerId", "{KUND-1}"},
                                    {"finalUrl", "min-sida?prod=SAMK"},
                                    {"throwOnLoginFailure", true}}));
    EXPECT_TRUE(ui.asked.empty());
}

TEST_F(HttpsServiceTest, ARefusedPasswordIsAskedForAndRememberedAfterItWorked) {
    server.Queue("GetSingleUseLink", {ResultAnswer(950), 0, false});
    server.Queue("GetSingleUseLink", {LinkAnswer("https://x.example/l?t=2"), 0, false});
    ui.passwords = {{kOnlineDialogOk, "Nytt-2", true}};
    // Emptied so that just what this call does to the store is compared below.
    store.log.clear();
    EXPECT_EQ(GetSingleUseLink("{K}", "anna@exempel.se", "min-sida", true), "https://x.example/l?t=2");
    ASSERT_EQ(server.requests.size(), 2u);
    EXPECT_EQ(Body(0).value(u"password").toString(), QStringLiteral("Lösen-1"));
    // The second request is the same call repeated with the password from the dialog. The log
    // further down holds a single entry, so the refused password was not stored again.
    EXPECT_EQ(Body(1).value(u"password").toString(), "Nytt-2");
    EXPECT_EQ(ui.asked.size(), 1u);
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_EQ(store.log, (std::vector<CString>{"store anna@exempel.se Nytt-2"}));

    // Without leave to ask, a refusal is an empty link and a trace line.
    server.Queue("GetSingleUseLink", {ResultAnswer(950), 0, false});
    TraceCapture trace;
    // The last argument is false here, so the refusal ends the call instead of leading to the
    // dialog.
    EXPECT_EQ(GetSingleUseLink("{K}", "anna@exempel.se", "min-sida", false), "");
    EXPECT_TRUE(TraceContains(trace, "GetSingleUseLink failed with NLCOMM error code 950: "));
}

TEST_F(HttpsServiceTest, RelatedCustomersNoneOneOrAChoice) {
    const std::string org = "556036-0793";
    server.Queue("GetRelatedCustomersOrgNo", {CustomersAnswer({}), 0, false});
    EXPECT_EQ(GetRelatedCustomerGuid(org.c_str(), "anna@exempel.se"), "");
    EXPECT_EQ(Body(0).value(u"orgNo").toString(), QString::fromStdString(org));
    EXPECT_EQ(server.requests[0].path, "/Online/WS/Portal.asmx");

    // With a single customer there is nothing to choose, so its id is returned and the selection
    // is not opened.
    server.Queue("GetRelatedCustomersOrgNo", {CustomersAnswer({{"{G1}", "Ett AB", org}}), 0, false});
    EXPECT_EQ(GetRelatedCustomerGuid(org.c_str(), "anna@exempel.se"), "{G1}");
    EXPECT_EQ(ui.selections, 0);

    const std::vector<std::vector<std::string>> two = {{"{G1}", "Ett AB", org}, {"{G2}", "Två AB", "556677-8899"}};
    server.Queue("GetRelatedCustomersOrgNo", {CustomersAnswer(two), 0, false});
    ui.selectResult = kOnlineDialogOk;
    // The choice counts from 0, so 1 is the second row, {G2}. With two rows, 2 and -1 are both
    // outside the list, as tried below.
    ui.selectChosen = 1;
    EXPECT_EQ(GetRelatedCustomerGuid(org.c_str(), "anna@exempel.se"), "{G2}");
    // A row shows the organisation number, a tab and the name; the id is not shown.
    EXPECT_EQ(ui.shownRows, (std::vector<CString>{"556036-0793\tEtt AB", "556677-8899\tTvå AB"}));
    EXPECT_EQ(ui.selectUser, "anna@exempel.se");

    // Cancelled, or a row outside the list: no customer.
    for (auto [result, chosen] : {std::pair{2, 0}, std::pair{kOnlineDialogOk, 2}, std::pair{kOnlineDialogOk, -1}}) {
        server.Queue("GetRelatedCustomersOrgNo", {CustomersAnswer(two), 0, false});
        ui.selectResult = result;
        ui.selectChosen = chosen;
        EXPECT_EQ(GetRelatedCustomerGuid(org.c_str(), "anna@exempel.se"), "");
    }
}

TEST_F(HttpsServiceTest, ALateAnswerIsATimeOut) {
    // The three times belong together: the call gives up after 300, the server answers after 1500,
    // and the limit of 1200 lies between them. A call that waited for the answer would go over the
    // limit, so the limit must stay below the server's delay.
    NLCMiscFunc::SetTimeout(300);
    server.Queue("GetPelgoOnlineVersionString", {VersionAnswer("sen"), 1500, false});
    TraceCapture trace;
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(NLCommHelper::GetPelgoOnlineVersionString(), "");
    EXPECT_LT(clock.elapsed(), 1200);
    EXPECT_TRUE(TraceContains(trace, "returned: 9003"));
}

TEST_F(HttpsServiceTest, ADroppedConnectionAndAnUntrustedCertificateAreNetworkErrors) {
    server.Queue("GetPelgoOnlineVersionString", {"", 0, true});
    TraceCapture trace;
    EXPECT_EQ(NLCommHelper::GetPelgoOnlineVersionString(), "");
    EXPECT_TRUE(TraceContains(trace, "returned: 9004"));

    // The certificate is checked: a server the process does not trust is
    // not talked to.
    server.Trust(false);
    // The empty version alone would not show how far the call came. That the number of requests is
    // unchanged shows that nothing was sent to the untrusted server.
    const size_t before = server.requests.size();
    // A standing answer is there for both calls. The second one gets "x", so trust was the only
    // thing that stood in the way of the first.
    server.SetStanding("GetPelgoOnlineVersionString", {VersionAnswer("x"), 0, false});
    EXPECT_EQ(NLCommHelper::GetPelgoOnlineVersionString(), "");
    EXPECT_EQ(server.requests.size(), before);
    server.Trust(true);
    EXPECT_EQ(NLCommHelper::GetPelgoOnlineVersionString(), "x");
}

TEST_F(HttpsServiceTest, ThePasswordGoesOnlyIntoTheBody) {
    // Listens from the beginning, so that the lines about the refusal, the new password and the
    // ticket are all among those searched.
    TraceCapture trace;
    server.Queue("GetSingleUseLink", {ResultAnswer(950), 0, false});
    server.Queue("GetSingleUseLink", {LinkAnswer(server.Root() + "login?ticket=HEMLIG-BILJETT"), 0, false});
    server.Queue("GetRelatedCustomersOrgNo", {CustomersAnswer({{"{G1}", "Ett AB", "556036-0793"}}), 0, false});
    ui.passwords = {{kOnlineDialogOk, "Topphemligt-9", true}};
    EXPECT_FALSE(GetSingleUseLink("{K}", "anna@exempel.se", "min-sida", true).IsEmpty());
    EXPECT_EQ(GetRelatedCustomerGuid("556036-0793", "anna@exempel.se"), "{G1}");
    ASSERT_EQ(server.requests.size(), 3u);
    for (const HttpsTestServer::Request& request : server.requests)
        EXPECT_EQ(request.path.find("Topphemligt"), std::string::npos) << request.path;
    // The counterpart to the searches that must find nothing: the password was in use and was sent
    // in the repeated request.
    EXPECT_NE(server.requests[1].body.find("Topphemligt-9"), std::string::npos);
    // The component logged its calls, without a password or a ticket.
    EXPECT_TRUE(TraceContains(trace, "NLComm: GetSingleUseLink "));
    // The check before this loop makes sure that calls were logged at all; with no lines the loop
    // would pass without testing anything.
    for (const CString& line : trace.lines) {
        EXPECT_LT(line.Find("Topphemligt"), 0) << line.c_str();
        EXPECT_LT(line.Find("HEMLIG"), 0) << line.c_str();
        // Just the end of "Lösen-1" is searched for. The letter ö has different bytes in
        // Windows-1252 and UTF-8, while "sen-1" is the same in both, so the search finds the
        // password in either form.
        EXPECT_LT(line.Find("sen-1"), 0) << line.c_str();
    }
    // The files below the test's home are searched as well, since a password could reach a file
    // without passing through the trace.
    EXPECT_TRUE(FilesHolding("Topphemligt").empty());
    EXPECT_TRUE(FilesHolding("sen-1").empty());
}
