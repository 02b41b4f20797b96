// The annual-report formatting settings: their defaults, the keys they read
// with their own defaults, and every key written in order.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "foundation/env/AppSupport.h"
#include "model/services/ArFormatSettings.h"

namespace {

// Settings kept in memory; the writes are recorded in order.
class CMemorySettings : public CAppSupport {
public:
    unsigned GetSettingsSectionId() const override { return 0; }
    // std::stoi does the parsing, so a stored value has to be a number within the range of int;
    // other text would throw here instead of reaching the settings under test. The smallest and
    // largest int used further down still parse.
    int GetProfileInt(const char* section, const char* key, int def) const override {
        auto it = values.find(Key(section, key));
        return it == values.end() ? def : std::stoi(it->second);
    }
    // A key that is present but empty comes back as an empty string, not as def. Replacing an
    // empty font name is thus left to ReadProfile, which is what the empty "ARFontRubrik" below
    // relies on.
    CString GetProfileString(const char* section, const char* key, const char* def) const override {
        auto it = values.find(Key(section, key));
        return it == values.end() ? CString(def) : CString(it->second.c_str());
    }
    // Writes go to the list and never into values, so a read after a write does not see them. The
    // section is not recorded either.
    bool WriteProfileInt(const char* section, const char* key, int value) override {
        written.push_back(std::string(key) + "=" + std::to_string(value));
        return true;
    }
    bool WriteProfileString(const char* section, const char* key, const char* value) override {
        written.push_back(std::string(key) + "=" + value);
        return true;
    }
    // The section is part of the lookup key, so equal key names in two sections stay apart.
    static std::string Key(const char* section, const char* key) { return std::string(section) + "/" + key; }

