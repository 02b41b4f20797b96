// The automation object's replies over a recording program: each method's
// paths and failures as golden texts, the lock that admits one caller, the
// export folders and the requests that are refused.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <iterator>
#include <optional>

#include "AutomationTestSupport.h"
#include "links/automation/AutomationApplication.h"
#include "setup/startguide/NewGroupFolder.h"
#include "shell/groupio/SubGroupImport.h"

namespace {

using namespace automationtest;


// Each case lays out folders under the fixture's home, sets what the recording host is to answer,
// and compares the reply of a CAutomationApplication as text; host.log then tells which opens,
// closes and exports the request caused. An object that has answered keeps the lock until it is
// destroyed. That is why the objects live in loop bodies and blocks: one left alive would turn the
// next object's reply into kOneCallerInfo.
class AutomationRepliesTest : public AutomationTest {
protected:
    // Two companies with group accounts, one without, in the data folder.
    void MakeDataFolder() {
        // The folders differ on purpose: one set has the .sam ending that replies leave off, two
        // names hold & or ' which replies must escape, and one organisation number is written with
        // a hyphen. The last company has a subfolder with a text file in it, which does not count
        // as a set.
        MakeCompany("5566778899", "Moder & Dotter AB");
        MakeGroup("5566778899/Bokslut 2024.sam");
        MakeGroup("5566778899/K2025");
        MakeCompany("556123-4567", "Åkesson 'Öberg' AB");
        MakeGroup("556123-4567/Koncern");
        MakeCompany("5560001111", "Tomt AB");
        home.folder.Write("data/5560001111/Ingen/readme.txt", "inte en koncern");
    }
    // No slash is added at the end. The keys of host.outcomes and the paths in host.log do end in
    // one, so a caller that compares with those has to supply it.
    CString Folder(const char* relative) const { return Data() + relative; }
};

TEST_F(AutomationRepliesTest, VersionReplyIsGoldenAndRepeatsOnTheSameObject) {
    CAutomationApplication object(host);
    EXPECT_EQ(object.GetSamtrakVersion(), Reply(kOkInfo));
    // The lock is still held after the call has returned, and the repeated call on the same object
    // must not be refused because of it.
    EXPECT_TRUE(object.HoldsLock());
    EXPECT_EQ(object.GetSamtrakVersion(), Reply(kOkInfo));
    // The version is escaped like every attribute.
    host.version = "5.0 'beta' & <test>";
    // The attribute stands in single quotes, so an unescaped apostrophe in the version would end
    // the value early and break the reply for an XML reader.
    EXPECT_EQ(object.GetSamtrakVersion(),
              CString("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?><XELDSamtrakCOM Program=\"Pelgo Samtrak\" "
                      "Version='5.0 &#x27;beta&#x27; &amp; &lt;test&gt;'>") +
                  kOkInfo + "</XELDSamtrakCOM>");
}

TEST_F(AutomationRepliesTest, InfoListsCompaniesWithSetsInScanOrder) {
    MakeDataFolder();
    CAutomationApplication object(host);
    const CString reply = object.GetSamtrakInfo(Request(("Path='" + Data() + "'").c_str()));
    // The order is not that of creation: 556123-4567 was made second but comes first, its fourth
    // character 1 sorting before the 6 of 5566778899. The company without a set is left out
    // altogether. The two spaces before Directory belong to the expected text.
    EXPECT_EQ(reply, Reply(("<Companies Path='" + Data() +
                            "'>"
                            "<Company Directory='556123-4567' Name='Åkesson &#x27;Öberg&#x27; AB'>"
                            "<Samtrak  Directory='Koncern'/></Company>"
                            "<Company Directory='5566778899' Name='Moder &amp; Dotter AB'>"
                            "<Samtrak  Directory='Bokslut 2024'/><Samtrak  Directory='K2025'/></Company>"
                            "</Companies>" +
                            kOkInfo)
                               .c_str()));
    // A plain listing still sets the host up for the caller: client manager off, the caller named
    // COM and the data root at the folder asked for.
    EXPECT_FALSE(host.clientManager);
    EXPECT_EQ(host.callerName, "COM");
    EXPECT_EQ(host.dataRootOf, Data());
    // Nothing was opened without the fiscal-year question.
    for (const CString& step : host.log) EXPECT_LT(step.Find("open"), 0) << step.c_str();
}

TEST_F(AutomationRepliesTest, InfoWithoutPathListsTheSettingThenTheDataFilesFolder) {
    MakeDataFolder();
    struct Case {
        const char* setting;
        const char* dataFiles;
    };
    // In the first round both folders are given and the setting must win; a listing of elsewhere
    // would lack the company. In the second the setting is empty, so the data files folder takes
    // its place.
    for (const Case& c : {Case{"data", "elsewhere"}, Case{"", "data"}}) {
        host.dataFolderSetting = *c.setting ? home.Home() + c.setting + "/" : CString();
        host.dataFilesFolder = home.Home() + c.dataFiles + "/";
        CAutomationApplication object(host);
        const CString reply = object.GetSamtrakInfo(Request(""));
        EXPECT_GE(reply.Find(("<Companies Path='" + Data() + "'>").c_str()), 0) << reply.c_str();
        EXPECT_GE(reply.Find("Directory='5566778899'"), 0) << reply.c_str();
    }
}

TEST_F(AutomationRepliesTest, OrgNrFilterMatchesTheStandardFormOrTheTextItself) {
    MakeDataFolder();
    MakeCompany("ABC-Holding", "Bokstäver AB");
    MakeGroup("ABC-Holding/2024");
    struct Case {
        const char* orgNr;
        const char* directory;  // the one company listed; "" none
    };
    // The last digit is a check digit. For 556677889, doubling every other digit from the first
    // and adding the digit sums gives 1+5+3+6+5+7+7+8+9 = 51, and 9 brings it to 60. So
    // 556677-8899 is a number that may match in either form, while 556677-8898 is compared as
    // plain text.
    const Case cases[] = {
        {"556677-8899", "5566778899"},   // hyphen before the last four against ten digits
        {"5561234567", "556123-4567"},   // ten digits against the hyphen form
        {"abc-holding", "ABC-Holding"},  // no organisation number: the text, any case
        {"556677-8898", ""},             // a wrong check digit is a text that matches no folder
        {"5560001111", ""},              // the company has no group accounts
    };
    for (const Case& c : cases) {
        CAutomationApplication object(host);
        const CString reply =
            object.GetSamtrakInfo(Request(("Path='" + Data() + "' OrgNr='" + c.orgNr + "'").c_str()));
        int companies = 0;
        // The space after Company keeps the enclosing Companies element out of the count. Each
        // search starts one character past the last hit, so the loop ends when Find gives a
        // negative position.
        for (int at = reply.Find("<Company "); at >= 0; at = reply.Find("<Company ", at + 1)) ++companies;
        if (*c.directory) {
            EXPECT_EQ(companies, 1) << c.orgNr << ": " << reply.c_str();
            EXPECT_GE(reply.Find((CString("<Company Directory='") + c.directory + "'").c_str()), 0)
                << c.orgNr << ": " << reply.c_str();
        } else {
            EXPECT_EQ(companies, 0) << c.orgNr << ": " << reply.c_str();
        }
        // A filter that matches nothing is no error: the list is empty and the status is still OK.
        EXPECT_GE(reply.Find(kOkInfo), 0) << c.orgNr;
    }
}

TEST_F(AutomationRepliesTest, FiscalYearDatesOnlyForJaInAnyCase) {
    MakeCompany("5566778899", "Moder AB");
    MakeGroup("5566778899/K2024");
    host.interim = CPDate(2024, 6, 30);
    struct Case {
        const char* value;
        bool dates;
    };
    // The value is compared whole and only its case is ignored, so JA followed by a space counts
    // as no.
    for (const Case& c : {Case{"JA", true}, Case{"ja", true}, Case{"jA", true}, Case{"NEJ", false},
                          Case{"JA ", false}, Case{"", false}, Case{"1", false}}) {
        host.log.clear();
        CAutomationApplication object(host);
        const CString reply =
            object.GetSamtrakInfo(Request(("Path='" + Data() + "' RakenskapsAr='" + c.value + "'").c_str()));
        const CString set = c.dates ? "<Samtrak  Directory='K2024' RakenskapsArStart='2024-01-01' "
                                      "RakenskapsArSlut='2024-12-31' DelarsSlutDatum='2024-06-30'/>"
                                    : "<Samtrak  Directory='K2024'/>";
        EXPECT_GE(reply.Find(set.c_str()), 0) << "'" << c.value << "': " << reply.c_str();
        // Dates have to be read from the group itself, which costs an open and a close for the
        // single set. Without them the folder name is enough and the log stays empty.
        EXPECT_EQ(host.log.size(), c.dates ? 2u : 0u) << c.value;
    }
    // A date that is not set is left out.
    host.interim = CPDate();
    CAutomationApplication object(host);
    const CString reply = object.GetSamtrakInfo(Request(("Path='" + Data() + "' RakenskapsAr='JA'").c_str()));
    // The element ends directly after RakenskapsArSlut, which shows that DelarsSlutDatum is
    // missing and not merely empty.
    EXPECT_GE(reply.Find("RakenskapsArSlut='2024-12-31'/>"), 0) << reply.c_str();
}

TEST_F(AutomationRepliesTest, SetsThatCannotBeOpenedAreListedWithoutDatesAndCounted) {
    MakeDataFolder();
    // Two kinds of trouble are set up, a group that does not open and one that opens but cannot be
    // used. Both add to the 2 in the warning, and K2025 must still get its dates after them.
    host.outcomes[Folder("5566778899/Bokslut 2024.sam/")] = OpenOutcome::kFails;
    host.outcomes[Folder("556123-4567/Koncern/")] = OpenOutcome::kUnusable;
    CAutomationApplication object(host);
    const CString reply = object.GetSamtrakInfo(Request(("Path='" + Data() + "' RakenskapsAr='JA'").c_str()));
    EXPECT_GE(reply.Find("<Samtrak  Directory='Koncern'/>"), 0) << reply.c_str();
    EXPECT_GE(reply.Find("<Samtrak  Directory='Bokslut 2024'/>"), 0) << reply.c_str();
    EXPECT_GE(reply.Find("<Samtrak  Directory='K2025' RakenskapsArStart='2024-01-01'"), 0) << reply.c_str();
    EXPECT_GE(reply.Find("</Companies><Info Status='VARNING' ErrorText='Kan inte komma åt Samtraksdata i 2 Samtrak. "
                         "Eventuellt används filerna redan av andra användare.'></Info></XELDSamtrakCOM>"),
              0)
        << reply.c_str();
    EXPECT_EQ(host.modifiedCleared, 1);
    // Each set was opened and closed again, the data root put back after each.
    EXPECT_EQ(host.log, (std::vector<CString>{"open " + Folder("556123-4567/Koncern/"), "close",
                                              "open " + Folder("5566778899/Bokslut 2024.sam/"), "close",
                                              "open " + Folder("5566778899/K2025/"), "close"}));
    EXPECT_EQ(host.dataRootOf, Data());
}

TEST_F(AutomationRepliesTest, ClientManagerListsTheCustomersSamtrakFolder) {
    // One file in the bin folder is enough to make a folder count as a group, and its name is
    // matched in any case, since both spellings must be listed.
    home.folder.Write("data/K-1001/Samtrak/Koncern 2024/bin/SAMKDATA.BIN", "QZX");
    home.folder.Write("data/K-1001/Samtrak/Koncern 2025/bin/SamkData.bin", "QZX");
    MakeCompany("5566778899", "Inte med AB");
    MakeGroup("5566778899/K2024");
    CAutomationApplication object(host);
    const CString reply = object.GetSamtrakInfo(Request(("Path='" + Data() + "' KundNr='K-1001'").c_str()));
    // With KundNr the folder listed is Path, the customer number and Samtrak, so the ordinary
    // company beside it does not appear. The Company element carries no Name, and the data root
    // stays at Path, not at the customer's folder.
    EXPECT_EQ(reply, Reply(("<Companies Path='" + Data() +
                            "K-1001/Samtrak/'><Company Directory='K-1001'>"
                            "<Samtrak  Directory='Koncern 2024'/><Samtrak  Directory='Koncern 2025'/>"
                            "</Company></Companies>" +
                            kOkInfo)
                               .c_str()));
    EXPECT_TRUE(host.clientManager);
    EXPECT_EQ(host.dataRootOf, Data());
}

TEST_F(AutomationRepliesTest, RefusedInfoRequests) {
    struct Case {
        const char* name;
        CString request;
        bool touchesFlags;  // the client-manager flag was set before the refusal
    };
    // KundNr becomes a folder name below Path, so it must be a single level: .. would lead upwards
    // and a/b one level too deep. Both are refused before the host's flag is touched, whereas a
    // missing Path is noticed after it.
    const Case cases[] = {
        {"no Info element", "<?xml version=\"1.0\"?><XELDSamtrakCOM><Annat Path='x'/></XELDSamtrakCOM>", false},
        {"another root", "<Annat><Info Path='x'></Info></Annat>", false},
        {"not XML", "Path='/tmp/'", false},
        {"empty", "", false},
        {"KundNr without Path", Request("KundNr='K-1'"), true},
        {"KundNr climbing out", Request("Path='/tmp/' KundNr='..'"), false},
        {"KundNr with a slash", Request("Path='/tmp/' KundNr='a/b'"), false},
    };
    for (const Case& c : cases) {
        // The host outlives the objects of the loop, so the count starts again at 0 to judge each
        // request alone.
        host.clientManagerSets = 0;
        CAutomationApplication object(host);
        EXPECT_EQ(object.GetSamtrakInfo(c.request), Reply(kBadInfo)) << c.name;
        EXPECT_EQ(host.clientManagerSets, c.touchesFlags ? 1 : 0) << c.name;
        EXPECT_TRUE(host.log.empty()) << c.name;
    }
}

TEST_F(AutomationRepliesTest, BadRequestsAnswerBadInputWithoutHarm) {
    std::string deep;
    for (int i = 0; i < 20000; ++i) deep += "<a>";
    const CString megabyte(std::string(1024 * 1024, 'x'));
    // The long attribute holds 1,048,576 characters, and the nested request opens 20,000 elements,
    // which could exhaust the stack of a reader that calls itself for each level. The last request
    // names a file through an entity and gets the same refusal as the rest.
    const CString requests[] = {
        CString("\x01\x02 ingen xml <<<"),
        Request(("Path='" + megabyte + "'").c_str()),
        CString(("<XELDSamtrakCOM><Info Path='/tmp/'>" + deep + "</Info></XELDSamtrakCOM>").c_str()),
        CString("<!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><XELDSamtrakCOM><Info Path='&e;' "
                "Export='TAB'></Info></XELDSamtrakCOM>"),
    };
    for (const CString& request : requests) {
        CAutomationApplication object(host);
        // The object answers the first bad request and is then asked again, so a refusal must not
        // spoil it for the next call. Left(60) keeps the megabyte out of a failure message.
        EXPECT_EQ(object.GetSamtrakInfo(request), Reply(kBadInfo)) << request.Left(60).c_str();
        EXPECT_EQ(object.DoSamtrakExport(request), Reply(kBadInfo)) << request.Left(60).c_str();
    }
    for (const CString& step : host.log) EXPECT_LT(step.Find("open"), 0) << step.c_str();
}

TEST_F(AutomationRepliesTest, ExportRepliesByKindAndOutcome) {
    MakeGroup("5566778899/K2024");
    const CString group = Folder("5566778899/K2024");
    const CString temp0 = Runtime() + "XELDSamtrakComTemp0/";
    struct Case {
        const char* name;
        CString request;
        OpenOutcome outcome;
        bool templatesSucceed;
        CString info;
        bool opened;
    };
    const CString cannot =
        "<Info Path='' Status='FEL' ErrorText='Kan inte komma åt Samtraksdata. Eventuellt används filerna redan av "
        "en annan användare.'></Info>";
    // Export is matched in any case, and Path may or may not end in a slash. An unknown kind such
    // as XYZ is judged after the group is open, so that group has to be closed again, while a
    // missing attribute is refused before any open. A failed open and an unusable group give the
    // same reply but differ in the close. When the template export fails, Status stays OK and the
    // empty Path with its text tells the caller.
    const Case cases[] = {
        {"SMK", Request(("Path='" + group + "' Export='SMK'").c_str()), OpenOutcome::kUsable, true,
         "<Info Path='" + temp0 + "XVCOMSMKExport.smk' Status='OK' ErrorText=''></Info>", true},
        {"tab", Request(("Path='" + group + "/' Export='tab'").c_str()), OpenOutcome::kUsable, true,
         "<Info Path='" + temp0 + "COMTABExport.usr' Status='OK' ErrorText=''></Info>", true},
        {"TAB fails", Request(("Path='" + group + "' Export='TAB'").c_str()), OpenOutcome::kUsable, false,
         "<Info Path='' Status='OK' ErrorText='Export av mallfil misslyckades.'></Info>", true},
        {"XYZ", Request(("Path='" + group + "' Export='XYZ'").c_str()), OpenOutcome::kUsable, true, kBadInfo, true},
        {"cannot open", Request(("Path='" + group + "' Export='SMK'").c_str()), OpenOutcome::kFails, true, cannot,
         false},
        {"unusable", Request(("Path='" + group + "' Export='TAB'").c_str()), OpenOutcome::kUnusable, true, cannot,
         true},
        {"no Export", Request(("Path='" + group + "'").c_str()), OpenOutcome::kUsable, true, kBadInfo, false},
        {"no Path", Request("Export='SMK'"), OpenOutcome::kUsable, true, kBadInfo, false},
        {"no Info", "<XELDSamtrakCOM/>", OpenOutcome::kUsable, true, kBadInfo, false},
    };
    for (const Case& c : cases) {
        // A folder left from the round before would push the next export on to
        // XELDSamtrakComTemp1, and the expected path with number 0 would no longer match.
        std::filesystem::remove_all(home.Native("run/XELDSamtrakComTemp0"));
        host.log.clear();
        // The host is asked with a slash at the end even when the request has none, so the outcome
        // is stored under that form.
        host.outcomes[group + "/"] = c.outcome;
        host.templatesSucceed = c.templatesSucceed;
        CAutomationApplication object(host);
        EXPECT_EQ(object.DoSamtrakExport(c.request), Reply(c.info.c_str())) << c.name;
        // The log is tested for being empty first, since back() on an empty vector is undefined.
        // Requests refused early leave it that way.
        const bool closed = !host.log.empty() && host.log.back() == "close";
        EXPECT_EQ(closed, c.opened) << c.name;
        // Whatever the outcome, no group may be left open in the host when the reply is given.
        EXPECT_TRUE(host.open.IsEmpty()) << c.name;
        // The written file is where the reply says.
        if (c.info.Find("COMTABExport.usr") >= 0) {
            EXPECT_EQ(TempFolder::ReadText(home.Native("run/XELDSamtrakComTemp0/COMTABExport.usr")), "mallar");
        }
        if (c.info.Find("XVCOMSMKExport.smk") >= 0) {
            EXPECT_EQ(TempFolder::ReadText(home.Native("run/XELDSamtrakComTemp0/XVCOMSMKExport.smk")), "smk");
        }
        // No folder is made for an export that is not run.
        if (c.info.Find("Path='/") < 0 && c.name != std::string("TAB fails")) {
            // Reached for replies that name no file. The failed template export is excepted
            // because it was run, and so had a folder made for it.
            EXPECT_FALSE(std::filesystem::exists(home.Native("run/XELDSamtrakComTemp0"))) << c.name;
        }
    }
}

TEST_F(AutomationRepliesTest, ExportWithCustomerNumberOpensInClientManagerMode) {
    MakeGroup("K-7/Samtrak/Koncern");
    const CString group = Folder("K-7/Samtrak/Koncern");
    CAutomationApplication object(host);
    const CString reply = object.DoSamtrakExport(Request(("Path='" + group + "' Export='SMK' KundNr='K-7'").c_str()));
    EXPECT_GE(reply.Find("Status='OK'"), 0) << reply.c_str();
    ASSERT_FALSE(host.log.empty());
    // The entry ends in cm, which opens without a KundNr lack: the mode has to be on before the
    // group is opened, not set afterwards.
    EXPECT_EQ(host.log[0], "open " + group + "/ cm");
    EXPECT_TRUE(host.clientManager);
    // An export puts the data root at the group's own folder, with the slash the request left out.
    // A listing puts it at the Path it was given.
    EXPECT_EQ(host.dataRootOf, group + "/");
    EXPECT_EQ(TempFolder::ReadText(home.Native("run/XELDSamtrakComTemp0/XVCOMSMKExport.smk")), "smk");
}

TEST_F(AutomationRepliesTest, EachExportGetsTheFirstFreeFolderPassingOverAnyEntry) {
    // A link where the first folder would be, pointing at a folder the
    // caller must never be sent to.
    std::filesystem::create_directories(home.Native("elsewhere"));
    // A link and a plain file both count as taken, even though the link leads to a usable folder.
    // With 0 and 1 occupied, the first export must get number 2.
    std::filesystem::create_directory_symlink(home.Native("elsewhere"), home.Native("run/XELDSamtrakComTemp0"));
    home.folder.Write("run/XELDSamtrakComTemp1", "a file");
    MakeGroup("G");
    const CString request = Request(("Path='" + Folder("G") + "' Export='TAB'").c_str());
    {
        // The block releases the lock so that the second object is admitted. The export folder
        // stays on disk after its object is gone, which is why the next export gets number 3.
        CAutomationApplication first(host);
        EXPECT_GE(first.DoSamtrakExport(request).Find(("Path='" + Runtime() + "XELDSamtrakComTemp2/").c_str()), 0);
    }
    CAutomationApplication second(host);
    EXPECT_GE(second.DoSamtrakExport(request).Find(("Path='" + Runtime() + "XELDSamtrakComTemp3/").c_str()), 0);
    struct stat st {};
    ASSERT_EQ(::lstat(home.Native("run/XELDSamtrakComTemp3").c_str(), &st), 0);
    // The mask drops the file type bits; what remains must let the owner in and nobody else.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(std::filesystem::is_empty(home.Native("elsewhere")));
}

TEST_F(AutomationRepliesTest, AFolderThatHoldsNoGroupIsNeitherOpenedNorLocked) {
    MakeDataFolder();
    const CString cannot =
        "<Info Path='' Status='FEL' ErrorText='Kan inte komma åt Samtraksdata. Eventuellt används filerna redan av "
        "en annan användare.'></Info>";
    // A folder without a group, the company folder above it and a missing folder get the same
    // reply as a group in use. The empty log is what tells them apart: the check comes before any
    // open.
    for (const char* folder : {"5560001111/Ingen", "5560001111", "saknas"}) {
        SCOPED_TRACE(folder);
        host.log.clear();
        CAutomationApplication object(host);
        EXPECT_EQ(object.DoSamtrakExport(Request(("Path='" + Folder(folder) + "' Export='SMK'").c_str())),
                  Reply(cannot.c_str()));
        EXPECT_TRUE(host.log.empty());
    }
    // Nothing was added to the folders.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.Native("data/5560001111/Ingen")),
                            std::filesystem::directory_iterator()),
              1);
    EXPECT_FALSE(std::filesystem::exists(home.Native("data/saknas")));
    EXPECT_FALSE(std::filesystem::exists(home.Native("run/XELDSamtrakComTemp0")));
}

