/*
 * Ties each reserved word's id to its token data and its loaded text. The constant table holds the
 * token data, and each language object loads the texts once, at the same indexes, so one index
 * serves both. Lookup by id is a binary search of the table; recognition of input goes through
 * lists keyed by first byte, which the constructor builds and nothing changes afterwards. Words
 * without a token kind are left out of those lists and are reached by id alone.
 */
#include "annualreport/language/RepLangDb.h"

#include <algorithm>

#include "annualreport/document/RepValueType.h"
#include "foundation/format/ResString.h"

namespace replangdb {

// Rows must stay in ascending id order, because the lookup by id is a binary search. kRepWordCount
// must equal the number of rows: a larger count would pad the end with rows of id 0 and break that
// order, while a smaller one doesn't compile.
constexpr std::array<RepWordInfo, kRepWordCount> kTable = {{
    {kRepWordFormatVersion, kRepTokFormatVersion, -1, false},
    {kRepWordMallFil, kRepTokMallFil, -1, false},
    {kRepWordDataFil, kRepTokDataFil, -1, false},
    {kRepWordSidFot, kRepTokSidFot, -1, true},
    {kRepWordForsida, kRepTokForsida, -1, false},
    {kRepWordAllmText, kRepTokAllmText, -1, false},
    {kRepWordForetagsText, kRepTokForetagsText, -1, false},
    {kRepWordOrgNrText, kRepTokOrgNrText, -1, false},
    {kRepWordTitelText, kRepTokTitelText, -1, false},
    {kRepWordInhText, kRepTokInhText, -1, false},
    {kRepWordK2Bokslut, kRepTokK2Bokslut, -1, false},
    {kRepWordAlt, kRepTokAlt, -1, false},
    {kRepWordBrodText, kRepTokBrodText, -1, true},
    {kRepWordHjalpText, kRepTokHjalpText, -1, true},
    {kRepWordTabell, kRepTokTabell, -1, false},
    {kRepWordKolumn, kRepTokKolumn, -1, false},
    {kRepWordAltChanged, kRepTokAltChanged, -1, false},
    {kRepWordRad, kRepTokRad, -1, false},
    {kRepWordText, kRepTokValueType, kRepTypText, false},
    {kRepWordTal, kRepTokValueType, kRepTypTal, false},
    {kRepWordTalSumma, kRepTokValueType, kRepTypTalSumma, false},
    {kRepWordBelopp, kRepTokValueType, kRepTypBelopp, false},
    {kRepWordBeloppSumma, kRepTokValueType, kRepTypBeloppSumma, false},
    {kRepWordFaltDef, kRepTokFaltDef, -1, false},
    {kRepWordQuote, kRepTokNone, -1, false},
    {kRepWordTextSlut, kRepTokNone, -1, false},
    {kRepWordBackslash, kRepTokNone, -1, false},
    {kRepWordLineEnd, kRepTokNone, -1, false},
    {kRepWordNotDef, kRepTokNotDef, -1, false},
    {63031, kRepTokRub, 1, false},
    {63032, kRepTokRub, 2, false},
    {63033, kRepTokRub, 3, false},
    {63034, kRepTokRub, 4, false},
    {63035, kRepTokRub, 5, false},
    {kRepWordSidRubrik, kRepTokSidRubrik, -1, true},
    {kRepWordFF, kRepTokFF, -1, false},
    {kRepWordDefault, kRepTokDefault, -1, false},
    {kRepWordIngenLinje, kRepTokIngenLinje, -1, false},
    {kRepWordTypsnitt, kRepTokTypsnitt, -1, false},
    {kRepWordStorlek, kRepTokStorlek, -1, false},
    {kRepWordFet, kRepTokFet, -1, false},
    {kRepWordKursiv, kRepTokKursiv, -1, false},
    {kRepWordUnderstruken, kRepTokUnderstruken, -1, false},
    {kRepWordTextPlacering, kRepTokTextPlacering, -1, false},
    {kRepWordRadAvstand, kRepTokRadAvstand, -1, false},
    {kRepWordIngarEjISumma, kRepTokIngarEjISumma, -1, false},
    {kRepWordDelRubrik, kRepTokDelRubrik, -1, false},
    {kRepWordStamAvNot, kRepTokStamAvNot, -1, false},
    {kRepWordFgStamAvNot, kRepTokFgStamAvNot, -1, false},
    {kRepWordTal0, kRepTokValueType, kRepTypTal0, false},
    {kRepWordTal1, kRepTokValueType, kRepTypTal1, false},
    {kRepWordTal2, kRepTokValueType, kRepTypTal2, false},
    {kRepWordKolumnBredd, kRepTokKolumnBredd, -1, false},
    {kRepWordInaktiv, kRepTokInaktiv, -1, false},
    {kRepWordVisaSidHuvud, kRepTokVisaSidHuvud, -1, false},
    {kRepWordVisaSidNum, kRepTokVisaSidNum, -1, false},
    {kRepWordPaborjaSidNum, kRepTokPaborjaSidNum, -1, false},
    {kRepWordSamtrakStamAvNot, kRepTokSamtrakStamAvNot, -1, false},
    {kRepWordSamtrakFgStamAvNot, kRepTokSamtrakFgStamAvNot, -1, false},
    {kRepWordNySumma, kRepTokNySumma, -1, false},
    {kRepWordCellAvrundDiff, kRepTokCellAvrundDiff, -1, false},
    {kRepWordSkrivUtHeader, kRepTokSkrivUtHeader, -1, false},
    {kRepWordArInfo, kRepTokArInfo, -1, false},
    {kRepWordDocId, kRepTokDocId, -1, false},
    {kRepWordKopplingsRef, kRepTokKopplingsRef, -1, false},
    {kRepWordKopplingsRadRef, kRepTokKopplingsRadRef, -1, false},
    {kRepWordKopplingAltIx, kRepTokKopplingAltIx, -1, false},
    {kRepWordKopplingRadNiva, kRepTokKopplingRadNiva, -1, false},
    {kRepWordTalText, kRepTokValueType, kRepTypTalText, false},
    {kRepWordNotRef, kRepTokValueType, kRepTypNotRef, false},
    {kRepWordStatus, kRepTokStatus, -1, false},
    {kRepWordXbrlAlt, kRepTokXbrlAlt, -1, false},
    {kRepWordXbrlTax, kRepTokXbrlTax, -1, false},
    {kRepWordXbrlNoExport, kRepTokXbrlNoExport, -1, false},
    {kRepWordXbrlTuple, kRepTokXbrlTuple, -1, false},
    {kRepWordXbrlInstant, kRepTokXbrlInstant, -1, false},
    {kRepWordXbrlCredit, kRepTokXbrlCredit, -1, false},
    {kRepWordVersionAlt, kRepTokVersionAlt, -1, false},
    {kRepWordXbrlText, kRepTokXbrlText, -1, false},
    {kRepWordXbrlProcent, kRepTokXbrlProcent, -1, false},
    {kRepWordXbrlAndelar, kRepTokXbrlAndelar, -1, false},
    {kRepWordXbrlTeckenVand, kRepTokXbrlTeckenVand, -1, false},
    {kRepWordXbrlIngaende, kRepTokXbrlIngaende, -1, false},
    {kRepWordK2Alt, kRepTokK2Alt, -1, false},
    {kRepWordK2NoDefault, kRepTokK2NoDefault, -1, false},
    {kRepWordK2Default, kRepTokK2Default, -1, false},
    {kRepWordK2Oblig, kRepTokK2Oblig, -1, false},
    {kRepWordK2Locked, kRepTokK2Locked, -1, false},
    {kRepWordK2RowsLocked, kRepTokK2RowsLocked, -1, false},
    {kRepWordK2Rub, kRepTokK2Rub, -1, false},
    {kRepWordK2Only, kRepTokK2Only, -1, false},
    {kRepWordXbrlKolumnElementName, kRepTokXbrlKolumnElementName, -1, false},
    {kRepWordXbrlPeriod, kRepTokXbrlPeriod, -1, false},
    {kRepWordK1Bokslut, kRepTokK1Bokslut, -1, false},
    {kRepWordK3Bokslut, kRepTokK3Bokslut, -1, false},
    {kRepWordK3Alt, kRepTokK3Alt, -1, false},
    {kRepWordK3NoDefault, kRepTokK3NoDefault, -1, false},
    {kRepWordK3Default, kRepTokK3Default, -1, false},
    {kRepWordK3Only, kRepTokK3Only, -1, false},
    {kRepWordK3Rub, kRepTokK3Rub, -1, false},
    {kRepWordK3RadOnly, kRepTokK3RadOnly, -1, false},
}};

// The index of an id in the table; -1 when it is none of the words.
int IndexOfWord(unsigned id) {
    // Finds the first row whose id is not below the one asked for. The ids have gaps, so the row
    // found may belong to another word: 63012 lands on index 11, which holds 63013, and the
    // comparison below turns that into -1.
    const auto found = std::lower_bound(kTable.begin(), kTable.end(), id,
                                        [](const RepWordInfo& info, unsigned key) { return info.id < key; });
    return found != kTable.end() && found->id == id ? static_cast<int>(found - kTable.begin()) : -1;
}

// One shared empty text, so that a lookup that fails can still return a reference that outlives
// the call.
const CString& EmptyWord() {
    static const CString empty;
    return empty;
}

}  // namespace replangdb

