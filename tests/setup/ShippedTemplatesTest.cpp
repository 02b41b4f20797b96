// The shipped standard templates and row definitions through the program's
// own readers and writers: each file comes back byte for byte, and the
// standard loads give templates whose rows the definitions know.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "MallFiles.h"
#include "SetupTestSupport.h"
#include "ShippedGroupFixture.h"
#include "model/columns/PrevYearLevelSums.h"
#include "setup/MallLoading.h"
#include "setup/Rader.h"

namespace {

using namespace setuptest;

// The codes of a template row's company-table rows.
std::vector<std::string> RowCodes(const CBrRrMallNodeInfo& row) {
    // Splits the row's id field into its separate codes as plain strings, so they can be used as
    // map keys and in sets. A row without ids gives an empty list, and the callers' loops then
    // pass over it.
    std::vector<std::string> codes;
    if (row.m_strRadId.IsEmpty()) return codes;
    for (const CString& code : malltest::SplitCodes(row.m_strRadId)) codes.push_back(code.str());
    return codes;
}

// Builds on SetupTest, whose SetUp has already pointed the shell services at this test's own
// grupp/ and data/ folders, so files installed here stay within the test folder.
class ShippedTemplatesTest : public SetupTest {
protected:
    // The shipped files in the test's templates folder.
    void InstallShippedFiles() {
        // The files go into data/mall/, below the folder that SetUp gave as programDataFolder.
        // This has to happen before anything is read with ReadStandardFiles or LoadBrRrMallar.
        for (const std::string& name : malltest::ShippedFileNames())
            WriteFile("data/mall/" + name, malltest::ShippedBytes(name));
    }
};

TEST_F(ShippedTemplatesTest, EveryTemplateReadsAndWritesBackByteForByte) {
    // Six base names times two suffixes make twelve files: "BrM" gives BrM.mal and BrMK3.mal. The
    // two flags are handed to the reader with the file, since the same tree object takes parent
    // and group, balance sheet and income statement templates in turn.
    struct RoundTripCase {
        const char* base;
        bool parent;
        bool br;
    } cases[] = {
        {"Br", false, true},   {"RrK", false, false}, {"RrF", false, false},
        {"BrM", true, true},   {"RrMK", true, false}, {"RrMF", true, false},
    };
    // The placeholder file is there so that the folder ut/ exists before the first SaveToFile
    // writes into it.
    folder.Write("ut/.keep", "");
    for (const RoundTripCase& c : cases) {
        for (const char* suffix : {".mal", "K3.mal"}) {
            const std::string name = std::string(c.base) + suffix;
            SCOPED_TRACE(name);
            // One tree is reused for the twelve files, so it must be emptied first. Rows left from
            // the file before would otherwise be counted and saved along with the new ones.
            CBrRrTreeNodePtrList& tree = BrSamtrak();
            tree.RemoveAll();
            ASSERT_TRUE(tree.ReadFromFile(c.parent, malltest::ShippedFilePath(name).c_str(), c.br, false));
            // A reader that accepted the file but kept hardly any rows is caught here, before the
            // byte comparison makes the cause harder to see.
            EXPECT_GT(tree.GetCount(), 20);
            ASSERT_TRUE(tree.SaveToFile(folder.Cp1252() + "ut/" + name.c_str()));
            EXPECT_EQ(ReadFile("ut/" + name), malltest::ShippedBytes(name));
        }
    }
}

// One combination of income statement form and rule set, with the two definition files whose bytes
// the export is expected to reproduce. The first two fields are copied into the group before the
// definitions are read.
struct ShippedFormCase {
    int rrTyp;
    int regelverk;
    const char* rrFile;
    const char* brFile;
};

class ShippedFormsTest : public ShippedTemplatesTest, public ::testing::WithParamInterface<ShippedFormCase> {
protected:
    // The shipped files in the templates folder and the definitions read
    // from them for the case's income statement and rule set.
    bool ReadStandardRows(const ShippedFormCase& c, CRader& rader) {
        // The order matters: the files must be in place and the group's two choices set before
        // ReadStandardFiles runs, because it takes no arguments and has to find both there. The
        // result is handed back so that the tests can stop with ASSERT_TRUE.
        InstallShippedFiles();
        group.m_nRRTyp = c.rrTyp;
        group.m_nRegelverk = c.regelverk;
        return rader.ReadStandardFiles();
    }
};

TEST_P(ShippedFormsTest, RowDefinitionsReadAndExportBackByteForByte) {
    const ShippedFormCase& c = GetParam();
    CRader rader;
    ASSERT_TRUE(ReadStandardRows(c, rader));
    // The export goes from the group's table and not from rader, so the definitions have to be put
    // into the table first. The test thereby covers the way through the table as well as the
    // reader and writer.
    group.m_KolumnHanterare.AddRows(rader.GetAll());
    group.m_KolumnHanterare.SetDefaultKursTyp(false);
    ShellServices().silent = true;
    const CString path = folder.Cp1252() + "export.mal";
    ASSERT_TRUE(group.ExportMallfiler(path));
    const std::string exported = ReadFile("export.mal");
    // Cuts out the text between the line "#PART name" and the next "#PART ". For RRTAB the start
    // line is 13 characters with its CR LF; found at 0 with the next part at 113, it gives 100
    // characters. For the last part end is npos, the count becomes very large and substr stops at
    // the end of the text. A part that is absent gives "<no part>", which shows up plainly in the
    // failed comparison.
    auto part = [&exported](const std::string& name) {
        const std::string start = "#PART " + name + "\r\n";
        const size_t from = exported.find(start);
        if (from == std::string::npos) return std::string("<no part>");
        const size_t end = exported.find("#PART ", from + start.size());
        return exported.substr(from + start.size(), end - from - start.size());
    };
    EXPECT_EQ(part("RRTAB"), malltest::ShippedBytes(c.rrFile));
    EXPECT_EQ(part("BRTAB"), malltest::ShippedBytes(c.brFile));

    // The combined file reads back into the same definitions.
    CRader again;
    ASSERT_TRUE(again.ReadFile(path));
    // Must be an ASSERT: the loop below indexes both lists by rader's count and would run past a
    // shorter one.
    ASSERT_EQ(again.GetCount(), rader.GetCount());
    for (int i = 0; i < rader.GetCount(); ++i) {
        EXPECT_EQ(again.GetAt(i)->m_strRadId, rader.GetAt(i)->m_strRadId);
        EXPECT_EQ(again.GetAt(i)->m_nTyp, rader.GetAt(i)->m_nTyp);
    }
}

TEST_P(ShippedFormsTest, StandardLoadsGiveFourTreesOfDefinedRows) {
    CRader rader;
    ASSERT_TRUE(ReadStandardRows(GetParam(), rader));
    ASSERT_TRUE(LoadBrRrMallar(group, CString(), true, true));
    ASSERT_TRUE(LoadBrRrMallar(group, CString(), true, false));
    // The year's result in equity is its own kind.
    std::map<std::string, const CRad*> defined;
    // Indexes the definitions by code. The pointers belong to rader, which therefore has to
    // outlive the map.
    for (const CRad* rad : rader.GetAll()) defined[rad->m_strRadId.str()] = rad;
    ASSERT_EQ(defined.count("EKFÅR"), 1u);
    EXPECT_EQ(defined["EKFÅR"]->m_nTyp, 4);

    // Codes that the parent company's templates must not show. They are looked at for the parent
    // pair alone; in the group pair they are expected once, like other value rows.
    static const std::set<std::string> groupOnly = {"MinAnd", "AIR",   "RDb",   "RFDb",  "UNGW",  "MIN",
                                                    "Avs5",   "EKBR2", "EKBR4", "EKBR5", "EKFR4", "EKFR5"};
    struct PairCase {
        const char* name;
        CBrRrTreeNodePtrList* br;
        CBrRrTreeNodePtrList* rr;
        bool group;
    } pairs[] = {
        {"group", &BrSamtrak(), &RrSamtrak(), true},
        {"parent", &BrModer(), &RrModer(), false},
    };
    for (const PairCase& p : pairs) {
        SCOPED_TRACE(p.name);
        // Counted over the balance sheet and income statement together, so a code placed once in
        // each gives 2 and fails, just as one placed twice in the same tree does.
        std::map<std::string, int> shown;
        for (CBrRrTreeNodePtrList* tree : {p.br, p.rr}) {
            ASSERT_GT(tree->GetCount(), 20);
            EXPECT_EQ(tree->Last()->GetTyp(), kBrRrSlut);
            for (CBrRrMallNodeInfo* row = tree->First(); row && row->GetTyp() != kBrRrSlut; row = tree->Next(row)) {
                for (const std::string& code : RowCodes(*row)) {
                    SCOPED_TRACE(code);
                    // Checks that the template row refers to a code the definitions have; an
                    // unknown code ends the test here.
                    ASSERT_EQ(defined.count(code), 1u);
                    ++shown[code];
                }
            }
        }
        for (const CRad* rad : rader.GetAll()) {
            const std::string code = rad->m_strRadId.str();
            // Rows of type 0 and 4 have to be placed in a template, and so do EKBR3 and EKFR1
            // whatever their type. Other rows, such as headings and sums, may be missing and are
            // skipped.
            const bool value = rad->m_nTyp == 0 || rad->m_nTyp == 4 || code == "EKBR3" || code == "EKFR1";
            if (!value) continue;
            // Codes beginning with BD or OR, in either case, are expected in the parent's
            // templates but not in the group's. The expected count is thus 0 for the group pair
            // and 1 for the parent pair.
            const CString prefix = rad->m_strRadId.Left(2);
            bool expected = true;
            if (p.group && (prefix.CompareNoCase("BD") == 0 || prefix.CompareNoCase("OR") == 0)) expected = false;
            if (!p.group && groupOnly.count(code)) expected = false;
            // Looking up a code that was never met inserts it with 0, which is the count wanted
            // for a missing row.
            EXPECT_EQ(shown[code], expected ? 1 : 0) << code;
        }
    }
}

// The fixture group through the standard templates: each balance sheet
// balances in both years, and the income statement's year's result is the
// one carried into equity.
TEST_P(ShippedFormsTest, TemplatesOfTheFixtureGroupBalanceInBothYears) {
    const ShippedFormCase& c = GetParam();
    CRader rader;
    ASSERT_TRUE(ReadStandardRows(c, rader));
    shippedgroup::BuildShippedGroup(group, rader.GetAll(), c.rrTyp, c.regelverk);
    CKolumnHanterare& table = group.m_KolumnHanterare;
    // The previous year as the previous-year values give it: the group's
    // without untaxed reserves and appropriations (they were split), the
    // parent's with them; the sum lines and the year's result by the level
    // sums.
    const std::map<int, std::string> accountRows = shippedgroup::AccountRows(rader.GetAll());
    struct PreviousYearColumn {
        CKolumnNum0* column;
        long scale;
        bool reserves;
    } previous[] = {{&table.m_FgSamtrak, 5, false}, {&table.m_FgModer, 2, true}};
    for (const PreviousYearColumn& p : previous) {
        for (const auto& [row, amount] :
             shippedgroup::AmountsByRow(table, accountRows, shippedgroup::TrialBalance(p.scale, p.reserves)))
            p.column->GetAt(row).SetFileText(std::to_string(amount).c_str());
        // The level sums are made from the amounts just written, so they come after the inner
        // loop, once per column.
        SumLevelsFgArNum0(p.column);
    }
    ASSERT_TRUE(LoadBrRrMallar(group, CString(), true, true));
    ASSERT_TRUE(LoadBrRrMallar(group, CString(), true, false));

    // What differs between the two sides: the trees, the flags for UpdateBalances and the table
    // columns to compare with. The income statement call adds 1 to the flags, giving 17 for the
    // group and 1 for the parent.
    struct StatementCase {
        const char* name;
        CBrRrTreeNodePtrList* br;
        CBrRrTreeNodePtrList* rr;
        int flags;
        const CKolumnNum0* current;
        const CKolumnNum0* previous;
    } statements[] = {
        {"group", &BrSamtrak(), &RrSamtrak(), 16, &table.m_Samtrak, &table.m_FgSamtrak},
        {"parent", &BrModer(), &RrModer(), 0, &group.m_BolagHanterare.GetAt(0)->m_Kolumner.m_SaldoSEK,
         &table.m_FgModer},
    };
    const int ekfar = table.FindRadId("EKFÅR");
    for (const StatementCase& s : statements) {
        SCOPED_TRACE(s.name);
        ASSERT_TRUE(s.br->UpdateBalances(s.flags));
        ASSERT_TRUE(s.rr->UpdateBalances(s.flags | 1));
        const CBrRrMallNodeInfo* assets = s.br->FindAssetSum();
        ASSERT_NE(assets, nullptr);
        // The total of equity and liabilities: the last sum row.
        const CBrRrMallNodeInfo* total = nullptr;
        for (const CBrRrMallNodeInfo* row = s.br->First(); row && row->GetTyp() != kBrRrSlut; row = s.br->Next(row))
            if (row->GetTyp() == kBrRrSumma) total = row;
        ASSERT_NE(total, nullptr);
        // If the only sum row found were the asset sum, the comparison below would hold it against
        // itself and pass without proving anything.
        ASSERT_NE(total, assets);
        auto text = [](const CNum& amount) { return amount.Format(0, '.', 0).str(); };
        // Two empty sides would balance too, so the asset sums must show an amount in both years
        // before they are compared.
        EXPECT_NE(text(assets->m_Saldo), "0");
        EXPECT_NE(text(assets->m_FgSaldo), "0");
        EXPECT_EQ(text(assets->m_Saldo), text(total->m_Saldo));
        EXPECT_EQ(text(assets->m_FgSaldo), text(total->m_FgSaldo));

        const CBrRrMallNodeInfo* result = s.rr->FindByName("Årets resultat");
        ASSERT_NE(result, nullptr);
        EXPECT_NE(text(result->m_Saldo), "0");
        // The table's whole kronor against the template's two decimals.
        auto value = [&text](const CNum& amount) { return std::stod(text(amount)); };
        EXPECT_EQ(value(result->m_Saldo), value(s.current->GetAt(ekfar)));
        EXPECT_EQ(value(result->m_FgSaldo), value(s.previous->GetAt(ekfar)));
    }
}

// Both income statement forms under both rule sets. The income statement file varies with both
// numbers, while the balance sheet file follows the rule set alone: BrTab.mal for 2 and
// BrTabK3.mal for 3.
INSTANTIATE_TEST_SUITE_P(FormsAndRuleSets, ShippedFormsTest,
                         ::testing::Values(ShippedFormCase{1, 2, "RrkTab.mal", "BrTab.mal"},
                                           ShippedFormCase{0, 2, "RrfTab.mal", "BrTab.mal"},
                                           ShippedFormCase{1, 3, "RrkTabK3.mal", "BrTabK3.mal"},
                                           ShippedFormCase{0, 3, "RrfTabK3.mal", "BrTabK3.mal"}));

}  // namespace
