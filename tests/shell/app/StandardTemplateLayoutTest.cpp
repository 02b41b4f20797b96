// The shipped statement templates: the template writer's exact form, the
// layout the printout and the balance code rely on, and which company-table
// rows each statement shows.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "MallFiles.h"

namespace {

using malltest::MallBlock;

// The bytes the template writer gives for the rows: attributes in their
// fixed order, an empty line after each block, the end record last.
std::string TemplateWriterForm(const std::vector<MallBlock>& blocks) {
    std::string out;
    auto record = [&out](const char* keyword, const CString* field) { malltest::AppendRecord(out, keyword, field); };
    static const char* const kOrder[] = {"RADID",          "ID",          "NIVÅ",    "INTERVALL",
                                         "NOTREF",         "AVRUNDNINGDIFF", "FONTSTORLEK", "FONTFET",
                                         "FONTKURSIV",     "TILLGÅNGSIDA", "DELRUBRIK", "FETSUMMA",
                                         "RADHÖJD",        "GÖMSALDO0",   "RUBRIKRAD"};
    for (const MallBlock& block : blocks) {
        // A page break or an empty row is its keyword alone.
        const CString name = block.Name();
        record(block.Keyword(), block.head.fields.empty() ? nullptr : &name);
        for (const char* keyword : kOrder) {
            if (std::string(keyword) == "AVRUNDNINGDIFF") {
                // The current year's mark before the previous year's.
                for (const char* year : {"0", "-1"}) {
                    for (const malltest::MallRecord& r : block.attributes) {
                        if (r.keyword != keyword || r.Field(0) != year) continue;
                        const CString value(year);
                        record(keyword, &value);
                        break;
                    }
                }
                continue;
            }
            const malltest::MallRecord* a = block.Find(keyword);
            if (!a) continue;
            const CString value = a->Field(0);
            record(keyword, a->fields.empty() ? nullptr : &value);
        }
        record("SLUT", nullptr);
        out += "\r\n";
    }
    out += "#FILSLUT\r\n";
    return out;
}

struct TplRow {
    CString keyword;
    CString name;
    int level = -1;
    std::vector<CString> codes;
    bool asset = false;
    bool roundCurrent = false;
    bool roundPrevious = false;
    unsigned long id = 0;
};

std::vector<TplRow> ReadTemplate(const std::string& fileName) {
    const std::string bytes = malltest::ShippedBytes(fileName);
    const std::vector<MallBlock> blocks = malltest::ReadBlocks(bytes);
    EXPECT_EQ(bytes, TemplateWriterForm(blocks)) << fileName;
    std::vector<TplRow> rows;
    for (const MallBlock& block : blocks) {
        TplRow row;
        row.keyword = block.Keyword();
        row.name = block.Name();
        row.level = block.Level();
        if (block.Has("RADID")) row.codes = malltest::SplitCodes(block.Code());
        row.asset = block.Has("TILLGÅNGSIDA");
        for (const malltest::MallRecord& a : block.attributes) {
            if (a.keyword == "AVRUNDNINGDIFF") {
                if (a.Field(0) == "0") row.roundCurrent = true;
                if (a.Field(0) == "-1") row.roundPrevious = true;
            }
        }
        row.id = std::strtoul(block.Value("ID").c_str(), nullptr, 10);
        // Headings, sums and page breaks only; every heading and sum row
        // says it is no subheading.
        const bool pageBreak = row.keyword == "SIDBRYT";
        if (!pageBreak) {
            EXPECT_EQ(block.Value("DELRUBRIK"), "0") << fileName << " " << row.name.c_str();
        }
        EXPECT_TRUE(row.keyword == "RUBRIK" || row.keyword == "SUMMA" || pageBreak) << fileName;
        rows.push_back(row);
    }
    return rows;
}

// The company-table rows of a definition file by code, with whether each
// carries a value (rows and the two headings with accounts).
std::map<std::string, bool> DefinitionCodes(const std::string& fileName) {
    std::map<std::string, bool> codes;
    for (const MallBlock& block : malltest::ReadBlocks(malltest::ShippedBytes(fileName))) {
        const CString code = block.Code();
        codes[code.str()] = block.Keyword() == "RAD" || code == "EKBR3" || code == "EKFR1";
    }
    return codes;
}

// Value rows that only the group's statements show.
const std::set<std::string>& GroupOnlyRows() {
    static const std::set<std::string> codes = {"MinAnd", "AIR",   "RDb",   "RFDb",  "UNGW",  "MIN",
                                                "Avs5",   "EKBR2", "EKBR4", "EKBR5", "EKFR4", "EKFR5"};
    return codes;
}

bool BeginsWithNoCase(const std::string& code, const char* prefix) {
    return CString(code.substr(0, 2).c_str()).CompareNoCase(prefix) == 0;
}

struct TemplateCase {
    const char* file;
    const char* definitions;
    bool group;
    bool balanceSheet;
};

// The parent row of a row: the nearest row before it on a lower level.
int ParentOf(const std::vector<TplRow>& rows, size_t i) {
    for (size_t j = i; j-- > 0;)
        if (rows[j].level < rows[i].level) return static_cast<int>(j);
    return -1;
}

void CheckTemplate(const TemplateCase& c, std::set<unsigned long>& ids) {
    SCOPED_TRACE(c.file);
    const std::vector<TplRow> rows = ReadTemplate(c.file);
    ASSERT_FALSE(rows.empty());
    for (const TplRow& row : rows) {
        EXPECT_NE(row.id, 0ul);
        EXPECT_TRUE(ids.insert(row.id).second) << "id twice: " << row.id;
    }
    // Sum rows lie one level below their heading.
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].keyword != "SUMMA") continue;
        SCOPED_TRACE(rows[i].name.str());
        const int parent = ParentOf(rows, i);
        ASSERT_GE(parent, 0);
        EXPECT_EQ(rows[parent].level, rows[i].level - 1);
        EXPECT_EQ(rows[parent].keyword, "RUBRIK");
        EXPECT_TRUE(rows[i].codes.empty());
    }
    std::vector<size_t> top;
    std::vector<size_t> pageBreaks;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].keyword == "SIDBRYT")
            pageBreaks.push_back(i);
        else if (rows[i].level == 0)
            top.push_back(i);
    }

    if (c.balanceSheet) {
        ASSERT_EQ(top.size(), 2u);
        EXPECT_EQ(top[0], 0u);
        EXPECT_EQ(rows[0].name, "TILLGÅNGAR");
        EXPECT_TRUE(rows[0].asset);
        EXPECT_EQ(rows[top[1]].name, "EGET KAPITAL OCH SKULDER");
        for (size_t i = 1; i < rows.size(); ++i) EXPECT_FALSE(rows[i].asset) << rows[i].name.c_str();
        // The asset sum: the first sum at most one level below the asset
        // heading, the last row before the other side.
        size_t assetSum = 0;
        for (size_t i = 1; i < rows.size() && !assetSum; ++i)
            if (rows[i].keyword == "SUMMA" && rows[i].level <= 1) assetSum = i;
        // Then a page break: the other side starts a page of its own.
        EXPECT_EQ(assetSum, top[1] - 2);
        EXPECT_EQ(pageBreaks, std::vector<size_t>{top[1] - 1});
        EXPECT_EQ(rows.back().keyword, "SUMMA");
        EXPECT_EQ(rows.back().level, 1);
        bool equity = false;
        for (const TplRow& row : rows) equity = equity || row.name.CompareNoCase("Eget kapital") == 0;
        EXPECT_TRUE(equity);
    } else {
        EXPECT_TRUE(pageBreaks.empty());
        ASSERT_EQ(top.size(), 1u);
        EXPECT_EQ(top[0], 0u);
        EXPECT_EQ(rows[0].name, "RESULTATRÄKNING");
        for (const char* name : {"Nettoomsättning", "Rörelseresultat", "Resultat efter finansiella poster",
                                 "Årets resultat"}) {
            int found = 0;
            for (const TplRow& row : rows) found += row.name.CompareNoCase(name) == 0;
            EXPECT_EQ(found, 1) << name;
        }
        EXPECT_EQ(rows.back().name, "Årets resultat");
        EXPECT_EQ(rows.back().keyword, "SUMMA");
        EXPECT_EQ(rows.back().level, 1);
        // The result rows at level 1 sum every row above them.
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].keyword == "SUMMA" && rows[i].level == 1) {
                EXPECT_EQ(ParentOf(rows, i), 0);
            }
    }

    // Every company-table row a template names exists and carries a
    // value; each value row the statement shows sits in exactly one
    // template row.
    const std::map<std::string, bool> defined = DefinitionCodes(c.definitions);
    std::map<std::string, int> shown;
    for (const TplRow& row : rows) {
        for (const CString& code : row.codes) {
            SCOPED_TRACE(code.str());
            ASSERT_EQ(defined.count(code.str()), 1u);
            EXPECT_TRUE(defined.at(code.str()));
            ++shown[code.str()];
        }
        // Only rows without rows below them carry company-table rows.
        if (!row.codes.empty()) {
            EXPECT_EQ(row.keyword, "RUBRIK");
        }
    }
    for (const auto& [code, value] : defined) {
        if (!value) continue;
        const bool inBalanceSheet = std::string(c.definitions).rfind("BrTab", 0) == 0;
        if (inBalanceSheet != c.balanceSheet) continue;
        bool expected = true;
        if (c.group && (BeginsWithNoCase(code, "BD") || BeginsWithNoCase(code, "OR"))) expected = false;
        if (!c.group && GroupOnlyRows().count(code)) expected = false;
        EXPECT_EQ(shown[code], expected ? 1 : 0) << code;
    }
    // The rows the companies' rounding differences go to are marked.
    for (const TplRow& row : rows) {
        bool rounding = false;
        for (const CString& code : row.codes)
            rounding = rounding || code == "ÖEK" || code == "AdmK" || code == "OTKF7" || code == "KS10";
        EXPECT_EQ(row.roundCurrent, rounding) << row.name.c_str();
        EXPECT_EQ(row.roundPrevious, rounding) << row.name.c_str();
    }
}

