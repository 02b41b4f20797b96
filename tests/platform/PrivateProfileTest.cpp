/*
 * Reads and edits settings files of sections and keys, both through calls that take a file name
 * and through CProfileText, which answers from text already in memory. Each test starts in an
 * empty temporary folder, puts raw bytes in settings.ini or lets the first write create it, and
 * then compares what the calls return or the exact bytes on disk. One table of reading rules
 * drives both readers, so they cannot drift apart unnoticed. The write tests also look for
 * leftovers, since a refused or finished write may leave no other file behind.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include "RoundTripProperty.h"
#include "TempFolder.h"
#include "platform/CharCase.h"
#include "platform/PrivateProfile.h"

using profile::GetPrivateProfileInt;
using profile::GetPrivateProfileString;
using profile::WritePrivateProfileString;

namespace {

// The members are initialised in the order they stand: path needs dir, and file needs path. The
// test framework builds a new fixture for each test, so no settings carry over from one to the
// next.
class PrivateProfileTest : public ::testing::Test {
protected:
    TempFolder dir;
    std::string path = dir.File("settings.ini");
    CString file = CString(path);

    // Gives the bytes as they are on disk, so that line ends and blanks can be checked and not
    // just the values read.
    std::string Bytes() const { return TempFolder::ReadText(path); }
    void SetBytes(const std::string& bytes) const { TempFolder::WriteText(path, bytes); }
    // Counts what lies directly in the folder. A temporary file left by a write would show as a
    // second entry.
    int EntriesInFolder() const {
        int n = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.Path())) ++n;
        return n;
    }
};

// A file that shows the reading rules, and what its keys read as.
const char kProfileRuleBytes[] =
    "orphan=before any section\r\n"
    "; a comment line\r\n"
    "[Allm\xE4nt]\r\n"
    "  Name  =  Kvistel AB  \r\n"
    "quoted=\"  padded  \"\r\n"
    "single='x'\r\n"
    "half=\"open\r\n"
    "empty=\r\n"
    "dup=first\n"
    "dup=second\n"
    "\r\n"
    "[ Other ]\r\n"
    "name=other section\r\n"
    "[allm\xC4NT]\r\n"
    "late=in a second copy of the section\r\n"
    "last=no line end";
// An expected "<default>" means not found. The tests pass the same text as the default, which
// keeps a missing key apart from one that is there with an empty value.
struct ProfileRuleCase {
    const char* section;
    const char* key;
    const char* expected;
};
const ProfileRuleCase kProfileRuleCases[] = {
    {"Allm\xE4nt", "Name", "Kvistel AB"},
    {"ALLM\xC4NT", "NAME", "Kvistel AB"},   // names compared without case, Swedish letters too
    {"Allm\xE4nt", "quoted", "  padded  "},  // a quoted value keeps its inner blanks
    {"Allm\xE4nt", "single", "x"},
    {"Allm\xE4nt", "half", "\"open"},        // an unmatched quote stays
    {"Allm\xE4nt", "empty", ""},
    {"Allm\xE4nt", "dup", "first"},          // the first of two equal keys wins
    {"Other", "name", "other section"},
    {"Allm\xE4nt", "late", "<default>"},      // a repeated section header is not searched
    {"Allm\xE4nt", "orphan", "<default>"},    // keys before any section belong to none
    {"Allm\xE4nt", "; a comment line", "<default>"},
    {"Missing", "name", "<default>"},
};

}  // namespace

TEST_F(PrivateProfileTest, MissingFileGivesDefaultAndNullDefaultGivesEmpty) {
    EXPECT_EQ(GetPrivateProfileString("S", "k", "fallback", file), "fallback");
    EXPECT_EQ(GetPrivateProfileString("S", "k", nullptr, file), "");
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 17, file), 17);
    // Asking for a value must not create the file.
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(PrivateProfileTest, ReadingFollowsProfileRules) {
    SetBytes(kProfileRuleBytes);
    for (const ProfileRuleCase& c : kProfileRuleCases)
        EXPECT_EQ(GetPrivateProfileString(c.section, c.key, "<default>", file), c.expected) << c.section << "/" << c.key;
}

TEST_F(PrivateProfileTest, ATextReadOnceAnswersAsTheFile) {
    const profile::CProfileText text(kProfileRuleBytes);
    for (const ProfileRuleCase& c : kProfileRuleCases)
        EXPECT_EQ(text.GetString(c.section, c.key, "<default>"), c.expected) << c.section << "/" << c.key;
    // A null default matters only when nothing is found, here the key is there.
    EXPECT_EQ(text.GetString("Other", "name", nullptr), "other section");
    EXPECT_EQ(text.GetString("Missing", "name", nullptr), "");
    EXPECT_TRUE(text.HasSection("ALLM\xC4NT"));
    // Blanks around the name are ignored on both sides: the header is written "[ Other ]" and the
    // table finds it as "Other".
    EXPECT_TRUE(text.HasSection(" Other "));
    EXPECT_FALSE(text.HasSection("Missing"));
    EXPECT_FALSE(profile::CProfileText("").HasSection("S"));
}

TEST_F(PrivateProfileTest, GeneratedValuesReadBackAsWritten) {
    // Settings as the program writes them: names and values of one line
    // without blanks around them (the format trims those) and values not
    // wrapped in quotes (the format takes those off).
    roundtrip::Generator gen(601);
    // The order matters: forbidden characters go first, since dropping one can bring a blank to
    // the edge, then the edges are trimmed, then quotes are looked for. A text wrapped in equal
    // quotes gets an x at its end, so "ab" with its quotes becomes "ab"x and is read back
    // unchanged. strchr also matches the zero that ends its list, so zero bytes are dropped too.
    auto trimmed = [&gen](int maxLength, const char* forbidden) {
        std::string text = gen.Text(maxLength).str();
        std::string out;
        for (const char c : text)
            if (!std::strchr(forbidden, c) && c != '\r') out += c;
        while (!out.empty() && cp1252::IsSpace(out.front())) out.erase(out.begin());
        while (!out.empty() && cp1252::IsSpace(out.back())) out.pop_back();
        if (out.size() >= 2 && (out.front() == '"' || out.front() == '\'') && out.back() == out.front()) out += 'x';
        return out;
    };
    for (int i = 0; i < roundtrip::kCases; ++i) {
        SCOPED_TRACE(i);
        // The letter in front keeps the name from being empty when nothing is left after trimming.
        // For the key it also rules out a leading bracket or semicolon.
        const std::string section = "S" + trimmed(12, "]");
        const std::string key = "k" + trimmed(12, "=");
        const std::string value = trimmed(40, "");
        // The file is not cleared between rounds, so later values are written and found among all
        // the earlier ones.
        ASSERT_TRUE(WritePrivateProfileString(section.c_str(), key.c_str(), value.c_str(), file));
        EXPECT_EQ(GetPrivateProfileString(section.c_str(), key.c_str(), "<default>", file), CString(value));
        EXPECT_EQ(profile::CProfileText(Bytes()).GetString(section.c_str(), key.c_str(), "<default>"), CString(value));
    }
}

TEST_F(PrivateProfileTest, IntegerReads) {
    SetBytes("[S]\r\na=42\r\nb=  -7\r\nc=0x1F\r\nd=12abc\r\ne=abc\r\nf=\r\ng=+5\r\nh=4294967295\r\n");
    struct Case { const char* key; int expected; };
    // 0x1F is 16 + 15 = 31, and 12abc stops at the first letter. A text without digits gives 0,
    // while an empty value gives the default 99 like a missing key. 4294967295 is 2^32 - 1 and
    // wraps to -1 in 32 bits.
    const Case cases[] = {{"a", 42}, {"b", -7}, {"c", 31}, {"d", 12}, {"e", 0}, {"f", 99}, {"g", 5}, {"h", -1}, {"zz", 99}};
    for (const Case& c : cases) EXPECT_EQ(GetPrivateProfileInt("S", c.key, 99, file), c.expected) << c.key;
}

TEST_F(PrivateProfileTest, FirstWriteCreatesTheFileWithCrLfLines) {
    ASSERT_TRUE(WritePrivateProfileString("Xeld Samtrak", "Ort", "G\xF6teborg", file));
    EXPECT_EQ(Bytes(), "[Xeld Samtrak]\r\nOrt=G\xF6teborg\r\n");
    EXPECT_EQ(GetPrivateProfileString("xeld samtrak", "ORT", "", file), "G\xF6teborg");
    ASSERT_TRUE(WritePrivateProfileString("Andra", "a", "1", file));
    // A new section follows the last line directly, with no blank line put between.
    EXPECT_EQ(Bytes(), "[Xeld Samtrak]\r\nOrt=G\xF6teborg\r\n[Andra]\r\na=1\r\n");
}

TEST_F(PrivateProfileTest, WritesKeepTheRestOfTheFile) {
    SetBytes("; settings\n[A]\nOne = 1\n\n[B]\nx=1\n");
    // Replacing keeps the key where it stands and its written name.
    ASSERT_TRUE(WritePrivateProfileString("a", "ONE", "uno", file));
    // A new key goes after the section's last line that is not blank.
    ASSERT_TRUE(WritePrivateProfileString("A", "Two", "2", file));
    // A write puts CR LF on every line, including those it did not change. "One = 1" keeps its
    // spelling of the name but loses the blanks around the equals sign.
    EXPECT_EQ(Bytes(), "; settings\r\n[A]\r\nOne=uno\r\nTwo=2\r\n\r\n[B]\r\nx=1\r\n");
    // Writing no value removes the key; no key removes the section with its lines.
    ASSERT_TRUE(WritePrivateProfileString("A", "one", nullptr, file));
    EXPECT_EQ(Bytes(), "; settings\r\n[A]\r\nTwo=2\r\n\r\n[B]\r\nx=1\r\n");
    ASSERT_TRUE(WritePrivateProfileString("A", nullptr, nullptr, file));
    // The blank line after the section goes with it, while the comment above its header stays.
    EXPECT_EQ(Bytes(), "; settings\r\n[B]\r\nx=1\r\n");
    EXPECT_EQ(GetPrivateProfileString("A", "Two", "gone", file), "gone");
    EXPECT_EQ(EntriesInFolder(), 1) << "no temporary file may be left behind";
}

TEST_F(PrivateProfileTest, RemovingWhatIsNotThereCreatesNothing) {
    // Removing something absent counts as success, as the wanted state is already there.
    EXPECT_TRUE(WritePrivateProfileString("S", "k", nullptr, file));
    EXPECT_TRUE(WritePrivateProfileString("S", nullptr, nullptr, file));
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(PrivateProfileTest, RefusedWritesLeaveTheFileAsItWas) {
    SetBytes("[S]\r\nk=v\r\n");
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "two\r\n[Evil]\r\nx=1", file));
    // The line would be a=b=v and read back as key a with the value b=v.
    EXPECT_FALSE(WritePrivateProfileString("S", "a=b", "v", file));
    EXPECT_FALSE(WritePrivateProfileString("S]x", "k", "v", file));
    EXPECT_FALSE(WritePrivateProfileString("S", "  ", "v", file));
    EXPECT_FALSE(WritePrivateProfileString(nullptr, "k", "v", file));
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", CString()));
    EXPECT_EQ(Bytes(), "[S]\r\nk=v\r\n");
}

TEST_F(PrivateProfileTest, KeysBeginningWithABracketAreRefused) {
    // Such a key's line would read as a section header, and every later key
    // of the section would move into that section.
    const std::string before = "[S]\r\n[=1\r\nk=v\r\n";
    struct Case {
        const char* name;
        const char* key;
        const char* value;
    };
    // With the value "]" the first key's line would become [=], a header for a section named "=".
    // Blanks before the bracket do not help, since they are trimmed when the line is read.
    const Case cases[] = {
        {"a value that closes the bracket of a key in the file", "[", "]"},
        {"a new key that reads as a header", "[T]", "x"},
        {"blanks before the bracket", "  [T", "]"},
        {"removing such a key", "[", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetBytes(before);
        EXPECT_FALSE(WritePrivateProfileString("S", c.key, c.value, file));
        EXPECT_EQ(Bytes(), before);
        // The line [=1 has no closing bracket and is no header, so k still belongs to S.
        EXPECT_EQ(GetPrivateProfileString("S", "k", "", file), "v");
    }
    EXPECT_EQ(EntriesInFolder(), 1);
}

TEST_F(PrivateProfileTest, WriteIntoMissingFolderFails) {
    const CString missing(dir.File("no/such/folder/x.ini"));
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", missing));
    // The missing folders are not made on the way.
    EXPECT_EQ(EntriesInFolder(), 0);
}

TEST_F(PrivateProfileTest, RewriteKeepsPermissions) {
    SetBytes("[S]\r\nk=v\r\n");
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(WritePrivateProfileString("S", "k", "w", file));
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // The mode was set by hand before the write, so it must be taken from the existing file and
    // not from the defaults for a new one.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(PrivateProfileTest, FileNameInCp1252IsFoundOnDisk) {
    // The calls take names in cp1252, where ä is the single byte E4, but on disk it must be the
    // two UTF-8 bytes C3 A4. A hex escape runs on over hex digits, and here the l after it ends
    // it.
    const CString name = CString(dir.Path().string()) + "/inst\xE4llningar.ini";  // "inställningar" in cp1252
    ASSERT_TRUE(WritePrivateProfileString("S", "k", "v", name));
    EXPECT_TRUE(std::filesystem::exists(dir.Path().string() + "/inst\xC3\xA4llningar.ini"));  // the same name in UTF-8
    EXPECT_EQ(GetPrivateProfileString("S", "k", "", name), "v");
}
