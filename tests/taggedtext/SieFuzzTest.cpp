// Random lines and files through every reading operation: nothing may crash
// or read out of bounds (the tests run under the sanitizers), and a few
// properties must hold for every input. The seed is fixed so that a failure
// repeats.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <future>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "foundation/values/Num.h"
#include "taggedtext/SieFile.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"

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

// Field n as an amount: the field's text through the amount parser, with
// "." as decimal mark, or "," in a field without a point.
CNum2 Amount(const CString& line, int n) {
    const CString text = GetSieFieldText(line, n);
    CNum2 amount;
    if (std::none_of(text.str().begin(), text.str().end(), [](char c) { return c >= '0' && c <= '9'; })) {
        amount.SetInvalid();
        return amount;
    }
    amount.Parse(text, text.Find('.') >= 0 ? '.' : ',', CNum::kCharNone);
    return amount;
}

// Field n as a number: the field's text through the platform's decimal
// conversion, held within the 32-bit range.
CLong Long(const CString& line, int n) {
    const CString text = GetSieFieldText(line, n);
    CLong value;
    if (text.IsEmpty()) {
        value.SetInvalid();
        return value;
    }
    value.SetValue(static_cast<int32_t>(std::clamp<long long>(std::strtoll(text, nullptr, 10), INT32_MIN, INT32_MAX)));
    return value;
}

}  // namespace rules

// Every reading of a line and of its normalised form against the rules.
void ExpectReadingsFollowTheRules(const CString& raw, const char* keywords, const std::string& name) {
    SCOPED_TRACE(name);
    CString line = raw;
    NormaliseSieLine(line);
    ASSERT_EQ(line, rules::Normalise(raw));
    for (const CString* text : {&raw, const_cast<const CString*>(&line)}) {
        for (int n = 0; n < 12; ++n) {
            ASSERT_EQ(GetSieField(*text, ' ', n), rules::Field(*text, ' ', n)) << n;
            const CNum2 amount = GetSieFieldAmount(*text, n);
            const CNum2 expected = rules::Amount(*text, n);
            ASSERT_EQ(amount.m_State, expected.m_State) << n;
            ASSERT_EQ(amount.m_Value, expected.m_Value) << n;
            const CLong number = GetSieFieldLong(*text, n);
            const CLong expectedNumber = rules::Long(*text, n);
            ASSERT_EQ(number.GetState(), expectedNumber.GetState()) << n;
            ASSERT_EQ(static_cast<int32_t>(number), static_cast<int32_t>(expectedNumber)) << n;
        }
        if (rules::Field(*text, ' ', 0).Find('\t') < 0) {
            ASSERT_EQ(GetSieKeywordIndex(*text, keywords), rules::KeywordIndex(*text, keywords));
        }
    }
}

// Records as exporting programs write them, with what the grammar cares
// about put in at random: indents of blanks and tabs, runs of blanks and
// tabs between fields, object lists, quoted texts with blanks, escaped
// quotes and backslashes, letters of the upper half, amounts in every form
// and dates.
class ExportShapedLines {
public:
    explicit ExportShapedLines(unsigned seed) : m_rng(seed) {}

    // A line of about the given length (fields are added until it is
    // reached); 0 for any length.
    std::string Line(size_t length = 0) {
        std::string line = Indent();
        static const char* const kStarts[] = {"#TRANS", "#VER", "#KONTO", "#trans", "#IB", "{", "}", "#OBJEKT"};
        line += kStarts[Pick(std::size(kStarts))];
        const size_t fields = length > 0 ? 100 : Pick(9);
        for (size_t f = 0; f < fields && (length == 0 || line.size() < length); ++f) {
            line += Separator();
            line += Field();
        }
        if (length > 0 && line.size() > length) line.resize(length);
        if (Pick(5) == 0) line += Pick(2) ? " " : " \t ";
        return line;
    }

    size_t Pick(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(m_rng); }

private:
    std::string Indent() {
        switch (Pick(5)) {
            case 0:
                return "";
            case 1:
            case 2:
                return "\t";
            case 3:
                return std::string(1 + Pick(8), ' ');
            default:
                return Pick(2) ? "\t \t" : "  \t";
        }
    }

