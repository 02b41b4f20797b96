// Field references with flag letters: which texts are references, their
// flags and names, the flag tests, the row flags and the matrix's
// references.
#include <gtest/gtest.h>

#include "model/data/FieldReference.h"

namespace {

TEST(FieldReferenceTest, SplitAtTheFirstDotExceptTheSignatoryTitles) {
    struct Case {
        const char* text;
        bool reference;
        const char* flags;
        const char* name;
    };
    // Only the first dot splits, so "K.a.b" gives the flags "K" and the name "a.b". Either side
    // may be empty and the text is still a reference. The titles are recognised in any letter
    // case, but a leading space is enough to make " Aukt. rev" split like any other text.
    const Case cases[] = {
        {"KF.Nettoomsättning", true, "KF", "Nettoomsättning"},
        {"TKF.EKB4", true, "TKF", "EKB4"},
        {"K.a.b", true, "K", "a.b"},
        {".Namn", true, "", "Namn"},
        {"K.", true, "K", ""},
        {"Namn", false, "", ""},
        {"", false, "", ""},
        {"Aukt. rev", false, "", ""},
        {"AUKT. REV.", false, "", ""},
        {"Styrelseordf.", false, "", ""},
        {"Godk. rev", false, "", ""},
        {"godk. rev.", false, "", ""},
        {"STYRELSELED.", false, "", ""},
        // Only the whole title is exempt.
        {"K.Aukt. rev", true, "K", "Aukt. rev"},
        {" Aukt. rev", true, " Aukt", " rev"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The outputs start with junk to show that both are emptied when the text is no reference,
        // so callers never see old values.
        CString flags = "x";
        CString name = "y";
        EXPECT_EQ(SplitFieldReference(c.text, flags, name), c.reference);
        EXPECT_EQ(flags, c.flags);
        EXPECT_EQ(name, c.name);
        CString only = "z";
        EXPECT_EQ(GetFieldReferenceFlags(c.text, only), c.reference);
        EXPECT_EQ(only, c.flags);
    }
}

TEST(FieldReferenceTest, FlagLettersInEitherCase) {
    struct Case {
        const char* text;
        char letter;
        bool has;
    };
    // Only letters before the dot count: "K.TF" has no T flag. An exempt title has no flags, so
    // the A of "Aukt. rev" isn't found.
    const Case cases[] = {
        {"kf.Namn", 'K', true}, {"KF.Namn", 'f', true}, {"KF.Namn", 'T', false}, {"K.TF", 'T', false},
        {"Namn", 'N', false},   {"Aukt. rev", 'A', false}, {"tkf.x", 'T', true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(HasFieldReferenceFlag(c.text, c.letter), c.has);
    }
    EXPECT_EQ(MakeRowReferenceFlags(true), "TKF");
    EXPECT_EQ(MakeRowReferenceFlags(false), "TMF");
    // Row flags come without the dot; the caller adds it and the name to form a reference.
    EXPECT_TRUE(HasFieldReferenceFlag(MakeRowReferenceFlags(false) + ".EKB4", 'M'));
}

TEST(FieldReferenceTest, MatrixReferencesHaveNoDigitAndNoT) {
    struct Case {
        const char* text;
        bool matrix;
    };
    // The rule looks at the flags alone: "KF.Namn 2" passes because its digit is in the name,
    // while "K2.Namn" fails. A T in either case rules a reference out, empty flags do not, and a
    // text that is no reference is never a matrix reference.
    const Case cases[] = {
        {"KF.Antal anställda", true}, {"D.Namn", true},   {".Namn", true},      {"T1.Namn", false},
        {"t.Namn", false},            {"K2.Namn", false}, {"KF.Namn 2", true},  {"Namn", false},
        {"Aukt. rev", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsMatrixReference(c.text), c.matrix);
    }
    EXPECT_TRUE(ContainsDigit("ab7"));
    EXPECT_FALSE(ContainsDigit("abc"));
    EXPECT_FALSE(ContainsDigit(""));
    // Superscript digits of cp1252 are no decimal digits.
    EXPECT_FALSE(ContainsDigit("x\xB2\xB3\xB9"));
}

}  // namespace
