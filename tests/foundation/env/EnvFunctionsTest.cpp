/*
 * Checks the environment helpers one group at a time: locale texts, module names, system error
 * texts, string comparison and resizable memory blocks. The locale provider and errno are shared
 * state, so the tests set them just before use, and the locale test puts the default back. The
 * memory tests pass the block pointer by reference, since a resize may move the block and a free
 * sets it to null. Failures are read from a scripted message output or, when none is installed,
 * from the trace log.
 */
#include <gtest/gtest.h>

#include <memory>

#include "foundation/env/ScriptedMessageOutput.h"

#include <gnu/libc-version.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "foundation/TraceCapture.h"
#include "foundation/env/EnvFunctions.h"
#include "foundation/format/StrUtil.h"
#include "platform/ComponentRegistry.h"

TEST(EnvFunctions, SwedishLocaleByDefaultAndASetProvider) {
    SetUserLocaleProvider({});
    EXPECT_EQ(GetUserLocaleInfo(LOCALE_SDECIMAL), ",");
    EXPECT_EQ(GetUserLocaleInfo(LOCALE_STHOUSAND), "\xA0");
    EXPECT_EQ(GetUserLocaleInfo(LOCALE_SABBREVDAYNAME1), "mån");
    // Day names follow one another from Monday, so an offset of 6 is Sunday. Months work the same
    // way, with 11 for December.
    EXPECT_EQ(GetUserLocaleInfo(LOCALE_SABBREVDAYNAME1 + 6), "sön");
    EXPECT_EQ(GetUserLocaleInfo(LOCALE_SMONTHNAME1), "januari");
    EXPECT_EQ(GetUserLocaleInfo(LOCALE_SMONTHNAME1 + 11), "december");
    EXPECT_EQ(GetUserLocaleInfo(0x7777), "");

    // A set provider replaces the Swedish table entirely. The month it does not know comes back
    // empty instead of falling back to "januari".
    SetUserLocaleProvider([](int item) { return item == LOCALE_SDECIMAL ? CString(".") : CString(); });
    EXPECT_EQ(GetUserLocaleInfo(LOCALE_SDECIMAL), ".");
    EXPECT_EQ(GetUserLocaleInfo(LOCALE_SMONTHNAME1), "");
    SetUserLocaleProvider({});
    EXPECT_EQ(GetUserLocaleInfo(LOCALE_SDECIMAL), ",");
}

TEST(EnvFunctions, UserAndModuleNames) {
    EXPECT_FALSE(GetLoggedOnUserName().IsEmpty());
    int length = -1;
    const CString program = GetModuleFileNameStr(nullptr, &length);
    EXPECT_EQ(length, program.GetLength());
    EXPECT_EQ(program[0], '/');
    // This ties the test to the name of its executable: the path must contain "test_foundation".
    EXPECT_NE(program.Find("test_foundation"), -1);
    // An address inside the C library names the library's file.
    const CString libc = GetModuleFileNameStr(reinterpret_cast<const void*>(&gnu_get_libc_version), &length);
    EXPECT_NE(libc.Find("libc"), -1) << libc.c_str();
}

TEST(EnvFunctions, LastErrorText) {
    // The text is made from errno at the moment of the call, so errno is set directly before each
    // check. This form puts two line breaks first, ready to follow another message, which
    // GetSystemErrorText does not.
    errno = ENOENT;
    EXPECT_EQ(GetLastErrorText(), "\r\n\r\nDet går inte att hitta filen.");
    errno = EACCES;
    EXPECT_EQ(GetLastErrorText(), "\r\n\r\nÅtkomst nekad.");
    EXPECT_EQ(GetSystemErrorText(ENOSPC), "Det finns inte tillräckligt med utrymme på disken.");
    // A code without a text of its own still gives a message, with the number in it.
    EXPECT_EQ(GetSystemErrorText(4242), "Systemfel 4242.");
}

// The component registry's codes have texts of their own and show as the
// program shows a component failure, "%x: %s".
TEST(EnvFunctions, ComponentStatusTexts) {
    const std::pair<HRESULT, const char*> cases[] = {
        {REGDB_E_CLASSNOTREG, "80040154: Klassen är inte registrerad."},
        {E_NOINTERFACE, "80004002: Gränssnittet stöds inte."},
        {E_POINTER, "80004003: Ogiltig pekare."},
        {E_FAIL, "80004005: Ospecificerat fel."},
    };
    for (const auto& [hr, expected] : cases) {
        SCOPED_TRACE(expected);
        EXPECT_EQ(FormatString("%x: %s", hr, GetSystemErrorText(hr)), expected);
    }
}

// Ids without a length give -1, and so do zero and negative ids. Callers must check for that
// before using the result as a size.
TEST(EnvFunctions, TypeMaxTextLength) {
    const std::pair<int, int> cases[] = {{1, -1}, {2, 14}, {3, -1}, {4, 14}, {5, -1}, {6, 10}, {7, 8},
                                         {8, 23}, {11, 23}, {14, 23}, {15, -1}, {16, 13}, {17, 13}, {18, -1},
                                         {19, 23}, {0, -1}, {-3, -1}};
    for (const auto& [id, length] : cases) EXPECT_EQ(GetTypeMaxTextLength(id), length) << id;
}