    std::string Separator() {
        switch (Pick(8)) {
            case 0:
                return std::string(2 + Pick(40), ' ');  // a long run of blanks
            case 1:
                return "\t";
            case 2:
                return " \t ";
            default:
                return " ";
        }
    }

    std::string Digits(size_t count) {
        std::string digits;
        for (size_t i = 0; i < count; ++i) digits += static_cast<char>('0' + Pick(10));
        return digits;
    }

    std::string Amount() {
        std::string amount = Pick(3) == 0 ? "-" : (Pick(20) == 0 ? "+" : "");
        amount += Digits(Pick(5) == 0 ? Pick(16) : 1 + Pick(7));
        switch (Pick(6)) {
            case 0:
                break;
            case 1:
                amount += "," + Digits(Pick(4));
                break;
            case 2:
                amount += "." + Digits(Pick(6));
                break;
            case 3:
                amount += "." + Digits(Pick(3)) + (Pick(2) ? "x" : ".5");
                break;
            default:
                amount += "." + Digits(2);
                break;
        }
        return amount;
    }

    std::string Text() {
        static const char* const kWords[] = {"Hyra", "kontorsmaterial", "p\x86", "f\x94rs\x84ljning", "a}b",
                                             "{x", "\\\"citat\\\"", "sista\\\\", "C:\\mapp", "\\", ""};
        std::string text = "\"";
        const size_t words = Pick(5);
        for (size_t i = 0; i < words; ++i) {
            if (i > 0) text += Pick(4) == 0 ? "  \t " : " ";
            text += kWords[Pick(std::size(kWords))];
        }
        return text + "\"";
    }

    std::string Field() {
        switch (Pick(9)) {
            case 0:
                return Digits(4);
            case 1:
            case 2:
                return Amount();
            case 3:
                return Text();
            case 4: {
                // An object list: empty, or dimensions with quoted objects.
                std::string list = "{";
                const size_t items = Pick(4);
                for (size_t i = 0; i < items; ++i) list += (i > 0 ? " " : "") + Digits(1) + " " + Text();
                return list + "}";
            }
            case 5:
                return "2024" + Digits(4);
            case 6:
                return "\"\"";
            case 7:
                return "\"" + Amount() + "\"";
            default:
                return RandomLine(m_rng, 6);
        }
    }

    std::mt19937 m_rng;
};

// The fields of one split (CSieFields) against the per-call functions, for
// the line and its normalised form: the same field as it stands, kind,
// text, number and amount of every field, and every text view still right
// once all were taken; split at tabs, the fields as the rules take them.
void ExpectOneSplitGivesThePerCallFields(const CString& raw, const std::string& name) {
    SCOPED_TRACE(name);
    CString normal = raw;
    NormaliseSieLine(normal);
    for (const CString* line : {&raw, const_cast<const CString*>(&normal)}) {
        const CSieFields fields(line->view());
        const CSieFields tabbed(line->view(), '\t');
        std::vector<std::string_view> views;
        for (int n = -1; n < 14; ++n) {
            ASSERT_EQ(CString(fields.Field(n)), GetSieField(*line, ' ', n)) << n;
            if (n >= 0) {
                ASSERT_EQ(CString(tabbed.Field(n)), rules::Field(*line, '\t', n)) << "tab " << n;
            }
            ASSERT_EQ(fields.Kind(n), GetSieFieldKind(*line, n)) << n;
            views.push_back(fields.TextView(n));
            ASSERT_EQ(CString(views.back()), GetSieFieldText(*line, n)) << n;
            ASSERT_EQ(fields.Text(n), GetSieFieldText(*line, n)) << n;
            const CLong number = fields.Long(n);
            const CLong expectedNumber = GetSieFieldLong(*line, n);
            ASSERT_EQ(number.GetState(), expectedNumber.GetState()) << n;
            ASSERT_EQ(static_cast<int32_t>(number), static_cast<int32_t>(expectedNumber)) << n;
            const CNum2 amount = fields.Amount(n);
            const CNum2 expectedAmount = GetSieFieldAmount(*line, n);
            ASSERT_EQ(amount.m_State, expectedAmount.m_State) << n;
            ASSERT_EQ(amount.m_Value, expectedAmount.m_Value) << n;
        }
        for (int n = -1; n < 14; ++n)
            ASSERT_EQ(CString(views[static_cast<size_t>(n + 1)]), GetSieFieldText(*line, n)) << "kept view " << n;
    }
}