    std::map<std::string, std::string> values;
    std::vector<std::string> written;
};

TEST(ArFormatSettings, ReadingAnEmptyFileGivesTheKeyDefaults) {
    // Two sets of defaults are told apart here: those of a newly made record, checked before the
    // read, and those ReadProfile passes for missing keys. The body font goes from empty to
    // "Arial" and the table size from 10 to 11.
    CArFormatSettings settings;
    EXPECT_TRUE(settings.m_strFontBody.IsEmpty());
    EXPECT_EQ(settings.m_nSizeTabell, 10);
    CMemorySettings app;
    settings.ReadProfile(app, "Samtrak");
    // The table size's key defaults to 11, not to the record's 10.
    EXPECT_EQ(settings.m_nSizeTabell, 11);
    EXPECT_EQ(settings.m_nSizeBody, 10);
    EXPECT_EQ(settings.m_nSizeRubrik1, 13);
    EXPECT_EQ(settings.m_nItalicRubrik3, 1);
    EXPECT_EQ(settings.m_nItalicRubrikRadTabell, 1);
    EXPECT_EQ(settings.m_nBoldSumTabell, 1);
    EXPECT_EQ(settings.m_strFontRubrik, "Arial");
    EXPECT_EQ(settings.m_strFontBody, "Arial");
    EXPECT_EQ(settings.m_strFontTabell, "Arial");
}

TEST(ArFormatSettings, ReadsStoredValuesAndMendsAnEmptyFont) {
    CMemorySettings app;
    app.values["Samtrak/ARSizeBody"] = "9";
    app.values["Samtrak/ARBoldRubrik2"] = "0";
    app.values["Samtrak/ARRadAvstandTabell"] = "150";
    app.values["Samtrak/ARFontBody"] = "Times New Roman";
    // The key exists with no text, so its default is not used by the lookup; the expected "Arial"
    // has to come from ReadProfile itself.
    app.values["Samtrak/ARFontRubrik"] = "";
    // The same key name under another section. It must not be picked up, so the first heading's
    // size is still expected to be its default 13.
    app.values["Annan/ARSizeRubrik1"] = "30";
    CArFormatSettings settings;
    settings.ReadProfile(app, "Samtrak");
    EXPECT_EQ(settings.m_nSizeBody, 9);
    EXPECT_EQ(settings.m_nBoldRubrik2, 0);
    EXPECT_EQ(settings.m_nRadAvstandTabell, 150);
    EXPECT_EQ(settings.m_nSizeRubrik1, 13);
    EXPECT_EQ(settings.m_strFontBody, "Times New Roman");
    EXPECT_EQ(settings.m_strFontRubrik, "Arial");
}

// A font size no page can be printed with is not taken from the file:
// below 1 point the key's default stands, above 288 points (the largest a
// page's line can take) 288.
TEST(ArFormatSettings, FontSizesAreHeldToWhatAPageCanShow) {
    // Only two expected sizes are listed. They differ just where the keys' defaults stand (10 and
    // 11), and the three heading sizes are worked out from body in the loop.
    struct Case {
        const char* name;
        const char* stored;
        int body;    // "ARSizeBody", default 10
        int table;   // "ARSizeTabell", default 11
    };
    const Case cases[] = {
        {"the smallest", "1", 1, 1},
        {"the largest", "288", 288, 288},
        {"one above the largest", "289", 288, 288},
        {"the largest the platform's fonts hold", "1638", 288, 288},
        {"2 to the 28th", "268435456", 288, 288},
        {"the largest int", "2147483647", 288, 288},
        {"0", "0", 10, 11},
        {"-1", "-1", 10, 11},
        {"the smallest int", "-2147483648", 10, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMemorySettings app;
        // One stored text goes to all five size keys, so each case tries the limits on every size
        // at once.
        for (const char* key : {"ARSizeRubrik1", "ARSizeRubrik2", "ARSizeRubrik3", "ARSizeBody", "ARSizeTabell"})
            app.values[std::string("Samtrak/") + key] = c.stored;
        // The line spacing is no font size: it is taken as it stands.
        app.values["Samtrak/ARRadAvstandTabell"] = c.stored;
        CArFormatSettings settings;
        settings.ReadProfile(app, "Samtrak");
        EXPECT_EQ(settings.m_nSizeBody, c.body);
        EXPECT_EQ(settings.m_nSizeTabell, c.table);
        // A body of 10 means here that the default was used, because no case stores "10"; the
        // headings then have their own defaults 13, 12 and 11. For "289" body is 288 and so are
        // the headings. A new case storing "10" would break this reading.
        EXPECT_EQ(settings.m_nSizeRubrik1, c.body == 10 ? 13 : c.body);
        EXPECT_EQ(settings.m_nSizeRubrik2, c.body == 10 ? 12 : c.body);
        EXPECT_EQ(settings.m_nSizeRubrik3, c.body == 10 ? 11 : c.body);
        // No limit applies here: "289" stays 289 and "-1" stays -1.
        EXPECT_EQ(settings.m_nRadAvstandTabell, std::stoi(c.stored));
    }
}

// Only two fields differ from a new record, so the other entries show its own defaults. The table
// size is written as 10, not 11, since nothing was read first, and the two untouched fonts are
// written empty rather than as "Arial".
TEST(ArFormatSettings, WritesTheNumbersThenTheFonts) {
    CArFormatSettings settings;
    settings.m_nSizeBody = 12;
    settings.m_strFontBody = "Verdana";
    CMemorySettings app;
    settings.WriteProfile(app, "Samtrak");
    const std::vector<std::string> expected = {
        "ARSizeRubrik1=13",        "ARBoldRubrik1=1",        "ARItalicRubrik1=0",      "ARSizeRubrik2=12",
        "ARBoldRubrik2=1",         "ARItalicRubrik2=0",      "ARSizeRubrik3=11",       "ARBoldRubrik3=1",
        "ARItalicRubrik3=1",       "ARSizeBody=12",          "ARBoldBody=0",           "ARItalicBody=0",
        "ARSizeTabell=10",         "ARBoldTabell=0",         "ARItalicTabell=0",       "ARBoldRubrikRadTabell=0",
        "ARItalicRubrikRadTabell=1", "ARBoldDelSumTabell=0", "ARItalicDelSumTabell=0", "ARBoldSumTabell=1",
        "ARItalicSumTabell=0",     "ARRadAvstandBody=100",   "ARRadAvstandTabell=100", "ARFontRubrik=",
        "ARFontBody=Verdana",      "ARFontTabell=",
    };
    // Comparing whole vectors fixes the order and the number of writes as well as the values; a
    // new key must be added to the list at the place where it is written.
    EXPECT_EQ(app.written, expected);
}

}  // namespace
