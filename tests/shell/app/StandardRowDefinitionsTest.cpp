// The shipped company-table row definitions: their form, the rows that the
// computations and worksheets look up by code, and the base accounts each
// row takes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "MallFiles.h"

namespace {

using malltest::MallBlock;

// One definition row, as read.
struct DefRow {
    CString keyword;  // RAD, RUBRIK, SUMMA, TOMRAD
    CString name;
    CString code;
    CString interval;
    int level = -1;
};

struct DefFile {
    std::string fileName;
    std::vector<DefRow> rows;

    int IndexOf(const char* code) const {
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].code.CompareNoCase(code) == 0) return static_cast<int>(i);
        return -1;
    }
};

// The exact bytes the table's export writes for the rows (each block
// followed by an empty line), to compare the file with.
std::string ExportForm(const std::vector<MallBlock>& blocks) {
    std::string out;
    auto record = [&out](const char* keyword, const CString* field) { malltest::AppendRecord(out, keyword, field); };
    for (const MallBlock& block : blocks) {
        const CString name = block.Name();
        record(block.Keyword(), &name);
        const CString code = block.Code();
        if (!code.IsEmpty()) record("RADID", &code);
        const CString level = block.Value("NIVÅ");
        if (block.Level() != -1) record("NIVÅ", &level);
        const CString interval = block.Value("INTERVALL");
        if (!interval.IsEmpty()) record("INTERVALL", &interval);
        const CString standard = block.Value("STANDARDTABLÅRAD");
        if (!standard.IsEmpty()) record("STANDARDTABLÅRAD", &standard);
        record("SLUT", nullptr);
        out += "\r\n";
    }
    return out;
}

DefFile ReadDefinitions(const std::string& fileName) {
    DefFile file;
    file.fileName = fileName;
    const std::string bytes = malltest::ShippedBytes(fileName);
    const std::vector<MallBlock> blocks = malltest::ReadBlocks(bytes);
    // Nothing but the row blocks of the export, attribute by attribute.
    EXPECT_EQ(bytes, ExportForm(blocks)) << fileName;
    for (const MallBlock& block : blocks) {
        DefRow row;
        row.keyword = block.Keyword();
        row.name = block.Name();
        row.code = block.Code();
        row.interval = block.Value("INTERVALL");
        row.level = block.Level();
        EXPECT_EQ(block.Value("STANDARDTABLÅRAD"), row.code) << fileName << " " << row.code.c_str();
        for (const malltest::MallRecord& a : block.attributes) {
            EXPECT_TRUE(a.keyword == "RADID" || a.keyword == "NIVÅ" || a.keyword == "INTERVALL" ||
                        a.keyword == "STANDARDTABLÅRAD")
                << fileName << " " << row.code.c_str() << " " << a.keyword.c_str();
        }
        file.rows.push_back(row);
    }
    return file;
}

// The accounts of an interval text; false when an item is not a
// four-digit account or a range "first..last" of them with first <= last.
bool IntervalAccounts(const CString& interval, std::vector<int>& accounts, int& lastUpper) {
    int pos = 0;
    const std::string text = interval.str();
    lastUpper = -1;
    while (pos <= static_cast<int>(text.size())) {
        size_t comma = text.find(',', pos);
        if (comma == std::string::npos) comma = text.size();
        const std::string item = text.substr(pos, comma - pos);
        const size_t dots = item.find("..");
        const std::string first = dots == std::string::npos ? item : item.substr(0, dots);
        const std::string last = dots == std::string::npos ? item : item.substr(dots + 2);
        auto isAccount = [](const std::string& s) {
            return s.size() == 4 && s.find_first_not_of("0123456789") == std::string::npos;
        };
        if (!isAccount(first) || !isAccount(last)) return false;
        const int lo = std::atoi(first.c_str());
        const int hi = std::atoi(last.c_str());
        if (lo > hi) return false;
        for (int a = lo; a <= hi; ++a) accounts.push_back(a);
        lastUpper = hi;
        pos = static_cast<int>(comma) + 1;
        if (comma == text.size()) break;
    }
    return true;
}