TEST_F(AutomationRepliesTest, AProgramTheUserWorksInAnswersOnlyFromItsOpenGroupAndChangesNothing) {
    MakeDataFolder();
    MakeCompany("5560002222", "Ensam AB");
    MakeGroup("5560002222/K2024");
    // A host that is not silent has a user in its window. The data root and caller are given
    // values that a request would overwrite with its own, so that a change shows.
    host.silent = false;
    host.dataRootOf = "fönstrets/";
    host.callerName = "";
    const CString cannot =
        "Status='FEL' ErrorText='Kan inte komma åt Samtraksdata. Eventuellt används filerna redan av en annan "
        "användare.'></Info>";
    // The number of sets is checked, not the flag's value, so even setting client manager to what
    // it already was would be caught.
    const auto unchanged = [&](const char* step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(host.clientManagerSets, 0);
        EXPECT_EQ(host.callerName, "");
        EXPECT_EQ(host.dataRootOf, "fönstrets/");
        for (const CString& entry : host.log) {
            EXPECT_NE(entry.Left(5), "open ") << entry.c_str();
            EXPECT_NE(entry, "close");
        }
    };

    // No group open: nothing that needs one is done.
    {
        CAutomationApplication object(host);
        EXPECT_EQ(object.DoSamtrakExport(Request(("Path='" + Folder("5560002222/K2024") + "' Export='TAB'").c_str())),
                  Reply(("<Info Path='' " + CString(cannot)).c_str()));
        EXPECT_GE(object.GetSamtrakInfo(Request(("Path='" + Data() + "' RakenskapsAr='JA'").c_str())).Find(cannot), 0);
        // The list of the folder needs none.
        const CString list = object.GetSamtrakInfo(Request(("Path='" + Data() + "' KundNr='K-1'").c_str()));
        EXPECT_GE(list.Find(kOkInfo), 0) << list.c_str();
    }
    unchanged("no group open");

    // The user's group open: it answers for that one only, and it stays open.
    host.shown = Folder("5560002222/K2024/");
    host.interim = CPDate(2024, 6, 30);
    {
        CAutomationApplication object(host);
        EXPECT_EQ(object.DoSamtrakExport(Request(("Path='" + Folder("5566778899/K2025") + "' Export='SMK'").c_str())),
                  Reply(("<Info Path='' " + CString(cannot)).c_str()));
        // One set in the list is the open group, but the others are not and may not be opened, so
        // the whole request for dates is refused. Narrowed by OrgNr to the company whose single
        // set is open, the same request is answered.
        EXPECT_GE(object.GetSamtrakInfo(Request(("Path='" + Data() + "' RakenskapsAr='JA'").c_str())).Find(cannot), 0);
        const CString dates =
            object.GetSamtrakInfo(Request(("Path='" + Data() + "' OrgNr='5560002222' RakenskapsAr='ja'").c_str()));
        EXPECT_GE(dates.Find("<Samtrak  Directory='K2024' RakenskapsArStart='2024-01-01' RakenskapsArSlut='2024-12-31' "
                             "DelarsSlutDatum='2024-06-30'/>"),
                  0)
            << dates.c_str();
        EXPECT_GE(dates.Find(kOkInfo), 0) << dates.c_str();
        const CString file = Runtime() + "XELDSamtrakComTemp0/COMTABExport.usr";
        // The path with /./ in it differs as text from the open group's but names the same folder,
        // so the two must not be compared as plain strings. The KundNr sent along must not change
        // the mode either.
        EXPECT_EQ(object.DoSamtrakExport(
                      Request(("Path='" + Folder("5560002222/./K2024") + "' Export='TAB' KundNr='K-1'").c_str())),
                  Reply(("<Info Path='" + file + "' Status='OK' ErrorText=''></Info>").c_str()));
        // This is the whole log: the export runs on the group as it is, with no open before it and
        // no close after.
        EXPECT_EQ(host.log, (std::vector<CString>{"templates " + file}));
    }
    unchanged("group open");
    // The listing with dates on a silent host makes this count 1. Here the group is the user's
    // own, so it must stay 0.
    EXPECT_EQ(host.modifiedCleared, 0);
}

