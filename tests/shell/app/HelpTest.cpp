// The help and support addresses and the dispatcher of help requests; the
// desktop's opener is a recording one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/ShellFakes.h"
#include "foundation/format/UrlEncode.h"
#include "foundation/format/VersionInfo.h"
#include "platform/BuildVersion.h"
#include "shell/ShellTestSupport.h"

namespace {

using namespace shelltest;

// Checks which web address a help request leads to, and which requests open nothing. Start puts
// the web root into the settings file before the application starts; requests then go in through
// WinHelp, SearchHelp or the menu commands, and the runner records what would have been launched.
// The application reads its time from the fixture's clock, which stands still unless a test moves
// it. A test that repeats a request must therefore move the clock first, or the repeat is ignored.
class HelpTest : public ShellTest {
protected:
    // An empty web root leaves the settings file as it is, so a test that starts several times
    // must empty the file itself.
    CSamtrakApp& Start(const std::string& webRoot) {
        if (!webRoot.empty()) WriteSettingsBytes("[XELD Samtrak]\r\nPelgoXeldUrl=" + webRoot + "\r\n");
        CSamtrakApp& a = StartApp();
        // The clock reads the member on each call, so adding to now lets time pass without
        // waiting. It refers to the fixture, which outlives the application: TearDown releases
        // that first.
        a.SetHelpClock([this] { return now; });
        return a;
    }
    // The addresses handed to the desktop's opener, in order.
    std::vector<std::string> Opened() const {
        // Launches of another form are passed over here; a test that wants no launch at all has to
        // look at runner.calls.
        std::vector<std::string> urls;
        for (const RecordingShellRunner::Call& call : runner.calls) {
            if (call.argv.size() == 2 && call.argv[0] == "xdg-open") urls.push_back(call.argv[1]);
        }
        return urls;
    }
    // The blank after the version belongs to it and is encoded too: a version 1.2 would give
    // ref=SAMK&ver=1.2%20.
    std::string Query() const { return "ref=SAMK&ver=" + UrlEncode(CString(SAMTRAK_PRODUCT_VERSION) + " ").str(); }

