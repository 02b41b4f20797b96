/*
 * Checks version data read in two ways, through free functions that answer "?" when a string or
 * file has none, and through CModuleVersion, which is loaded first and answers with an empty text.
 * The running test program serves as the sample, so it must carry the version data expected here.
 */
#include "foundation/format/VersionInfo.h"

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "platform/FileSystem.h"

TEST(VersionInfo, TheRunningProgram) {
    EXPECT_EQ(GetModuleVersionString("ProductName"), "Pelgo Samtrak");
    const CString version = GetModuleVersionString("ProductVersion");
    // SpanIncluding returns the leading run of the listed characters, so equality means there are
    // no others.
    EXPECT_EQ(version.SpanIncluding("0123456789."), version);
    // "FileVersion": the version, two blanks and the build date, which the
    // about box takes as the last ten characters.
    const CString file = GetModuleVersionString("FileVersion");
    // Twelve is two blanks plus the ten characters of the date. The assertion guards the indexing
    // into date below.
    ASSERT_EQ(file.GetLength(), version.GetLength() + 12);
    EXPECT_EQ(file.Left(version.GetLength() + 2), version + "  ");
    const CString date = file.Right(10);
    EXPECT_EQ(date.SpanIncluding("0123456789-"), date);
    EXPECT_EQ(date[4], '-');
    EXPECT_EQ(date[7], '-');
    EXPECT_EQ(GetModuleVersionString("productname"), "Pelgo Samtrak");
    EXPECT_EQ(GetModuleVersionString("LegalTrademarks"), "?");
    EXPECT_EQ(GetVersionString(filesys::GetRunningProgramPath(), "ProductName"), "Pelgo Samtrak");
}

TEST(VersionInfo, OtherFilesHaveNone) {
    TempFolder tmp;
    tmp.Write("other", "MZ");
    EXPECT_EQ(GetVersionString(tmp.Cp1252() + "other", "ProductName"), "?");
    EXPECT_EQ(GetVersionString(tmp.Cp1252() + "missing", "ProductName"), "?");
    CModuleVersion version;
    EXPECT_FALSE(version.Load((tmp.Cp1252() + "other").c_str()));
    // A failed Load leaves the code page at 1252.
    EXPECT_EQ(version.GetCodePage(), 1252);
    EXPECT_EQ(version.GetStringValue("ProductName"), "");
}

TEST(VersionInfo, ModuleVersionOfTheProgram) {
    CModuleVersion version;
    EXPECT_EQ(version.GetStringValue("ProductName"), "");  // nothing loaded
    ASSERT_TRUE(version.Load());
    EXPECT_EQ(version.signature, kFixedFileInfoSignature);
    EXPECT_EQ(version.GetLanguage(), 0x041D);
    // 04E4 hex is 1252.
    EXPECT_EQ(version.GetCodePage(), 0x04E4);
    EXPECT_EQ(version.GetStringValue("ProductName"), "Pelgo Samtrak");
    EXPECT_EQ(version.GetStringValue("Missing"), "");
    // The fixed part carries the same version as the strings.
    const CString text = GetModuleVersionString("FileVersion");
    // The conversion stops at the first dot, leaving the major number, which the upper 16 bits
    // hold.
    const int major = atoi(text);
    EXPECT_EQ(version.fileVersionMS >> 16, static_cast<uint32_t>(major));
    EXPECT_TRUE(version.Load(filesys::GetRunningProgramPath()));
}
