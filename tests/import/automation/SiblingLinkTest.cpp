// The automation links to the sibling programs without a window: the
// requests byte for byte in both start modes, the customer number and its
// translation, the company query's failures as the user sees them, the
// replies, the folders of an export request and the client base folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/ScriptedSibling.h"
#include "import/ImportTestSupport.h"
#include "import/automation/SiblingLink.h"
#include "import/dialogs/OpenSiblingCOM.h"
#include "model/services/KHAppData.h"

namespace {

using namespace importtest;

// Tests start in standalone mode and switch with ClientManager when they need the other start
// mode. Requests go to scripted programs that record each call and answer from a prepared list,
// while message boxes land in messages, so both sides of the link can be compared without a
// window.
class SiblingLinkTest : public ImportTest {
protected:
    void SetUp() override {
        ImportTest::SetUp();
        ShellServices().standalone = true;
    }
    // A client-manager start, with customer-number translation when given
    // the customer list.
    void ClientManager(const char* customerList = nullptr) {
        // A null list and an empty one differ: null leaves translation off, while "" turns it on
        // with a list that holds no customer. With null the stored list value is left as it was,
        // and only the counselLink flag says that it is not to be used.
        ShellServices().standalone = false;
        ShellServices().counselLink = customerList != nullptr;
        if (customerList) StartKHAppData().m_counselLinkValue = customerList;
    }
    // Copies just the texts, in the order the boxes came, so an empty result means that nothing
    // was shown. Captions and buttons are not compared through it.
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& box : messages.boxes) out.push_back(box.text.str());
        return out;
    }
};

TEST_F(SiblingLinkTest, ARequestIsOneLineWithEscapedAttributes) {
    // The values stand between single quotes, so an apostrophe has to become &#x27; or it would
    // end the attribute early. The ö passes unchanged, and the empty KundNr is still written, as
    // KundNr=''.
    const std::vector<SiblingAttribute> attributes{
        {"Path", "/data/O'Brien & <Söner>/"}, {"KundNr", ""}, {"Export", "XML"}};
    EXPECT_EQ(BuildSiblingRequest(YearEndProgram(), attributes),
              SiblingRequest("XELDBokslutCOM", " Path='/data/O&#x27;Brien &amp; &lt;Söner&gt;/' KundNr='' Export='XML'"));
    EXPECT_EQ(BuildSiblingRequest(SamtrakProgram(), {}), SiblingRequest("XELDSamtrakCOM", ""));
}

