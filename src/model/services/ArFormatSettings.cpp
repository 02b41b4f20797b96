/*
 * Moves the settings between the fields and a section of the settings file through two tables that
 * pair each key with a pointer to its field, so reading and writing walk the same lists. Reading
 * bounds the sizes and repairs the font names; writing stores the fields as they stand. The shared
 * instance has no font names until ReadProfile has run on it.
 */
#include "model/services/ArFormatSettings.h"

#include <iterator>

#include "foundation/env/AppSupport.h"
#include "printroad/device/FontPoints.h"

namespace {

struct ArIntKey {
    const char* key;
    int CArFormatSettings::*field;
};

// The numbers in the order of the fields and of the file.
const ArIntKey kArIntKeys[] = {
    {"ARSizeRubrik1", &CArFormatSettings::m_nSizeRubrik1},
    {"ARBoldRubrik1", &CArFormatSettings::m_nBoldRubrik1},
    {"ARItalicRubrik1", &CArFormatSettings::m_nItalicRubrik1},
    {"ARSizeRubrik2", &CArFormatSettings::m_nSizeRubrik2},
    {"ARBoldRubrik2", &CArFormatSettings::m_nBoldRubrik2},
    {"ARItalicRubrik2", &CArFormatSettings::m_nItalicRubrik2},
    {"ARSizeRubrik3", &CArFormatSettings::m_nSizeRubrik3},
    {"ARBoldRubrik3", &CArFormatSettings::m_nBoldRubrik3},
    {"ARItalicRubrik3", &CArFormatSettings::m_nItalicRubrik3},
    {"ARSizeBody", &CArFormatSettings::m_nSizeBody},
    {"ARBoldBody", &CArFormatSettings::m_nBoldBody},
    {"ARItalicBody", &CArFormatSettings::m_nItalicBody},
    {"ARSizeTabell", &CArFormatSettings::m_nSizeTabell},
    {"ARBoldTabell", &CArFormatSettings::m_nBoldTabell},
    {"ARItalicTabell", &CArFormatSettings::m_nItalicTabell},
    {"ARBoldRubrikRadTabell", &CArFormatSettings::m_nBoldRubrikRadTabell},
    {"ARItalicRubrikRadTabell", &CArFormatSettings::m_nItalicRubrikRadTabell},
    {"ARBoldDelSumTabell", &CArFormatSettings::m_nBoldDelSumTabell},
    {"ARItalicDelSumTabell", &CArFormatSettings::m_nItalicDelSumTabell},
    {"ARBoldSumTabell", &CArFormatSettings::m_nBoldSumTabell},
    {"ARItalicSumTabell", &CArFormatSettings::m_nItalicSumTabell},
    {"ARRadAvstandBody", &CArFormatSettings::m_nRadAvstandBody},
    {"ARRadAvstandTabell", &CArFormatSettings::m_nRadAvstandTabell},
};
// Stops the build when a row is added or lost without the count being changed; it does not notice
// a key paired with another key's field.
static_assert(std::size(kArIntKeys) == 23);

struct ArFontKey {
    const char* key;
    CString CArFormatSettings::*field;
};

const ArFontKey kArFontKeys[] = {
    {"ARFontRubrik", &CArFormatSettings::m_strFontRubrik},
    {"ARFontBody", &CArFormatSettings::m_strFontBody},
    {"ARFontTabell", &CArFormatSettings::m_strFontTabell},
};

// The settings buffer of a font name held 50 bytes with its terminator.
constexpr int kArFontNameMax = 49;

// Picks the fields that ReadProfile bounds. A new size field has to be added here too, or its
// value is taken from the file unchecked.
bool IsArSizeField(int CArFormatSettings::*field) {
    return field == &CArFormatSettings::m_nSizeRubrik1 || field == &CArFormatSettings::m_nSizeRubrik2 ||
           field == &CArFormatSettings::m_nSizeRubrik3 || field == &CArFormatSettings::m_nSizeBody ||
           field == &CArFormatSettings::m_nSizeTabell;
}

// A size from the file that no page can be printed with: below 1 point the
// key's default, above the largest a page's line can take that size.
int BoundArSize(int size, int defaultSize) {
    // With a default of 11, a stored 0 gives 11, 300 gives 288 and 12 stays 12. The default itself
    // is returned unbounded.
    if (size < kMinFontPoints) return defaultSize;
    return size > kMaxPageFontPoints ? kMaxPageFontPoints : size;
}

}  // namespace

void CArFormatSettings::ReadProfile(const CAppSupport& app, const char* section) {
    for (const ArIntKey& k : kArIntKeys) {
        // A missing key keeps what the field holds, so a second read from another section inherits
        // values of the first.
        int def = this->*k.field;
        if (k.field == &CArFormatSettings::m_nSizeBody) def = 10;
        // Differs from the field's initial 10: a section without the key changes the table size to
        // 11.
        if (k.field == &CArFormatSettings::m_nSizeTabell) def = 11;
        const int value = app.GetProfileInt(section, k.key, def);
        this->*k.field = IsArSizeField(k.field) ? BoundArSize(value, def) : value;
    }
    for (const ArFontKey& k : kArFontKeys) {
        // Cut before the test for empty, so the field holds at most 49 bytes, and WriteProfile
        // later stores the shortened name.
        CString font = app.GetProfileString(section, k.key, "Arial").Left(kArFontNameMax);
        if (font.IsEmpty()) font = "Arial";
        this->*k.field = font;
    }
}

void CArFormatSettings::WriteProfile(CAppSupport& app, const char* section) const {
    for (const ArIntKey& k : kArIntKeys) (void)app.WriteProfileInt(section, k.key, this->*k.field);
    for (const ArFontKey& k : kArFontKeys) (void)app.WriteProfileString(section, k.key, this->*k.field);
}

CArFormatSettings& GetArFormatSettings() {
    static CArFormatSettings settings;
    return settings;
}
