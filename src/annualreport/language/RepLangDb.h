// The reserved words of the annual-report language: every keyword follows a
// backslash in the files, and the lexer, the parser and the saver share
// this one table. The words are cp1252 texts of the string table (ids 63001
// to 63133) and are compared byte for byte, letter case counting.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/CString.h"

// The string-table ids of the words.
enum RepWordId : unsigned {
    kRepWordFormatVersion = 63001,  // "FORMATVERSION"
    kRepWordMallFil = 63002,
    kRepWordDataFil = 63003,
    kRepWordSidFot = 63004,
    kRepWordForsida = 63005,
    kRepWordAllmText = 63006,
    kRepWordForetagsText = 63007,
    kRepWordOrgNrText = 63008,
    kRepWordTitelText = 63009,
    kRepWordInhText = 63010,
    kRepWordK2Bokslut = 63011,
    kRepWordAlt = 63013,
    kRepWordBrodText = 63014,
    kRepWordHjalpText = 63015,
    kRepWordTabell = 63016,
    kRepWordKolumn = 63017,
    kRepWordAltChanged = 63018,  // "ALT*"
    kRepWordRad = 63019,
    kRepWordText = 63020,
    kRepWordTal = 63021,
    kRepWordTalSumma = 63022,
    kRepWordBelopp = 63023,
    kRepWordBeloppSumma = 63024,
    kRepWordFaltDef = 63025,
    kRepWordQuote = 63026,     // the double quote that opens and closes a value
    kRepWordTextSlut = 63027,  // the end marker of a text block
    kRepWordBackslash = 63028,
    kRepWordLineEnd = 63029,   // carriage return and line feed
    kRepWordNotDef = 63030,
    kRepWordRub1 = 63031,      // to RUB5, 63035
    kRepWordRub5 = 63035,
    kRepWordSidRubrik = 63036,
    kRepWordFF = 63053,
    kRepWordDefault = 63063,
    kRepWordIngenLinje = 63064,
    kRepWordTypsnitt = 63065,
    kRepWordStorlek = 63066,
    kRepWordFet = 63067,
    kRepWordKursiv = 63068,
    kRepWordUnderstruken = 63069,
    kRepWordTextPlacering = 63070,
    kRepWordRadAvstand = 63071,
    kRepWordIngarEjISumma = 63072,
    kRepWordDelRubrik = 63073,
    kRepWordStamAvNot = 63074,
    kRepWordFgStamAvNot = 63075,
    kRepWordTal0 = 63076,
    kRepWordTal1 = 63077,
    kRepWordTal2 = 63078,
    kRepWordKolumnBredd = 63082,
    kRepWordInaktiv = 63083,
    kRepWordVisaSidHuvud = 63084,
    kRepWordVisaSidNum = 63085,
    kRepWordPaborjaSidNum = 63086,
    kRepWordSamtrakStamAvNot = 63087,
    kRepWordSamtrakFgStamAvNot = 63088,
    kRepWordNySumma = 63089,
    kRepWordCellAvrundDiff = 63090,
    kRepWordSkrivUtHeader = 63091,
    kRepWordArInfo = 63092,
    kRepWordDocId = 63093,
    kRepWordKopplingsRef = 63095,
    kRepWordKopplingsRadRef = 63096,
    kRepWordKopplingAltIx = 63097,
    kRepWordKopplingRadNiva = 63098,
    kRepWordTalText = 63100,
    kRepWordNotRef = 63102,
    kRepWordStatus = 63103,
    kRepWordXbrlAlt = 63104,
    kRepWordXbrlTax = 63105,
    kRepWordXbrlNoExport = 63106,
    kRepWordXbrlTuple = 63107,
    kRepWordXbrlInstant = 63108,
    kRepWordXbrlCredit = 63109,
    kRepWordVersionAlt = 63110,
    kRepWordXbrlText = 63111,
    kRepWordXbrlProcent = 63112,
    kRepWordXbrlAndelar = 63113,
    kRepWordXbrlTeckenVand = 63114,
    kRepWordXbrlIngaende = 63115,
    kRepWordK2Alt = 63116,
    kRepWordK2NoDefault = 63117,
    kRepWordK2Default = 63118,
    kRepWordK2Oblig = 63119,
    kRepWordK2Locked = 63120,
    kRepWordK2RowsLocked = 63121,
    kRepWordK2Rub = 63122,
    kRepWordK2Only = 63123,
    kRepWordXbrlKolumnElementName = 63124,
    kRepWordXbrlPeriod = 63125,
    kRepWordK1Bokslut = 63126,
    kRepWordK3Bokslut = 63127,
    kRepWordK3Alt = 63128,
    kRepWordK3NoDefault = 63129,
    kRepWordK3Default = 63130,
    kRepWordK3Only = 63131,
    kRepWordK3Rub = 63132,
    kRepWordK3RadOnly = 63133,
};

