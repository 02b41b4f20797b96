#include <gtest/gtest.h>

#include "uiframework/text/QtText.h"

TEST(QtText, SwedishLettersAndEuroCrossIntact) {
    const CString text("Årets resultat 5 € (öre)");
    const QString q = ToQString(text);
    // A u"" literal is UTF-16 whatever the narrow execution character set.
    EXPECT_EQ(q, QString::fromUtf16(u"Årets resultat 5 € (öre)"));
    EXPECT_EQ(FromQString(q), text);
}

TEST(QtText, Cp1252CrossesBothWays) {
    struct Case { const char* cp1252; const char16_t* utf16; };
    const Case cases[] = {
        {"", u""},
        {"\xC5r \xE5\xE4\xF6 \xC4\xD6", u"\u00C5r \u00E5\u00E4\u00F6 \u00C4\u00D6"},
        {"\x80 \x96 \x93x\x94 \x8A", u"\u20AC \u2013 \u201Cx\u201D \u0160"},
        {"\x81\x8D", u"\u0081\u008D"},  // undefined bytes survive as C1 controls
    };
    for (const Case& c : cases) {
        const QString q = ToQString(CString(c.cp1252));
        EXPECT_EQ(q, QString::fromUtf16(c.utf16)) << c.cp1252;
        EXPECT_EQ(FromQString(q), c.cp1252);
    }
    EXPECT_EQ(ToQString("\xF6"), QString::fromUtf16(u"\u00F6"));
}

TEST(QtText, CharactersOutsideCp1252BecomeQuestionMarks) {
    EXPECT_EQ(FromQString(QString("a") + QChar(0x4E2D) + "b"), "a?b");
    EXPECT_EQ(FromQString(QString::fromUtf16(u"x\U0001F600y")), "x?y");  // one mark for a surrogate pair
}
