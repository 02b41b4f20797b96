/*
 * Drives ini-file access by two routes: a CPIniFile object bound to one path and section, and free
 * functions that take the path with each call. Tests often write by one route and read by the
 * other, or compare the raw text on disk, so both routes must see the same content at once. The
 * migration tests add a second file, named through SetAppSettingsFile, from which a key moves into
 * the object's own file when it is first read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TempFolder.h"
#include "foundation/env/IniFile.h"

namespace {

class IniFileTest : public ::testing::Test {
protected:
    // The application's file is set by a free function and outlives the test, so it is reset here;
    // otherwise the next test could still migrate keys from this test's path.
    void TearDown() override { SetAppSettingsFile(CString(), CString()); }
    // Must stay declared before the two paths: members are initialised in declaration order, and
    // both initialisers call dir.File.
    TempFolder dir;
    std::string path = dir.File("NLComm.ini");
    std::string appPath = dir.File("SAMTRAK.INI");
};

}  // namespace

TEST_F(IniFileTest, EmptyFileNameReadsDefaultsAndRefusesWrites) {
    const std::filesystem::path cwdBefore = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());  // a stray write would land here
    CPIniFile ini;
    ini.SetSection("S");
    EXPECT_EQ(ini.GetString("k", "default"), "");
    // Without a file the caller's default is ignored: 5 comes back as 0 and "default" as "". A key
    // missing from a named file does give the default, as the tests below show.
    EXPECT_EQ(ini.GetInt("k", 5), 0);
    EXPECT_FALSE(ini.WriteString("k", "v"));
    EXPECT_FALSE(ini.WriteInt("k", 1));
    EXPECT_FALSE(ini.WriteLogg(true));
    EXPECT_FALSE(ini.IsLogNLComm());
    // These two calls return nothing to compare; the check is that they run without a file and
    // that the folder is still empty at the end.
    ini.DeleteSection();
    ini.Flush();
    EXPECT_EQ(IniGetString("S", "k", "d", nullptr), "");
    EXPECT_EQ(IniGetString("S", "k", "d", ""), "");
    EXPECT_EQ(IniGetInt("S", "k", 5, ""), 0);
    EXPECT_FALSE(IniWriteString("S", "k", "v", ""));
    EXPECT_FALSE(WriteProfileInt("S", "k", 1, nullptr));
    EXPECT_FALSE(IniWriteLogg("S", true, ""));
    EXPECT_FALSE(IniIsLogNLComm("S", ""));
    IniDeleteKey("S", "k", "");
    IniDeleteSection("S", nullptr);
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
    // The working folder belongs to the whole process, so it is put back before the temporary
    // folder goes out of use.
    std::filesystem::current_path(cwdBefore);
}

TEST_F(IniFileTest, WritesAndReadsThroughTheObject) {
    {
        CPIniFile ini(path.c_str(), "NLComm");
        // The escape is the single byte 0xE4 and ends there, because n is no hex digit. The same
        // byte is expected back from the object and from the file, so text is stored without
        // re-encoding.
        EXPECT_TRUE(ini.WriteString("Adress", "https://example.invalid/tj\xE4nst"));
        EXPECT_TRUE(ini.WriteInt("Timeout", -30));
        EXPECT_TRUE(ini.WriteLogg(true));
        // Keys match regardless of case: written as "Adress", found as "adress". The file keeps
        // the spelling it was written with.
        EXPECT_EQ(ini.GetString("adress", ""), "https://example.invalid/tj\xE4nst");
        EXPECT_EQ(ini.GetInt("TIMEOUT", 0), -30);
        EXPECT_EQ(ini.GetInt("missing", 12), 12);
        EXPECT_EQ(ini.GetString("missing", "standard"), "standard");
        EXPECT_EQ(ini.GetString("missing", nullptr), "");
        // A null key or a null value is refused, and neither leaves a trace in the file text
        // compared below.
        EXPECT_FALSE(ini.WriteString(nullptr, "v"));
        EXPECT_FALSE(ini.WriteString("k", nullptr));
    }
    // Exact text after the object is gone: CRLF line ends, keys in the order they were written,
    // and the flag stored as 1.
    EXPECT_EQ(TempFolder::ReadText(path), "[NLComm]\r\nAdress=https://example.invalid/tj\xE4nst\r\nTimeout=-30\r\nLogg=1\r\n");
    EXPECT_TRUE(IniWriteLogg("NLComm", false, path.c_str()));
    EXPECT_EQ(IniGetString("NLComm", "Logg", "", path.c_str()), "0");
}

TEST_F(IniFileTest, NullDefaultGivesEmptyEvenForAnExistingKey) {
    ASSERT_TRUE(IniWriteString("S", "k", "value", path.c_str()));
    // A null default wins over the stored value. The next read, with an empty default, proves that
    // the key was there all along.
    EXPECT_EQ(IniGetString("S", "k", nullptr, path.c_str()), "");
    EXPECT_EQ(IniGetString("S", "k", "", path.c_str()), "value");
}

TEST_F(IniFileTest, LongValuesAreReadInFull) {
    // The lengths lie on both sides of 200. A fixed buffer of 200 characters holds 199 and a
    // terminator, so 200 would be the first length to come back cut; 5000 rules out a buffer that
    // is merely somewhat larger.
    for (int length : {198, 199, 200, 250, 5000}) {
        const std::string value(static_cast<size_t>(length), 'x');
        ASSERT_TRUE(IniWriteString("S", "k", value.c_str(), path.c_str()));
        EXPECT_EQ(IniGetString("S", "k", "", path.c_str()).GetLength(), length);
    }
}

TEST_F(IniFileTest, LogNLCommFlag) {
    // The file does not exist yet, which counts as the flag being off.
    EXPECT_FALSE(IniIsLogNLComm("S", path.c_str()));
    // Any value but 0 should switch the flag on, so 2 is used rather than 1.
    ASSERT_TRUE(WriteProfileInt("S", "LogNLComm", 2, path.c_str()));
    EXPECT_TRUE(IniIsLogNLComm("S", path.c_str()));
    EXPECT_TRUE(CPIniFile(path.c_str(), "S").IsLogNLComm());
    ASSERT_TRUE(WriteProfileInt("S", "LogNLComm", 0, path.c_str()));
    EXPECT_FALSE(IniIsLogNLComm("S", path.c_str()));
}

TEST_F(IniFileTest, DeletingKeysAndSections) {
    CPIniFile ini(path.c_str(), "A");
    ASSERT_TRUE(ini.WriteString("k1", "1"));
    ASSERT_TRUE(ini.WriteString("k2", "2"));
    ASSERT_TRUE(IniWriteString("B", "k", "3", path.c_str()));
    // Section and key are both given in another case than they were written in, and must still
    // match.
    IniDeleteKey("a", "K1", path.c_str());
    // The key was removed by the free function, so an object that answered from a private copy
    // would still give "1" here.
    EXPECT_EQ(ini.GetString("k1", "none"), "none");
    EXPECT_EQ(ini.GetString("k2", "none"), "2");
    ini.DeleteSection();
    EXPECT_EQ(TempFolder::ReadText(path), "[B]\r\nk=3\r\n");
    IniDeleteSection("B", path.c_str());
    EXPECT_EQ(TempFolder::ReadText(path), "");
}

TEST_F(IniFileTest, DestroyingAnObjectDoesNotCreateItsFile) {
    {
        CPIniFile ini(path.c_str(), "S");
        EXPECT_EQ(ini.GetString("k", "d"), "d");
    }
    // Neither the destructor nor a flush may create a file when there were only reads and nothing
    // is waiting to be written.
    IniFlush(path.c_str());
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(IniFileTest, MigrationMovesAKeyFromTheApplicationsFile) {
    SetAppSettingsFile(CString(appPath), "Xeld Samtrak");
    ASSERT_TRUE(IniWriteString("Xeld Samtrak", "Server", "tj\xE4nst.example.invalid", appPath.c_str()));
    ASSERT_TRUE(IniWriteString("Xeld Samtrak", "Other", "stays", appPath.c_str()));
    CPIniFile ini(path.c_str(), "NLComm");
    // The key is missing from the object's file, so it is fetched from the application's section,
    // stored under the object's section and deleted at the source. The neighbouring key "Other"
    // must survive that.
    EXPECT_EQ(ini.GetStringMigrated("server"), "tj\xE4nst.example.invalid");
    EXPECT_EQ(ini.GetString("Server", "missing"), "tj\xE4nst.example.invalid");
    EXPECT_EQ(IniGetString("Xeld Samtrak", "Server", "gone", appPath.c_str()), "gone");
    EXPECT_EQ(IniGetString("Xeld Samtrak", "Other", "gone", appPath.c_str()), "stays");
    // A second call reads it from the object's own file.
    EXPECT_EQ(ini.GetStringMigrated("Server"), "tj\xE4nst.example.invalid");
    // A key that exists nowhere gives the empty text and is written nowhere.
    EXPECT_EQ(ini.GetStringMigrated("Nowhere"), "");
    // Had the lookup stored its empty result, this read would give "" instead of "missing".
    EXPECT_EQ(ini.GetString("Nowhere", "missing"), "missing");
    // An empty value in the object's file counts as present.
    ASSERT_TRUE(ini.WriteString("Blank", ""));
    ASSERT_TRUE(IniWriteString("Xeld Samtrak", "Blank", "from app", appPath.c_str()));
    EXPECT_EQ(ini.GetStringMigrated("Blank"), "");
}

TEST_F(IniFileTest, MigrationKeepsTheKeyWhenItCannotBeWritten) {
    SetAppSettingsFile(CString(appPath), "Xeld Samtrak");
    ASSERT_TRUE(IniWriteString("Xeld Samtrak", "Server", "s1", appPath.c_str()));
    // The folders on this path are not there, so the write fails. The value is still returned, but
    // the source key must stay, or the setting would be lost.
    CPIniFile unwritable(dir.File("missing/folder/NLComm.ini").c_str(), "NLComm");
    EXPECT_EQ(unwritable.GetStringMigrated("Server"), "s1");
    CPIniFile noFile;  // without a file every read is empty, and nothing moves
    EXPECT_EQ(noFile.GetStringMigrated("Server"), "");
    EXPECT_EQ(IniGetString("Xeld Samtrak", "Server", "gone", appPath.c_str()), "s1");
}

TEST_F(IniFileTest, MigratedNumbersAndFlags) {
    SetAppSettingsFile(CString(appPath), "Xeld Samtrak");
    ASSERT_TRUE(IniWriteString("Xeld Samtrak", "Seven", "7", appPath.c_str()));
    CPIniFile ini(path.c_str(), "NLComm");
    ASSERT_TRUE(ini.WriteString("Negative", "-12"));
    ASSERT_TRUE(ini.WriteString("Empty", ""));
    ASSERT_TRUE(ini.WriteString("Text", "tolv"));
    ASSERT_TRUE(ini.WriteString("Decimals", "1.5"));
    ASSERT_TRUE(ini.WriteString("Zero", "0"));
    struct Case { const char* key; int expected; };
    // Text that is not a whole number gives the default: "", "tolv" and "1.5" all give 99, and
    // "1.5" is not cut to 1. "0" is a valid number, so it gives 0 and not 99.
    const Case cases[] = {{"Seven", 7}, {"Negative", -12}, {"Empty", 99}, {"Text", 99}, {"Decimals", 99},
                          {"Zero", 0}, {"Nowhere", 99}};
    for (const Case& c : cases) EXPECT_EQ(ini.GetIntMigrated(c.key, 99), c.expected) << c.key;
    // "Seven" was written only to the application's file, so reading it as a number must have
    // moved its text.
    EXPECT_EQ(ini.GetString("Seven", ""), "7") << "moved into the object's file";
    // Any number but 0 is true, also a negative one. Here and in the next check the default is the
    // opposite of the expected answer, so the result must come from the stored value.
    EXPECT_TRUE(ini.GetBoolMigrated("Negative", false));
    EXPECT_FALSE(ini.GetBoolMigrated("Zero", true));
    EXPECT_TRUE(ini.GetBoolMigrated("Nowhere", true));
    // Text that is no number gives the default, just as a missing key does.
    EXPECT_FALSE(ini.GetBoolMigrated("Text", false));
}
