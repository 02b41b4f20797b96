// Files copied from Windows may spell their names in other letter case than
// the program does; settings, XML and tagged text files are found all the same.
#include <gtest/gtest.h>

#include <fstream>

#include "TempFolder.h"
#include "foundation/xml/XmlReader.h"
#include "taggedtext/SieFile.h"
#include "platform/PrivateProfile.h"

namespace {
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}
}  // namespace

TEST(OtherLetterCase, SettingsFileIsReadAndRewrittenInPlace) {
    TempFolder dir;
    WriteFile(dir.File("samtrak.ini"), "[Xeld Samtrak]\r\nAutoSave=7\r\n");
    const CString asProgramSpellsIt(dir.File("SAMTRAK.INI"));
    EXPECT_EQ(profile::GetPrivateProfileInt("Xeld Samtrak", "AutoSave", 5, asProgramSpellsIt), 7);
    EXPECT_TRUE(profile::WritePrivateProfileString("Xeld Samtrak", "AutoSave", "9", asProgramSpellsIt));
    // The existing file was changed; no second spelling appeared.
    EXPECT_FALSE(std::filesystem::exists(dir.File("SAMTRAK.INI")));
    const auto bytes = TempFolder::ReadAll(dir.File("samtrak.ini"));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "[Xeld Samtrak]\r\nAutoSave=9\r\n");
}

TEST(OtherLetterCase, XmlAndSieFilesAreFound) {
    TempFolder dir;
    std::filesystem::create_directory(dir.Path() / "bin");
    WriteFile(dir.File("bin/BSL2014.XML"), "<a>text</a>");
    WriteFile(dir.File("bin/BOLAG.SE"), "#FLAGGA 0\r\n");
    CPXMLReader reader;
    EXPECT_TRUE(reader.LoadFile(CString(dir.File("BIN/bsl2014.xml"))));
    CSieFile sie;
    ASSERT_TRUE(sie.OpenRead(CString(dir.File("BIN/bolag.se"))));
    CString line;
    EXPECT_TRUE(sie.ReadLine(line));
    EXPECT_EQ(line.Left(7), "#FLAGGA");
}