// Reads a file with both forms of ReadLine at once (a copy, a view in
// place) and gives the lines; each pair must be the same, and each line's
// NUL mark must say whether it holds a NUL byte.
std::vector<CString> ReadBothWays(const std::string& path, bool ansi) {
    std::vector<CString> read;
    CSieFile copying(ansi);
    CSieFile inPlace(ansi);
    EXPECT_TRUE(copying.OpenRead(CString(path)));
    EXPECT_TRUE(inPlace.OpenRead(CString(path)));
    CString line;
    std::string_view view;
    for (;;) {
        const bool copied = copying.ReadLine(line);
        const bool viewed = inPlace.ReadLine(view);
        EXPECT_EQ(copied, viewed) << "line " << read.size();
        if (!copied || !viewed) break;
        EXPECT_EQ(CString(view), line) << "line " << read.size();
        const bool nul = line.view().find('\0') != std::string_view::npos;
        EXPECT_EQ(copying.LastLineHasNul(), nul) << "line " << read.size();
        EXPECT_EQ(inPlace.LastLineHasNul(), nul) << "line " << read.size();
        read.push_back(line);
    }
    return read;
}

}  // namespace

TEST(SieFuzz, QuickPathsFollowTheRules) {
    std::mt19937 rng(1789);
    const char* keywords = "K\tK1\t#\t\"";
    const CSieKeywordList prepared(keywords);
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
                ASSERT_EQ(GetSieKeywordIndex(*text, prepared), rules::KeywordIndex(*text, keywords)) << round;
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

TEST(SieFuzz, ExportShapedLinesFollowTheRules) {
    ExportShapedLines lines(2024);
    const char* keywords = "VER\tTRANS\tKONTO\t\tIB";
    for (int round = 0; round < 4000; ++round) {
        const std::string line = lines.Line();
        ExpectReadingsFollowTheRules(CString(line), keywords, "round " + std::to_string(round));
        if (HasFatalFailure()) return;
    }
}

TEST(SieFuzz, QuotesAndBackslashesAtEveryPlace) {
    // A quote or a backslash put in at each place of a line changes what is
    // inside quotes from there on: every reading still follows the rules.
    ExportShapedLines lines(1789);
    const char* keywords = "VER\tTRANS\tKONTO";
    for (int round = 0; round < 80; ++round) {
        const std::string line = lines.Line();
        for (size_t at = 0; at <= line.size(); ++at) {
            for (const char* put : {"\"", "\\", "\\\"", "{", "}"}) {
                std::string changed = line;
                changed.insert(at, put);
                ExpectReadingsFollowTheRules(CString(changed), keywords,
                                             "round " + std::to_string(round) + ", at " + std::to_string(at));
                if (HasFatalFailure()) return;
            }
        }
    }
}

TEST(SieFuzz, LinesOfEveryLengthFollowTheRules) {
    // Short lines are split from bit masks, longer ones step by step, and
    // only lines up to a length keep their fields: every length up to well
    // past those limits, with quoted stretches running across them.
    ExportShapedLines lines(4711);
    for (size_t length = 1; length <= 300; ++length) {
        for (int round = 0; round < 12; ++round) {
            const std::string line = lines.Line(length);
            ExpectReadingsFollowTheRules(CString(line), "TRANS",
                                         "length " + std::to_string(length) + ", round " + std::to_string(round));
            if (HasFatalFailure()) return;
        }
    }
}

TEST(SieFuzz, ExportShapedFilesReadAsTheRulesSay) {
    // Files larger than the piece read at a time, so that lines run across
    // the pieces' edges, with the line ends of several programs.
    TempFolder dir;
    const std::string path = dir.File("export.se");
    ExportShapedLines lines(1066);
    for (int round = 0; round < 3; ++round) {
        std::string bytes;
        while (bytes.size() < 400000) {
            const size_t ending = lines.Pick(4);
            bytes += lines.Line() + (ending == 0 ? "\n" : ending == 1 ? "\r\n" : ending == 2 ? "\r\r\n" : " \t\r\n");
            if (lines.Pick(50) == 0) bytes += "\r\n \t \r\n";  // blank lines between
        }
        TempFolder::WriteText(path, bytes);
        for (const bool ansi : {false, true}) {
            CSieFile sie(ansi);
            ASSERT_TRUE(sie.OpenRead(CString(path)));
            std::vector<CString> read;
            CString line;
            while (sie.ReadLine(line)) read.push_back(line);
            const std::vector<CString> expected = rules::Lines(bytes, ansi);
            ASSERT_EQ(read.size(), expected.size()) << round;
            for (size_t i = 0; i < read.size(); ++i) ASSERT_EQ(read[i], expected[i]) << round << ", line " << i;
        }
    }
}

TEST(SieFuzz, RunsOfBlanksAtEveryPlaceOfTheWindowsReadAsTheRulesSay) {
    // Lines whose runs of blanks and tabs stand before, about and after
    // their first quote, each put at every place of the 64-byte windows the
    // reader looks at, so that a line's runs fall in one window or in two.
    const char* const lines[] = {
        "\t#TRANS  1930 {} -1234.56",
        "\t#TRANS  1930 {\"1\" \"7\"} 12.5 20240101 \"Hyra  januari\"",
        "#TRANS \t1930  {}\t-1 \"x\"",
        "#TRANS\t \t1930 {} 5",
        "#VER  A  12  20240101  \"Kassa\"  20240102",
        "#TRANS  1930 {}  \"a\"",
        "#TRANS 1930 {} \"a  b\"  7",
        "#TRANS  1930 \\  \"a\"",
        "#KONTO  1930 \"\x94  \x86\"",
        "#X  \"",
        "#X \" \"  y",
    };
    TempFolder dir;
    const std::string path = dir.File("runs.se");
    for (size_t shift = 0; shift < 70; ++shift) {
        std::string bytes = std::string(shift, 'x') + "\r\n";
        for (const char* line : lines) bytes += std::string(line) + (shift % 2 ? "\r\n" : "\n");
        TempFolder::WriteText(path, bytes);
        CSieFile sie;
        ASSERT_TRUE(sie.OpenRead(CString(path)));
        std::vector<CString> read;
        CString line;
        while (sie.ReadLine(line)) read.push_back(line);
        ASSERT_EQ(read, rules::Lines(bytes, false)) << "shift " << shift;
    }
}

TEST(SieFuzz, FileThatComesInPiecesReadsAsTheRulesSay) {
    // Through a pipe a file comes in pieces of any size, so that the reader
    // sees the end of what it has at any byte: in the middle of a run of
    // blanks, of a line end, of a letter of the upper half.
    TempFolder dir;
    const std::string path = dir.File("pipe.se");
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    ExportShapedLines lines(31);
    std::string bytes;
    while (bytes.size() < 300000) bytes += lines.Line() + (lines.Pick(2) ? "\r\n" : "  \n");
    std::vector<size_t> pieces;
    for (size_t at = 0; at < bytes.size();) {
        pieces.push_back(std::min(bytes.size() - at, 1 + lines.Pick(150)));
        at += pieces.back();
    }
    std::thread writer([&] {
        std::FILE* out = std::fopen(path.c_str(), "wb");
        if (!out) return;
        size_t at = 0;
        for (const size_t piece : pieces) {
            std::fwrite(bytes.data() + at, 1, piece, out);
            std::fflush(out);
            at += piece;
            if (at % 7 == 0) std::this_thread::yield();
        }
        std::fclose(out);
    });
    // An open by name takes only a regular file; the pipe is handed to the
    // reader as an open descriptor.
    CSieFile sie;
    const bool opened = sie.OpenRead(filesys::FileDescriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC)));
    std::vector<CString> read;
    CString line;
    while (opened && sie.ReadLine(line)) read.push_back(line);
    writer.join();
    ASSERT_TRUE(opened);
    const std::vector<CString> expected = rules::Lines(bytes, false);
    ASSERT_EQ(read.size(), expected.size());
    for (size_t i = 0; i < read.size(); ++i) ASSERT_EQ(read[i], expected[i]) << "line " << i;
}

