// The client of the mapping-table component: the command documents byte for
// byte, the reading of the replies and what the user is shown when they
// fail, the lists it keeps, and the names of mapping-table files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeMappingComponent.h"
#include "ModelTestSupport.h"
#include "foundation/values/Date.h"
#include "foundation/values/OrgNo.h"
#include "foundation/xml/XmlWriter.h"
#include "model/services/Baskontoplan.h"

namespace {

using namespace modeltest;
using mappingtest::FakeMappingRegistration;
using mappingtest::MakeReply;

const char* const kMappingDecl = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>";

std::string ExpectedCommand(const std::string& name, const std::string& parameters, const std::string& data = "") {
    return std::string(kMappingDecl) + "<document version='1'>\r\n<field type='Kommando'>\r\n<parameter name='Namn'>" + name +
           "</parameter>\r\n" + parameters + "</field>\r\n" + data + "</document>\r\n";
}

class BaskontoplanTest : public ModelTest {
protected:
    // Box texts in order.
    std::vector<std::string> Boxes() const {
        std::vector<std::string> out;
        for (const auto& box : messages.boxes) out.push_back(box.text.str());
        return out;
    }
};

TEST_F(BaskontoplanTest, TheFiveCommandsByteForByte) {
    FakeMappingRegistration fake;
    fake.state.reply = [](const CString& name, const CString&) { return MakeReply(name, "OK", nullptr); };
    CBaskontoplan plan(true, 0);
    EXPECT_TRUE(plan.HamtaBaskonton());
    EXPECT_TRUE(plan.HamtaKontoplan());
    plan.SetPlanTyp(kKontoplanNe2007);
    EXPECT_TRUE(plan.KopplaKonton({1910, 201099}));
    CString table;
    EXPECT_TRUE(LaddaKopplingstabell("/data/Bolag & 'Co'/Kopplingstabell_20140101-20141231.IKT", table));
    ShellServices().standalone = false;
    EXPECT_TRUE(SparaKopplingstabell("/data/Bolag & 'Co'", "556000-0001", "20140101-20141231",
                                     "<Accounting a='1'>Åre &amp; Öland</Accounting>"));
    ASSERT_EQ(fake.state.texts.size(), 5u);

    EXPECT_EQ(fake.state.texts[0], ExpectedCommand("HämtaBaskonton", ""));
    // Type 0 asks for the EUBAS chart.
    EXPECT_EQ(fake.state.texts[1],
              ExpectedCommand("HämtaKontoplan", "<parameter name='Kontoplanstyp'>EUBAS</parameter>\r\n"));
    EXPECT_EQ(fake.state.texts[2],
              ExpectedCommand("KopplaKonton", "",
                      "<field type='Data'>\r\n<parameter name='Konton'><![CDATA[" + std::string(kMappingDecl) +
                          "<Accounting>\r\n<Accounts chartOfAccountsType='NE2007'>\r\n"
                          "<Account>\r\n<Id>1910</Id>\r\n</Account>\r\n"
                          "<Account>\r\n<Id>201099</Id>\r\n</Account>\r\n"
                          "</Accounts>\r\n</Accounting>\r\n]]></parameter>\r\n</field>\r\n"));
    // Parameter values escaped, the name with its 0xE4 as it is.
    EXPECT_EQ(fake.state.texts[3],
              ExpectedCommand("LaddaKopplingstabell", "<parameter name='Filnamn'>/data/Bolag &amp; &#x27;Co&#x27;/"
                                              "Kopplingstabell_20140101-20141231.IKT</parameter>\r\n"));
    // The data unescaped inside CDATA.
    EXPECT_EQ(fake.state.texts[4],
              ExpectedCommand("SparaKopplingstabell",
                      "<parameter name='Filnamn'>/data/Bolag &amp; &#x27;Co&#x27;/"
                      "Kopplingstabell_20140101-20141231.IKT</parameter>\r\n",
                      "<field type='Data'>\r\n<parameter name='Kopplingstabell'><![CDATA[<Accounting a='1'>Åre "
                      "&amp; Öland</Accounting>]]></parameter>\r\n</field>\r\n"));
    EXPECT_EQ(std::string(fake.state.texts[0].str()).find("H\xE4mtaBaskonton") != std::string::npos, true);
    EXPECT_EQ(fake.state.instances, 5);
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(BaskontoplanTest, RepliesAndWhatTheUserIsShown) {
    const CString list = mappingtest::MakeKontoLista({{1910, "Kassa", 7281, 0}});
    struct Case {
        const char* name;
        std::function<CString(const CString&)> reply;
        bool result;
        int accounts;
        const char* box;  // null: none
    } cases[] = {
        {"status ok in lower case", [&](const CString& n) { return MakeReply(n, "ok", &list); }, true, 1, nullptr},
        {"no data field", [](const CString& n) { return MakeReply(n, "OK", nullptr); }, true, 0, nullptr},
        {"another command's name", [&](const CString&) { return MakeReply("KopplaKonton", "OK", &list); }, false, 0,
         "Felaktigt svar från XELDBokf\n()"},
        {"the name in another case",
         [&](const CString&) { return MakeReply("HÄMTABASKONTON", "OK", &list); }, true, 1, nullptr},
        {"no status",
         [](const CString& n) {
             return "<document><field><parameter name='Namn'>" + n + "</parameter></field></document>";
         },
         false, 0, "Felaktigt svar från XELDBokf\n()"},
        {"not XML", [](const CString&) { return CString("Internt fel"); }, false, 0,
         "Felaktigt svar från XELDBokf\n()"},
        {"an error with its details",
         [](const CString& n) { return MakeReply(n, "FEL", nullptr, "17", "Kontoplanen saknas.", "BAS 2014"); },
         false, 0, "Kontoplanen saknas.\n(BAS 2014)"},
        {"an error without number or details",
         [](const CString& n) { return MakeReply(n, "FEL", nullptr, nullptr, "Kontoplanen saknas."); }, false, 0,
         "Kontoplanen saknas.\n()"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.boxes.clear();
        FakeMappingRegistration fake;
        fake.state.reply = [&](const CString& name, const CString&) { return c.reply(name); };
        CBaskontoplan plan(true, 0);
        EXPECT_EQ(plan.HamtaBaskonton(), c.result);
        EXPECT_EQ(plan.GetBaskontoCount(), c.accounts);
        if (c.box) {
            ASSERT_EQ(Boxes(), std::vector<std::string>{c.box});
            EXPECT_EQ(messages.boxes[0].type & MB_ICONMASK, MB_ICONWARNING);
        } else {
            EXPECT_TRUE(messages.boxes.empty()) << Boxes()[0];
        }
    }
}

TEST_F(BaskontoplanTest, TheErrorTextOfAReply) {
    CString error;
    EXPECT_FALSE(ReadCommandReply("LaddaKopplingstabell",
                                  MakeReply("LaddaKopplingstabell", "FEL", nullptr, nullptr, "Saknas.", "/a.IKT"),
                                  error));
    EXPECT_EQ(error, "-1\tSaknas.\t/a.IKT");
    EXPECT_FALSE(ReadCommandReply("LaddaKopplingstabell", "<x/>", error));
    EXPECT_EQ(error, "-1\tFelaktigt svar från XELDBokf");
    const CString data = "<Accounting/>";
    EXPECT_TRUE(ReadCommandReply("LaddaKopplingstabell", MakeReply("LaddaKopplingstabell", "OK", &data), error));
    EXPECT_EQ(error, data);
}

namespace {

// A reply as the program's own component writes it: the payload as escaped
// text.
CString ComponentReply(const CString& name, const char* status, const char* data, const char* felnr = nullptr,
                        const char* feltext = nullptr) {
    CPXmlWriter w;
    w.Append(kMappingDecl);
    w.Append("<document version='1'>\r\n<field type='Svar'>\r\n");
    w.AddParameter("Namn", name);
    w.AddParameter("Status", status);
    if (felnr) w.AddParameter("Felnr", felnr);
    if (feltext) w.AddParameter("Feltext", feltext);
    w.Append("</field>\r\n");
    if (data) {
        w.Append("<field type='Data'>\r\n");
        w.AddParameter("Data", data);
        w.Append("</field>\r\n");
    }
    w.Append("</document>\r\n");
    return w.buffer;
}

// A comment after the root leaves the tree as it is: the same text, which
// must read the same.
CString WithACommentAfterTheRoot(const CString& text) { return text + "<!-- -->"; }

}  // namespace

TEST_F(BaskontoplanTest, RepliesOfTheComponentsShapeReadTheSameWithACommentAfterTheRoot) {
    const std::string list = std::string(kMappingDecl) +
                             "<Accounting>\r\n<Accounts chartOfAccountsType='EUBAS'>\r\n<Account>\r\n<Id>1910</Id>\r\n"
                             "<Name>Kassa \x80 \xE5\xE4\xF6]]>\t&lt;x&gt;</Name>\r\n</Account>\r\n</Accounts>\r\n</Accounting>\r\n";
    struct ReplyRow {
        const char* what;
        CString reply;
        bool result;
        const char* dataOrError;  // null: compared only with the commented reply's
    } rows[] = {
        {"an account list", ComponentReply("KopplaKonton", "OK", list.c_str()), true, list.c_str()},
        {"empty data", ComponentReply("KopplaKonton", "OK", ""), true, ""},
        {"white space as data", ComponentReply("KopplaKonton", "OK", " \r\n\t"), true, ""},
        {"no data field", ComponentReply("KopplaKonton", "OK", nullptr), true, ""},
        {"status in lower case", ComponentReply("KopplaKonton", "ok", "x"), true, "x"},
        {"the name in another case", ComponentReply("kopplakonton", "OK", "x"), true, "x"},
        {"another command's name", ComponentReply("HämtaBaskonton", "OK", "x"), false, "-1\tFelaktigt svar från XELDBokf"},
        {"an error", ComponentReply("KopplaKonton", "FEL", nullptr, "6", "Filen är ingen \"kopplingstabell\"."), false,
         "6\tFilen är ingen \"kopplingstabell\".\t"},
        {"an error without number", ComponentReply("KopplaKonton", "FEL", nullptr, nullptr, "Fel"), false, "-1\tFel\t"},
        {"a nil mark in the data", ComponentReply("KopplaKonton", "OK", "<a xsi:nil=\"true\" />"), true, nullptr},
        {"the data field first, two names",
         CString(std::string(kMappingDecl) + "<document><field type='Data'><parameter name='Data'>d</parameter>"
                 "<parameter name='Namn'>KopplaKonton</parameter></field><field type='Svar'>"
                 "<parameter name='Namn'>Annat</parameter><parameter name='Status'>OK</parameter></field></document>"),
         true, "d"},
        {"data in an element of the data field",
         CString("<document><field><parameter name='Namn'>KopplaKonton</parameter><parameter name='Status'>OK</parameter>"
                 "</field><field type='Data'><x><y>a</y>b</x></field></document>"),
         true, "a"},
        {"an empty parameter element",
         CString("<document><field><parameter name='Namn'>KopplaKonton</parameter><parameter name='Status'>OK</parameter>"
                 "</field><field type='Data'><parameter name='Data'/></field></document>"),
         true, ""},
        {"a status without a name attribute",
         CString("<document><field><parameter name='Namn'>KopplaKonton</parameter><parameter>OK</parameter>"
                 "</field></document>"),
         false, "-1\tFelaktigt svar från XELDBokf"},
        {"another root", CString("<dokument><field><parameter name='Namn'>KopplaKonton</parameter></field></dokument>"),
         false, "-1\tFelaktigt svar från XELDBokf"},
    };
    for (const ReplyRow& row : rows) {
        SCOPED_TRACE(row.what);
        CString asWritten;
        CString commented;
        EXPECT_EQ(ReadCommandReply("KopplaKonton", row.reply, asWritten), row.result);
        EXPECT_EQ(ReadCommandReply("KopplaKonton", WithACommentAfterTheRoot(row.reply), commented), row.result);
        EXPECT_EQ(asWritten, commented);
        if (row.dataOrError) {
            EXPECT_EQ(asWritten, row.dataOrError);
        }
    }
}

TEST_F(BaskontoplanTest, AccountListsOfTheComponentsShapeReadTheSameWithACommentAfterTheRoot) {
    // As the component writes its mapping, with what the readers must keep
    // apart: names in any case, an account without Id, a stray text among
    // the accounts, an element inside a field, 8-bit names.
    CPXmlWriter w;
    w.Append(kMappingDecl);
    w.Append("<Accounting>\r\n<Accounts chartOfAccountsType='EUBAS'>\r\n");
    const char* names[] = {"Kassa", "Bank \x80 \xE5\xE4\xF6", "", " ", "a]]>b", "<&>", "rad\r\nrad"};
    int number = 1910;
    for (const char* name : names) {
        w.Append("<Account>\r\n");
        w.AddElement("Id", number);
        w.AddElement("BaseId", number++);
        w.AddElement("BaseIdK", -1);
        w.AddElement("Name", name);
        w.Append("</Account>\r\n");
    }
    w.Append("<Account><ID>2640x</ID><baseid>2641</baseid><name>Moms</name><Name><b>Ingående</b> moms</Name></Account>\r\n");
    w.Append("<Account><BaseIdK>2990</BaseIdK></Account>löst");
    w.Append("</Accounts>\r\n</Accounting>\r\n");
    const CString text = w.buffer;

    CBaskontoplan asWritten(true, 0);
    CBaskontoplan commented(true, 0);
    ASSERT_TRUE(asWritten.ReadKopplade(text));
    ASSERT_TRUE(commented.ReadKopplade(WithACommentAfterTheRoot(text)));
    ASSERT_EQ(asWritten.GetKopplade().size(), 10u);
    ASSERT_EQ(commented.GetKopplade().size(), asWritten.GetKopplade().size());
    for (size_t i = 0; i < asWritten.GetKopplade().size(); ++i) {
        SCOPED_TRACE(i);
        const CKoppladeKonto& a = asWritten.GetKopplade()[i];
        const CKoppladeKonto& b = commented.GetKopplade()[i];
        EXPECT_EQ(a.m_nKonto, b.m_nKonto);
        EXPECT_EQ(a.m_nBaskonto, b.m_nBaskonto);
        EXPECT_EQ(a.m_nKreditBaskonto, b.m_nKreditBaskonto);
        EXPECT_EQ(a.m_strNamn, b.m_strNamn);
    }
    EXPECT_EQ(asWritten.GetKopplade()[1].m_strNamn, "Bank \x80 \xE5\xE4\xF6");
    EXPECT_EQ(asWritten.GetKopplade()[3].m_strNamn, "") << "a blank text is no text";
    EXPECT_EQ(asWritten.GetKopplade()[6].m_strNamn, "rad\r\nrad");
    EXPECT_EQ(asWritten.GetKopplade()[7].m_nKonto, 2640);
    EXPECT_EQ(asWritten.GetKopplade()[7].m_strNamn, "Ingående moms") << "the later Name, all its texts";
    EXPECT_EQ(asWritten.GetKopplade()[8].m_nKreditBaskonto, 2990);
    EXPECT_EQ(asWritten.GetKopplade()[9].m_nKonto, -1) << "the stray text is an account of its own";

    // The base-account list reads the same way, through the reply.
    FakeMappingRegistration fake;
    for (const bool commented : {false, true}) {
        fake.state.reply = [&](const CString& name, const CString&) {
            return ComponentReply(name, "OK", (commented ? WithACommentAfterTheRoot(text) : text).c_str());
        };
        CBaskontoplan plan(true, 0);
        ASSERT_TRUE(plan.HamtaBaskonton());
        ASSERT_EQ(plan.GetBaskontoCount(), 10);
        EXPECT_EQ(plan.GetBaskontoName(1911), "Bank \x80 \xE5\xE4\xF6");
        EXPECT_EQ(plan.GetBaskontoName(2641), "Ingående moms");
    }
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(BaskontoplanTest, AComponentThatCannotBeMadeOrCalled) {
    // Nothing registered: each command warns with the code and its text; a
    // plan that fetches shows two and stays empty.
    {
        CBaskontoplan plan(false, kKontoplanEubas);
        EXPECT_EQ(Boxes(), (std::vector<std::string>{"80040154: Klassen är inte registrerad.",
                                                     "80040154: Klassen är inte registrerad."}));
        EXPECT_EQ(plan.GetBaskontoCount(), 0);
        EXPECT_EQ(plan.GetKontoplanCount(), 0);
        EXPECT_EQ(plan.GetPlanTyp(), 0);
        EXPECT_FALSE(plan.KopplaKonton({1910}));
    }
    // A component without the interface: the call goes through no pointer.
    {
        messages.boxes.clear();
        const CComponentRegistration other(kMappingComponentClassId, "",
                                           [] { return std::make_unique<IComponent>(); });
        CBaskontoplan plan(true, 0);
        EXPECT_FALSE(plan.HamtaBaskonton());
        EXPECT_EQ(Boxes(), std::vector<std::string>{"80004003: Ogiltig pekare."});
    }
    // A call that fails ends quietly.
    {
        messages.boxes.clear();
        FakeMappingRegistration fake;
        fake.state.callResult = E_FAIL;
        CBaskontoplan plan(true, 0);
        EXPECT_FALSE(plan.HamtaBaskonton());
        EXPECT_TRUE(messages.boxes.empty());
    }
}

TEST_F(BaskontoplanTest, AFetchingPlanAsksUnderItsTypeAndGoesBackToNone) {
    FakeMappingRegistration fake;
    fake.state.baskonton = {{1910, "Kassa", 7281, 0}, {2640, "Ingående moms", 7369, 7370}};
    CBaskontoplan plan(false, kKontoplanBas95);
    EXPECT_EQ(fake.state.names, (std::vector<CString>{"HämtaBaskonton", "HämtaKontoplan"}));
    EXPECT_EQ(fake.state.planKeywords, std::vector<CString>{"BAS95"});
    EXPECT_EQ(plan.GetPlanTyp(), 0);
    EXPECT_EQ(plan.GetBaskontoName(2640), "Ingående moms");
    EXPECT_EQ(plan.GetKontoplanKontoName(1910), "Kassa");
    EXPECT_EQ(plan.GetBaskontoName(1930), "");
    CKopplingsKontoInfo info;
    ASSERT_TRUE(plan.GetBaskonto(1, &info));
    EXPECT_EQ(info.m_nKonto, 2640);
    EXPECT_FALSE(plan.GetBaskonto(2, &info));
    EXPECT_FALSE(plan.GetBaskonto(0, nullptr));
    EXPECT_TRUE(plan.FindBaskonto(1910, &info));
    EXPECT_FALSE(plan.FindBaskonto(1930, &info));
    int sru = 5;
    int sru2 = 5;
    EXPECT_FALSE(plan.GetBaskontoSRU(1930, sru, sru2));
    EXPECT_EQ(sru, 5);
    EXPECT_TRUE(plan.GetBaskontoSRU(2640, sru, sru2));
    EXPECT_EQ(sru, 7369);
    EXPECT_EQ(sru2, 7370);
    EXPECT_TRUE(plan.GetBaskontoText().Find("<BaseId>2640</BaseId>") >= 0);
}

TEST_F(BaskontoplanTest, ReadingAccountListsAndMappings) {
    CBaskontoplan plan(true, 0);
    // Names in any case, the later of Id and BaseId wins, numbers from the
    // start of their text; every child of Accounts is an account.
    const CString text =
        "<Accounting><Accounts>"
        "<Account><ID>1930</ID><baseid>1930</baseid><BASEIDK>2990x</BASEIDK><name>Bank</name>"
        "<BaseName>Företagskonto</BaseName></Account>"
        "<Konto><Id>2640</Id><BaseId>-1</BaseId><BaseIdK>-1</BaseIdK></Konto>"
        "<Account><Id>2640</Id><BaseId>2640</BaseId></Account>"
        "<Account><Id>3010</Id><BaseId>3010</BaseId><Name>Försäljning</Name><SRU>1</SRU></Account>"
        "<Account><Id>abc</Id></Account>"
        "</Accounts></Accounting>";
    ASSERT_TRUE(plan.ReadKopplade(text));
    ASSERT_EQ(plan.GetKopplade().size(), 5u);
    int bas = 0;
    int kredit = 0;
    EXPECT_TRUE(plan.GetKoppling(1930, bas, kredit));
    EXPECT_EQ(bas, 1930);
    EXPECT_EQ(kredit, 2990);
    // The first entry of a number decides, even when it maps nothing.
    EXPECT_FALSE(plan.GetKoppling(2640, bas, kredit));
    EXPECT_EQ(plan.GetBaseId(2640), -1);
    EXPECT_EQ(plan.GetBaseIdK(1930), 2990);
    EXPECT_EQ(plan.GetBaseIdK(3010), -1);
    EXPECT_FALSE(plan.GetKoppling(4711, bas, kredit));
    EXPECT_EQ(plan.GetKopplade()[4].m_nKonto, 0);

    int sru = 9;
    int sru2 = 9;
    CString name;
    EXPECT_EQ(plan.GetKopplingInfo(3010, sru, sru2, name), 3010);
    EXPECT_EQ(name, "Försäljning");
    EXPECT_EQ(sru, 9);  // the base-account list lacks 3010
    EXPECT_EQ(plan.GetKopplingInfo(4711, sru, sru2, name), -1);
    EXPECT_EQ(name, "Försäljning");

    // A text that is no account list empties the list.
    EXPECT_FALSE(plan.ReadKopplade("inget"));
    EXPECT_TRUE(plan.GetKopplade().empty());
}

TEST_F(BaskontoplanTest, MappingSendsNothingForNoNumbers) {
    FakeMappingRegistration fake;
    fake.state.kopplingar = {{1930, {1930, -1}}};
    CBaskontoplan plan(true, kKontoplanEubas);
    plan.SetPlanTyp(kKontoplanEubas);
    ASSERT_TRUE(plan.KopplaKonton({1930}));
    EXPECT_EQ(plan.GetBaseId(1930), 1930);
    EXPECT_FALSE(plan.KopplaKonton({}));
    EXPECT_TRUE(plan.GetKopplade().empty());
    EXPECT_EQ(fake.state.texts.size(), 1u);
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(BaskontoplanTest, FileNamesOfMappingTables) {
    const CString period = MappingTablePeriod(CPDate(2014, 1, 1), CPDate(2014, 12, 31));
    EXPECT_EQ(period, "20140101-20141231");
    struct Case {
        const char* name;
        bool standalone;
        const char* folder;
        const char* orgNr;
        const char* expected;
    } cases[] = {
        {"standalone", true, "/data/Kopplingstabell", "556000-0001",
         "/data/Kopplingstabell/Kopplingstabell_556000-0001_20140101-20141231.IKT"},
        {"client manager", false, "/kund/SIE-lager/", "556000-0001",
         "/kund/SIE-lager/Kopplingstabell_20140101-20141231.IKT"},
        {"client manager without number", false, "/kund/SIE-lager/", "",
         "/kund/SIE-lager/Kopplingstabell_20140101-20141231.IKT"},
        {"standalone without number", true, "/data/", "", ""},
        {"separators in the number", true, "/data/", "5560/00\\01",
         "/data/Kopplingstabell_5560_00_01_20140101-20141231.IKT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShellServices().standalone = c.standalone;
        EXPECT_EQ(MappingTableFileName(c.folder, c.orgNr, period), c.expected);
    }

    // Saving without a name sends nothing and shows nothing.
    FakeMappingRegistration fake;
    ShellServices().standalone = true;
    EXPECT_FALSE(SparaKopplingstabell("/data/", "", period, "<Accounting/>"));
    EXPECT_TRUE(fake.state.texts.empty());
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(BaskontoplanTest, TheHeaderOfATable) {
    const CString table =
        "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><Accounting>\r\n<Accounts chartOfAccountsType='EUBAS' "
        "savedBy='Pelgo Samtrak' savedOn='2014-03-07' companyName='Dotter &amp; Co' "
        "organizationalNumber='556000-0001'>\r\n</Accounts>\r\n</Accounting>\r\n";
    CString name = "kvar";
    CPOrgNo orgNr;
    CString chart;
    EXPECT_TRUE(ReadMappingTableHeader(table, name, orgNr, chart));
    EXPECT_EQ(chart, "EUBAS");
    EXPECT_EQ(name, "Dotter & Co");
    EXPECT_EQ(orgNr.Format(), "556000-0001");

    // Without a chart the header is false; missing attributes leave their
    // outputs as they were.
    name = "kvar";
    chart.Empty();
    EXPECT_FALSE(ReadMappingTableHeader("<Accounting><Accounts><Account><Id>1</Id></Account></Accounts></Accounting>",
                                        name, orgNr, chart));
    EXPECT_EQ(name, "kvar");
    EXPECT_EQ(orgNr.Format(), "556000-0001");
    EXPECT_FALSE(ReadMappingTableHeader("ingen tabell", name, orgNr, chart));

    // Each attribute from the first Accounts element that has it, the same
    // with a comment after the root.
    const char* const tables[] = {
        "<Accounting>\r\n<Accounts>\r\n</Accounts>\r\n<Accounts chartOfAccountsType='NE2007' companyName='' "
        "organizationalNumber='556677-8899'/>\r\n<Accounts companyName='Tredje' chartOfAccountsType='BAS95'/>\r\n"
        "</Accounting>\r\n",
        "<Accounting><Accounts companyName='\xC5re &#x27;\x80&#x27; &lt;AB&gt;' chartOfAccountsType='EUBAS'/></Accounting>",
        "<Accounting><Konton chartOfAccountsType='EUBAS'/></Accounting>",
        "<Bokforing><Accounts chartOfAccountsType='EUBAS'/></Bokforing>",
    };
    for (const char* text : tables) {
        SCOPED_TRACE(text);
        CString names[2] = {"kvar", "kvar"};
        CString charts[2];
        CPOrgNo numbers[2];
        const bool asWritten = ReadMappingTableHeader(text, names[0], numbers[0], charts[0]);
        EXPECT_EQ(ReadMappingTableHeader(WithACommentAfterTheRoot(text), names[1], numbers[1], charts[1]), asWritten);
        EXPECT_EQ(names[0], names[1]);
        EXPECT_EQ(charts[0], charts[1]);
        EXPECT_EQ(numbers[0].Format(), numbers[1].Format());
    }
    ASSERT_TRUE(ReadMappingTableHeader(tables[0], name, orgNr, chart));
    EXPECT_EQ(chart, "NE2007");
    EXPECT_EQ(name, "");
    EXPECT_EQ(orgNr.Format(), "556677-8899");
    ASSERT_TRUE(ReadMappingTableHeader(tables[1], name, orgNr, chart));
    EXPECT_EQ(name, "\xC5re '\x80' <AB>");
}

TEST_F(BaskontoplanTest, TheSavingProgramAndDateOfAFile) {
    struct Case {
        const char* name;
        const char* attributes;
        bool result;
    } cases[] = {
        {"both", "savedBy='Pelgo Samtrak' savedOn='2014-03-07'", true},
        {"no program", "savedOn='2014-03-07'", false},
        {"no date", "savedBy='Pelgo Samtrak' savedOn='i går'", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.File("tabell.IKT");
        TempFolder::WriteText(path, std::string(kMappingDecl) + "<Accounting>\r\n<Accounts " + c.attributes +
                                       ">\r\n</Accounts>\r\n</Accounting>\r\n");
        CString savedBy;
        CPDate savedOn;
        EXPECT_EQ(ReadMappingTableSaved(codepage::Utf8ToCp1252(path), savedBy, savedOn), c.result);
        if (c.result) {
            EXPECT_EQ(savedBy, "Pelgo Samtrak");
            EXPECT_EQ(savedOn.Format(), "2014-03-07");
        }
    }
    CString savedBy;
    CPDate savedOn;
    EXPECT_FALSE(ReadMappingTableSaved(folder.Cp1252() + "saknas.IKT", savedBy, savedOn));
}

}  // namespace