bool StartsWithNoCase(const CString& code, const char* prefix) {
    return code.Left(static_cast<int>(std::string(prefix).size())).CompareNoCase(prefix) == 0;
}

// The row's block: from a heading to the sum at its level that closes it.
// Gives the index of that sum, or -1.
int ClosingSum(const DefFile& file, int heading) {
    const int level = file.rows[heading].level;
    for (size_t i = heading + 1; i < file.rows.size(); ++i) {
        if (file.rows[i].level < level) return -1;
        if (file.rows[i].level == level) return file.rows[i].keyword == "SUMMA" ? static_cast<int>(i) : -1;
    }
    return -1;
}

// "code" lies in the block of "heading", one level deeper.
void ExpectUnder(const DefFile& file, const char* heading, const char* code) {
    SCOPED_TRACE(std::string(heading) + " over " + code);
    const int h = file.IndexOf(heading);
    const int c = file.IndexOf(code);
    ASSERT_GE(h, 0);
    ASSERT_GE(c, 0);
    EXPECT_EQ(file.rows[h].keyword, "RUBRIK");
    const int sum = ClosingSum(file, h);
    ASSERT_GE(sum, 0);
    EXPECT_GT(c, h);
    EXPECT_LT(c, sum);
    EXPECT_EQ(file.rows[c].level, file.rows[h].level + 1);
}

// Value rows whose contents no BAS account carries: the group's own rows
// and the intra-group splits; they are filled by the computations, the
// worksheets or the user's own mapping.
const std::set<std::string>& RowsWithoutAccounts() {
    static const std::set<std::string> codes = {
        "NOI",  "ROFI",  "NOmsT", "UNGW",  "FoUk",  "AIR",   "RFDb",  "RDb",  "MinAnd", "EKBR2",
        "EKBR4", "EKBR5", "EKFR4", "EKFR5", "EKFÅR", "MIN", "Avs5",
    };
    return codes;
}

struct DefinitionPair {
    const char* rrFile;
    const char* brFile;
    bool byNature;
};

void CheckIncomeStatement(const DefFile& rr, bool byNature) {
    SCOPED_TRACE(rr.fileName);
    ASSERT_GE(rr.rows.size(), 20u);
    // Row 0 is the only top-level row: the running sums of the income
    // statement start from it.
    EXPECT_EQ(rr.rows[0].keyword, "RUBRIK");
    EXPECT_EQ(rr.rows[0].level, 0);
    for (size_t i = 1; i < rr.rows.size(); ++i) EXPECT_GT(rr.rows[i].level, 0) << rr.rows[i].code.c_str();
    // Result rows sum everything above them at level 1; the year's result
    // is the last row.
    const DefRow& last = rr.rows.back();
    EXPECT_EQ(last.code, "ÅR");
    EXPECT_EQ(last.keyword, "SUMMA");
    EXPECT_EQ(last.level, 1);
    for (const DefRow& row : rr.rows)
        if (row.keyword == "SUMMA") {
            EXPECT_EQ(row.level, 1) << row.code.c_str();
        }
    const int result = static_cast<int>(rr.rows.size()) - 1;

    std::vector<const char*> both = {"MinAnd", "USkatt", "Skatt", "Fin1", "Fin2", "AIR", "RDb", "RFDb"};
    std::vector<const char*> nature = {"NOE", "NOI",  "PIA", "ROFE",  "ROFI",  "ÖEK",
                                       "PK",  "AvAT", "UNGW", "Fin3I", "Fin4I", "Fin5I"};
    std::vector<const char*> function = {"NO", "KSV", "FörsK", "AdmK", "FoUk", "Fin3"};
    for (const char* code : both) {
        SCOPED_TRACE(code);
        const int at = rr.IndexOf(code);
        ASSERT_GE(at, 0);
        EXPECT_EQ(rr.rows[at].keyword, "RAD");
        EXPECT_LT(at, result);
    }
    for (const char* code : byNature ? nature : function) {
        SCOPED_TRACE(code);
        const int at = rr.IndexOf(code);
        ASSERT_GE(at, 0);
        EXPECT_EQ(rr.rows[at].keyword, "RAD");
    }
    for (const char* code : byNature ? function : nature) {
        if (std::string(code) == "UNGW" || std::string(code) == "Fin3") continue;  // both forms carry them
        EXPECT_LT(rr.IndexOf(code), 0) << code;
    }
    int appropriations = 0;
    for (const DefRow& row : rr.rows) {
        if (StartsWithNoCase(row.code, "BD")) {
            ++appropriations;
            EXPECT_EQ(row.keyword, "RAD");
        }
    }
    EXPECT_GT(appropriations, 0);
    // Named rows the key ratios read.
    for (const char* name : {"Rörelseresultat", "Resultat efter finansiella poster", "Årets resultat"}) {
        bool found = false;
        for (const DefRow& row : rr.rows) found = found || row.name.CompareNoCase(name) == 0;
        EXPECT_TRUE(found) << name;
    }
}