TEST_F(AutomationRepliesTest, AnExportIsRemovedByTheProgramThatFetchedItAndItsFolderComesFree) {
    MakeGroup("5566778899/K2024");
    // The runtime folder lies outside the temporary folder, as
    // $XDG_RUNTIME_DIR does.
    std::filesystem::create_directories(home.Native("tmp"));
    const shelltest::ScopedEnv tmp("TMPDIR", home.Native("tmp"));
    struct Case {
        const char* kind;
        const char* file;
        // The function the fetching program calls for this kind of file. It is given the path from
        // the reply and nothing else.
        void (*remove)(const CString&);
    };
    for (const Case& c : {Case{"TAB", "COMTABExport.usr", DeleteFetchedTemplate},
                          Case{"SMK", "XVCOMSMKExport.smk", DeleteFetchedSubGroupFile}}) {
        SCOPED_TRACE(c.kind);
        // Expecting number 0 in both rounds proves that the folder came free: had the first round
        // left it behind, the second export would be given number 1.
        for (int round = 0; round < 2; ++round) {
            CAutomationApplication object(host);
            const CString path = Runtime() + "XELDSamtrakComTemp0/" + c.file;
            ASSERT_GE(object.DoSamtrakExport(Request(("Path='" + Folder("5566778899/K2024") + "' Export='" +
                                                      c.kind + "'").c_str()))
                          .Find(("Path='" + path + "'").c_str()),
                      0);
            ASSERT_TRUE(std::filesystem::exists(home.Native("run/XELDSamtrakComTemp0")));
            c.remove(path);
            EXPECT_FALSE(std::filesystem::exists(home.Native("run/XELDSamtrakComTemp0")));
            // Removal stops at the export's own folder. The runtime folder above it also holds the
            // lock file, which the object still uses at this point.
            EXPECT_TRUE(std::filesystem::exists(home.Native("run")));
        }
    }
}

