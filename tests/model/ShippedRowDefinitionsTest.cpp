// The shipped company-table row definitions as the group table holds and
// exports them: a group built from them writes them back byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MallFiles.h"
#include "ModelTestSupport.h"
#include "ShippedGroupFixture.h"
#include "model/services/RowTemplates.h"

namespace {

using namespace modeltest;

// The text between the record "#PART <name>" and the next "#PART" record.
std::string ExportPart(const std::string& bytes, const std::string& name) {
    const std::string start = "#PART " + name + "\r\n";
    const size_t from = bytes.find(start);
    if (from == std::string::npos) return "<no part " + name + ">";
    const size_t begin = from + start.size();
    const size_t end = bytes.find("#PART ", begin);
    return bytes.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

class ShippedRowDefinitionsTest : public ModelTest {};

TEST_F(ShippedRowDefinitionsTest, AGroupBuiltFromThemExportsThemByteForByte) {
    struct ExportCase {
        const char* rr;
        const char* br;
        int rrTyp;
        int regelverk;
    } cases[] = {
        {"RrkTab.mal", "BrTab.mal", 1, 2},
        {"RrfTab.mal", "BrTab.mal", 0, 2},
        {"RrkTabK3.mal", "BrTabK3.mal", 1, 3},
        {"RrfTabK3.mal", "BrTabK3.mal", 0, 3},
    };
    for (const ExportCase& c : cases) {
        SCOPED_TRACE(c.rr);
        TestGroup built;
        built.m_nRRTyp = c.rrTyp;
        built.m_nRegelverk = c.regelverk;
        CKolumnHanterare& table = built.m_KolumnHanterare;
        for (const char* file : {c.rr, c.br})
            for (const CRad& rad : shippedgroup::Definitions(file)) table.AddRow(&rad);
        // What a new group does with its rows: rate types by default.
        table.SetDefaultKursTyp(false);

        ShellServices().silent = true;
        const CString path = folder.Cp1252() + "export.txt";
        ASSERT_TRUE(built.ExportMallfiler(path));
        const std::string exported = TempFolder::ReadText(codepage::Cp1252ToUtf8(path.view()));
        EXPECT_EQ(ExportPart(exported, "RRTAB"), malltest::ShippedBytes(c.rr));
        EXPECT_EQ(ExportPart(exported, "BRTAB"), malltest::ShippedBytes(c.br));
    }
}

}  // namespace
