// Bounded fuzzing of the reader: every cut-off of the golden files and a
// fixed-seed set of mutated copies. Each parse must end with 1 and no
// message, or 0 with a message, and leave a document that can be walked
// and written whole.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "annualreport/language/RepLangTestSupport.h"

namespace {

using namespace reporttest;
using namespace replangtest;

std::string ReadFuzzFixture(const char* name) {
    const auto bytes = TempFolder::ReadAll(std::string(SAMTRAK_TEST_DATA_DIR "/") + name);
    return std::string(bytes.begin(), bytes.end());
}

class RepParserFuzzTest : public ReportTest {
protected:
    // Parses, checks the result against the messages and writes the tree.
    void Check(const std::string& bytes, const std::string& what) {
        messages.boxes.clear();
        CReportBuilder builder(&reporttest::TestReport());
        const int result = ParseInto(builder, bytes);
        ASSERT_TRUE(result == 0 || result == 1) << what;
        if (result == 1)
            ASSERT_TRUE(messages.boxes.empty()) << what << ": " << messages.boxes.front().text.str();
        else
            ASSERT_FALSE(messages.boxes.empty()) << what;
        ASSERT_NE(builder.GetDocument(), nullptr) << what;
        std::unique_ptr<CReportDoc> doc = builder.TakeDocument();
        (void)TreeDump::Of(*doc);
        const std::string written = WriteDoc(*doc);
        // What a legal file gave is read again without a fault.
        if (result == 1 && doc->GetRubCount() > 0) {
            messages.boxes.clear();
            CReportBuilder again(&reporttest::TestReport());
            ASSERT_EQ(ParseInto(again, written + "\\FÄLTDEF \"k\" \"v\"\r\n"), 1) << what;
        }
    }
};

TEST_F(RepParserFuzzTest, EveryCutOffOfTheGoldenFiles) {
    for (const char* name : {"ardok-golden.usr", "ardok-k3-golden.usr"}) {
        const std::string golden = ReadFuzzFixture(name);
        ASSERT_FALSE(golden.empty());
        for (size_t cut = 0; cut <= golden.size(); ++cut) {
            Check(golden.substr(0, cut), std::string(name) + " cut at " + std::to_string(cut));
            if (HasFatalFailure()) return;
        }
    }
}

TEST_F(RepParserFuzzTest, MutatedCopiesOfTheGoldenFile) {
    const std::string golden = ReadFuzzFixture("ardok-golden.usr");
    std::mt19937 random(20231231u);
    auto below = [&random](size_t n) { return static_cast<size_t>(random() % (n ? n : 1)); };
    for (int round = 0; round < 400; ++round) {
        std::string bytes = golden;
        const int kind = round % 6;
        for (int edit = 0; edit < 1 + round % 4; ++edit) {
            switch (kind) {
                case 0: bytes[below(bytes.size())] = static_cast<char>(random()); break;
                case 1: bytes.insert(below(bytes.size()), 1, '\\'); break;
                case 2: bytes.insert(below(bytes.size()), 1, '"'); break;
                case 3: {
                    // A line doubled or dropped.
                    const size_t start = bytes.rfind('\n', below(bytes.size()));
                    const size_t from = start == std::string::npos ? 0 : start + 1;
                    size_t to = bytes.find('\n', from);
                    to = to == std::string::npos ? bytes.size() : to + 1;
                    if (random() % 2)
                        bytes.insert(from, bytes.substr(from, to - from));
                    else
                        bytes.erase(from, to - from);
                    break;
                }
                case 4: {
                    // A string of 100 kB, closed or not.
                    const std::string big(100 * 1024, static_cast<char>('a' + round % 26));
                    bytes.insert(below(bytes.size()), "\"" + big + (random() % 2 ? "\" " : " "));
                    break;
                }
                case 5: {
                    // Headings at random levels.
                    for (size_t at = bytes.find("\\RUB"); at != std::string::npos; at = bytes.find("\\RUB", at + 1))
                        bytes[at + 4] = static_cast<char>('1' + below(5));
                    break;
                }
            }
        }
        Check(bytes, "round " + std::to_string(round));
        if (HasFatalFailure()) return;
    }
}

}  // namespace