// The kinds of tokens. Each word has its own kind but the value-type words
// (kRepTokValueType, carrying the type code) and the heading words
// (kRepTokRub, carrying the level).
enum RepTokenKind : int {
    kRepTokNone = -1,
    kRepTokFormatVersion = 1,
    kRepTokMallFil = 2,
    kRepTokDataFil = 3,
    kRepTokSidRubrik = 4,
    kRepTokSidFot = 5,
    kRepTokNotDef = 6,
    kRepTokFF = 7,
    kRepTokAlt = 8,
    kRepTokAltChanged = 9,
    kRepTokBrodText = 10,
    kRepTokHjalpText = 11,
    kRepTokTabell = 12,
    kRepTokKolumn = 13,
    kRepTokRad = 14,
    kRepTokFaltDef = 15,
    kRepTokAllmText = 16,
    kRepTokForetagsText = 17,
    kRepTokForsida = 18,
    kRepTokInhText = 19,
    kRepTokOrgNrText = 20,
    kRepTokTitelText = 21,
    kRepTokValueType = 22,
    kRepTokRub = 23,
    kRepTokTextBlock = 24,
    kRepTokString = 25,
    kRepTokDefault = 26,
    kRepTokIngenLinje = 27,
    kRepTokTypsnitt = 28,
    kRepTokStorlek = 29,
    kRepTokFet = 30,
    kRepTokKursiv = 31,
    kRepTokUnderstruken = 32,
    kRepTokTextPlacering = 33,
    kRepTokRadAvstand = 34,
    kRepTokIngarEjISumma = 35,
    kRepTokDelRubrik = 36,
    kRepTokStamAvNot = 37,
    kRepTokFgStamAvNot = 38,
    kRepTokKolumnBredd = 39,
    kRepTokInaktiv = 40,
    kRepTokVisaSidHuvud = 41,
    kRepTokVisaSidNum = 42,
    kRepTokPaborjaSidNum = 43,
    kRepTokNySumma = 44,
    kRepTokCellAvrundDiff = 45,
    kRepTokKopplingsRadRef = 46,
    kRepTokSkrivUtHeader = 47,
    kRepTokArInfo = 48,
    kRepTokDocId = 49,
    kRepTokKopplingsRef = 50,
    kRepTokKopplingAltIx = 51,
    kRepTokKopplingRadNiva = 52,
    kRepTokSamtrakStamAvNot = 53,
    kRepTokSamtrakFgStamAvNot = 54,
    kRepTokStatus = 55,
    kRepTokXbrlAlt = 56,
    kRepTokXbrlTax = 57,
    kRepTokXbrlNoExport = 58,
    kRepTokXbrlTuple = 59,
    kRepTokXbrlInstant = 60,
    kRepTokXbrlCredit = 61,
    kRepTokVersionAlt = 62,
    kRepTokXbrlText = 63,
    kRepTokXbrlProcent = 64,
    kRepTokXbrlAndelar = 65,
    kRepTokXbrlTeckenVand = 66,
    kRepTokXbrlIngaende = 67,
    kRepTokK2Bokslut = 68,
    kRepTokK2Alt = 69,
    kRepTokK2NoDefault = 70,
    kRepTokK2Default = 71,
    kRepTokK2Oblig = 72,
    kRepTokK2Locked = 73,
    kRepTokK2RowsLocked = 74,
    kRepTokK2Rub = 75,
    kRepTokK2Only = 76,
    kRepTokXbrlKolumnElementName = 77,
    kRepTokXbrlPeriod = 78,
    kRepTokK3Bokslut = 79,
    kRepTokK1Bokslut = 80,
    kRepTokK3Alt = 81,
    kRepTokK3NoDefault = 82,
    kRepTokK3Default = 83,
    kRepTokK3Only = 84,
    kRepTokK3Rub = 85,
    kRepTokK3RadOnly = 86,
};

// One reserved word: its id, the kind of its token (kRepTokNone for the
// four markers the scanner looks for), the number a value-type or heading
// token carries (-1 for the others) and whether a text block follows it.
struct RepWordInfo {
    unsigned id;
    int kind;
    int number;
    bool opensTextBlock;
};

// The 101 words in the order of their ids.
inline constexpr int kRepWordCount = 101;
const std::array<RepWordInfo, kRepWordCount>& GetRepWordTable();

class CRepLangDb {
public:
    // Loads the words from the string table; a word the table lacks stays
    // empty and never matches.
    CRepLangDb();
    virtual ~CRepLangDb() = default;
    CRepLangDb(const CRepLangDb&) = delete;
    CRepLangDb& operator=(const CRepLangDb&) = delete;

    // The text of a word by its id; empty for an id outside the table.
    const CString& GetWord(unsigned id) const;
    // The longest word with a token kind that begins text (the characters
    // after it are not looked at); null when none does.
    const RepWordInfo* MatchWord(std::string_view text, int& length) const;
    // The word of a value-type code ("BELOPP" for 63043); null for a code
    // that has none.
    const CString* GetValueTypeWord(int code) const;

private:
    std::array<CString, kRepWordCount> m_words;
    // For every first byte, the indexes of the words with a kind that begin
    // with it, longest first.
    std::array<std::vector<unsigned char>, 256> m_byFirstByte;
};
