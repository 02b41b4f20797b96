/*
 * Pins how CString treats positions, searches, case and null pointers, which callers count on
 * without checking first. Extraction outside the text is clamped instead of failing, a search that
 * finds nothing answers -1, and a null pointer acts as an empty text. The text is held as cp1252
 * bytes, so lengths and positions count one for a Swedish letter. The tests share no state.
 */
#include <gtest/gtest.h>

#include "platform/CString.h"

TEST(CString, ExtractionClampsLikeTheFramework) {
    const CString s("Koncern");
    EXPECT_EQ(s.Left(3), "Kon");
    EXPECT_EQ(s.Left(99), "Koncern");
    EXPECT_EQ(s.Left(-1), "");
    EXPECT_EQ(s.Right(4), "cern");
    EXPECT_EQ(s.Right(99), "Koncern");
    EXPECT_EQ(s.Mid(3), "cern");
    EXPECT_EQ(s.Mid(3, 2), "ce");
    EXPECT_EQ(s.Mid(10), "");
    // A negative start counts as 0 and does not shorten the count: three characters still come
    // out.
    EXPECT_EQ(s.Mid(-2, 3), "Kon");
    EXPECT_EQ(s.GetAt(7), '\0');
}

TEST(CString, FindAndReverseFind) {
    const CString s("a/b/c");
    EXPECT_EQ(s.Find('/'), 1);
    EXPECT_EQ(s.Find('/', 2), 3);
    EXPECT_EQ(s.Find('/', 99), -1);
    EXPECT_EQ(s.Find("b/c"), 2);
    EXPECT_EQ(s.Find("x"), -1);
    EXPECT_EQ(s.ReverseFind('/'), 3);
    EXPECT_EQ(s.FindOneOf("cb"), 2);
}

TEST(CString, TrimReplaceRemoveInsertDelete) {
    CString s(" \t x y \r\n");
    s.Trim();
    EXPECT_EQ(s, "x y");
    CString r("aXbXc");
    EXPECT_EQ(r.Replace("X", "--"), 2);
    EXPECT_EQ(r, "a--b--c");
    EXPECT_EQ(r.Remove('-'), 4);
    EXPECT_EQ(r, "abc");
    r.Insert(1, "12");
    EXPECT_EQ(r, "a12bc");
    r.Delete(1, 2);
    EXPECT_EQ(r, "abc");
    r.Delete(2, 10);
    EXPECT_EQ(r, "ab");
    CString t("xxabxx");
    t.Trim('x');
    EXPECT_EQ(t, "ab");
}

TEST(CString, SwedishLettersFoldCase) {
    CString s("åäöéü abc");
    s.MakeUpper();
    EXPECT_EQ(s, "ÅÄÖÉÜ ABC");
    s.MakeLower();
    EXPECT_EQ(s, "åäöéü abc");
    EXPECT_EQ(CString("Öresund").CompareNoCase("öRESUND"), 0);
}

TEST(CString, BytesAreCp1252) {
    const CString s("Å€");
    ASSERT_EQ(s.GetLength(), 2);
    EXPECT_EQ(static_cast<unsigned char>(s[0]), 0xC5);
    EXPECT_EQ(static_cast<unsigned char>(s[1]), 0x80);
}

TEST(CString, BufferAccess) {
    // Ten characters and the terminator fit, hence the 11 below. ReleaseBuffer without a length
    // measures up to the terminator, so it must follow the write.
    CString s;
    char* b = s.GetBuffer(10);
    std::snprintf(b, 11, "%s", "hej");
    s.ReleaseBuffer();
    EXPECT_EQ(s, "hej");
    EXPECT_EQ(s.GetLength(), 3);
}

TEST(CString, Tokenize) {
    const CString s(";a;;bc;");
    // The position carries the scan between calls; -1 marks the end. Neighbouring separators give
    // no empty tokens.
    int pos = 0;
    EXPECT_EQ(s.Tokenize(";", pos), "a");
    EXPECT_EQ(s.Tokenize(";", pos), "bc");
    EXPECT_EQ(s.Tokenize(";", pos), "");
    EXPECT_EQ(pos, -1);
}

TEST(CString, NullPointersActAsEmpty) {
    CString s(static_cast<const char*>(nullptr));
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(s.Compare(nullptr), 0);
    s += static_cast<const char*>(nullptr);
    EXPECT_TRUE(s == static_cast<const char*>(nullptr));
}