TEST(StandardTemplates, WriterFormLayoutAndRowsOfTheTwelveTemplates) {
    std::set<unsigned long> ids;
    for (const char* suffix : {".mal", "K3.mal"}) {
        auto name = [suffix](const char* base) { return std::string(base) + suffix; };
        const std::string files[] = {name("Br"), name("BrM"), name("RrK"), name("RrMK"), name("RrF"), name("RrMF"),
                                     name("BrTab"), name("RrkTab"), name("RrfTab")};
        const TemplateCase cases[] = {
            {files[0].c_str(), files[6].c_str(), true, true},   {files[1].c_str(), files[6].c_str(), false, true},
            {files[2].c_str(), files[7].c_str(), true, false},  {files[3].c_str(), files[7].c_str(), false, false},
            {files[4].c_str(), files[8].c_str(), true, false},  {files[5].c_str(), files[8].c_str(), false, false},
        };
        for (const TemplateCase& c : cases) CheckTemplate(c, ids);
    }
}

TEST(StandardTemplates, TheK3GroupBalanceSheetShowsTheMinorityWithinEquity) {
    struct MinorityCase {
        const char* file;
        const char* name;
        bool withinEquity;
    } cases[] = {
        {"Br.mal", "Minoritetsintresse", false},
        {"BrK3.mal", "Innehav utan bestämmande inflytande", true},
    };
    for (const MinorityCase& c : cases) {
        SCOPED_TRACE(c.file);
        const std::vector<TplRow> rows = ReadTemplate(c.file);
        int equity = -1;
        int minority = -1;
        int shareCapital = -1;
        int provisions = -1;
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].name == "Eget kapital") equity = static_cast<int>(i);
            if (rows[i].codes.size() == 1 && rows[i].codes[0] == "MIN") minority = static_cast<int>(i);
            if (rows[i].name == "Aktiekapital") shareCapital = static_cast<int>(i);
            if (rows[i].name == "Avsättningar") provisions = static_cast<int>(i);
        }
        ASSERT_GE(equity, 0);
        ASSERT_GE(minority, 0);
        ASSERT_GE(shareCapital, 0);
        ASSERT_GE(provisions, 0);
        EXPECT_EQ(rows[minority].name, c.name);
        // Within equity: a row as the share capital is, before the equity
        // total; outside it: a section of its own as the provisions are,
        // after the total.
        EXPECT_GT(rows[minority].level, rows[equity].level);
        EXPECT_EQ(rows[minority].level, rows[c.withinEquity ? shareCapital : provisions].level);
        int total = -1;
        for (size_t i = equity + 1; i < rows.size() && total < 0; ++i)
            if (rows[i].name == "Summa eget kapital") total = static_cast<int>(i);
        ASSERT_GT(total, equity);
        EXPECT_EQ(minority < total, c.withinEquity);
    }
}

}  // namespace