const std::array<RepWordInfo, kRepWordCount>& GetRepWordTable() { return replangdb::kTable; }

// Loads all the texts first to last, files each matchable word under its first byte, and sorts the
// lists once they are full.
CRepLangDb::CRepLangDb() {
    for (int i = 0; i < kRepWordCount; ++i) {
        const RepWordInfo& info = replangdb::kTable[static_cast<size_t>(i)];
        m_words[static_cast<size_t>(i)] = LoadResString(info.id);
        const CString& word = m_words[static_cast<size_t>(i)];
        // An empty word has no first byte to file it under, and as a prefix it would match any
        // input. The kindless markers keep their text in m_words but can't be matched as keywords.
        if (info.kind == kRepTokNone || word.IsEmpty()) continue;
        // The cast keeps cp1252 letters above 127 in range: where char is signed, byte 0xC5 would
        // be -59 instead of index 197. The word's index fits in one byte as long as the table has
        // at most 256 rows.
        m_byFirstByte[static_cast<unsigned char>(word[0])].push_back(static_cast<unsigned char>(i));
    }
    // Longest first lets the matcher stop at its first hit. A word "ALT" tried before "ALT*" would
    // take the input "ALT*" and leave the asterisk behind. Words of equal length keep their id
    // order, so of two identical texts the lower id wins.
    for (auto& bucket : m_byFirstByte)
        std::stable_sort(bucket.begin(), bucket.end(), [this](unsigned char a, unsigned char b) {
            return m_words[a].GetLength() > m_words[b].GetLength();
        });
}

