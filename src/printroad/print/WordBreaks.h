// Where a word too wide for its line may break: between the parts of a
// compound word, the line ending with a hyphen ("Moder-" / "bolaget"). The
// words and their parts come from a list written out in full, not from
// rules: a word the list does not hold has no break, and a line printer
// never breaks it but whole.
#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CWordBreaks {
public:
    CWordBreaks() = default;
    // Each entry is a word with a hyphen between its parts
    // ("Omräknings-differenser"); the same word written twice keeps the
    // parts of its first entry. Letter case does not count (cp1252).
    explicit CWordBreaks(std::span<const char* const> compounds);

    // The offsets into the word after which it may break, ascending; none
    // for a word the list does not hold. Punctuation before and after the
    // word ("(", ",", ".", ":", ")") does not count.
    std::vector<size_t> BreaksIn(std::string_view word) const;
    bool IsEmpty() const { return m_words.empty(); }

private:
    // The words folded to lower case, with their break offsets.
    std::map<std::string, std::vector<size_t>, std::less<>> m_words;
};

// The pieces a word prints in when it breaks at every break offset: each
// piece but the last with its hyphen.
std::vector<std::string> WordPieces(std::string_view word, const std::vector<size_t>& breaks);