void CheckBalanceSheet(const DefFile& br, bool k3) {
    SCOPED_TRACE(br.fileName);
    ASSERT_FALSE(br.rows.empty());
    EXPECT_EQ(br.rows[0].code, "T");
    // "T" and "EKoS" are the only top headings; two top sums: the assets
    // before "EKoS" and the total last.
    std::vector<std::string> topHeadings;
    std::vector<int> topSums;
    for (size_t i = 0; i < br.rows.size(); ++i) {
        if (br.rows[i].level != 0) continue;
        if (br.rows[i].keyword == "RUBRIK") topHeadings.push_back(br.rows[i].code.str());
        if (br.rows[i].keyword == "SUMMA") topSums.push_back(static_cast<int>(i));
        EXPECT_TRUE(br.rows[i].keyword == "RUBRIK" || br.rows[i].keyword == "SUMMA") << br.rows[i].code.c_str();
    }
    const int ekos = br.IndexOf("EKoS");
    ASSERT_GT(ekos, 0);
    EXPECT_EQ(topHeadings, (std::vector<std::string>{"T", "EKoS"}));
    ASSERT_EQ(topSums.size(), 2u);
    EXPECT_EQ(topSums[0], ekos - 1);
    EXPECT_EQ(topSums[1], static_cast<int>(br.rows.size()) - 1);

    for (const char* code : {"ATI", "ATM", "ATF", "OTVL", "OTKF", "OTKP", "OTKA"}) {
        SCOPED_TRACE(code);
        const int at = br.IndexOf(code);
        ASSERT_GT(at, 0);
        EXPECT_LT(at, ekos);
        EXPECT_EQ(br.rows[at].keyword, "RUBRIK");
        EXPECT_EQ(br.rows[at].level, 1);
    }
    for (const char* code : {"ATI4", "ATM1", "ATM3", "ATM4", "ATM5", "ATF1", "ATF2", "ATF3", "ATF8", "OTVL1", "OTVL2",
                             "OTVL3", "OTVL4", "OTVL5", "OTVL6", "OTKF3", "OTKF7"}) {
        SCOPED_TRACE(code);
        const int at = br.IndexOf(code);
        ASSERT_GT(at, 0);
        EXPECT_LT(at, ekos);
        EXPECT_EQ(br.rows[at].keyword, "RAD");
    }
    // Equity: "EK" right after "EKoS"; the share capital, the restricted and
    // the free reserves under it, the year's result beside the free
    // reserves; the minority after the equity, not under "EK".
    const int ek = br.IndexOf("EK");
    EXPECT_EQ(ek, ekos + 1);
    EXPECT_EQ(br.rows[ek].keyword, "RUBRIK");
    EXPECT_EQ(br.rows[ek].level, 1);
    ExpectUnder(br, "EK", "EKB4");
    ExpectUnder(br, "EK", "EKBR");
    ExpectUnder(br, "EK", "EKFR");
    ExpectUnder(br, "EK", "EKFÅR");
    for (const char* code : {"EKBR1", "EKBR2", "EKBR3", "EKBR4", "EKBR5"}) ExpectUnder(br, "EKBR", code);
    for (const char* code : {"EKFR1", "EKFR2", "EKFR3", "EKFR4", "EKFR5", "EKFR6", "EKFR7"}) ExpectUnder(br, "EKFR", code);
    EXPECT_EQ(br.rows[br.IndexOf("EKFÅR")].keyword, "RAD");
    EXPECT_EQ(br.rows[br.IndexOf("EKFÅR")].level, br.rows[br.IndexOf("EKFR")].level);
    for (const char* code : {"EKBR3", "EKFR1"}) {
        EXPECT_EQ(br.rows[br.IndexOf(code)].keyword, "RUBRIK") << code;
        EXPECT_FALSE(br.rows[br.IndexOf(code)].interval.IsEmpty()) << code;
    }
    const int min = br.IndexOf("MIN");
    ASSERT_GT(min, 0);
    EXPECT_EQ(min, ClosingSum(br, ek) + 1);
    EXPECT_EQ(br.rows[min].keyword, "RAD");
    EXPECT_EQ(br.rows[min].level, 1);
    EXPECT_EQ(br.rows[min].name, k3 ? "Innehav utan bestämmande inflytande" : "Minoritetsintresse");

    for (const char* code : {"OR1", "OR2", "OR6", "OR7", "OR10", "Avs1", "Avs2", "Avs3", "Avs4", "Avs5"}) {
        SCOPED_TRACE(code);
        const int at = br.IndexOf(code);
        ASSERT_GT(at, min);
        EXPECT_EQ(br.rows[at].keyword, "RAD");
    }
    ExpectUnder(br, "LS", "LS5");
    for (const char* code : {"KS5", "KS6", "KS10"}) ExpectUnder(br, "KS", code);
    for (const DefRow& row : br.rows)
        if (StartsWithNoCase(row.code, "OR")) {
            EXPECT_EQ(row.keyword, "RAD") << row.code.c_str();
        }
}