TEST(SieFuzz, FieldsOfOneSplitAreThePerCallFields) {
    // Export-shaped lines, the same with a quote, backslash or brace put in
    // at every place, lines of every length about the limits of the quick
    // splits, and random bytes.
    ExportShapedLines lines(2024);
    for (int round = 0; round < 3000; ++round) {
        ExpectOneSplitGivesThePerCallFields(CString(lines.Line()), "round " + std::to_string(round));
        if (HasFatalFailure()) return;
    }
    ExportShapedLines changing(1789);
    for (int round = 0; round < 40; ++round) {
        const std::string line = changing.Line();
        for (size_t at = 0; at <= line.size(); ++at) {
            for (const char* put : {"\"", "\\", "\\\"", "{", "}"}) {
                std::string changed = line;
                changed.insert(at, put);
                ExpectOneSplitGivesThePerCallFields(CString(changed), "changed " + std::to_string(round) + ", at " +
                                                                          std::to_string(at) + ": " + put);
                if (HasFatalFailure()) return;
            }
        }
    }
    ExportShapedLines longer(4711);
    for (size_t length = 1; length <= 300; ++length) {
        for (int round = 0; round < 6; ++round) {
            ExpectOneSplitGivesThePerCallFields(CString(longer.Line(length)), "length " + std::to_string(length));
            if (HasFatalFailure()) return;
        }
    }
    std::mt19937 rng(1066);
    for (int round = 0; round < 6000; ++round) {
        ExpectOneSplitGivesThePerCallFields(CString(RandomLine(rng, round % 4 == 0 ? 160 : 60)),
                                            "random " + std::to_string(round));
        if (HasFatalFailure()) return;
    }
}

