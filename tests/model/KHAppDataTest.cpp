// The client-manager launch data: the start parameters of the command line
// and the parameter file (a fixture as the client manager writes it, cp1252
// with CR LF), and the record in the group data file with its version gates.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ModelTestSupport.h"
#include "foundation/FixedClock.h"
#include "model/services/KHAppData.h"

namespace {

using namespace modeltest;

// Checks how a CKHAppData object is filled from three sources: the start command line with the
// parameter file it points to, another object, and a record in the group data file. A start test
// writes the fixture, often with one line changed, into a client folder, passes
// ReadStartParameters a line naming that folder and looks at the members and at what became of the
// files. Reading deletes the parameter file, so a further start needs a fresh one. The record
// tests build bytes for a chosen file version or save an object, load the result and compare
// members or bytes.
std::string FixtureBytes() { return TempFolder::ReadText(SAMTRAK_TEST_DATA_DIR "/launch/@Param.ini"); }

// Replaces one line of the fixture ("Key=old" by "Key=new").
std::string WithLine(std::string bytes, const std::string& from, const std::string& to) {
    // The search includes the CR LF, so a longer value that merely begins the same is not hit, but
    // the replacement covers only the text of from and leaves the line end standing. The first
    // match counts, wherever in a line it begins. If there is none, the test fails and the bytes
    // come back unchanged.
    const size_t at = bytes.find(from + "\r\n");
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) bytes.replace(at, from.size(), to);
    return bytes;
}

class KHAppDataTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // The subsidiaries' currency is looked up in the group's table.
        AddStandardValutor(group);
        // A start without a client falls back to this folder and creates it, so it has to lie
        // inside the test's temporary folder.
        ShellServices().dataFilesFolder = [this] { return CString(folder.Cp1252() + "Datafiler/"); };
    }

    // A client data folder holding the parameter file; its path in the
    // program's form, ending in '/'.
    CString ClientFolder(const std::string& name, const std::string& paramBytes) {
        // Written anew on every call, because a start deletes the file once it has read it.
        folder.Write(name + "/@Param.ini", paramBytes);
        return folder.Cp1252() + name.c_str() + "/";
    }

    // For the tests with a single start. Those that loop over cases make a new object for each, so
    // that no value is carried over.
    CKHAppData data;
};

// Start parameters ---------------------------------------------------------------

