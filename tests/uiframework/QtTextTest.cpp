#include <gtest/gtest.h>

#include "uiframework/QtText.h"

TEST(QtText, SwedishLettersAndEuroCrossIntact) {
    const CString text("Årets resultat 5 € (öre)");
    const QString q = ToQString(text);
    // A u"" literal is UTF-16 whatever the narrow execution character set.
    EXPECT_EQ(q, QString::fromUtf16(u"Årets resultat 5 € (öre)"));
    EXPECT_EQ(FromQString(q), text);
}

TEST(QtText, CharactersOutsideCp1252BecomeQuestionMarks) {
    EXPECT_EQ(FromQString(QString("a") + QChar(0x4E2D) + "b"), "a?b");
}