TEST(SieFuzz, LinesReadInPlaceAreTheCopiedLinesAndKnowTheirNul) {
    // Export-shaped files larger than the piece read at a time, some lines
    // longer than the windows looked at, with NUL bytes put in at random
    // places (in the indent, among the fields, last before the line end).
    TempFolder dir;
    const std::string path = dir.File("nul.se");
    ExportShapedLines lines(1453);
    for (int round = 0; round < 2; ++round) {
        std::string bytes;
        size_t nulLines = 0;
        while (bytes.size() < 300000) {
            std::string line = lines.Line(lines.Pick(10) == 0 ? 150 + lines.Pick(200) : 0);
            if (lines.Pick(12) == 0) {
                line.insert(lines.Pick(line.size() + 1), 1, '\0');
                ++nulLines;
            }
            bytes += line + (lines.Pick(2) ? "\r\n" : "\n");
        }
        ASSERT_GT(nulLines, 100u);
        TempFolder::WriteText(path, bytes);
        for (const bool ansi : {false, true}) {
            SCOPED_TRACE(testing::Message() << "round " << round << (ansi ? " (ansi)" : " (PC8)"));
            const std::vector<CString> read = ReadBothWays(path, ansi);
            ASSERT_EQ(read, rules::Lines(bytes, ansi));
        }
    }
}

TEST(SieFuzz, NulAtEveryPlaceOfTheWindowsIsFound) {
    // A NUL byte at every place of a line that is put at every place of the
    // 64-byte windows: in the window before the line feed's, in its, at the
    // line's first and last byte; lines without one say so.
    const std::string base = "\t#TRANS  1930 {\"1\" \"7\"} -12.50 20240101 \"Hyra\"";
    TempFolder dir;
    const std::string path = dir.File("nulplaces.se");
    for (size_t shift = 0; shift < 66; ++shift) {
        std::string bytes = std::string(shift, 'x') + "\r\n";
        for (size_t at = 0; at <= base.size(); ++at) {
            std::string line = base;
            line.insert(at, 1, '\0');
            bytes += line + "\r\n" + base + "\n";
        }
        TempFolder::WriteText(path, bytes);
        const std::vector<CString> read = ReadBothWays(path, false);
        ASSERT_EQ(read, rules::Lines(bytes, false)) << "shift " << shift;
        if (HasFailure()) return;
    }
}

