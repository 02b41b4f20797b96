// Where a word too wide for its room breaks: only between the parts of a
// compound of the list, with a hyphen; what has no such break is broken
// where it fills the room. The rooms are measured on the fixed-metrics
// device, and each boundary is hit exactly (the room of a piece and one
// twip less).
#include "printroad/print/WordBreaks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "printroad/PrintTestSupport.h"
#include "printroad/print/LinePrint.h"

using namespace printtest;

namespace {

const char* const kCompounds[] = {"Omräknings-differenser", "check-räknings-kredit", "moder-bolaget", "-tillskjutet",
                                  "Balanserad-"};

TEST(WordBreaks, TheListGivesTheOffsetsOfItsPartsWhateverTheCaseAndTheSurroundingPunctuation) {
    const CWordBreaks breaks(kCompounds);
    struct Case {
        const char* name;
        const char* word;
        std::vector<size_t> offsets;
    };
    const Case cases[] = {
        {"two parts", "Omräkningsdifferenser", {10}},
        {"three parts", "checkräkningskredit", {5, 13}},
        {"another case", "MODERBOLAGET", {5}},
        {"punctuation before and after", "(Moderbolaget),", {6}},
        {"a word the list does not hold", "Moderbolag", {}},
        {"a hyphen at the start marks no part", "tillskjutet", {}},
        {"a hyphen at the end marks no part", "Balanserad", {}},
        {"only punctuation", "().", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(breaks.BreaksIn(c.word), c.offsets);
    }
    EXPECT_TRUE(CWordBreaks().IsEmpty());
    EXPECT_EQ(WordPieces("checkräkningskredit", {5, 13}),
              (std::vector<std::string>{"check-", "räknings-", "kredit"}));
    EXPECT_EQ(WordPieces("Moderbolaget", {}), (std::vector<std::string>{"Moderbolaget"}));
}

class WrapAtCompoundsTest : public LinePrintTest {
protected:
    void SetUp() override {
        LinePrintTest::SetUp();
        lp.SetFont("Arial", 0x20, 10, false, false, false, false);
    }
    int Width(const char* text) { return lp.LineWidth(text); }
    std::vector<std::string> Wrap(const char* text, int room) {
        std::vector<std::string> out;
        for (const CString& line : lp.WrapLinesToWidth(text, room, nullptr, &breaks)) out.push_back(line.str());
        return out;
    }
    const CWordBreaks breaks{kCompounds};
};

TEST_F(WrapAtCompoundsTest, AWordWiderThanItsRoomBreaksAfterTheLastPartThatFitsWithItsHyphen) {
    using Lines = std::vector<std::string>;
    struct Case {
        const char* name;
        const char* text;
        const char* roomOf;  // the room is this text's width ...
        int less;            // ... less this many twips
        Lines lines;
    };
    const Case cases[] = {
        {"the whole word fits", "Omräkningsdifferenser", "Omräkningsdifferenser", 0, {"Omräkningsdifferenser"}},
        {"a twip less: at the compound", "Omräkningsdifferenser", "Omräkningsdifferenser", 1,
         {"Omräknings-", "differenser"}},
        {"the first part and its hyphen exactly", "Omräkningsdifferenser", "Omräknings-", 0,
         {"Omräknings-", "differenser"}},
        // No part fits with its hyphen: the word has no break left and is
        // broken where it fills the room, as a word outside the list is.
        {"a twip less than the part", "Omräkningsdifferenser", "Omräknings-", 1,
         {"Omräknings", "differense", "r"}},
        {"three parts, two fit", "checkräkningskredit", "checkräknings-", 0, {"checkräknings-", "kredit"}},
        {"three parts, one at a time", "checkräkningskredit", "räknings-", 0, {"check-", "räknings-", "kredit"}},
        {"punctuation stays with its part", "(Moderbolaget),", "bolaget),", 0, {"(Moder-", "bolaget),"}},
        {"between words first, a word that fits its own line whole", "Eget kapital i Moderbolaget",
         "Eget kapital i", 0, {"Eget kapital i", "Moderbolaget"}},
        {"a word outside the list", "Samtrakjusteringar", "Samtrakjust", 0, {"Samtrakjust", "eringar"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Wrap(c.text, Width(c.roomOf) - c.less), c.lines);
    }
}

// The widest piece a text may be broken into without breaking inside a
// word: a room this wide keeps every word whole, a twip less does not.
TEST_F(WrapAtCompoundsTest, TheWidestPieceIsTheRoomThatKeepsEveryWordWhole) {
    const char* text = "Belopp vid Omräkningsdifferenser";
    const int widest = lp.WidestPiece(text, nullptr, &breaks);
    EXPECT_EQ(widest, std::max(Width("Omräknings-"), Width("differenser")));
    EXPECT_EQ(lp.WidestPiece(text), Width("Omräkningsdifferenser"));
    EXPECT_EQ(Wrap(text, widest), (std::vector<std::string>{"Belopp vid", "Omräknings-", "differenser"}));
    const std::vector<std::string> tooNarrow = Wrap(text, widest - 1);
    EXPECT_EQ(tooNarrow, (std::vector<std::string>{"Belopp vid", "Omräknings", "differense", "r"}));
}

}  // namespace
