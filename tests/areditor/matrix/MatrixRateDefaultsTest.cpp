// The rate-type defaults from the program template "SamtrakMall.xml": read
// from every element below the headings, at any depth, each spelling of the
// rate type; a missing or unreadable file gives GK without a message and is
// tried again; the defaults only fill rate types not yet set.
#include <gtest/gtest.h>

#include <filesystem>

#include "MatrixTestSupport.h"
#include <cstring>

namespace {

using namespace matrixtest;

class MatrixRateDefaultsTest : public MatrixTest {
protected:
    void SetUp() override {
        MatrixTest::SetUp();
        BuildCompanies();
        BuildReport();
        std::filesystem::create_directories(folder.File("program/mall"));
    }

    // The data file's fixture as the program's template.
    void InstallFixtureFile() {
        const std::string here = __FILE__;
        std::filesystem::copy_file(here.substr(0, here.rfind('/')) + "/data/SamtrakMall.xml", TemplateFile(),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    std::string TemplateFile() { return folder.File("program/mall/SamtrakMall.xml"); }

    static std::vector<std::string> Describe(const std::vector<CRadIDValutaDefault>& defaults) {
        std::vector<std::string> lines;
        for (const CRadIDValutaDefault& d : defaults) lines.push_back(d.m_strRadID.str() + "=" + std::to_string(d.m_nKursTyp));
        return lines;
    }
};

TEST_F(MatrixRateDefaultsTest, EveryElementBelowTheHeadingsInDocumentOrder) {
    InstallFixtureFile();
    EXPECT_EQ(Describe(GetRadIDValutaDefaults()),
              (std::vector<std::string>{"IB=0", "INK=2", "SALD=3", "EXTRA=1", "mask=1", "ANST=1", "OKAND=1", "DJUP=2",
                                        "SYSKON=0"}));
}

TEST_F(MatrixRateDefaultsTest, TheSpellingsOfTheRateType) {
    struct Case {
        const char* text;
        int type;
    } cases[] = {{"Ing.BK", 0}, {"ING.bk", 0}, {"Utg.BK", 2}, {"utg.bk", 2}, {"Tomt", 3}, {"TOMT", 3},
                 {"GK", 1},     {"", 1},       {"Ing.BK ", 1}, {"IngBK", 1}};
    for (const Case& c : cases) EXPECT_EQ(ValutaTypFromText(c.text), c.type) << c.text;
}

TEST_F(MatrixRateDefaultsTest, NewGroupEntriesTakeTheDefaultsAndStoredOnesStay) {
    InstallFixtureFile();
    Stored(group.GetMatrixIDDictionary(false)).GetOrAdd("EXTRA").m_nKursTyp = CArRefPost::kKursUtgBK;
    CMatrixData m(&group);
    m.PrepareRateTypes(false);
    struct Case {
        const char* id;
        int type;
    } cases[] = {
        {"IB", 0}, {"INK", 2}, {"SALD", 3},
        // Stored before: kept.
        {"EXTRA", 2},
        // The default's id in another case.
        {"MASK", 1}, {"ANST", 1},
    };
    for (const Case& c : cases) {
        ASSERT_NE(m.GetGroupDict().Lookup(c.id), nullptr) << c.id;
        EXPECT_EQ(m.GetGroupDict().Lookup(c.id)->m_nKursTyp, c.type) << c.id;
    }
    // Only the matrix's value rows get entries.
    EXPECT_EQ(m.GetGroupDict().Lookup("DJUP"), nullptr);
    EXPECT_EQ(m.GetGroupDict().GetCount(), 6);
}

TEST_F(MatrixRateDefaultsTest, AMissingOrBadFileGivesGKWithoutAMessageAndIsTriedAgain) {
    struct Case {
        const char* name;
        const char* content;  // null: no file
    } cases[] = {
        {"missing", nullptr},
        {"not XML", "IB;Ing.BK\n"},
        {"cut", "<?xml version=\"1.0\"?><Export><RubrikRader><NotRad KopplingsRef=\"IB\" ValutaTyp=\"Ing.BK\"/>"},
        {"without the node", "<?xml version=\"1.0\"?><Export><NotRader><NotRad KopplingsRef=\"IB\" "
                             "ValutaTyp=\"Ing.BK\"/></NotRader></Export>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearRadIDValutaDefaults();
        std::filesystem::remove(TemplateFile());
        if (c.content) TempFolder::WriteAll(TemplateFile(), std::vector<unsigned char>(c.content, c.content + strlen(c.content)));
        CMatrixData m(&group);
        m.PrepareRateTypes(false);
        EXPECT_EQ(m.GetGroupDict().Lookup("IB")->m_nKursTyp, CArRefPost::kKursGK);
        EXPECT_TRUE(GetRadIDValutaDefaults().empty());
        EXPECT_TRUE(messages.boxes.empty());
    }
    // The file there now: the next use reads it.
    InstallFixtureFile();
    CMatrixData m(&group);
    m.PrepareRateTypes(false);
    EXPECT_EQ(m.GetGroupDict().Lookup("IB")->m_nKursTyp, CArRefPost::kKursIngBK);
    // Read once: a later change of the file is not seen until the list is
    // emptied.
    std::filesystem::remove(TemplateFile());
    EXPECT_EQ(GetRadIDValutaDefaults().size(), 9u);
}

}  // namespace