// Headings open a block that a sum at the same level closes; rows inside
// lie deeper. In the income statement the result rows are running sums at
// level 1 below the statement's heading.
void CheckNesting(const DefFile& file, size_t from, size_t to) {
    std::vector<int> open;
    for (size_t i = from; i < to; ++i) {
        const DefRow& row = file.rows[i];
        SCOPED_TRACE(row.code.str());
        while (!open.empty() && row.level <= file.rows[open.back()].level && row.keyword != "SUMMA") open.pop_back();
        if (row.keyword == "SUMMA") {
            ASSERT_FALSE(open.empty());
            while (file.rows[open.back()].level > row.level) open.pop_back();
            EXPECT_EQ(file.rows[open.back()].level, row.level);
            EXPECT_EQ(file.rows[open.back()].keyword, "RUBRIK");
            open.pop_back();
            continue;
        }
        if (!open.empty()) {
            EXPECT_EQ(row.level, file.rows[open.back()].level + 1);
        }
        if (row.keyword == "RUBRIK") open.push_back(static_cast<int>(i));
    }
}

void CheckAccounts(const DefFile& rr, const DefFile& br) {
    SCOPED_TRACE(rr.fileName + " + " + br.fileName);
    std::map<int, std::vector<std::string>> owners;
    std::set<std::string> codes;
    const int ekos = br.IndexOf("EKoS");
    for (const DefFile* file : {&rr, &br}) {
        for (size_t i = 0; i < file->rows.size(); ++i) {
            const DefRow& row = file->rows[i];
            SCOPED_TRACE(row.code.str());
            ASSERT_FALSE(row.code.IsEmpty());
            CString upper = row.code;
            upper.MakeUpper();
            EXPECT_TRUE(codes.insert(upper.str()).second) << "code twice";
            const bool carries = row.keyword == "RAD" || row.code == "EKBR3" || row.code == "EKFR1";
            const bool withoutAccounts = RowsWithoutAccounts().count(row.code.str()) > 0;
            if (!carries || withoutAccounts) {
                EXPECT_TRUE(row.interval.IsEmpty());
                continue;
            }
            EXPECT_FALSE(row.interval.IsEmpty());
            std::vector<int> accounts;
            int lastUpper = -1;
            ASSERT_TRUE(IntervalAccounts(row.interval, accounts, lastUpper)) << row.interval.c_str();
            // The asset side is told by the interval's last item.
            const bool asset = file == &br && static_cast<int>(i) < ekos;
            EXPECT_EQ(lastUpper < 2000, asset) << row.interval.c_str();
            for (int account : accounts) {
                owners[account].push_back(row.code.str());
                // Only appropriations take accounts 88xx, only untaxed
                // reserves 21xx, and the other way round.
                EXPECT_EQ(account / 100 == 88, StartsWithNoCase(row.code, "BD")) << account;
                EXPECT_EQ(account / 100 == 21, StartsWithNoCase(row.code, "OR")) << account;
                if (asset) {
                    EXPECT_LT(account, 2000);
                } else {
                    EXPECT_GE(account, 2000);
                }
            }
        }
    }
    for (int account = 1000; account <= 8999; ++account) {
        const bool result = account == 2099 || (account >= 8990 && account <= 8999);
        const size_t expected = result ? 0u : 1u;
        ASSERT_EQ(owners[account].size(), expected) << account;
    }
}