TEST_F(SiblingLinkTest, TheCompanyQueryInBothStartModes) {
    // In the translated year-end case K-2 is looked up in the tab-separated list, gives 22-2 and
    // is sent as 222, without the hyphen. The translated case of the other installation has an
    // empty list and still sends a number, because there it comes from the client data folder.
    struct Case {
        const char* name;
        bool samtrak;
        const char* customerList;  // null: no translation
        bool standalone;
        const char* folder;
        std::string request;
    } cases[] = {
        {"year-end program, standalone", false, nullptr, true, "", SiblingRequest("XELDBokslutCOM", " Path=''")},
        {"year-end program, client manager", false, nullptr, false, "/kunder/K1/",
         SiblingRequest("XELDBokslutCOM", " Path='/kunder/K1/' KundNr='K-2'")},
        {"year-end program, translated", false, "K-1\t111\r\nK-2\t22-2\r\n", false, "/kunder/K1/",
         SiblingRequest("XELDBokslutCOM", " Path='/kunder/K1/' KundNr='222'")},
        {"other installation, standalone", true, nullptr, true, "", SiblingRequest("XELDSamtrakCOM", " Path=''")},
        {"other installation, client manager", true, nullptr, false, "/kunder/",
         SiblingRequest("XELDSamtrakCOM", " Path='/kunder/' KundNr='K-2'")},
        {"other installation, translated", true, "", false, "/kunder/",
         SiblingRequest("XELDSamtrakCOM", " Path='/kunder/' KundNr='Klient 7'")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // ClientManager turns counselLink on in the third case, and the standalone case after it
        // never calls ClientManager to turn it off. Without a reset between the cases that flag
        // would carry over.
        ResetShellServices();
        ShellServices().standalone = c.standalone;
        if (!c.standalone) ClientManager(c.customerList);
        // Set for every case, but it shows up in just one request: "Klient 7" in the last. The
        // untranslated client-manager case of the other installation sends K-2 in spite of it.
        StartKHAppData().m_clientData = "/byra/Klient 7/";
        ScriptedYearEndProgram yearEnd;
        ScriptedSamtrakProgram samtrak;
        // The two scripted types are unrelated to the conditional operator, so one branch is cast
        // to the base and the other converts to it. Both objects live for one turn of the loop,
        // which makes the recorded calls start from none in each case.
        ScriptedSibling& program = c.samtrak ? static_cast<ScriptedSibling&>(samtrak) : yearEnd;
        const char* root = c.samtrak ? "XELDSamtrakCOM" : "XELDBokslutCOM";
        program.Reply(CompaniesReply(root, "/data/", {{"556000-0001", "Moder AB", {"2014"}}}));
        std::unique_ptr<COpenSiblingCOM> dialog;
        if (c.samtrak) dialog = std::make_unique<COpenSamtrakCOM>();
        else dialog = std::make_unique<COpenBokslutCOM>();
        // Given in the standalone cases too, where the expected requests have no KundNr at all:
        // the start mode decides whether the number is sent, not whether one is set.
        dialog->SetCustomerNumber("K-2");
        ASSERT_TRUE(dialog->CallSiblingOverCom(c.folder));
        // An assert rather than an expect, since the lines below index the first call.
        ASSERT_EQ(program.calls.size(), 1u);
        EXPECT_EQ(program.calls[0].dispatchId, kDispCompanyQuery);
        EXPECT_EQ(program.calls[0].request, c.request);
        EXPECT_FALSE(program.calls[0].progressShown);
        EXPECT_EQ(program.created, 1);
        EXPECT_TRUE(messages.boxes.empty());
        EXPECT_FALSE(dialog->GetCompaniesReply().IsEmpty());
    }
}

TEST_F(SiblingLinkTest, KundNrOfTheOtherInstallationIsTheClientDataFoldersLastName) {
    // The empty list turns translation on without offering any match, so the number has to come
    // from the folder. The argument "annat" must not appear in a result. An empty folder gives an
    // empty number, yet send still becomes true, which is why it starts as false.
    ClientManager("");
    struct Case {
        const char* clientData;
        const char* expected;
    } cases[] = {
        {"/byra/kunder/K1001/", "K1001"},
        {"/byra/kunder/K1001", "K1001"},
        {"K1001", "K1001"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clientData);
        StartKHAppData().m_clientData = c.clientData;
        bool send = false;
        EXPECT_EQ(ResolveSamtrakCustomerNumber("annat", send), c.expected);
        EXPECT_TRUE(send);
    }
}

// Translation is on and the list holds only K-1, so the lookup of K-9 fails before any request is
// made. The user gets one message, which ends with the product name set here.
TEST_F(SiblingLinkTest, ACustomerNumberTheListDoesNotHoldSendsNothing) {
    ClientManager("K-1\t111\r\n");
    StartKHAppData().m_productName = "Pelgo Byrex";
    ScriptedYearEndProgram program;
    COpenBokslutCOM dialog;
    dialog.SetCustomerNumber("K-9");
    EXPECT_FALSE(dialog.CallSiblingOverCom("/kunder/"));
    EXPECT_TRUE(program.calls.empty());
    EXPECT_EQ(Texts(), (std::vector<std::string>{
                           "Kan inte hämta uppgifter för kund K-9 eftersom denna inte finns upplagd i Pelgo Byrex."}));
}

// What the user sees when the company query fails, for each program.
TEST_F(SiblingLinkTest, FailuresOfTheCompanyQuery) {
    const std::string longText(300, 'x');
    // Failing and showing a message are separate results. An empty reply and a FEL status without
    // text fail silently, while a text with status OK is shown and the query still succeeds. The
    // status is matched whatever its letter case, as the row with 'fel' shows.
    struct Case {
        const char* name;
        bool samtrak;
        bool registered;
        // Result code, reply and the program's own failure text, in that order. With E_FAIL the
        // reply is not used, even when it is well-formed XML.
        ScriptedSibling::Answer answer;
        std::vector<std::string> shown;
        bool success;
    } cases[] = {
        {"the year-end program is missing", false, false, {},
         {"Funktionen kräver att Pelgo Saldex 2004 eller senare är installerad."}, false},
        {"the other installation is missing", true, false, {},
         {"Funktionen kräver att Pelgo Samtrak 2004 eller senare är installerad."}, false},
        {"general failure", false, true, {E_FAIL, "<XELDBokslutCOM/>", ""}, {"Kunde ej anropa Pelgo Saldex."}, false},
        {"general failure of the other", true, true, {E_FAIL, "", ""}, {"Kunde ej anropa Pelgo Samtrak."}, false},
        {"its own failure, cut to 255 characters", false, true, {S_OK, "", CString(longText)},
         {std::string(255, 'x')}, false},
        {"an empty reply", false, true, {S_OK, "", ""}, {}, false},
        {"a reply that is no XML", true, true, {S_OK, "inget svar", ""}, {"Vid läsing av buffert. Felkod -4"}, false},
        {"status FEL with a text", false, true,
         {S_OK, "<XELDBokslutCOM><Info Status='fel' ErrorText='Databasen &#228;r l&#229;st'/></XELDBokslutCOM>", ""},
         {"Felmeddelande från Pelgo Saldex:\n\nDatabasen är låst"}, false},
        {"status FEL without a text", true, true,
         {S_OK, "<XELDSamtrakCOM><Info Status='FEL' ErrorText=''/></XELDSamtrakCOM>", ""}, {}, false},
        {"a text without FEL is shown and passes", true, true,
         {S_OK, "<XELDSamtrakCOM><Info Status='OK' ErrorText='Obs'/><Companies Path='/d/'/></XELDSamtrakCOM>", ""},
         {"Felmeddelande från Pelgo Samtrak:\n\nObs"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Texts returns everything collected since the test began, so the messages of the previous
        // case must go first.
        messages.boxes.clear();
        messages.beeps = 0;
        ScriptedYearEndProgram yearEnd;
        ScriptedSamtrakProgram samtrak;
        ScriptedSibling& program = c.samtrak ? static_cast<ScriptedSibling&>(samtrak) : yearEnd;
        // A vanished program must record no call. The answer queued below is then left unused.
        if (!c.registered) program.Vanish();
        program.answers.push_back(c.answer);
        std::unique_ptr<COpenSiblingCOM> dialog;
        if (c.samtrak) dialog = std::make_unique<COpenSamtrakCOM>();
        else dialog = std::make_unique<COpenBokslutCOM>();
        EXPECT_EQ(dialog->CallSiblingOverCom(""), c.success);
        EXPECT_EQ(Texts(), c.shown);
        EXPECT_EQ(program.calls.size(), c.registered ? 1u : 0u);
        // The reply is kept only on success. With status FEL a readable reply did arrive, but the
        // dialog must still hold an empty one.
        EXPECT_EQ(dialog->GetCompaniesReply().IsEmpty(), !c.success);
    }
}

TEST_F(SiblingLinkTest, AMissingProgramIsCollectedInCollectMode) {
    ScriptedYearEndProgram program;
    program.Vanish();
    // Collecting has to start before the call and is ended to fetch the text. The message then
    // comes back with a line break added and no box opens, but the beep is still heard once.
    StartCollectMessages();
    COpenBokslutCOM dialog;
    EXPECT_FALSE(dialog.CallSiblingOverCom(""));
    EXPECT_EQ(EndCollectMessages(), "Funktionen kräver att Pelgo Saldex 2004 eller senare är installerad.\n");
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_EQ(messages.beeps, 1);
}

TEST_F(SiblingLinkTest, TheReplyReader) {
    // The second company has neither folder nor closings, to show that gaps keep their place. The
    // first name holds a doubly escaped ampersand that must come out as a plain one.
    const CString reply = CompaniesReply(
        "XELDBokslutCOM", "/data/Saldex/",
        {{"556000-0001", "Moder &amp;amp; Co", {"2013", "2014"}}, {"", "Utan mapp", {}}, {"x", "Tredje", {"2012"}}},
        "<Info Status='OK' Path='/data/export.xml'/>");
    CBokslutCOMXMLReader reader;
    ASSERT_TRUE(reader.LoadXML(reply));
    EXPECT_EQ(reader.GetCompaniesPath(), "/data/Saldex/");
    CString folders;
    // Names and folders are parallel tab-separated lists: the missing folder leaves an empty entry
    // between two tabs, so position 2 is the third company in both. A company without a folder is
    // listed by name alone, with no leading space.
    EXPECT_EQ(reader.GetCompanyList(&folders), "556000-0001 Moder & Co\tUtan mapp\tx Tredje");
    EXPECT_EQ(folders, "556000-0001\t\tx");
    EXPECT_EQ(reader.GetClosingFolders(0), "2013\t2014");
    EXPECT_EQ(reader.GetClosingFolders(1), "");
    EXPECT_EQ(reader.GetClosingFolders(2), "2012");
    // One past the last company gives an empty text, the same as a company without closings.
    EXPECT_EQ(reader.GetClosingFolders(3), "");
    EXPECT_EQ(reader.GetInfoPath(), "/data/export.xml");
    // Filled beforehand to prove that the reader clears it. False is the good outcome here, as the
    // status in the reply is OK.
    CString error = "kvar";
    EXPECT_FALSE(reader.GetStatus(error));
    EXPECT_EQ(error, "");
    // The other program's reader looks under its own root only.
    CSamtrakCOMXMLReader other;
    // Loading succeeds for any root, so a reply from the wrong program is noticed only by its
    // values coming back empty.
    ASSERT_TRUE(other.LoadXML(reply));
    EXPECT_EQ(other.GetCompaniesPath(), "");
    EXPECT_EQ(GetExportPathFromReply(YearEndProgram(), reply), "/data/export.xml");
    EXPECT_EQ(GetExportPathFromReply(SamtrakProgram(), reply), "");
}

TEST_F(SiblingLinkTest, TheFolderOfAnExportRequest) {
    struct Case {
        const char* name;
        const char* data;
        const char* company;
        // When false the company folder is left out even though one is given, so "/data/" and
        // "2014" join directly to "/data/2014".
        bool withCompany;
        const char* closing;
        const char* expected;
    } cases[] = {
        {"data, company and closing", "/data/", "556000-0001", true, "2014", "/data/556000-0001/2014"},
        {"a data folder without its '/'", "/data", "556000-0001", true, "2014", "/data/556000-0001/2014"},
        {"with a customer number: no company folder", "/data/", "556000-0001", false, "2014", "/data/2014"},
        {"a part beginning with '/'", "/data/", "/556000-0001", true, "/2014", "/data/556000-0001/2014"},
        {"an empty company folder", "/data/", "", true, "2014", "/data/2014"},
        {"an empty closing", "/data/", "A", true, "", "/data/A"},
        {"no data folder", "", "A", true, "2014", "A/2014"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Exactly one '/' stands between two parts, whether the parts bring none, one or two, and
        // the result has none at its end. Empty parts add no separator, so without a data folder
        // the result is the relative "A/2014".
        EXPECT_EQ(JoinSiblingFolder(c.data, c.company, c.withCompany, c.closing), c.expected);
    }
}

// A folder below the client base folder names a customer: only as a prefix
// of the normalised path, whatever the letter case.
TEST_F(SiblingLinkTest, AFolderBelowTheClientBaseFolder) {
    // The customer is the first folder below the base, K1001 and not 2014. The base must match up
    // to its closing '/', which keeps kunder2 out, and ".." is resolved first, so
    // "/byra/kunder/../privat/" counts as "/byra/privat/". An empty base contains nothing,
    // although an empty prefix would fit every path.
    struct Case {
        const char* name;
        const char* folder;
        const char* base;
        bool inside;
        // The base folder in its own letter case and with a closing '/', even when the folder was
        // written as "/BYRA/Kunder/" or the base lacked the separator.
        const char* dataFolder;
        const char* customer;
    } cases[] = {
        {"two levels below", "/byra/kunder/K1001/2014/", "/byra/kunder", true, "/byra/kunder/", "K1001"},
        {"one level below", "/byra/kunder/K1001/", "/byra/kunder/", true, "/byra/kunder/", "K1001"},
        {"the base folder itself", "/byra/kunder/", "/byra/kunder/", true, "/byra/kunder/", ""},
        {"another letter case", "/BYRA/Kunder/K1001/", "/byra/kunder/", true, "/byra/kunder/", "K1001"},
        {"dots and doubled separators", "/byra//arkiv/../kunder/./K1001", "/byra/kunder/", true, "/byra/kunder/",
         "K1001"},
        {"the base's text inside another folder", "/backup/byra/kunder/K1001/", "/byra/kunder/", false, "", ""},
        {"a folder whose name begins like the base", "/byra/kunder2/K1001/", "/byra/kunder/", false, "", ""},
        {"out of the base by ..", "/byra/kunder/../privat/", "/byra/kunder/", false, "", ""},
        {"no base folder", "/byra/kunder/K1001/", "", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both start with a leftover text because a folder outside the base must empty them, not
        // leave them untouched.
        CString dataFolder = "kvar";
        CString customer = "kvar";
        EXPECT_EQ(SplitClientFolder(c.folder, c.base, dataFolder, customer), c.inside);
        EXPECT_EQ(dataFolder, c.dataFolder);
        EXPECT_EQ(customer, c.customer);
    }
}

}  // namespace