TEST_F(KHAppDataTest, StandaloneStarts) {
    // A start is standalone when no -k stands as a word of its own outside quotes. The line is
    // then left as it was, and the data files folder is used and created if need be.
    struct Case {
        const char* name;
        std::string line;
    } cases[] = {
        {"empty command line", ""},
        {"a group folder", "/data/Koncernen"},
        {"-k inside double quotes", "\"/data/ab -k START1 /data/\""},
        {"-k inside a word", "/data/ab-koncern"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The standalone flag lives in the shared services and would stay set from the case
        // before. The reset also drops the folder function, which is why it is installed again.
        ResetShellServices();
        ShellServices().dataFilesFolder = [this] { return CString(folder.Cp1252() + "Datafiler/"); };
        CKHAppData launch;
        CString line(c.line.c_str());
        EXPECT_TRUE(launch.ReadStartParameters(line));
        EXPECT_EQ(line, c.line.c_str());
        EXPECT_TRUE(ShellServices().standalone);
        EXPECT_EQ(launch.m_dataFolder, folder.Cp1252() + "Datafiler/");
        EXPECT_TRUE(std::filesystem::is_directory(folder.Native("Datafiler")));
        EXPECT_TRUE(launch.m_paramFile.IsEmpty());
        EXPECT_TRUE(launch.m_kTail.IsEmpty());
    }
}

TEST_F(KHAppDataTest, RefusedStarts) {
    // A complete parameter file lies ready, so the lines that name this folder are refused for
    // their switch or key and not for want of a file.
    const CString client = ClientFolder("Kund1", FixtureBytes());
    struct Case {
        const char* name;
        CString line;
        const char* dataFolder;  // null: the client folder
    } cases[] = {
        {"no data folder", "-k START1", ""},
        {"no start key", "-k", ""},
        {"two blanks, empty key", "-k  " + client, nullptr},
        {"switch longer than -k", "-kx START1 " + client, nullptr},
        {"no parameter file there", "-k START1 " + folder.Cp1252() + "Tom/", "Tom/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKHAppData launch;
        CString line = c.line;
        EXPECT_FALSE(launch.ReadStartParameters(line));
        // A refused client start is not turned into a standalone one. The text from the switch on
        // moves to m_kTail, and as nothing stood before it the line ends up empty.
        EXPECT_FALSE(ShellServices().standalone);
        EXPECT_EQ(line, "");
        EXPECT_EQ(launch.m_kTail, c.line);
        // The folder given is kept even though the start is refused, as "Tom/" shows; a line
        // without a folder leaves the member empty.
        if (c.dataFolder) {
            EXPECT_EQ(launch.m_dataFolder, c.dataFolder[0] ? folder.Cp1252() + c.dataFolder : CString());
        }
        EXPECT_TRUE(launch.m_paramFile.IsEmpty());
        EXPECT_TRUE(launch.m_paramText.IsEmpty());
    }
    // Nothing was read, so nothing was deleted.
    EXPECT_TRUE(folder.Exists("Kund1/@Param.ini"));
}

// The start is accepted when StartParam equals the key on the command line and both KlientExe and
// KundNr have a value. This can be judged only from the contents of the file, so a refused start
// has used up its file too.
TEST_F(KHAppDataTest, ParameterFileMustMatchTheStart) {
    struct Case {
        const char* name;
        std::string bytes;
        bool accepted;
    } cases[] = {
        {"matching", FixtureBytes(), true},
        {"other start key", WithLine(FixtureBytes(), "StartParam=START1", "StartParam=START2"), false},
        {"no client program", WithLine(FixtureBytes(), "KlientExe=/opt/klient/klient", "KlientExe="), false},
        {"no customer number", WithLine(FixtureBytes(), "KundNr=K-1001", "KundNr="), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case name serves as folder name, so no case finds the files of another.
        const CString client = ClientFolder(c.name, c.bytes);
        CKHAppData launch;
        CString line = "-k START1 " + client;
        EXPECT_EQ(launch.ReadStartParameters(line), c.accepted);
        // Read either way, and read once: the files are gone.
        EXPECT_EQ(launch.m_paramFile, client + "@Param.ini");
        EXPECT_FALSE(folder.Exists(std::string(c.name) + "/@Param.ini"));
    }
}

// What stands before -k stays in the line without its trailing blanks: "/data/Koncernen   " comes
// back as "/data/Koncernen". The tail keeps the switch and all that follows it.
TEST_F(KHAppDataTest, CommandLineKeepsWhatStoodBeforeTheSwitch) {
    const CString client = ClientFolder("Kund1", FixtureBytes());
    CString line = "/data/Koncernen   -k START1 " + client;
    EXPECT_TRUE(data.ReadStartParameters(line));
    EXPECT_EQ(line, "/data/Koncernen");
    EXPECT_EQ(data.m_kTail, "-k START1 " + client);
    EXPECT_EQ(data.m_dataFolder, client);
}

TEST_F(KHAppDataTest, UpperCaseSwitchCounts) {
    const CString client = ClientFolder("Kund1", FixtureBytes());
    CString line = "-K START1 " + client;
    EXPECT_TRUE(data.ReadStartParameters(line));
    EXPECT_FALSE(ShellServices().standalone);
}

TEST_F(KHAppDataTest, QuotedDataFolderLosesItsQuotes) {
    // The folder name holds blanks. The quotes enclose the folder but not -k, so the switch still
    // counts, unlike in a line that is quoted as a whole.
    const CString client = ClientFolder("Kund med blanksteg", FixtureBytes());
    CString line = "-k START1 \"" + client + "\"";
    EXPECT_TRUE(data.ReadStartParameters(line));
    EXPECT_EQ(data.m_dataFolder, client);
    EXPECT_EQ(data.m_paramFile, client + "@Param.ini");
}

TEST_F(KHAppDataTest, DataFolderWithoutFinalSeparator) {
    // The parameter file lies inside the folder, not beside it.
    const CString client = ClientFolder("Kund1", FixtureBytes());
    // A decoy: joining "Kund1" and "@Param.ini" without a separator would name exactly this file.
    // It must still be there after the start, while the one inside the folder is read and deleted.
    folder.Write("Kund1@Param.ini", FixtureBytes());
    CString bare = client;
    bare.Delete(bare.GetLength() - 1);
    CString line = "-k START1 " + bare;
    EXPECT_TRUE(data.ReadStartParameters(line));
    EXPECT_EQ(data.m_dataFolder, client);
    EXPECT_EQ(data.m_paramFile, client + "@Param.ini");
    EXPECT_FALSE(folder.Exists("Kund1/@Param.ini"));
    EXPECT_TRUE(folder.Exists("Kund1@Param.ini"));
}

TEST_F(KHAppDataTest, ValuesOfTheParameterFile) {
    // Numbers take on the decimal character in force when they are read, so "12,50" and the like
    // below need the Swedish one.
    SwedishSeparators separators;
    const CString client = ClientFolder("Kund1", FixtureBytes());
    CString line = "-k START1 " + client;
    ASSERT_TRUE(data.ReadStartParameters(line));
    EXPECT_FALSE(ShellServices().counselLink);

    EXPECT_EQ(data.m_clientExe, "/opt/klient/klient");
    EXPECT_EQ(data.m_productName, "Pelgo Byrå");
    EXPECT_EQ(data.m_client, "Byrex");
    EXPECT_EQ(data.m_customerNo, "K-1001");
    EXPECT_EQ(data.m_clientData, "/data/klient/K-1001/");
    EXPECT_EQ(data.m_comServer, "srv1");
    EXPECT_EQ(data.m_comDatabaseInfo, "db=kund;user=byra");
    EXPECT_EQ(data.m_signature, "AS");
    EXPECT_EQ(data.m_baseDir, "/data/bas/");
    // The fixture gives the number as 5560000001; the hyphen is put in before the last four
    // digits.
    EXPECT_EQ(data.m_orgNo, "556000-0001");
    EXPECT_EQ(data.m_fiscalYear, "0101-1231");
    EXPECT_EQ(data.m_name, "Moder Väst AB");
    EXPECT_EQ(data.m_groupName, "Moder Väst AB");
    EXPECT_EQ(data.m_address, "Storgatan 1");
    EXPECT_EQ(data.m_postAddress, "SE-123 45 Stockholm");
    EXPECT_EQ(data.m_postcode, "123 45");
    EXPECT_EQ(data.m_town, "Stockholm");
    EXPECT_EQ(data.m_companyType, "A");
    // The file has "Svensson, Anna": the parts around the comma change places and the comma goes.
    EXPECT_EQ(data.m_contact, "Anna Svensson");
    EXPECT_EQ(data.m_visitAddress, "Storgatan 1, 2 tr");
    EXPECT_EQ(data.m_phone, "08-123 45 67");
    EXPECT_EQ(data.m_fax, "08-123 45 68");
    EXPECT_EQ(data.m_email, "info@moder.example");
    EXPECT_EQ(data.m_category, "Större");
    EXPECT_EQ(data.m_responsible, "Per Persson");
    EXPECT_EQ(data.m_userName, "Åsa Öberg");
    EXPECT_EQ(data.m_userEmail, "asa@byra.example");
    EXPECT_EQ(data.m_sharesA, "1000");
    EXPECT_EQ(data.m_sharesB, "2000");
    EXPECT_EQ(data.m_votesA, "10");
    EXPECT_EQ(data.m_votesB, "1");
    // The six decimal numbers carry the decimal character in memory.
    EXPECT_EQ(data.m_nominalA, "12,50");
    EXPECT_EQ(data.m_nominalB, "0,5");
    EXPECT_EQ(data.m_womenNow, "40,5");
    EXPECT_EQ(data.m_womenPrev, "38");
    EXPECT_EQ(data.m_menNow, "59,5");
    EXPECT_EQ(data.m_menPrev, "62");
    EXPECT_EQ(data.m_boardTown, "Göteborg");
    EXPECT_EQ(data.m_boardCount, "8");
    EXPECT_EQ(data.m_bookkeepingExe, "/opt/bok/bok");
    EXPECT_EQ(data.m_bookkeepingDir, "/data/bok/");
    EXPECT_EQ(data.m_bReadWrite, 1);
    EXPECT_EQ(data.m_bureauGuid, "{6F1C2A40-0B5E-4C1D-9E77-3A1B2C3D4E5F}");
    EXPECT_TRUE(data.m_extra.IsEmpty());

    // Board roles, compared without regard to case.
    EXPECT_EQ(data.m_board.md, "Bo Vd");
    EXPECT_EQ(data.m_board.chairman, "Anna Ordförande");
    // Holders of the same role are joined with a comma and a blank. One person can fill two roles:
    // Bo Vd is both md and a member.
    EXPECT_EQ(data.m_board.members, "Bo Vd, Cia Ledamot");
    EXPECT_EQ(data.m_board.deputies, "Dan Suppleant");
    EXPECT_EQ(data.m_board.authorisedAuditor, "Eva Revisor");
    EXPECT_EQ(data.m_board.approvedAuditor, "Fia Revisor");
    EXPECT_EQ(data.m_board.employeeRep, "Gun Representant");
    EXPECT_EQ(data.m_board.deputyAuditor, "Hans Revisorssuppleant");

    ASSERT_EQ(data.m_subsidiaries.GetSize(), 2);
    const CBolag* first = data.m_subsidiaries.GetAt(0);
    const CBolag* second = data.m_subsidiaries.GetAt(1);
    EXPECT_EQ(first->m_strNamn, "Dotter Ett AB");
    EXPECT_EQ(first->m_strOrgNr, "556000-0019");
    EXPECT_EQ(first->m_nFtgForm, CBolag::kAktiebolag);
    EXPECT_TRUE(first->m_bFranKlient);
    EXPECT_EQ(second->m_strNamn, "Dotter Två HB");
    EXPECT_EQ(second->m_nFtgForm, CBolag::kHandelsbolag);
    EXPECT_NE(first->m_nID, second->m_nID);
}

TEST_F(KHAppDataTest, SingleValueRules) {
    // Each case changes one line of the fixture and checks what depends on it. A w in either case
    // gives write access, while r and an empty value leave the client read-only. An organisation
    // number that fails the check is kept as given, and a value of 250 characters is cut to 199.
    struct Case {
        const char* name;
        std::string from;
        std::string to;
        std::function<void(const CKHAppData&)> check;
    } cases[] = {
        {"read-only client", "LasSkriv=w", "LasSkriv=r", [](const CKHAppData& d) { EXPECT_EQ(d.m_bReadWrite, 0); }},
        {"no access given", "LasSkriv=w", "LasSkriv=", [](const CKHAppData& d) { EXPECT_EQ(d.m_bReadWrite, 0); }},
        {"write in capitals", "LasSkriv=w", "LasSkriv=W", [](const CKHAppData& d) { EXPECT_EQ(d.m_bReadWrite, 1); }},
        {"no product name", "Produktnamn=Pelgo Byrå", "Produktnamn=",
         [](const CKHAppData& d) { EXPECT_EQ(d.m_productName, "XELD Klient"); }},
        {"invalid organisation number kept", "OrgNr=5560000001", "OrgNr=556000-0002",
         [](const CKHAppData& d) { EXPECT_EQ(d.m_orgNo, "556000-0002"); }},
        {"contact without comma", "Kontakt=Svensson, Anna", "Kontakt=Anna Svensson",
         [](const CKHAppData& d) { EXPECT_EQ(d.m_contact, "Anna Svensson"); }},
        {"long value cut", "Namn=Moder Väst AB", "Namn=" + std::string(250, 'N'),
         [](const CKHAppData& d) { EXPECT_EQ(d.m_name, CString(std::string(199, 'N'))); }},
        {"fewer board members", "AntalStyrelse=8", "AntalStyrelse=2",
         [](const CKHAppData& d) {
             // With a count of 2 the later board sections are not read, so Cia Ledamot is missing
             // here and the deputies and the authorised auditor stay empty.
             EXPECT_EQ(d.m_board.members, "Bo Vd");
             EXPECT_TRUE(d.m_board.deputies.IsEmpty());
             EXPECT_TRUE(d.m_board.authorisedAuditor.IsEmpty());
         }},
        {"no subsidiaries", "AntalDotterbolag=2", "AntalDotterbolag=0",
         [](const CKHAppData& d) { EXPECT_EQ(d.m_subsidiaries.GetSize(), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CString client = ClientFolder(c.name, WithLine(FixtureBytes(), c.from, c.to));
        CKHAppData launch;
        CString line = "-k START1 " + client;
        // None of these changes is a ground for refusal; the rule shows in the value alone.
        EXPECT_TRUE(launch.ReadStartParameters(line));
        c.check(launch);
    }
}

TEST_F(KHAppDataTest, CountsReachNoFurtherThanTheSectionsTheFileHolds) {
    // The fixture holds eight board sections and two subsidiaries.
    struct Case {
        const char* name;
        std::string board;
        std::string subsidiaries;
    } cases[] = {
        {"a few more than there are", "AntalStyrelse=12", "AntalDotterbolag=5"},
        {"counts beyond any file", "AntalStyrelse=99999999", "AntalDotterbolag=99999999"},
        {"the largest number", "AntalStyrelse=2147483647", "AntalDotterbolag=2147483647"},
    };
    // The counts act as upper limits, so eight board sections and two subsidiaries come out
    // whatever the number says. 2147483647 is the largest 32-bit int: a loop that ran while i <=
    // count would never end on the count alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = WithLine(FixtureBytes(), "AntalStyrelse=8", c.board);
        bytes = WithLine(bytes, "AntalDotterbolag=2", c.subsidiaries);
        const CString client = ClientFolder(c.name, bytes);
        CKHAppData launch;
        CString line = "-k START1 " + client;
        EXPECT_TRUE(launch.ReadStartParameters(line));
        EXPECT_EQ(launch.m_board.members, "Bo Vd, Cia Ledamot");
        EXPECT_EQ(launch.m_board.deputyAuditor, "Hans Revisorssuppleant");
        ASSERT_EQ(launch.m_subsidiaries.GetSize(), 2);
        EXPECT_EQ(launch.m_subsidiaries.GetAt(1)->m_strNamn, "Dotter Två HB");
    }
}

TEST_F(KHAppDataTest, ASubsidiaryCountHasASaneMaximum) {
    // A file that really holds more subsidiaries than any group has gives
    // the first thousand of them.
    std::string bytes = WithLine(FixtureBytes(), "AntalDotterbolag=2", "AntalDotterbolag=1005");
    // The fixture brings sections 1 and 2, so these make the count of 1005 true. Neither the count
    // nor a missing section can then end the reading at 1000, only the limit itself.
    for (int i = 3; i <= 1005; ++i) bytes += "[DOTTER" + std::to_string(i) + "]\r\nNamn=Dotter " + std::to_string(i) + "\r\n";
    const CString client = ClientFolder("Stor", bytes);
    CString line = "-k START1 " + client;
    EXPECT_TRUE(data.ReadStartParameters(line));
    ASSERT_EQ(data.m_subsidiaries.GetSize(), 1000);
    EXPECT_EQ(data.m_subsidiaries.GetAt(999)->m_strNamn, "Dotter 1000");
}

TEST_F(KHAppDataTest, TheWholeParameterFileIsKeptAndWrittenBack) {
    const std::string bytes = FixtureBytes();
    // Long enough for a read that stopped early to show in the comparison below.
    ASSERT_GT(bytes.size(), 2000u);
    const CString client = ClientFolder("Kund1", bytes);
    // Klient is Byrex here, so this is no counsel link start, and yet the list has to be deleted
    // with the other files.
    folder.Write("Kund1/@Param2.ini", "orgnr\t556000-0001\r\n");
    folder.Write("Kund1/@Param.dat", "data");
    CString line = "-k START1 " + client;
    ASSERT_TRUE(data.ReadStartParameters(line));
    EXPECT_EQ(data.m_paramText.str(), bytes);
    // The three parameter files are deleted once read.
    EXPECT_FALSE(folder.Exists("Kund1/@Param.ini"));
    EXPECT_FALSE(folder.Exists("Kund1/@Param2.ini"));
    EXPECT_FALSE(folder.Exists("Kund1/@Param.dat"));

    // By now the text in memory is all that is left of the file, so it has to come back byte for
    // byte.
    ASSERT_TRUE(data.WriteParamFile());
    EXPECT_EQ(folder.Read("Kund1/@Param.ini"), bytes);

    // A second start with the same command line finds the file again only
    // because it was written back; without it the start is refused.
    std::filesystem::remove(folder.Native("Kund1/@Param.ini"));
    CKHAppData second;
    CString again = "-k START1 " + client;
    EXPECT_FALSE(second.ReadStartParameters(again));
}

TEST_F(KHAppDataTest, WriteParamFileWithoutFile) {
    // No start has been made, so there is no path to write to. Below, a path is set but its folder
    // does not exist, and the write fails as well.
    EXPECT_FALSE(data.WriteParamFile());
    data.m_paramFile = folder.Cp1252() + "saknas/@Param.ini";
    data.m_paramText = "[Klient]\r\n";
    EXPECT_FALSE(data.WriteParamFile());
}

TEST_F(KHAppDataTest, CounselLinkList) {
    const std::string bytes = WithLine(FixtureBytes(), "Klient=Byrex", "Klient=counsellink");
    const CString client = ClientFolder("Kund1", bytes);
    // A tab parts key and value, with one pair to a line. OrgNr comes twice and the lookup takes
    // the first: 556000-0001, given back without its hyphen as 5560000001. Tom has an empty value
    // but still counts as found, while Org finds nothing, since the whole key has to agree.
    const std::string list = "OrgNr\t556000-0001\r\nKundnr\tK-10-01\r\nTom\t\r\nOrgNr\tandra\r\n";
    folder.Write("Kund1/@Param2.ini", list);
    CString line = "-k START1 " + client;
    ASSERT_TRUE(data.ReadStartParameters(line));
    EXPECT_TRUE(ShellServices().counselLink);
    EXPECT_EQ(data.m_counselLinkValue.str(), list);

    struct Case {
        const char* key;
        bool found;
        const char* value;
    } cases[] = {
        {"orgnr", true, "5560000001"},
        {"KUNDNR", true, "K1001"},
        {"Tom", true, ""},
        {"Saknas", false, ""},
        {"Org", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // A failed lookup must leave the caller's value alone, which the preset text makes
        // visible.
        CString value = "unchanged";
        EXPECT_EQ(data.LookupListValue(c.key, value), c.found);
        EXPECT_EQ(value, c.found ? c.value : "unchanged");
    }
}

TEST_F(KHAppDataTest, CounselLinkWithoutList) {
    // No @Param2.ini is written this time. The start is accepted all the same; the list is empty
    // and a lookup finds nothing.
    const CString client = ClientFolder("Kund1", WithLine(FixtureBytes(), "Klient=Byrex", "Klient=CounselLink"));
    CString line = "-k START1 " + client;
    ASSERT_TRUE(data.ReadStartParameters(line));
    EXPECT_TRUE(data.m_counselLinkValue.IsEmpty());
    CString value;
    EXPECT_FALSE(data.LookupListValue("OrgNr", value));
}

TEST_F(KHAppDataTest, ServicesReachBothLaunchData) {
    // Without the application: instances of the services' own, writable.
    CKHAppData& start = StartKHAppData();
    CKHAppData& group = GroupKHAppData();
    EXPECT_NE(&start, &group);
    EXPECT_EQ(&StartKHAppData(), &start);
    EXPECT_TRUE(GroupMayBeWritten());
    // The permission follows the flag of the group's launch data; that of the start data is still
    // 1 here.
    group.m_bReadWrite = 0;
    EXPECT_FALSE(GroupMayBeWritten());

    // The application's own instances, once installed.
    CKHAppData appStart, appGroup;
    // From here on the services hand out the two local objects. Both are new and so writable,
    // although the flag of the earlier group object is still 0.
    ShellServices().khStart = &appStart;
    ShellServices().khData = &appGroup;
    EXPECT_EQ(&StartKHAppData(), &appStart);
    EXPECT_EQ(&GroupKHAppData(), &appGroup);
    EXPECT_TRUE(GroupMayBeWritten());
    // The services hold pointers to the two local objects and must let go of them before the test
    // ends.
    ResetShellServices();
}

// Copy ----------------------------------------------------------------------------

TEST_F(KHAppDataTest, CopyFromTakesEverything) {
    const CString client = ClientFolder("Kund1", FixtureBytes());
    CString line = "-k START1 " + client;
    ASSERT_TRUE(data.ReadStartParameters(line));
    // These members are set by hand to differ from those of a new object, and m_bReadWrite gets 0
    // because a new one has 1. Otherwise a member that CopyFrom left out could go unnoticed.
    data.m_extra = "extra";
    data.m_userValues = {{"Namn1", "Värde1"}};
    data.m_bReadWrite = 0;

    CKHAppData copy;
    copy.CopyFrom(data);
    // Equal bytes cover what the record holds. The data folder, the client program, the product
    // name and the parameter text have no place in it and are therefore compared one by one.
    const Bytes original = WriteRecord(folder, [&](CPCacheFile& f) { EXPECT_TRUE(data.Save(f)); });
    const Bytes copied = WriteRecord(folder, [&](CPCacheFile& f) { EXPECT_TRUE(copy.Save(f)); });
    EXPECT_EQ(copied, original) << FirstDifference(original, copied);
    EXPECT_EQ(copy.m_dataFolder, data.m_dataFolder);
    EXPECT_EQ(copy.m_clientExe, data.m_clientExe);
    EXPECT_EQ(copy.m_productName, data.m_productName);
    EXPECT_EQ(copy.m_bureauGuid, data.m_bureauGuid);
    EXPECT_EQ(copy.m_paramText, data.m_paramText);
    EXPECT_EQ(copy.m_kTail, data.m_kTail);
    EXPECT_EQ(copy.m_bReadWrite, 0);
    EXPECT_EQ(copy.m_subsidiaries.GetSize(), 2);
}

// The record in the group data file ------------------------------------------------

class KHAppDataRecordTest : public KHAppDataTest {
protected:
    // The texts of a full record before the board, in stored order.
    static std::vector<std::string> BlockTexts() {
        // Synthetic() leaves texts out by index: 6 and 7 are postcode and town, 29 is the board
        // town. A text added or moved here shifts those numbers. Decimals are written with a
        // point, as the record stores them.
        return {"K-1001", "556000-0001", "0101-1231", "Moder AB", "Storgatan 1", "SE-123 45 Stockholm",
                "123 45", "Stockholm", "AS", "Åsa", "A", "extra", "Anna Svensson", "Besök 1", "08-1", "08-2",
                "info@x", "Större", "Per", "1000", "2000", "12.50", "0.5", "10", "1", "40.5", "38", "59.5", "62",
                "Göteborg", "8"};
    }
    static std::vector<std::string> BoardTexts() {
        // The order counts here as well: indexes 4 and 5 are written from version 94 on, 6 and 7
        // from 104.
        return {"Vd", "Ordf", "Aukt", "Godk", "Led1, Led2", "Supp", "Repr", "RevSupp"};
    }

    // A record as a file of the version writes it.
    static Bytes Synthetic(int version) {
        // The record grows with the version. For 100 it holds 29 of the 31 texts, since postcode
        // and town come with 101, then 6 of the 8 board texts, the group name, the two names of
        // the company list, a count of 0 and one pair of user values.
        RecordBuilder r;
        const std::vector<std::string> block = BlockTexts();
        for (size_t i = 0; i < block.size(); ++i) {
            if ((i == 6 || i == 7) && version < 101) continue;  // postcode, town
            if (i == 29 && version < 94) continue;              // board town
            r.Text(block[i]);
        }
        const std::vector<std::string> board = BoardTexts();
        for (size_t i = 0; i < board.size(); ++i) {
            if ((i == 4 || i == 5) && version < 94) continue;
            if ((i == 6 || i == 7) && version < 104) continue;
            r.Text(board[i]);
        }
        if (version >= 32) {
            r.Text("Koncernen");
            r.Text("Lista");                      // the company list's group name
            if (version >= 49) r.Text("Lista 2");  // and its second name
            r.I32(0);
        }
        // The pair must stay last in the record, because the test of a count beyond the file finds
        // the count by stepping back from the end.
        if (version >= 99) r.I32(1).Text("Egen").Text("Värde");
        return r.bytes;
    }

    ReadResult Read(const Bytes& bytes, int version, CKHAppData& into) {
        return ReadRecord(folder, bytes, version, [&](CPCacheFile& f) { return into.Load(f); });
    }
};

TEST_F(KHAppDataRecordTest, SaveLoadSaveIsByteIdentical) {
    SwedishSeparators separators;
    // Both saves run under the same fixed clock, so the time cannot make their bytes differ.
    FixedClock clock{2024, 3, 7};
    const CString client = ClientFolder("Kund1", FixtureBytes());
    CString line = "-k START1 " + client;
    ASSERT_TRUE(data.ReadStartParameters(line));
    data.m_extra = "extra";
    // The second pair has an empty value; it must come back as a pair and not be dropped.
    data.m_userValues = {{"Namn1", "Värde1"}, {"Namn2", ""}};

    const Bytes first = WriteRecord(folder, [&](CPCacheFile& f) { EXPECT_TRUE(data.Save(f)); });
    CKHAppData loaded;
    const ReadResult result = Read(first, kSamtrakFileVersion, loaded);
    ASSERT_TRUE(result.result);
    EXPECT_TRUE(result.fileOK);
    // A second save catches a member lost in loading even if no line below checks it by name.
    const Bytes second = WriteRecord(folder, [&](CPCacheFile& f) { EXPECT_TRUE(loaded.Save(f)); });
    EXPECT_EQ(second, first) << FirstDifference(first, second);

    // The decimal numbers travel with '.', and come back with ','.
    EXPECT_NE(std::string(first.begin(), first.end()).find("12.50"), std::string::npos);
    EXPECT_EQ(loaded.m_nominalA, "12,50");
    EXPECT_EQ(loaded.m_womenNow, "40,5");
    EXPECT_EQ(loaded.m_board.deputyAuditor, "Hans Revisorssuppleant");
    EXPECT_EQ(loaded.m_subsidiaries.GetSize(), 2);
    ASSERT_EQ(loaded.m_userValues.size(), 2u);
    EXPECT_EQ(loaded.m_userValues[0].second, "Värde1");
}

TEST_F(KHAppDataRecordTest, SyntheticRecordsAtTheGates) {
    SwedishSeparators separators;
    // The versions stand on both sides of the gates: 31 and 32 for the group name, 93 and 94 for
    // the board's town and members, 98 and 99 for the user values, 100 and 101 for the postcode,
    // 103 and 104 for the last board texts. Below its gate a value is empty or derived: at 31 the
    // group name is the company's name, and up to 100 the post address is split into "SE-123 45"
    // and "Stockholm".
    struct Case {
        int version;
        const char* postcode;
        const char* town;
        const char* boardTown;
        const char* members;
        const char* deputyAuditor;
        const char* groupName;
        size_t userValues;
    } cases[] = {
        {31, "SE-123 45", "Stockholm", "", "", "", "Moder AB", 0},
        {32, "SE-123 45", "Stockholm", "", "", "", "Koncernen", 0},
        {93, "SE-123 45", "Stockholm", "", "", "", "Koncernen", 0},
        {94, "SE-123 45", "Stockholm", "Göteborg", "Led1, Led2", "", "Koncernen", 0},
        {98, "SE-123 45", "Stockholm", "Göteborg", "Led1, Led2", "", "Koncernen", 0},
        {99, "SE-123 45", "Stockholm", "Göteborg", "Led1, Led2", "", "Koncernen", 1},
        {100, "SE-123 45", "Stockholm", "Göteborg", "Led1, Led2", "", "Koncernen", 1},
        {101, "123 45", "Stockholm", "Göteborg", "Led1, Led2", "", "Koncernen", 1},
        {103, "123 45", "Stockholm", "Göteborg", "Led1, Led2", "", "Koncernen", 1},
        {104, "123 45", "Stockholm", "Göteborg", "Led1, Led2", "RevSupp", "Koncernen", 1},
        {kSamtrakFileVersion, "123 45", "Stockholm", "Göteborg", "Led1, Led2", "RevSupp", "Koncernen", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        CKHAppData loaded;
        const ReadResult result = Read(Synthetic(c.version), c.version, loaded);
        ASSERT_TRUE(result.result);
        EXPECT_TRUE(result.fileOK);
        EXPECT_EQ(loaded.m_customerNo, "K-1001");
        EXPECT_EQ(loaded.m_postAddress, "SE-123 45 Stockholm");
        EXPECT_EQ(loaded.m_postcode, c.postcode);
        EXPECT_EQ(loaded.m_town, c.town);
        // The signature follows the gated postcode and town. A gate that read one text too many or
        // too few would shift it and all that comes after, which is why ungated members are
        // checked too.
        EXPECT_EQ(loaded.m_signature, "AS");
        EXPECT_EQ(loaded.m_nominalA, "12,50");
        EXPECT_EQ(loaded.m_boardTown, c.boardTown);
        EXPECT_EQ(loaded.m_boardCount, "8");
        EXPECT_EQ(loaded.m_board.md, "Vd");
        EXPECT_EQ(loaded.m_board.approvedAuditor, "Godk");
        EXPECT_EQ(loaded.m_board.members, c.members);
        EXPECT_EQ(loaded.m_board.deputyAuditor, c.deputyAuditor);
        EXPECT_EQ(loaded.m_groupName, c.groupName);
        EXPECT_EQ(loaded.m_userValues.size(), c.userValues);
    }
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(KHAppDataRecordTest, PostAddressWithoutPostcode) {
    // Version 100 holds no postcode of its own: one found in the post
    // address is split off, else the whole address is the town.
    Bytes bytes = Synthetic(100);
    CKHAppData loaded;
    // Preset, so that the empty text found below shows that loading replaced it.
    loaded.m_postcode = "kvar";
    const std::string address = "SE-123 45 Stockholm";
    std::string text(bytes.begin(), bytes.end());
    const size_t at = text.find(address);
    ASSERT_NE(at, std::string::npos);
    // The two bytes before a text hold its length, low byte first, and are replaced together with
    // it: 0x0A is 10, the length of "Postbox 12". The size 2 has to be given, since the zero byte
    // would otherwise end the string early.
    text.replace(at - 2, address.size() + 2, std::string("\x0A\x00", 2) + "Postbox 12");
    ASSERT_TRUE(Read(Bytes(text.begin(), text.end()), 100, loaded).result);
    EXPECT_EQ(loaded.m_postcode, "");
    EXPECT_EQ(loaded.m_town, "Postbox 12");
}

TEST_F(KHAppDataRecordTest, DamagedRecordChangesNothing) {
    const Bytes whole = Synthetic(kSamtrakFileVersion);
    // The cuts leave nothing, a few bytes, half the record, and all but the last three bytes,
    // which breaks off inside the final value.
    for (const size_t keep : {size_t(0), size_t(10), whole.size() / 2, whole.size() - 3}) {
        SCOPED_TRACE(keep);
        CKHAppData loaded;
        // The object may change only once the whole record has been read, so these values have to
        // survive even a cut near the end.
        loaded.m_name = "före";
        loaded.m_userValues = {{"a", "b"}};
        const ReadResult result = Read(Bytes(whole.begin(), whole.begin() + static_cast<long>(keep)),
                                       kSamtrakFileVersion, loaded);
        EXPECT_FALSE(result.result);
        EXPECT_FALSE(result.fileOK);
        EXPECT_EQ(loaded.m_name, "före");
        EXPECT_EQ(loaded.m_userValues.size(), 1u);
    }
    // ASSERT, because back() must not be called on an empty list.
    ASSERT_FALSE(messages.boxes.empty());
    EXPECT_EQ(messages.boxes.back().text, "Felaktig datafil.");
}

TEST_F(KHAppDataRecordTest, UserValueCountBeyondTheFile) {
    Bytes bytes = Synthetic(kSamtrakFileVersion);
    // The count of user values sits before the last pair (4 + 7 + 8 bytes).
    const size_t count = bytes.size() - (4 + 7 + 8);
    // Claims far more pairs than the one that follows. Loading must fail when the file runs out
    // and keep none of the pairs, not even the one it could read.
    bytes[count] = 0xFF;
    bytes[count + 1] = 0xFF;
    CKHAppData loaded;
    EXPECT_FALSE(Read(bytes, kSamtrakFileVersion, loaded).result);
    EXPECT_TRUE(loaded.m_userValues.empty());
}

}  // namespace
