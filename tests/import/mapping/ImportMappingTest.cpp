// The mapping an imported account list gets: the company's own mapping, or
// the mapping table saved for the group's fiscal year or an earlier one,
// through the program's own mapping-table component.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "foundation/format/StrUtil.h"
#include "foundation/xml/XmlWriter.h"
#include "import/ImportTestSupport.h"
#include "import/mapping/ImportMapping.h"
#include "import/mapping/KopplaKontoData.h"
#include "model/services/Baskontoplan.h"
#include "model/services/RowTemplates.h"

namespace {

using importtest::AddKonto;
using importtest::SetKoppling;

// Fixture for tests that give an imported account list its mapping with ApplyMappingOnImport. The
// shared list holds 1930 and 3001 with proposed mappings, so a test can tell by the base account
// where a mapping came from: the proposal, the company or a saved table. Tables are written to
// disk by SaveTable and read back through the component, whose recorded commands Loads counts.
class ImportMappingTest : public importtest::ImportTest {
protected:
    void SetUp() override {
        ImportTest::SetUp();
        // The rows decide which text GetRadText gives after mapping: 1910 and 1940 fall in the
        // first interval, 2650 in the second, 3001 and 3010 in the third.
        for (const auto& [code, title, interval] :
             {std::tuple{"KA", "Kassa och bank", "1910..1979"}, std::tuple{"MS", "Momsskuld", "2650..2659"},
              std::tuple{"NO", "Nettoomsättning", "3000..3799"}}) {
            CRad rad;
            rad.m_strRadId = code;
            rad.m_strNamn = title;
            rad.m_strIntervall = interval;
            group.m_KolumnHanterare.AddRow(&rad);
        }
        // Has to agree with the chart SaveTable writes by default, since a table for another chart
        // leaves the list as it was.
        imported.m_nKontoplanTyp = 2;
        AddKonto(imported, 1930, "Bank");
        AddKonto(imported, 3001, "Försäljning");
        // What the base-chart lookup proposed.
        SetKoppling(imported, 1930, 1930, -1);
        // The last argument is the SRU code; 11 lets a test see whether a mapping from elsewhere
        // overwrites it.
        SetKoppling(imported, 3001, 3001, -1, 11);
    }

    struct Mapping {
        int account;
        int baskonto;
        int kredit;
    };

    // A mapping table as the program saves it, for the period; with a chart
    // of accounts of the plan type.
    void SaveTable(const char* period, const std::vector<Mapping>& mappings, int planTyp = kKontoplanEubas,
                   const char* chartText = nullptr) {
        // The table is built from a separate company with the same name and number, so saving one
        // never puts accounts or mappings into bolag, whose own mapping would win over the table.
        CBolag source;
        source.m_strNamn = bolag.m_strNamn;
        source.m_strOrgNr = bolag.m_strOrgNr;
        source.m_KontoHanterare.m_nKontoplanTyp = planTyp;
        for (const Mapping& m : mappings) {
            // The name differs from those in the imported list, which shows later whether account
            // names were taken from the table.
            AddKonto(source.m_KontoHanterare, m.account, "Från tabellen");
            SetKoppling(source.m_KontoHanterare, m.account, m.baskonto, m.kredit);
        }
        CKopplaKontoData table;
        table.SetBolag(&source);
        table.LoadKonton(&source.m_KontoHanterare);
        CPXmlWriter writer;
        CString text = table.WriteMappingTable(writer);
        // The spelling is changed in the finished text, because the writer gets a plan type and
        // not a keyword. The search text must match the written attribute exactly, quotes
        // included, or the table stays as it was.
        if (chartText)
            text.Replace(FormatString("chartOfAccountsType='%s'", GetKontoplanKeyword(planTyp)),
                         FormatString("chartOfAccountsType='%s'", chartText));
        ASSERT_TRUE(SparaKopplingstabell(mappingFolder, bolag.m_strOrgNr, period, text));
    }

    // Counts load commands since the last clear of component.commands; 0 means that no table was
    // read.
    int Loads() const {
        int n = 0;
        for (const CString& name : component.commands) n += name == "LaddaKopplingstabell" ? 1 : 0;
        return n;
    }

