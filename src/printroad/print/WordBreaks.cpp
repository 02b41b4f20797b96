/*
 * Cuts compound words at places taken from a list. The constructor turns each hyphenated entry
 * into a lower-case key and the offsets where its parts meet. BreaksIn folds a printed word the
 * same way to find it and answers with offsets, which WordPieces uses to build the pieces.
 */
#include "printroad/print/WordBreaks.h"

#include "platform/CharCase.h"

namespace {

std::string FoldedWord(std::string_view word) {
    std::string folded(word);
    for (char& c : folded) c = cp1252::ToLower(c);
    return folded;
}

bool IsWordEdgePunctuation(char c) {
    return c == '(' || c == ')' || c == ',' || c == '.' || c == ':' || c == ';' || c == '"' || c == '\'';
}

}  // namespace

CWordBreaks::CWordBreaks(std::span<const char* const> compounds) {
    for (const char* entry : compounds) {
        if (!entry) continue;
        std::string word;
        std::vector<size_t> breaks;
        for (const char* p = entry; *p; ++p) {
            if (*p == '-') {
                // A hyphen at either end, or two together, marks no part.
                if (!word.empty() && p[1] && p[1] != '-' && (breaks.empty() || breaks.back() != word.size()))
                    breaks.push_back(word.size());
                continue;
            }
            word += *p;
        }
        if (word.empty() || breaks.empty()) continue;
        m_words.emplace(FoldedWord(word), std::move(breaks));
    }
}

std::vector<size_t> CWordBreaks::BreaksIn(std::string_view word) const {
    size_t first = 0;
    size_t last = word.size();
    while (first < last && IsWordEdgePunctuation(word[first])) ++first;
    while (last > first && IsWordEdgePunctuation(word[last - 1])) --last;
    const auto found = m_words.find(FoldedWord(word.substr(first, last - first)));
    if (found == m_words.end()) return {};
    std::vector<size_t> breaks;
    // The entry "Moder-bolaget" is stored with the break 5. In "(Moderbolaget)" the word itself
    // starts at 1, so the answer is 6, and WordPieces makes "(Moder-" and "bolaget)" of it.
    for (const size_t at : found->second) breaks.push_back(first + at);
    return breaks;
}

std::vector<std::string> WordPieces(std::string_view word, const std::vector<size_t>& breaks) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (const size_t at : breaks) {
        // An offset at 0, at the word's end or not past the previous one would give an empty
        // piece.
        if (at <= start || at >= word.size()) continue;
        pieces.push_back(std::string(word.substr(start, at - start)) + "-");
        start = at;
    }
    pieces.emplace_back(word.substr(start));
    return pieces;
}
