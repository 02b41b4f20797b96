/*
 * Checks the description of a Linux system built from three texts: the content of an os-release
 * file, the kernel release and the machine name. Giving these texts to the constructor makes the
 * results independent of the machine the tests run on; only the last test lets the class read the
 * running system. The description joins distribution, bitness and kernel, and leaves out parts
 * that are unknown.
 */
#include "foundation/env/OSVersionInfo.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(OSVersionInfo, DescribesDistributionBitnessAndKernel) {
    const COSVersionInfo info(
        "NAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n",
        "6.1.0-18-amd64", "x86_64");
    EXPECT_EQ(info.GetText(), "Debian GNU/Linux 12 (bookworm), 64-bit (Linux 6.1.0-18-amd64)");
    EXPECT_EQ(info.GetEdition(), "Debian GNU/Linux 12 (bookworm)");
    // The version numbers come from the kernel release, not the distribution: 6.1.0-18-amd64 gives
    // 6, 1 and build 0.
    EXPECT_EQ(info.GetMajorVersion(), 6);
    EXPECT_EQ(info.GetMinorVersion(), 1);
    EXPECT_EQ(info.GetBuild(), 0);
    EXPECT_TRUE(info.Is64Bit());
    EXPECT_EQ(info.GetServicePack(), "");
}

TEST(OSVersionInfo, EveryWindowsFlagAnswersAsAModernSystem) {
    const COSVersionInfo info("", "", "");
    EXPECT_TRUE(info.IsModernWindows());
    EXPECT_TRUE(info.IsVistaOrLater());
    for (bool flag : {info.IsWin32s(), info.IsWin95(), info.IsWin98(), info.IsWinME(), info.IsWinNT(),
                      info.IsWin2000(), info.IsWinXP(), info.IsWinServer2003(), info.IsVista(),
                      info.IsWinServer2008(), info.IsWin7(), info.IsWinServer2008R2(), info.IsWin8(),
                      info.IsWinServer2012(), info.IsServer()})
        EXPECT_FALSE(flag);
    EXPECT_EQ(info.GetText(), "Linux");
}

TEST(OSVersionInfo, OsReleaseForms) {
    // Without PRETTY_NAME the text is NAME and VERSION, and without either it is "Linux". Inside
    // double quotes \" becomes a plain quote, while single quotes keep the backslash.
    const struct {
        const char* osRelease;
        const char* machine;
        const char* text;
    } cases[] = {
        {"NAME=Fedora\nVERSION=\"39 (Workstation Edition)\"\n", "aarch64", "Fedora 39 (Workstation Edition), 64-bit (Linux 5.4.2)"},
        {"PRETTY_NAME='Alpine \\\"edge\\\"'\n", "i686", "Alpine \\\"edge\\\", 32-bit (Linux 5.4.2)"},
        {"PRETTY_NAME=\"Quoted \\\"name\\\"\"\n", "armv7l", "Quoted \"name\", 32-bit (Linux 5.4.2)"},
        {"# comment only\n", "x86_64", "Linux, 64-bit (Linux 5.4.2)"},
    };
    for (const auto& c : cases) EXPECT_EQ(COSVersionInfo(c.osRelease, "5.4.2", c.machine).GetText(), c.text);
    const COSVersionInfo info("", "5.4.2", "x86_64");
    EXPECT_EQ(info.GetBuild(), 2);
}

TEST(OSVersionInfo, TextIntoABufferIsCutToFit) {
    const COSVersionInfo info("PRETTY_NAME=\"" + std::string(300, 'x') + "\"\n", "6.1", "x86_64");
    char buffer[256];
    // Filled with a character other than zero, so the terminator found at 255 must have been
    // written by GetText.
    std::memset(buffer, '#', sizeof buffer);
    info.GetText(buffer);
    EXPECT_EQ(std::strlen(buffer), 255u);
    EXPECT_EQ(CString(buffer), info.GetText().Left(255));
}

TEST(OSVersionInfo, TheRunningSystem) {
    const COSVersionInfo info;
    EXPECT_TRUE(info.IsModernWindows());
    // The host is unknown, so only the fixed part of the text is checked.
    EXPECT_NE(info.GetText().Find("(Linux "), -1);
    EXPECT_GT(info.GetMajorVersion(), 0);
}