    importtest::RealComponent component;
    CKontoHanterare imported;
};

// The table offers 1940 and 3002, numbers found nowhere else here, so either one in the result
// would mean that it had been used.
TEST_F(ImportMappingTest, TheCompanysOwnMappingWinsAndNoTableIsRead) {
    AddKonto(bolag.m_KontoHanterare, 1930, "Bank");
    SetKoppling(bolag.m_KontoHanterare, 1930, 1910, -1);
    SaveTable("20140101-20141231", {{1930, 1940, -1}, {3001, 3002, -1}});
    ApplyMappingOnImport(&bolag, &imported);
    // The values are account, base account, credit base account and SRU code, then three that stay
    // 0 here. A credit base account of -1 means no split.
    EXPECT_EQ(*imported.FindKoppling(1930), (CKontoKoppling{1930, 1910, -1, 0, 0, 0, 0}));
    // A new account keeps what the lookup proposed.
    EXPECT_EQ(*imported.FindKoppling(3001), (CKontoKoppling{3001, 3001, -1, 11, 0, 0, 0}));
    EXPECT_EQ(Loads(), 0);
    EXPECT_EQ(imported.FindKonto(1930)->GetRadText(), "Kassa och bank");
    // Nothing of the company changed.
    EXPECT_EQ(*bolag.m_KontoHanterare.FindKoppling(1930), (CKontoKoppling{1930, 1910, -1, 0, 0, 0, 0}));
    // The new account 3001 must not be added to the company by the import.
    EXPECT_EQ(bolag.m_KontoHanterare.FindKoppling(3001), nullptr);
}

// Just the 2013 table exists, so the search has to go on past 2014, the period that otherwise
// comes first.
TEST_F(ImportMappingTest, ThePreviousYearsTableAtTheSecondTry) {
    struct Case {
        const char* name;
        bool standalone;
        const char* file;
    } cases[] = {
        {"standalone", true, "Kopplingstabell_556000-0002_20130101-20131231.IKT"},
        {"client manager", false, "Kopplingstabell_20130101-20131231.IKT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so that a file named in the other case's way can't be found
        // instead.
        std::filesystem::remove_all(folder.Native("Kopplingstabell"));
        std::filesystem::create_directories(folder.Native("Kopplingstabell"));
        component.commands.clear();
        // Set before SaveTable, because the file name depends on it: the organisation number is
        // part of the name only when standalone.
        ShellServices().standalone = c.standalone;
        SaveTable("20130101-20131231", {{3001, 3010, 2990}});
        ASSERT_TRUE(std::filesystem::exists(folder.Native(std::string("Kopplingstabell/") + c.file)));
        CKontoHanterare list;
        list.m_nKontoplanTyp = 2;
        // A debit balance: the base account decides the row.
        AddKonto(list, 3001, "Försäljning", "100");
        SetKoppling(list, 3001, 3001, -1, 11);
        ApplyMappingOnImport(&bolag, &list);
        // One load although two years were tried: a year without a file costs no load command.
        EXPECT_EQ(Loads(), 1);
        // The table's mapping, split; the SRU code the import gave stays.
        EXPECT_EQ(*list.FindKoppling(3001), (CKontoKoppling{3001, 3010, 2990, 11, 0, 0, 0}));
        EXPECT_EQ(list.FindKonto(3001)->GetNamn(), "Från tabellen");
        // Base account 3010 lies in 3000..3799. The credit account 2990 lies in none of the
        // fixture's rows, so placing by it would not give this text.
        EXPECT_EQ(list.FindKonto(3001)->GetRadText(), "Nettoomsättning");
    }
}

TEST_F(ImportMappingTest, TheCurrentYearsTableComesFirst) {
    // The older year is saved first and maps to 1940, the newer to 1910; the result tells which
    // was taken.
    SaveTable("20130101-20131231", {{1930, 1940, -1}});
    SaveTable("20140101-20141231", {{1930, 1910, -1}});
    EXPECT_EQ(FindImportMappingTable(bolag), mappingFolder + "Kopplingstabell_556000-0002_20140101-20141231.IKT");
    ApplyMappingOnImport(&bolag, &imported);
    EXPECT_EQ(imported.FindKoppling(1930)->m_nBaskonto, 1910);
}

TEST_F(ImportMappingTest, NoTableOfAYearThatStartsBefore1996) {
    // Both years are moved back so that the search reaches the 1996 limit after a few steps. The
    // tables used here are older than both, so it must go on past the previous year.
    group.m_RakStart.SetText("1998-01-01");
    group.m_RakSlut.SetText("1998-12-31");
    group.m_FgPeriodStart.SetText("1997-01-01");
    group.m_FgRakSlut.SetText("1997-12-31");
    SaveTable("19950101-19951231", {{1930, 1910, -1}});
    // An empty path means that no table was found, here although the 1995 file exists.
    EXPECT_EQ(FindImportMappingTable(bolag), "");
    ApplyMappingOnImport(&bolag, &imported);
    EXPECT_EQ(Loads(), 0);
    EXPECT_EQ(imported.FindKoppling(1930)->m_nBaskonto, 1930);

    // The limit is inclusive: a year starting on 1996-01-01 still counts. The 1995 table remains
    // on disk with 1910, so 1940 proves which one was read.
    SaveTable("19960101-19961231", {{1930, 1940, -1}});
    EXPECT_EQ(FindImportMappingTable(bolag), mappingFolder + "Kopplingstabell_556000-0002_19960101-19961231.IKT");
    ApplyMappingOnImport(&bolag, &imported);
    EXPECT_EQ(imported.FindKoppling(1930)->m_nBaskonto, 1940);
}

TEST_F(ImportMappingTest, TheTablesChartMustBeTheLists) {
    struct Case {
        const char* name;
        int planTyp;
        const char* chartText;  // null: as written
        int listTyp;
        int baskonto;  // 1930 afterwards
    } cases[] = {
        {"EUBAS in lower case", kKontoplanEubas, "eubas", kKontoplanEubas, 1940},
        {"BAS95 for an EUBAS list", kKontoplanBas95, nullptr, kKontoplanEubas, 1930},
        {"BAS95 for a BAS95 list", kKontoplanBas95, nullptr, kKontoplanBas95, 1940},
        {"NE2007", kKontoplanNe2007, nullptr, kKontoplanNe2007, 1940},
        {"no chart", kKontoplanIngen, nullptr, kKontoplanIngen, 1930},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        component.commands.clear();
        // The period is the same in each case, so the table of the case before is replaced.
        SaveTable("20140101-20141231", {{1930, 1940, -1}}, c.planTyp, c.chartText);
        CKontoHanterare list;
        list.m_nKontoplanTyp = c.listTyp;
        AddKonto(list, 1930, "Bank");
        SetKoppling(list, 1930, 1930, -1);
        ApplyMappingOnImport(&bolag, &list);
        // The load happens even when the mapping is then refused, because the chart is known only
        // from the table's content.
        EXPECT_EQ(Loads(), 1);
        // 1940 means the table was applied, 1930 that the list kept its own. Equal types are not
        // enough: with no chart on both sides the table is still not used.
        EXPECT_EQ(list.FindKoppling(1930)->m_nBaskonto, c.baskonto);
        EXPECT_EQ(list.m_nKontoplanTyp, c.listTyp);
    }
    // A table for the wrong chart is passed over without a message, unlike a damaged one.
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(ImportMappingTest, WithoutATableTheListKeepsItsMapping) {
    // Base and credit account are both 2650, which is a mapping without a real split.
    SetKoppling(imported, 1930, 2650, 2650, 7);
    ApplyMappingOnImport(&bolag, &imported);
    // One base account for both signs is written without a credit one.
    EXPECT_EQ(*imported.FindKoppling(1930), (CKontoKoppling{1930, 2650, -1, 7, 0, 0, 0}));
    EXPECT_EQ(*imported.FindKoppling(3001), (CKontoKoppling{3001, 3001, -1, 11, 0, 0, 0}));
    EXPECT_EQ(imported.FindKonto(1930)->GetRadText(), "Momsskuld");
    // Stricter than Loads: without a table the component gets no command at all.
    EXPECT_EQ(component.commands.size(), 0u);

    // A damaged table is shown and changes nothing.
    TempFolder::WriteText(folder.Native("Kopplingstabell/Kopplingstabell_556000-0002_20140101-20141231.IKT"), "x");
    ApplyMappingOnImport(&bolag, &imported);
    EXPECT_EQ(Loads(), 1);
    // The failed load gives one message, and the mapping from the first call stays in place.
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(imported.FindKoppling(1930)->m_nBaskonto, 2650);

    // Without a company or a list nothing happens.
    ApplyMappingOnImport(nullptr, &imported);
    ApplyMappingOnImport(&bolag, nullptr);
    // Still the two mappings for 1930 and 3001, neither lost nor doubled by the repeated calls.
    EXPECT_EQ(imported.GetKopplingar().size(), 2u);
}

}  // namespace