TEST(StandardRowDefinitions, LayoutCodesAndAccountsOfTheSixFiles) {
    const DefinitionPair pairs[] = {
        {"RrkTab.mal", "BrTab.mal", true},
        {"RrfTab.mal", "BrTab.mal", false},
        {"RrkTabK3.mal", "BrTabK3.mal", true},
        {"RrfTabK3.mal", "BrTabK3.mal", false},
    };
    for (const DefinitionPair& pair : pairs) {
        const bool k3 = std::string(pair.brFile).find("K3") != std::string::npos;
        const DefFile rr = ReadDefinitions(pair.rrFile);
        const DefFile br = ReadDefinitions(pair.brFile);
        CheckIncomeStatement(rr, pair.byNature);
        CheckBalanceSheet(br, k3);
        {
            SCOPED_TRACE(pair.rrFile);
            CheckNesting(rr, 1, rr.rows.size());
        }
        {
            SCOPED_TRACE(pair.brFile);
            CheckNesting(br, 0, br.rows.size());
        }
        CheckAccounts(rr, br);
    }
    // The K3 files keep every code at its place, with its level and
    // accounts; only names differ.
    for (const char* base : {"RrkTab", "RrfTab", "BrTab"}) {
        SCOPED_TRACE(base);
        const DefFile plain = ReadDefinitions(std::string(base) + ".mal");
        const DefFile k3 = ReadDefinitions(std::string(base) + "K3.mal");
        ASSERT_EQ(plain.rows.size(), k3.rows.size());
        for (size_t i = 0; i < plain.rows.size(); ++i) {
            SCOPED_TRACE(plain.rows[i].code.str());
            EXPECT_EQ(plain.rows[i].code, k3.rows[i].code);
            EXPECT_EQ(plain.rows[i].keyword, k3.rows[i].keyword);
            EXPECT_EQ(plain.rows[i].level, k3.rows[i].level);
            EXPECT_EQ(plain.rows[i].interval, k3.rows[i].interval);
        }
    }
}

}  // namespace