TEST(SieFuzz, RecordsReadByTheirKeywordAreTheLinesRead) {
    // Files of export-shaped and random lines (quotes, backslashes, tabs and
    // letters of the upper half in and about the keywords, NUL bytes) read
    // record by record beside line by line, against several lists: the same
    // keyword as the line read gives; a line of the list's is the line read;
    // any other is that line, or the line as it stands in the file (which,
    // normalised and converted, is the line read), with the same first byte
    // and NUL mark.
    TempFolder dir;
    const std::string path = dir.File("records.se");
    ExportShapedLines lines(2718);
    std::mt19937 rng(2718);
    const char* const lists[] = {"VER\tTRANS", "KONTO\tSRU\tUB\tRES\tIB\tFORMAT\tKPTYP\tRAR\tPBUDGET\tPSALDO\tSIETYP\tORGNR",
                                 "K\tK1\t#\t\"", "OBJEKT\t\tTRANS\\X\tTR\xC5NS"};
    for (int round = 0; round < 2; ++round) {
        std::string bytes;
        while (bytes.size() < 300000) {
            std::string line;
            switch (lines.Pick(6)) {
                case 0: line = "#" + RandomLine(rng, 12) + " " + RandomLine(rng, 20); break;
                case 1: line = lines.Pick(2) ? "\t#TR\x8FNS  1930 {} 1" : "#tr\x86ns\t1930 {} 1"; break;
                case 2: line = "#TRANS\t\t1930 \"a  \x94\"  {}"; break;
                default: line = lines.Line(); break;
            }
            for (char& c : line)
                if (c == '\n') c = ' ';
            if (lines.Pick(20) == 0) line.insert(lines.Pick(line.size() + 1), 1, '\0');
            bytes += line + (lines.Pick(2) ? "\r\n" : "\n");
        }
        TempFolder::WriteText(path, bytes);
        for (const bool ansi : {false, true}) {
            for (const char* list : lists) {
                SCOPED_TRACE(testing::Message() << "round " << round << (ansi ? " (ansi), " : " (PC8), ") << list);
                const CSieKeywordList keywords(list);
                CSieFile byLine(ansi);
                CSieFile byRecord(ansi);
                ASSERT_TRUE(byLine.OpenRead(CString(path)));
                ASSERT_TRUE(byRecord.OpenRead(CString(path)));
                CString line;
                std::string_view record;
                size_t count = 0;
                size_t asTheyStand = 0;
                for (;; ++count) {
                    int keyword = 0;
                    const bool read = byLine.ReadLine(line);
                    ASSERT_EQ(byRecord.ReadRecord(record, keywords, keyword), read) << "line " << count;
                    if (!read) break;
                    ASSERT_EQ(keyword, GetSieKeywordIndex(line, keywords)) << "line " << count;
                    ASSERT_EQ(byRecord.LastLineHasNul(), line.view().find('\0') != std::string_view::npos);
                    if (CString(record) == line) continue;
                    ASSERT_LT(keyword, 0) << "line " << count;
                    ASSERT_EQ(record[0], line[0]) << "line " << count;
                    CString asRead = rules::Normalise(CString(record));
                    if (!ansi) asRead = codepage::Cp437ToCp1252(asRead.view());
                    ASSERT_EQ(asRead, line) << "line " << count;
                    ++asTheyStand;
                }
                EXPECT_GT(asTheyStand, 0u) << "lines handed out as they stand";
                EXPECT_GT(count, 5000u);
            }
        }
    }
}

