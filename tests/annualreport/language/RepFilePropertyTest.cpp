// Every document the program can hold reads back from its file: thousands of
// generated data documents (GeneratedReportDocs.h) are written by the
// data-file writer and the saver, read by the parser and the builder with
// no message, and come back as an equal tree that writes the same bytes
// again - among them the files that end with a table without columns, a
// K3 heading's last mark, an alternative's marks without a part, and a
// report without headings or field definitions.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "annualreport/language/GeneratedReportDocs.h"
#include "annualreport/language/RepLangTestSupport.h"

namespace {

using namespace reporttest;
using namespace replangtest;
using namespace reportgen;

constexpr int kDocumentsPerRegime = 2000;

// The last line of a file, without its line end.
std::string LastLine(const std::string& bytes) {
    std::string text = bytes;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    const size_t start = text.rfind('\n');
    return start == std::string::npos ? text : text.substr(start + 1);
}

// How a written file ends: the four endings a parse once refused or cut.
struct FileEndings {
    int emptyTable = 0;           // "\TABELL" or "\TABELL \INGENLINJE" last
    int headingMarkLast = 0;      // a heading's "\K3DEFAULT" last
    int alternativeMarksLast = 0; // an alternative's marks and no part last
    int pageTextsLast = 0;        // no heading, no field definition

    void Count(const std::string& bytes, const CReportDoc& doc) {
        const std::string last = LastLine(bytes);
        if (last == "\\TABELL" || last == "\\TABELL \\INGENLINJE") ++emptyTable;
        if (last.starts_with("\\RUB") && last.ends_with("\\K3DEFAULT")) ++headingMarkLast;
        if ((last.starts_with("\\ALT ") || last.starts_with("\\ALT* ")) &&
            last.find("\\", last.find('"') + 1) < last.find("\\VERSIONALT"))
            ++alternativeMarksLast;
        if (doc.GetRubCount() == 0 && doc.GetFieldTab().GetCount() == 0) ++pageTextsLast;
    }
};

class RepFilePropertyTest : public ReportTest {
protected:
    // The document's dump with the one form of the flags the files have.
    static std::string Dump(CReportDoc& doc) {
        FileFlagForms::Normalize(doc);
        return TreeDump::Of(doc);
    }
};

struct RegimeCase {
    const char* name;
    int regime;
    uint32_t seed;
    bool anyText;
};

// The FNV-1a hash of bytes, continued from hash.
uint64_t FileBytesHash(uint64_t hash, const std::string& bytes) {
    for (const unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

TEST_F(RepFilePropertyTest, EveryGeneratedDocumentReadsBackEqualAndWritesTheSameBytes) {
    const RegimeCase cases[] = {{"a group of regime 0", 0, 20240101u, false},
                                {"a K3 group", 3, 20240303u, false},
                                {"any texts in a group of regime 0", 0, 20250101u, true},
                                {"any texts in a K3 group", 3, 20250303u, true}};
    for (const RegimeCase& c : cases) {
        SCOPED_TRACE(c.name);
        group.m_nRegelverk = c.regime;
        ReportDocGenerator generator(c.seed, c.regime == 3, c.anyText);
        FileEndings endings;
        // The files with each escape of a value and with a text block in the
        // escaped form.
        std::map<std::string, int> escapes;
        for (int i = 0; i < kDocumentsPerRegime; ++i) {
            SCOPED_TRACE("document " + std::to_string(i));
            std::unique_ptr<CReportDoc> doc = generator.Make("ArDok.bin");
            doc->Bind(&reporttest::TestReport());
            const std::string bytes = WriteDoc(*doc);
            endings.Count(bytes, *doc);
            for (const char* escape : {"\r\n\\e", "\r\n\\r", "\r\n\\n", "\r\n\\b", "\r\n\\c", "\r\n\\a", " \\."})
                if (bytes.find(escape) != std::string::npos) ++escapes[escape];
            messages.boxes.clear();
            CReportBuilder builder(&reporttest::TestReport());
            ASSERT_EQ(ParseInto(builder, bytes, "ArDok.bin"), 1) << bytes;
            ASSERT_TRUE(messages.boxes.empty()) << messages.boxes.front().text.str();
            std::unique_ptr<CReportDoc> back = builder.TakeDocument();
            ASSERT_EQ(WriteDoc(*back), bytes);
            ASSERT_EQ(Dump(*back), Dump(*doc)) << bytes;
        }
        // Any texts take every escape; the older texts none.
        for (const char* escape : {"\r\n\\e", "\r\n\\r", "\r\n\\n", "\r\n\\b", "\r\n\\c", "\r\n\\a", " \\."}) {
            SCOPED_TRACE(escape);
            if (c.anyText) {
                EXPECT_GT(escapes[escape], 20);
            } else {
                EXPECT_EQ(escapes[escape], 0);
            }
        }
        // The generator reached every ending that was lost before.
        EXPECT_GT(endings.emptyTable, 20);
        EXPECT_GT(endings.alternativeMarksLast, 20);
        EXPECT_GT(endings.pageTextsLast, 20);
        if (c.regime == 3) {
            EXPECT_GT(endings.headingMarkLast, 20);
        } else {
            EXPECT_EQ(endings.headingMarkLast, 0) << "no K3 mark outside K3";
        }
    }
}

// The texts the older form of the files carried are written byte for byte
// as they always were: the files of thousands of documents of such texts
// hash as the files written before the escapes came. So an older file
// reads as it always did, and an older program reads every file whose texts
// it could hold.
TEST_F(RepFilePropertyTest, TheTextsTheOlderFormCarriedAreWrittenByteForByteAsBefore) {
    const struct {
        int regime;
        uint32_t seed;
        uint64_t hash;
    } cases[] = {{0, 20240101u, 0xf35ef330e9b60d77ull}, {3, 20240303u, 0x87b51b891f031aa8ull}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.regime);
        group.m_nRegelverk = c.regime;
        ReportDocGenerator generator(c.seed, c.regime == 3);
        uint64_t hash = 1469598103934665603ull;
        for (int i = 0; i < kDocumentsPerRegime; ++i) hash = FileBytesHash(hash, WriteDoc(*generator.Make("ArDok.bin")));
        EXPECT_EQ(hash, c.hash);
    }
}

}  // namespace
