// Random lines and files through every reading operation: nothing may crash
// or read out of bounds (the tests run under the sanitizers), and a few
// properties must hold for every input. The seed is fixed so that a failure
// repeats.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "TempFolder.h"
#include "import/taggedtext/SieFile.h"
#include "platform/CodePage.h"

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

// The rules written out plainly over the quote mask: the reader's quicker
// paths must give the same.
namespace rules {

CString Normalise(const CString& line) {
    std::string s = line.str();
    if (s.empty()) return line;
    std::vector<int> mask = GetSieQuoteMask(line);
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i] == '\t' && mask[i] == 0) s[i] = ' ';
    for (size_t i = 0; i + 1 < s.size(); ++i)
        if (s[i] == ' ' && s[i + 1] == ' ' && mask[i] != 1) mask[i] = 2;
    if (s[0] == ' ') {
        size_t last = 0;
        while (last + 1 < s.size() && s[last + 1] == ' ') ++last;
        mask[last] = 2;
    }
    std::string out;
    for (size_t i = 0; i < s.size(); ++i)
        if (mask[i] != 2) out += s[i];
    while (!out.empty() && out.back() != '\0' && std::strchr(" \t\r\n\v\f", out.back())) out.pop_back();
    return CString(out);
}

size_t BlockEnd(const std::string& s, const std::vector<int>& mask, size_t from) {
    for (size_t j = from; j < s.size(); ++j)
        if (s[j] == '}' && mask[j] != 1) return j;
    return std::string::npos;
}

CString Field(const CString& line, char separator, int n) {
    const std::string& s = line.str();
    const std::vector<int> mask = GetSieQuoteMask(line);
    size_t pos = 0;
    while (n >= 1) {
        if (pos < s.size() && s[pos] == '{' && mask[pos] == 0) {
            const size_t end = BlockEnd(s, mask, pos);
            if (end == std::string::npos) return CString();
            pos = end + 1;
            --n;
            if (pos < s.size() && s[pos] == separator) ++pos;
        } else {
            const size_t sep = s.find(separator, pos);
            if (sep == std::string::npos) return CString();
            pos = sep + 1;
            if (mask[sep] == 0) --n;
        }
    }
    if (pos < s.size() && s[pos] == '{') {
        const size_t end = BlockEnd(s, mask, pos + 1);
        return end == std::string::npos ? CString() : CString(s.substr(pos + 1, end - pos - 1));
    }
    size_t end = pos;
    while (end < s.size() && !(s[end] == separator && mask[end] != 1)) ++end;
    return CString(s.substr(pos, end - pos));
}

// The keyword framed by tabs, searched in the list framed by tabs.
int KeywordIndex(const CString& line, const char* keywords) {
    if (line == "{") return -2;
    if (line == "}") return -3;
    const CString field = Field(line, ' ', 0);
    if (field.GetLength() < 2 || field[0] != '#') return -1;
    CString keyword = field.Mid(1);
    if (keyword.Find(' ') >= 0) keyword = keyword.Left(keyword.Find(' '));
    keyword.MakeUpper();
    const std::string list = "\t" + std::string(keywords) + "\t";
    const size_t at = list.find("\t" + keyword.str() + "\t");
    if (at == std::string::npos) return -1;
    return static_cast<int>(std::count(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(at), '\t'));
}

// The lines ReadLine must return for the bytes of a file.
std::vector<CString> Lines(const std::string& bytes, bool ansi) {
    std::vector<CString> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string text = bytes.substr(start, end - start);
        start = end + 1;
        while (!text.empty() && text.back() != '\0' && std::strchr(" \t\r\n\v\f", text.back())) text.pop_back();
        if (text.empty()) continue;
        const CString normal = Normalise(CString(text));
        lines.push_back(ansi ? normal : codepage::Cp437ToCp1252(normal.view()));
    }
    return lines;
}

}  // namespace rules

}  // namespace

TEST(SieFuzz, QuickPathsFollowTheRules) {
    std::mt19937 rng(1789);
    const char* keywords = "K\tK1\t#\t\"";
    for (int round = 0; round < 40000; ++round) {
        std::string bytes = RandomLine(rng, round % 4 == 0 ? 100 : 60);
        // Every other line without quotes and backslashes, as most lines of
        // real files are.
        if (round % 2)
            for (char& c : bytes)
                if (c == '"' || c == '\\') c = 'x';
        const CString raw(bytes);
        CString line = raw;
        NormaliseSieLine(line);
        ASSERT_EQ(line, rules::Normalise(raw)) << round;
        for (const CString* text : {&raw, const_cast<const CString*>(&line)}) {
            for (int n = 0; n < 12; ++n) ASSERT_EQ(GetSieField(*text, ' ', n), rules::Field(*text, ' ', n)) << round;
            ASSERT_EQ(GetSieField(*text, '1', 2), rules::Field(*text, '1', 2)) << round;
            // A keyword holding a tab (inside quotes) matches no entry of a
            // list whose entries are separated by tabs.
            if (rules::Field(*text, ' ', 0).Find('\t') < 0) {
                ASSERT_EQ(GetSieKeywordIndex(*text, keywords), rules::KeywordIndex(*text, keywords)) << round;
            }
        }
    }
}

TEST(SieFuzz, ReadLineFollowsTheRules) {
    TempFolder dir;
    const std::string path = dir.File("fuzz.se");
    std::mt19937 rng(1066);
    std::uniform_int_distribution<int> ending(0, 3);
    for (int round = 0; round < 60; ++round) {
        std::string bytes;
        for (int i = 0; i < 200; ++i) {
            // Now and then a line longer than the piece the file is read in.
            std::string line = round % 10 == 3 && i == 100 ? std::string(300000, 'x') + RandomLine(rng, 80)
                                                            : RandomLine(rng, 80);
            for (char& c : line)
                if (c == '\n') c = ' ';
            const int e = ending(rng);
            bytes += line + (e == 0 ? "\n" : e == 1 ? "\r\n" : e == 2 ? "\r\r\n" : " \t\n");
        }
        if (round % 2) bytes += RandomLine(rng, 20);  // a last line without a line end
        TempFolder::WriteText(path, bytes);
        for (const bool ansi : {false, true}) {
            CSieFile sie(ansi);
            ASSERT_TRUE(sie.OpenRead(CString(path)));
            std::vector<CString> lines;
            CString line;
            while (sie.ReadLine(line)) lines.push_back(line);
            ASSERT_EQ(lines, rules::Lines(bytes, ansi)) << round;
        }
    }
}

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
    static const char kSpecial[] = {'"', ' ', ' ', '\t', '{', '}', 'a', '\\', '\\'};
    std::uniform_int_distribution<int> special(0, sizeof(kSpecial) - 1);
    for (int round = 0; round < 5000; ++round) {
        // Any text reads back as written: backslashes before quotes and at
        // the end, and texts that begin like a block, included.
        std::string text(length(rng), ' ');
        for (char& c : text) c = round % 2 ? kSpecial[special(rng)] : static_cast<char>(byte(rng));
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