TEST(EnvFunctions, CompareStringPtrsNoCaseSortsAbsentTextsFirst) {
    std::vector<const char*> texts = {"öl", "Abc", nullptr, "abc", "Zeta", "ål"};
    // qsort hands over the addresses of the elements, so the comparer receives pointers to the
    // text pointers and must look through them to find a null text.
    std::qsort(texts.data(), texts.size(), sizeof(const char*),
               [](const void* a, const void* b) { return CompareStringPtrsNoCase(a, b); });
    EXPECT_EQ(texts[0], nullptr);
    // Places 1 and 2 are left unchecked: "Abc" and "abc" compare equal, and qsort promises no
    // order between equals.
    EXPECT_STREQ(texts[3], "Zeta");
    EXPECT_STREQ(texts[4], "ål");
    EXPECT_STREQ(texts[5], "öl");
    const char* a = "ABC";
    const char* b = "abc";
    const char* none = nullptr;
    EXPECT_EQ(CompareStringPtrsNoCase(&a, &b), 0);
    EXPECT_EQ(CompareStringPtrsNoCase(&none, &a), -1);
    EXPECT_EQ(CompareStringPtrsNoCase(&a, &none), 1);
    EXPECT_EQ(CompareStringPtrsNoCase(&none, &none), 0);
    // A null argument is not the same as a pointer to a null text: it compares equal, where the
    // absent text above sorted first.
    EXPECT_EQ(CompareStringPtrsNoCase(nullptr, &a), 0);
}

TEST(EnvFunctions, SignClassAndFindChar) {
    // The result is 2 when just one value is negative, 1 when both are and 0 when neither is. Zero
    // counts as not negative, so (0, -1) gives 2.
    EXPECT_EQ(SignClass64(0, -1), 2);
    EXPECT_EQ(SignClass64(-5, -1), 1);
    EXPECT_EQ(SignClass64(0, 0), 0);
    EXPECT_EQ(SignClass64(INT64_MIN, 7), 2);
    const char* text = "Årets resultat";
    // The match at offset 1 shows that "Å" takes a single byte in these texts.
    EXPECT_EQ(FindChar(text, 'r'), text + 1);
    EXPECT_EQ(FindChar(text, '\xC5'), text);
    EXPECT_EQ(FindChar(text, 'x'), nullptr);
    EXPECT_EQ(FindChar(nullptr, 'x'), nullptr);
}

TEST(EnvFunctions, MovableMemoryBlocks) {
    void* block = AllocGlobalMem(16, GMEM_ZEROINIT);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GetGlobalMemSize(block), 16u);
    const std::vector<char> zeros(16, 0);
    EXPECT_EQ(std::memcmp(block, zeros.data(), 16), 0);
    std::memcpy(block, "abcdefghijklmnop", 16);

    EXPECT_TRUE(ReAllocGlobalMem(block, 64, GMEM_ZEROINIT));
    EXPECT_EQ(GetGlobalMemSize(block), 64u);
    EXPECT_EQ(std::memcmp(block, "abcdefghijklmnop", 16), 0);
    // Only the 48 bytes added after the first 16 are zeroed; the old contents were checked just
    // above.
    EXPECT_EQ(std::memcmp(static_cast<char*>(block) + 16, std::vector<char>(48, 0).data(), 48), 0);

    EXPECT_TRUE(EnsureGlobalMemSize(block, 32, 100, 0));
    EXPECT_EQ(GetGlobalMemSize(block), 64u);  // large enough already
    // The extra room is added to the size asked for, not to the old size: 65 + 100 = 165.
    EXPECT_TRUE(EnsureGlobalMemSize(block, 65, 100, 0));
    EXPECT_EQ(GetGlobalMemSize(block), 165u);
    EXPECT_EQ(std::memcmp(block, "abcdefghijklmnop", 16), 0);

    EXPECT_TRUE(FreeGlobalMem(block));
    EXPECT_EQ(block, nullptr);
    // The first call set the pointer to null, and freeing null counts as success.
    EXPECT_TRUE(FreeGlobalMem(block));
}

TEST(EnvFunctions, AFailedResizeKeepsTheOldBlockAndReports) {
    auto output = std::make_unique<CScriptedMessageOutput>();
    void* block = AllocGlobalMem(8, 0);
    ASSERT_NE(block, nullptr);
    // Seven letters and the terminator fill the 8 bytes exactly.
    std::memcpy(block, "kvarstå", 8);
    void* const before = block;

    // 2 to the power of 40 bytes is 1 TiB, a request meant to fail.
    EXPECT_FALSE(ReAllocGlobalMem(block, size_t{1} << 40, 0));
    EXPECT_EQ(block, before);
    EXPECT_EQ(std::memcmp(block, "kvarstå", 8), 0);  // still readable: ASan would object otherwise
    EXPECT_EQ(GetGlobalMemSize(block), 8u);

    EXPECT_FALSE(EnsureGlobalMemSize(block, size_t{1} << 40, 0, 0));
    EXPECT_EQ(block, before);
    EXPECT_EQ(AllocGlobalMem(size_t{1} << 40, 0), nullptr);
    void* none = nullptr;
    EXPECT_FALSE(EnsureGlobalMemSize(none, 4, 0, 0));  // a block of size 0
    // One box for each failure: the resize, the two calls to EnsureGlobalMemSize and the plain
    // allocation.
    ASSERT_EQ(output->boxes.size(), 4u);
    EXPECT_EQ(output->boxes[0].text, "Out of memory");
    EXPECT_EQ(output->boxes[0].type & MB_ICONMASK, MB_ICONWARNING);
    EXPECT_EQ(output->boxes[0].helpId, kDefaultMessageHelpId);
    EXPECT_EQ(output->beeps, 4);
    FreeGlobalMem(block);
    output.reset();  // without an output the warning goes to the trace log

    TraceCapture trace;
    EXPECT_EQ(AllocGlobalMem(size_t{1} << 40, 0), nullptr);
    ASSERT_EQ(trace.lines.size(), 1u);
    EXPECT_EQ(trace.lines[0], "Message box without user interface: Out of memory");
}