    RecordingShellRunner runner;
    // In milliseconds.
    int64_t now = 100000;
};

// A root without a scheme gets https, a given scheme is kept, blanks around it are cut and a
// missing final slash is added.
TEST_F(HelpTest, WebRoot) {
    struct Case {
        const char* name;
        std::string setting;
        const char* root;
    } cases[] = {
        {"no scheme, no slash", "hjalp.example.se", "https://hjalp.example.se/"},
        {"no scheme", "hjalp.example.se/", "https://hjalp.example.se/"},
        {"http kept", "http://hjalp.example.se", "http://hjalp.example.se/"},
        {"https kept", "https://hjalp.example.se/sv", "https://hjalp.example.se/sv/"},
        {"blanks around", "  https://hjalp.example.se/  ", "https://hjalp.example.se/"},
        {"none set", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Start writes nothing for the last row, which would otherwise find the address of the row
        // before.
        WriteSettingsBytes("");
        CSamtrakApp& a = Start(c.setting);
        EXPECT_EQ(a.GetWebRoot(), c.root);
        // Without a root the support address is empty as well, not a path without a host.
        EXPECT_EQ(a.GetSupportUrl(), *c.root ? CString(c.root) + "pelgo-support/pelgo-samtrak/" : CString());
        // The address is kept for the life of the application, so each row needs a new one.
        app.reset();
    }
}

TEST_F(HelpTest, AddressesAreBuiltOnceARun) {
    CSamtrakApp& a = Start("https://hjalp.example.se");
    EXPECT_EQ(a.GetWebRoot(), "https://hjalp.example.se/");
    WriteSettingsBytes("[XELD Samtrak]\r\nPelgoXeldUrl=http://annan.example/\r\n");
    EXPECT_EQ(a.GetWebRoot(), "https://hjalp.example.se/");
    // The support address is asked for here for the first time, after the file has changed, and
    // still follows the old root.
    EXPECT_EQ(a.GetSupportUrl(), "https://hjalp.example.se/pelgo-support/pelgo-samtrak/");
}

// The query with a part whose value is empty.
class QueryApp : public CSamtrakApp {
public:
    // The two values the query is made of, replaced so that either can be empty.
    CString GetProductCode() const override { return product; }
    CString GetProgramVersion() const override { return version; }
    CString product;
    CString version;
};

TEST_F(HelpTest, Query) {
    struct Case {
        const char* name;
        const char* product;
        const char* version;
        const char* query;
    } cases[] = {
        {"both", "SAMK", "14.0 build 7", "ref=SAMK&ver=14.0%20build%207"},
        {"no version", "SAMK", "", "ref=SAMK"},
        {"no product", "", "14.0", "ver=14.0"},
        {"neither", "", "", ""},
        {"encoded", "S&K", "ä/1", "ref=S%26K&ver=%C3%A4%2F1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made directly and never initialised: the query needs nothing but the two overrides. An
        // empty value drops its name and the & as well, so a product alone gives ref=SAMK. Letters
        // are encoded by their UTF-8 bytes, ä as %C3%A4.
        QueryApp a;
        a.product = c.product;
        a.version = c.version;
        EXPECT_EQ(a.GetHelpQuery(), c.query);
    }
}

TEST_F(HelpTest, ProgramVersionAndProduct) {
    CSamtrakApp& a = Start("");
    // The file version ends in two blanks and the build date: cut before
    // the last blank, the version keeps one blank.
    const CString version = CString(SAMTRAK_PRODUCT_VERSION) + " ";
    EXPECT_EQ(a.GetProgramVersion(), version);
    EXPECT_EQ(a.GetVersionPaneText(), "Version " + version);
    EXPECT_EQ(a.GetProductCode(), "SAMK");
    // The same name stands in the support address and in the filters part of the contents and
    // search addresses.
    EXPECT_EQ(a.GetSupportProductPath(), "pelgo-samtrak");
}

TEST_F(HelpTest, AddressOfEveryBranch) {
    const std::string root = "https://hjalp.example.se/";
    const std::string support = root + "pelgo-support/pelgo-samtrak/";
    const std::string query = Query();
    // The datum can outweigh the command: context 0 opens nothing even for the contents, and
    // 196610 and 131972 lead to the contents page though they come with other commands. Some
    // contexts have a page of their own, another is passed on as #cshid= with its number, and an
    // empty text leaves the fragment out. In a search the & of the word becomes %26, or it would
    // end the parameter.
    struct Case {
        const char* name;
        HelpDatum datum;
        int command;
        std::string url;  // empty: nothing opened
    } cases[] = {
        {"contents", HelpDatum::Context(5), kHelpContents, root + "support?filters=pelgo-samtrak&" + query},
        {"contents of the menu", HelpDatum::Text(""), kHelpContents, root + "support?filters=pelgo-samtrak&" + query},
        {"local help", HelpDatum::Context(0), kHelpContents, ""},
        {"framework's contents A", HelpDatum::Context(196610), kHelpContext,
         root + "support?filters=pelgo-samtrak&" + query},
        {"framework's contents B", HelpDatum::Context(131972), kHelpKey,
         root + "support?filters=pelgo-samtrak&" + query},
        {"help on help", HelpDatum::Context(5), kHelpHelpOnHelp, ""},
        {"version news", HelpDatum::Context(106311), kHelpContext,
         support + "default.htm?" + query + "#versionsnyheter.htm"},
        {"topic of its own", HelpDatum::Context(97688), kHelpContextPopup,
         support + "default.htm?" + query + "#LumpSumTable.htm"},
        {"other context", HelpDatum::Context(131234), kHelpContext,
         support + "default.htm?" + query + "#cshid=131234"},
        {"context help of the menu", HelpDatum::Text(""), kHelpContext, support + "default.htm?" + query},
        {"search without a word", HelpDatum::Text(""), kHelpKey, root + "support?filters=pelgo-samtrak&" + query},
        {"search", HelpDatum::Text("Årsredovisning & moms"), kHelpKey,
         root + "support/resultat?qxeld=%C3%85rsredovisning%20%26%20moms&filters=pelgo-samtrak&page=1"
                "&tab=siteseeker&" + query},
        {"other command", HelpDatum::Context(5), 2, ""},
    };
    CSamtrakApp& a = Start("https://hjalp.example.se");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runner.calls.clear();
        // Far enough on that no row can count as a repeat of the one before.
        now += 10000;
        a.WinHelp(c.datum, c.command);
        // The whole list is compared, so a request that opened its page twice would fail too.
        EXPECT_EQ(Opened(), c.url.empty() ? std::vector<std::string>() : std::vector<std::string>{c.url});
    }
    // The rows that open nothing do so without a message.
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(HelpTest, RepeatWithinTheDoubleClickTimeIsIgnored) {
    CSamtrakApp& a = Start("hjalp.example.se");
    a.SetDoubleClickTime(400);  // repeats count for 1300 ms
    a.WinHelp(HelpDatum::Context(131234), kHelpContext);
    // The limit itself still counts: at 1300 ms the request is a repeat, at 1301 ms, further down,
    // it is not.
    now += 1300;
    a.WinHelp(HelpDatum::Context(131234), kHelpContext);
    EXPECT_EQ(Opened().size(), 1u);
    // Another context or command is no repeat.
    a.WinHelp(HelpDatum::Context(131235), kHelpContext);
    a.WinHelp(HelpDatum::Context(131235), kHelpContextPopup);
    EXPECT_EQ(Opened().size(), 3u);
    // Later than the window, the same request opens again.
    now += 1301;
    a.WinHelp(HelpDatum::Context(131235), kHelpContextPopup);
    EXPECT_EQ(Opened().size(), 4u);
    // A search for the same word twice in a row opens once.
    a.SearchHelp("moms");
    a.SearchHelp("moms");
    a.SearchHelp("lön");
    // Four from before, one for the two searches for moms and one for the other word; the clock
    // has not moved in between.
    EXPECT_EQ(Opened().size(), 6u);
}

// Both ways in, a context and a search, report the missing root. The second is a different
// request, so it gets its own box although no time has passed.
TEST_F(HelpTest, NoWebRootSaysSo) {
    CSamtrakApp& a = Start("");
    a.WinHelp(HelpDatum::Context(131234), kHelpContext);
    a.SearchHelp("moms");
    EXPECT_TRUE(Opened().empty());
    ASSERT_EQ(messages.boxes.size(), 2u);
    EXPECT_EQ(messages.boxes[0].text, "Ingen webbadress till hjälpen är inställd.");
}

TEST_F(HelpTest, OnlyWebAddressesAreOpened) {
    CSamtrakApp& a = Start("file:///etc");
    // The root keeps the foreign scheme and gets its slash; the refusal comes only when a page is
    // to be opened.
    EXPECT_EQ(a.GetWebRoot(), "file:///etc/");
    a.WinHelp(HelpDatum::Context(5), kHelpContents);
    // Looks at all launches, not just those Opened would list.
    EXPECT_TRUE(runner.calls.empty());
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Ingen webbadress till hjälpen är inställd.");
}

// Handled and enabled are separate answers: the local help is handled yet disabled, while the
// search box and the framework's help are enabled but left for others to handle.
TEST_F(HelpTest, MenuCommands) {
    const std::string root = "https://hjalp.example.se/";
    const std::string query = Query();
    struct Case {
        const char* name;
        int id;
        bool handled;
        bool enabled;
        std::string url;
    } cases[] = {
        {"local help", ID_HELP_LOCAL, true, false, ""},
        {"help index", ID_HELP_INDEX, true, true, root + "support?filters=pelgo-samtrak&" + query},
        {"default help", ID_DEFAULT_HELP, true, true, root + "support?filters=pelgo-samtrak&" + query},
        {"help on help", ID_HELP_USING, true, true, ""},
        {"context help", ID_CONTEXT_HELP, true, true,
         root + "pelgo-support/pelgo-samtrak/default.htm?" + query},
        {"search box", ID_HELP_SEARCH_WORD, false, true, ""},
        {"framework's help", ID_HELP, false, true, ""},
    };
    CSamtrakApp& a = Start("hjalp.example.se");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runner.calls.clear();
        // The help index and the default help open the same address one after the other; without
        // the step the second could pass for a repeat.
        now += 10000;
        EXPECT_EQ(a.OnHelpCommand(c.id), c.handled);
        EXPECT_EQ(a.IsHelpCommandEnabled(c.id), c.enabled);
        EXPECT_EQ(Opened(), c.url.empty() ? std::vector<std::string>() : std::vector<std::string>{c.url});
    }
}

}  // namespace