TEST(SieFuzz, LettersAndRunsAtEveryPlaceOfTheWindowsReadAsTheRulesSay) {
    // A letter of the upper half at every place of lines whose runs of
    // blanks take each way the reader has: the two blanks after the
    // keyword alone, runs after a quote, runs far into the line, none; the
    // lines 63, 64 and 65 bytes long about the longest line that takes its
    // bits from two windows at once; each put at every place of the
    // windows. Copied and in place, in both code pages.
    const std::string tail = " {} -12.50 20240101 \"Hyra\"";
    auto ofLength = [&](size_t length) {
        std::string line = "#TRANS  1930" + tail;
        line.insert(12, std::string(length - line.size(), '7'));
        return line;
    };
    const std::string bases[] = {
        "#TRANS  1930" + tail,
        "#VER \"A\" \"1\" 20240101 \"Kassa\"",
        "#X \"a\"  b \t c",
        "#X \"a  b\" c",
        "#TRANS  1930  {}",
        "#KONTOPLANSTYPEN12  BAS2014",
        ofLength(63),
        ofLength(64),
        ofLength(65),
    };
    TempFolder dir;
    const std::string path = dir.File("letters.se");
    for (size_t shift = 0; shift < 66; ++shift) {
        std::string bytes = std::string(shift, 'x') + "\r\n";
        for (const std::string& base : bases) {
            for (size_t at = 0; at <= base.size(); ++at) {
                std::string line = base;
                line.insert(at, 1, at % 2 ? '\x94' : '\x8F');
                bytes += "\t" + line + "\r\n" + base + "\n";
            }
        }
        TempFolder::WriteText(path, bytes);
        for (const bool ansi : {false, true}) {
            const std::vector<CString> read = ReadBothWays(path, ansi);
            ASSERT_EQ(read, rules::Lines(bytes, ansi)) << "shift " << shift << (ansi ? " (ansi)" : " (PC8)");
        }
        if (HasFailure()) return;
    }
}

TEST(SieFuzz, PieceThatEndsBetweenTwoBlanksReadsAsTheRulesSay) {
    // The first piece read ends between the two blanks after "#TRANS", at
    // the end of a window and elsewhere: the blank at its end is a run
    // with the first byte of the next piece, which comes only after the
    // reader has handed out the lines before it. Through a pipe, which
    // gives the reader each piece as it was written.
    TempFolder dir;
    const std::string path = dir.File("halves.se");
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    for (const size_t firstPiece : {size_t{63}, size_t{64}, size_t{65}, size_t{128}, size_t{191}}) {
        SCOPED_TRACE(testing::Message() << "first piece " << firstPiece);
        const std::string head = "#FLAGGA 0\r\n";
        const std::string cut = "\t#TRANS ";
        std::string first = head + std::string(firstPiece - head.size() - cut.size() - 2, 'x') + "\r\n" + cut;
        ASSERT_EQ(first.size(), firstPiece);
        const std::string second = " 1930 {} -12.50\r\n#TRANS  1910 {} 12.50\r\n";
        std::promise<void> linesTaken;
        std::thread writer([&] {
            std::FILE* out = std::fopen(path.c_str(), "wb");
            if (!out) return;
            std::fwrite(first.data(), 1, first.size(), out);
            std::fflush(out);
            linesTaken.get_future().wait();
            std::fwrite(second.data(), 1, second.size(), out);
            std::fclose(out);
        });
        CSieFile sie;  // the pipe handed over as a descriptor, as above
        const bool opened = sie.OpenRead(filesys::FileDescriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC)));
        std::vector<CString> read;
        CString line;
        // The first two lines lie whole in the first piece.
        for (int i = 0; i < 2 && opened && sie.ReadLine(line); ++i) read.push_back(line);
        linesTaken.set_value();
        while (opened && sie.ReadLine(line)) read.push_back(line);
        writer.join();
        ASSERT_TRUE(opened);
        EXPECT_EQ(read, rules::Lines(first + second, false));
        EXPECT_EQ(read.back(), "#TRANS 1910 {} 12.50");
        EXPECT_EQ(read[2], "#TRANS 1930 {} -12.50");
    }
}