TEST_F(AutomationRepliesTest, OneCallerAtATime) {
    // The optional lets the first object be destroyed in the middle of the test by reset(), and
    // in_place builds it there directly, with no copy of an object that holds a lock.
    std::optional<CAutomationApplication> first(std::in_place, host);
    EXPECT_EQ(first->GetSamtrakVersion(), Reply(kOkInfo));
    {
        CAutomationApplication second(host);
        EXPECT_EQ(second.GetSamtrakVersion(), Reply(kOneCallerInfo));
        EXPECT_EQ(second.GetSamtrakInfo(Request("")), Reply(kOneCallerInfo));
        // The lock is judged before the request: a made-up path gives the reply about another
        // caller, not one about data that cannot be reached.
        EXPECT_EQ(second.DoSamtrakExport(Request("Path='/x/' Export='TAB'")), Reply(kOneCallerInfo));
        EXPECT_TRUE(host.log.empty());
    }
    // The first keeps answering; once it is gone a new object is admitted.
    EXPECT_EQ(first->GetSamtrakVersion(), Reply(kOkInfo));
    first.reset();
    CAutomationApplication third(host);
    EXPECT_EQ(third.GetSamtrakVersion(), Reply(kOkInfo));
    // Refusing the fourth shows that the third really took the lock over, and was not let in
    // merely because locking had stopped working when the first went away.
    CAutomationApplication fourth(host);
    EXPECT_EQ(fourth.GetSamtrakVersion(), Reply(kOneCallerInfo));
}

