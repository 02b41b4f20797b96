// Random lines and files through every reading operation: nothing may crash
// or read out of bounds (the tests run under the sanitizers), and a few
// properties must hold for every input. The seed is fixed so that a failure
// repeats.
#include <gtest/gtest.h>

#include <random>

#include "TempFolder.h"
#include "import/taggedtext/SieFile.h"

namespace {

// Bytes biased towards the characters the grammar cares about.
std::string RandomLine(std::mt19937& rng, size_t maxLength) {
    static const char kSpecial[] = {'"', '\\', '{', '}', ' ', ' ', '\t', '#', '\r', '\0', 'K', '1'};
    std::uniform_int_distribution<size_t> length(0, maxLength);
    std::uniform_int_distribution<int> pick(0, 3);
    std::uniform_int_distribution<int> special(0, sizeof(kSpecial) - 1);
    std::uniform_int_distribution<int> byte(1, 255);
    std::string s(length(rng), ' ');
    for (char& c : s) c = pick(rng) == 0 ? static_cast<char>(byte(rng)) : kSpecial[special(rng)];
    return s;
}

bool IsNormal(const CString& line) {
    const std::string& s = line.str();
    if (s.empty()) return true;
    if (s.front() == ' ' || s.back() == ' ' || s.back() == '\t') return false;
    const std::vector<int> mask = GetSieQuoteMask(line);
    for (size_t i = 0; i + 1 < s.size(); ++i)
        if (s[i] == ' ' && s[i + 1] == ' ' && mask[i] == 0 && mask[i + 1] == 0) return false;
    return true;
}

}  // namespace

TEST(SieFuzz, RandomLinesNeverBreakTheReader) {
    std::mt19937 rng(20141231);
    for (int round = 0; round < 20000; ++round) {
        CString line(RandomLine(rng, 60));
        EXPECT_EQ(GetSieQuoteMask(line).size(), static_cast<size_t>(line.GetLength()));
        NormaliseSieLine(line);
        ASSERT_TRUE(IsNormal(line)) << round;
        CString again = line;
        NormaliseSieLine(again);
        ASSERT_EQ(again, line) << "normalising twice changes nothing (round " << round << ")";
        for (int n = 0; n < 12; ++n) {
            const CString raw = GetSieField(line, ' ', n);
            ASSERT_LE(raw.GetLength(), line.GetLength());
            GetSieFieldText(line, n);
        }
        const int index = GetSieKeywordIndex(line, "K\tK1\t#\t\"");
        ASSERT_GE(index, -3);
        ASSERT_LE(index, 3);
    }
}

TEST(SieFuzz, QuotedFieldsReadBackUnchanged) {
    std::mt19937 rng(4711);
    std::uniform_int_distribution<int> byte(32, 255);
    std::uniform_int_distribution<size_t> length(1, 30);
    static const char kSpecial[] = {'"', ' ', ' ', '\t', '{', '}', 'a'};
    std::uniform_int_distribution<int> special(0, sizeof(kSpecial) - 1);
    for (int round = 0; round < 5000; ++round) {
        std::string text(length(rng), ' ');
        for (char& c : text) c = round % 2 ? kSpecial[special(rng)] : static_cast<char>(byte(rng));
        // The format cannot carry a backslash before a quote, nor a field
        // that opens like a block (a "{" inside quotes is fine).
        for (char& c : text)
            if (c == '\\') c = '/';
        if (text.front() == '{') text.front() = '(';
        CString record("#K");
        AppendSieField(record, text.c_str());
        AppendSieField(record, "sist");
        NormaliseSieLine(record);
        ASSERT_EQ(GetSieFieldText(record, 1), text.c_str()) << record.c_str();
        ASSERT_EQ(GetSieFieldText(record, 2), "sist") << record.c_str();
    }
}

TEST(SieFuzz, RandomFilesReadToTheEnd) {
    TempFolder dir;
    const std::string path = dir.File("fuzz.se");
    std::mt19937 rng(1995);
    for (int round = 0; round < 200; ++round) {
        std::string bytes;
        for (int i = 0; i < 40; ++i) {
            std::string line = RandomLine(rng, 80);
            for (char& c : line)
                if (c == '\n') c = ' ';
            bytes += line + (i % 3 ? "\r\n" : "\n");
        }
        TempFolder::WriteText(path, bytes);
        for (bool ansi : {false, true}) {
            CSieFile sie(ansi);
            ASSERT_TRUE(sie.OpenRead(CString(path)));
            CString line;
            int count = 0;
            while (sie.ReadLine(line)) {
                ASSERT_FALSE(line.IsEmpty());
                ASSERT_LE(++count, 40);
            }
        }
    }
}