// The reference points into this object or to the shared empty text. The lexer stores its address
// in tokens, so this object has to outlive them. A word missing from the string table and an
// unknown id both give an empty text.
const CString& CRepLangDb::GetWord(unsigned id) const {
    const int index = replangdb::IndexOfWord(id);
    return index >= 0 ? m_words[static_cast<size_t>(index)] : replangdb::EmptyWord();
}

// Expects text to start just after the backslash, which the lexer has already dropped. On a match,
// length is the number of bytes to drop next; on null it is left untouched.
const RepWordInfo* CRepLangDb::MatchWord(std::string_view text, int& length) const {
    if (text.empty()) return nullptr;
    for (const unsigned char index : m_byFirstByte[static_cast<unsigned char>(text.front())]) {
        const std::string_view word = m_words[index].view();
        // When text is shorter than the word, substr yields just what is left, so the comparison
        // fails without reading past the end.
        if (text.substr(0, word.size()) == word) {
            length = static_cast<int>(word.size());
            return &replangdb::kTable[index];
        }
    }
    return nullptr;
}

const CString* CRepLangDb::GetValueTypeWord(int code) const {
    for (int i = 0; i < kRepWordCount; ++i) {
        const RepWordInfo& info = replangdb::kTable[static_cast<size_t>(i)];
        // The kind has to be tested as well as the number: heading rows carry 1 to 5, and rows
        // without a number carry -1, which a code of -1 would otherwise match. The pointer leads
        // into m_words and may point to an empty text if the string table lacks the word.
        if (info.kind == kRepTokValueType && info.number == code) return &m_words[static_cast<size_t>(i)];
    }
    return nullptr;
}