TEST_F(AutomationRepliesTest, LockFileIsPrivateAndNeverFollowsALink) {
    {
        CAutomationApplication object(host);
        ASSERT_EQ(object.GetSamtrakVersion(), Reply(kOkInfo));
        struct stat st {};
        // lstat looks at the entry itself, so a link would fail the S_ISREG check instead of
        // passing as its target. Mode 0600 lets the owner alone open the file.
        ASSERT_EQ(::lstat(home.Native("run/JqComLock.dat").c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
    // Never truncated: what is in it stays.
    home.folder.Write("run/JqComLock.dat", "kvar");
    {
        // The file already exists here and the object is admitted all the same: its presence is
        // not the lock, and a file left from an earlier run keeps nobody out.
        CAutomationApplication object(host);
        ASSERT_EQ(object.GetSamtrakVersion(), Reply(kOkInfo));
    }
    EXPECT_EQ(home.folder.Read("run/JqComLock.dat"), "kvar");
    // A link in its place is not opened.
    std::filesystem::remove(home.Native("run/JqComLock.dat"));
    home.folder.Write("target.txt", "orört");
    std::filesystem::create_symlink(home.Native("target.txt"), home.Native("run/JqComLock.dat"));
    CAutomationApplication object(host);
    // A lock file that cannot be opened gives the same reply as a lock held by another caller, so
    // the request is refused and not run unlocked.
    EXPECT_EQ(object.GetSamtrakVersion(), Reply(kOneCallerInfo));
}

TEST_F(AutomationRepliesTest, RuntimeFolderFallsBackToAPrivateTemporaryFolder) {
    // A runtime folder others may enter is not taken.
    ::chmod(home.Native("run").c_str(), 0755);
    // Mode 0755 lets group and others in, so the folder named by XDG_RUNTIME_DIR is passed over
    // although it exists, and TMPDIR decides where the fallback goes.
    shelltest::ScopedEnv tmp("TMPDIR", home.Native("tmp"));
    std::filesystem::create_directories(home.Native("tmp"));
    const CString folder = GetAutomationRuntimeFolder();
    // The user's number is part of the name, so users who share a temporary folder get one each;
    // user 1000 gets samtrak-1000.
    EXPECT_EQ(folder, home.Home() + "tmp/samtrak-" + CString(std::to_string(::getuid())) + "/");
    struct stat st {};
    ASSERT_EQ(::lstat(home.Native("tmp/samtrak-" + std::to_string(::getuid())).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // Someone else's folder (here: a link) in its place is refused.
    std::filesystem::remove(home.Native("tmp/samtrak-" + std::to_string(::getuid())));
    std::filesystem::create_directories(home.Native("other"));
    ::chmod(home.Native("other").c_str(), 0700);
    // The target belongs to the same user and has mode 0700, so being a link is all that is left
    // to refuse it for.
    std::filesystem::create_directory_symlink(home.Native("other"),
                                              home.Native("tmp/samtrak-" + std::to_string(::getuid())));
    // The empty string means that no folder could be had: the link is neither followed nor
    // replaced, and no further place is tried.
    EXPECT_EQ(GetAutomationRuntimeFolder(), "");
}

}  // namespace
