// The program's own mapping-table component, driven through the client as
// the program drives it: the base chart it answers, the mapping it
// proposes, and the tables it saves and loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FaultHookGuard.h"
#include "TempFolder.h"
#include "PlantedLink.h"
#include "foundation/format/StrUtil.h"
#include "foundation/xml/XmlWriter.h"
#include "import/ImportTestSupport.h"
#include "mappingcomponent/BaseChart.h"
#include "model/services/Baskontoplan.h"
#include "platform/CodePage.h"

namespace {

using importtest::ImportTest;
using importtest::RealComponent;

class KopplingsKomponentTest : public ImportTest {
protected:
    std::vector<std::string> Boxes() const {
        std::vector<std::string> out;
        for (const auto& box : messages.boxes) out.push_back(box.text.str());
        return out;
    }
    std::string Path(const char* name) const { return folder.Native(std::string("Kopplingstabell/") + name); }

    RealComponent component;
};

TEST_F(KopplingsKomponentTest, TheBaseChartForEveryPlanType) {
    const std::vector<CBaseChartAccount>& chart = GetBaseChart();
    ASSERT_GT(chart.size(), 1000u);
    for (int type : {kKontoplanBas95, kKontoplanEubas, kKontoplanNe2007}) {
        SCOPED_TRACE(type);
        CBaskontoplan plan(false, type);
        EXPECT_EQ(plan.GetBaskontoCount(), static_cast<int>(chart.size()));
        EXPECT_EQ(plan.GetKontoplanCount(), static_cast<int>(chart.size()));
        EXPECT_EQ(plan.GetBaskontoName(1930), "Företagskonto/checkkonto/affärskonto");
        EXPECT_EQ(plan.GetKontoplanKontoName(2099), "Årets resultat");
        int sru = -1;
        int sru2 = -1;
        EXPECT_TRUE(plan.GetBaskontoSRU(2640, sru, sru2));
        EXPECT_EQ(sru, 0);
        EXPECT_EQ(sru2, 0);
        EXPECT_EQ(plan.GetKontoplanText().Find(FormatString("chartOfAccountsType='%s'", GetKontoplanKeyword(type))),
                  plan.GetKontoplanText().Find("<Accounts") + 10);
    }
    EXPECT_EQ(component.commands.size(), 6u);
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(KopplingsKomponentTest, ANumberMapsToItsFirstFourDigitsWhenTheChartHoldsThem) {
    CBaskontoplan plan(true, 0);
    plan.SetPlanTyp(kKontoplanEubas);
    ASSERT_TRUE(plan.KopplaKonton({1930, 193012, 1931, 193, 30011, 99999}));
    struct Case {
        int account;
        int baskonto;
        const char* name;
    } cases[] = {
        {1930, 1930, "Företagskonto/checkkonto/affärskonto"},
        {193012, 1930, "Företagskonto/checkkonto/affärskonto"},
        {1931, -1, ""},
        {193, -1, ""},
        {30011, 3001, "Försäljning inom Sverige, 25 % moms"},
        {99999, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.account);
        int sru = 0;
        int sru2 = 0;
        CString name;
        EXPECT_EQ(plan.GetKopplingInfo(c.account, sru, sru2, name), c.baskonto);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(plan.GetBaseIdK(c.account), -1);
    }
    int bas = 0;
    int kredit = 0;
    EXPECT_FALSE(plan.GetKoppling(1931, bas, kredit));
}

TEST_F(KopplingsKomponentTest, ASavedTableLoadsWithTheSameBytes) {
    const CString table =
        "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><Accounting>\r\n<Accounts chartOfAccountsType='EUBAS' "
        "companyName='Bygg &amp; Måleri' organizationalNumber='556000-0002'>\r\n<Account>\r\n<Id>1930</Id>\r\n"
        "<Name>Bank&#x27;s konto\x80</Name>\r\n<BaseId>1930</BaseId>\r\n</Account>\r\n</Accounts>\r\n"
        "</Accounting>\r\n";
    ASSERT_TRUE(SparaKopplingstabell(mappingFolder, bolag.m_strOrgNr, "20140101-20141231", table));
    const std::string path = Path("Kopplingstabell_556000-0002_20140101-20141231.IKT");
    EXPECT_EQ(TempFolder::ReadText(path), table.str());
    CString loaded;
    ASSERT_TRUE(LaddaKopplingstabell(codepage::Utf8ToCp1252(path), loaded));
    EXPECT_EQ(loaded, table);
    EXPECT_EQ(component.commands, (std::vector<CString>{"SparaKopplingstabell", "LaddaKopplingstabell"}));
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(KopplingsKomponentTest, MissingDamagedAndUnwritableTablesAreShown) {
    const CString missing = mappingFolder + "Kopplingstabell_saknas.IKT";
    CString loaded = "kvar";
    EXPECT_FALSE(LaddaKopplingstabell(missing, loaded));
    EXPECT_EQ(loaded, "");

    TempFolder::WriteText(Path("trasig.IKT"), "<Accounting><Accounts>");
    TempFolder::WriteText(Path("annan.IKT"), "<Kontoplan/>");
    EXPECT_FALSE(LaddaKopplingstabell(mappingFolder + "trasig.IKT", loaded));
    EXPECT_FALSE(LaddaKopplingstabell(mappingFolder + "annan.IKT", loaded));
    EXPECT_FALSE(LaddaKopplingstabell(mappingFolder, loaded));

    // A failed write keeps the old table and leaves nothing beside it.
    const std::string old = "<Accounting><Accounts chartOfAccountsType='EUBAS'/></Accounting>";
    const std::string path = Path("Kopplingstabell_556000-0002_20140101-20141231.IKT");
    TempFolder::WriteText(path, old);
    {
        const FaultHookGuard full([](filesys::Operation operation, const CString&) {
            return operation == filesys::Operation::kWrite ? ENOSPC : 0;
        });
        EXPECT_FALSE(SparaKopplingstabell(mappingFolder, bolag.m_strOrgNr, "20140101-20141231", "<Accounting/>"));
    }
    EXPECT_EQ(TempFolder::ReadText(path), old);
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Native("Kopplingstabell")))
        ++files;
    EXPECT_EQ(files, 3);

    const std::string mf = mappingFolder.str();
    EXPECT_EQ(Boxes(), (std::vector<std::string>{
                           "Kopplingstabellen finns inte.\n(" + mf + "Kopplingstabell_saknas.IKT)",
                           "Filen är ingen kopplingstabell.\n(" + mf + "trasig.IKT)",
                           "Filen är ingen kopplingstabell.\n(" + mf + "annan.IKT)",
                           "Kopplingstabellen kunde inte läsas. Sökvägen är en mapp.\n(" + mf + ")",
                           "Kopplingstabellen kunde inte sparas. Det finns inte tillräckligt med utrymme på "
                           "disken.\n(" + mf + "Kopplingstabell_556000-0002_20140101-20141231.IKT)",
                       }));
}

TEST_F(KopplingsKomponentTest, ATableIsNeverWrittenThroughALinkAtItsPrivateName) {
    folder.Write("annan/kostbar.txt", "orörd");
    int planted = 0;
    {
        FaultHookGuard plant(PlantLinkOnOpen("/.Kopplingstabell_556000-0002", folder.Native("annan/kostbar.txt"),
                                             planted));
        (void)SparaKopplingstabell(mappingFolder, bolag.m_strOrgNr, "20140101-20141231", "<Accounting/>");
    }
    EXPECT_EQ(planted, 1);
    EXPECT_EQ(folder.Read("annan/kostbar.txt"), "orörd");
}

TEST_F(KopplingsKomponentTest, AnIdBeyondAnIntMapsToNoBaseAccount) {
    // 2^32 + 1910: atoi's low 32 bits would be the base account 1910.
    CKopplingsKomponent direct;
    CString reply;
    const CString konton = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><Accounting><Accounts "
                           "chartOfAccountsType='EUBAS'><Account><Id>4294969206</Id></Account><Account><Id>1910</Id>"
                           "</Account></Accounts></Accounting>";
    ASSERT_EQ(direct.Execute(BuildMappingCommand("KopplaKonton", {}, "Konton", konton), reply), S_OK);
    CString data;
    ASSERT_TRUE(ReadCommandReply("KopplaKonton", reply, data));
    const int tooLong = data.Find("<Id>0</Id>\r\n<BaseId>-1</BaseId>");
    const int kassa = data.Find("<Id>1910</Id>\r\n<BaseId>1910</BaseId>");
    EXPECT_GE(tooLong, 0) << data.str();
    EXPECT_GT(kassa, tooLong);
    int mappedToKassa = 0;
    for (int at = data.Find("<BaseId>1910</BaseId>"); at >= 0; at = data.Find("<BaseId>1910</BaseId>", at + 1))
        ++mappedToKassa;
    EXPECT_EQ(mappedToKassa, 1);
}

TEST_F(KopplingsKomponentTest, AListMapsTheSameWithACommentAfterTheRoot) {
    // Lists as the client writes them and with what the component must keep
    // apart; each mapped from its text as it is and once more with a comment
    // after the root, which leaves the tree as it is: the replies must be the
    // same bytes.
    auto written = [](const char* chartType, const char* accounts) {
        CPXmlWriter w;
        w.Append("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>");
        w.StartElement("Accounting");
        w.CloseStartTag();
        w.StartElement("Accounts");
        if (chartType) w.AddAttribute("chartOfAccountsType", chartType);
        w.CloseStartTag();
        w.Append(accounts);
        w.EndElement("Accounts");
        w.EndElement("Accounting");
        return w.buffer;
    };
    struct ListRow {
        const char* what;
        CString konton;
        bool mapped;
    } rows[] = {
        {"the client's list", BuildKontonDocument({1930, 193012, 1931, 193, 30011, 99999, 2099}, kKontoplanNe2007), true},
        {"names in any case, the last Id counts, none, a stray text",
         written("EUBAS", "<Account><ID>1930</ID><id>2099</id></Account>\r\n<Account><Name>x</Name></Account>\r\n"
                          "<Account/>lös text<Account><Id> 3001x</Id></Account>\r\n"),
         true},
        {"an 8-bit chart type", written("\xC5r \x80", "<Account><Id>1930</Id></Account>"), true},
        {"no chart type", written(nullptr, "<Account><Id>1930</Id></Account>"), true},
        {"no accounts", written("EUBAS", ""), true},
        {"an Id of many texts", written("EUBAS", "<Account><Id>1<b>9</b>30</Id></Account>"), true},
        {"no Accounts element", CString("<Accounting><Konton/></Accounting>"), false},
        {"another root", CString("<Bokforing><Accounts/></Bokforing>"), false},
    };
    CKopplingsKomponent direct;
    for (const ListRow& row : rows) {
        SCOPED_TRACE(row.what);
        CString asWritten;
        CString commented;
        ASSERT_EQ(direct.Execute(BuildMappingCommand("KopplaKonton", {}, "Konton", row.konton), asWritten), S_OK);
        ASSERT_EQ(direct.Execute(BuildMappingCommand("KopplaKonton", {}, "Konton", row.konton + "<!-- -->"), commented), S_OK);
        EXPECT_EQ(asWritten, commented);
        CString data;
        EXPECT_EQ(ReadCommandReply("KopplaKonton", asWritten, data), row.mapped) << data.str();
    }
}

TEST_F(KopplingsKomponentTest, CommandsAreReadTheSameWithACommentAfterTheRoot) {
    // Each command as the client writes it, and once more with a comment
    // after its root, which leaves the tree as it is: the same replies and the
    // same table files.
    const std::string tablePath = Path("tabell.IKT");
    const CString table = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><Accounting>\r\n<Accounts "
                          "chartOfAccountsType='EUBAS' companyName='Bygg &amp; M\xE5leri \x80'>\r\n</Accounts>\r\n"
                          "</Accounting>\r\n";
    CPXmlWriter escapedData;
    escapedData.Append("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><document version='1'>\r\n<field type='Kommando'>\r\n");
    escapedData.AddParameter("Namn", "KopplaKonton");
    escapedData.Append("</field>\r\n<field type='Data'/>\r\n<field type='Data'>\r\n");
    escapedData.AddParameter("Konton", BuildKontonDocument({1930, 2099}, kKontoplanEubas));
    escapedData.Append("</field>\r\n</document>\r\n");
    const CString commands[] = {
        BuildMappingCommand("HämtaKontoplan", {{"Kontoplanstyp", "NE2007"}}, nullptr, ""),
        BuildMappingCommand("KopplaKonton", {}, "Konton", BuildKontonDocument({1930, 193012, 30011, 99999}, kKontoplanEubas)),
        escapedData.buffer,
        BuildMappingCommand("SparaKopplingstabell", {{"Filnamn", codepage::Utf8ToCp1252(tablePath)}}, "Kopplingstabell",
                            table),
        BuildMappingCommand("LaddaKopplingstabell", {{"Filnamn", codepage::Utf8ToCp1252(tablePath)}}, nullptr, ""),
        BuildMappingCommand("LaddaKopplingstabell", {{"Filnamn", "/finns/inte/\xE5 & \x80.IKT"}}, nullptr, ""),
        BuildMappingCommand("Radera", {{"Filnamn", "x"}}, nullptr, ""),
        "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><document><field type='Svar'><parameter name='Namn'>"
        "KopplaKonton</parameter></field></document>",
    };
    CKopplingsKomponent direct;
    for (const CString& command : commands) {
        SCOPED_TRACE(command.str());
        CString asWritten;
        CString commented;
        ASSERT_EQ(direct.Execute(command, asWritten), S_OK);
        const std::string afterQuick = TempFolder::ReadText(tablePath);
        ASSERT_EQ(direct.Execute(command + "<!-- -->", commented), S_OK);
        EXPECT_EQ(asWritten, commented);
        EXPECT_EQ(TempFolder::ReadText(tablePath), afterQuick);
    }
    EXPECT_EQ(TempFolder::ReadText(tablePath), table.str());
    // The escaped list of the second Data field was mapped.
    CString reply;
    ASSERT_EQ(direct.Execute(commands[2], reply), S_OK);
    CString data;
    ASSERT_TRUE(ReadCommandReply("KopplaKonton", reply, data));
    EXPECT_GE(data.Find("<Id>2099</Id>"), 0) << data.str();
}

TEST_F(KopplingsKomponentTest, RepliesByteForByte) {
    CKopplingsKomponent direct;
    CString reply;
    ASSERT_EQ(direct.Execute(BuildMappingCommand("LaddaKopplingstabell", {{"Filnamn", "/x/a&b.IKT"}}, nullptr, ""),
                             reply),
              S_OK);
    EXPECT_EQ(reply, "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><document version='1'>\r\n"
                     "<field type='Svar'>\r\n<parameter name='Namn'>LaddaKopplingstabell</parameter>\r\n"
                     "<parameter name='Status'>FEL</parameter>\r\n<parameter name='Felnr'>4</parameter>\r\n"
                     "<parameter name='Feltext'>Kopplingstabellen finns inte.</parameter>\r\n"
                     "<parameter name='Feldetaljer'>/x/a&amp;b.IKT</parameter>\r\n</field>\r\n</document>\r\n");

    const CString konton = BuildKontonDocument({2099}, kKontoplanNe2007);
    ASSERT_EQ(direct.Execute(BuildMappingCommand("KopplaKonton", {}, "Konton", konton), reply), S_OK);
    EXPECT_EQ(reply, "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><document version='1'>\r\n"
                     "<field type='Svar'>\r\n<parameter name='Namn'>KopplaKonton</parameter>\r\n"
                     "<parameter name='Status'>OK</parameter>\r\n</field>\r\n<field type='Data'>\r\n"
                     "<parameter name='Data'>&lt;?xml version=\"1.0\" encoding=\"iso-8859-1\"?&gt;&lt;Accounting&gt;"
                     "&#xD;&#xA;&lt;Accounts chartOfAccountsType=&#x27;NE2007&#x27;&gt;&#xD;&#xA;&lt;Account&gt;"
                     "&#xD;&#xA;&lt;Id&gt;2099&lt;/Id&gt;&#xD;&#xA;&lt;BaseId&gt;2099&lt;/BaseId&gt;&#xD;&#xA;"
                     "&lt;BaseIdK&gt;-1&lt;/BaseIdK&gt;&#xD;&#xA;&lt;Name&gt;Årets resultat&lt;/Name&gt;&#xD;&#xA;"
                     "&lt;/Account&gt;&#xD;&#xA;&lt;/Accounts&gt;&#xD;&#xA;&lt;/Accounting&gt;&#xD;&#xA;"
                     "</parameter>\r\n</field>\r\n</document>\r\n");

    // What is no command, and a command the component does not know.
    ASSERT_EQ(direct.Execute("Hej", reply), S_OK);
    CString error;
    EXPECT_FALSE(ReadCommandReply("", reply, error));
    EXPECT_EQ(error, "1\tKommandot kunde inte läsas.\t");
    ASSERT_EQ(direct.Execute(BuildMappingCommand("Radera", {}, nullptr, ""), reply), S_OK);
    EXPECT_FALSE(ReadCommandReply("Radera", reply, error));
    EXPECT_EQ(error, "2\tOkänt kommando.\tRadera");
}

}  // namespace
