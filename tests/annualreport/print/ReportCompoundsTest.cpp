// The compounds the printed report may break a word of a narrow column
// at: each is a word of the shipped report and statement templates, and the
// words the accountants found broken inside themselves break at
// their parts.
#include "annualreport/print/ReportCompounds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "MallFiles.h"
#include "platform/CharCase.h"

namespace {

const char* const kListed[] = {
#include "annualreport/print/ReportCompounds.inc"
};

std::string Folded(std::string text) {
    for (char& c : text) c = cp1252::ToLower(c);
    return text;
}

// Every shipped template file's bytes, folded to lower case.
std::string ShippedTexts() {
    std::string all;
    for (const auto& entry : std::filesystem::directory_iterator(malltest::ShippedFilePath("")))
        if (entry.is_regular_file()) all += Folded(malltest::ReadBytes(entry.path().string())) + "\n";
    return all;
}

bool IsLetter(char c) { return cp1252::ToLower(c) != cp1252::ToUpper(c); }

TEST(ReportCompounds, EveryListedWordIsAWordOfTheShippedTexts) {
    const std::string texts = ShippedTexts();
    ASSERT_GT(texts.size(), 100000u);
    ASSERT_GT(std::size(kListed), 50u);
    for (const char* entry : kListed) {
        SCOPED_TRACE(entry);
        std::string word;
        for (const char* p = entry; *p; ++p)
            if (*p != '-') word += *p;
        EXPECT_NE(ReportWordBreaks().BreaksIn(word), std::vector<size_t>()) << "listed with its parts";
        // A whole word: no letter right before or after it.
        bool whole = false;
        const std::string folded = Folded(word);
        for (size_t at = texts.find(folded); at != std::string::npos && !whole; at = texts.find(folded, at + 1))
            whole = (at == 0 || !IsLetter(texts[at - 1])) &&
                    (at + folded.size() == texts.size() || !IsLetter(texts[at + folded.size()]));
        EXPECT_TRUE(whole) << "a word of the shipped texts";
    }
}

TEST(ReportCompounds, TheWordsFoundBrokenInsideThemselvesBreakAtTheirParts) {
    struct Case {
        const char* word;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"Omräkningsdifferenser", {"Omräknings-", "differenser"}},
        {"Moderbolaget", {"Moder-", "bolaget"}},
        {"Anläggningstillgångar", {"Anläggnings-", "tillgångar"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(WordPieces(c.word, ReportWordBreaks().BreaksIn(c.word)), c.pieces);
    }
}

}  // namespace
