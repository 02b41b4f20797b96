// Note definitions over the shipped statement templates of the group and
// the parent company: reference texts found on either side or both, id
// texts, ids no row has, numbers that are none, adding and removing rows,
// and the definition built again when its heading is copied.
#include <gtest/gtest.h>

#include <string>

#include "annualreport/ReportTestSupport.h"

namespace {

using namespace reporttest;

class RepNotDefTest : public ShippedReportTest {
protected:
    void SetUp() override {
        ShippedReportTest::SetUp();
        // The reference texts the template editor would give the rows; the
        // inventories keep none.
        Row(group.m_pBrSamtrak, "Goodwill").m_strNotRef = "@GOODWILL";
        Row(group.m_pBrModer, "Goodwill").m_strNotRef = "@Goodwill";
        Row(group.m_pRrSamtrak, "Nettoomsättning").m_strNotRef = "@NETTO";
        Row(group.m_pRrModer, "Summa rörelsekostnader").m_strNotRef = "@RÖRELSEKOSTNADER";
        goodwill = Id(group.m_pBrSamtrak, "Goodwill");
        goodwillModer = Id(group.m_pBrModer, "Goodwill");
        netto = Id(group.m_pRrSamtrak, "Nettoomsättning");
        kostnader = Id(group.m_pRrModer, "Summa rörelsekostnader");
        varulager = Id(group.m_pBrSamtrak, "Varulager m.m.");
    }
    static std::string Refs(const CRepNotDef& def) {
        std::string refs;
        for (int i = 0; i < def.GetReferenceCount(); ++i)
            refs += (i ? " | " : "") + std::to_string(def.GetReferenceId(i)) + " " + def.GetReferenceText(i).str();
        return refs;
    }
    static std::string N(int id) { return std::to_string(id); }

    int goodwill = 0;
    int goodwillModer = 0;
    int netto = 0;
    int kostnader = 0;
    int varulager = 0;
};

TEST_F(RepNotDefTest, TheReferenceTextOfATemplate) {
    struct Case {
        const char* name;
        std::string text;
        std::string referenceText;
        std::string idText;
        std::string refs;
    };
    const Case cases[] = {
        {"blanks, a repeat in lower case and a number", "  @NETTO , @netto,12", "@NETTO, 12", N(netto) + ", 12",
         N(netto) + " @NETTO | 12 12"},
        {"a parent company's row in another case", "@rörelsekostnader", "@rörelsekostnader", N(kostnader),
         N(kostnader) + " @rörelsekostnader"},
        {"found on both sides", "@goodwill", "@goodwill", N(goodwill) + ", " + N(goodwillModer),
         N(goodwill) + " @goodwill | " + N(goodwillModer) + " @goodwill"},
        {"a row no template names is kept in the text only", "@OKÄND, @NETTO", "@OKÄND, @NETTO", N(netto),
         N(netto) + " @NETTO"},
        {"an id of a row", N(varulager), N(varulager), N(varulager),
         N(varulager) + " " + N(varulager)},
        {"zero and texts that are no numbers", "0, -5, 12x, Goodwill, 99999999999", "0, -5, 12x, Goodwill, 99999999999",
         "", ""},
        {"the largest id", "2147483647", "2147483647", "2147483647", "2147483647 2147483647"},
        {"empty parts", " , ,@NETTO,, ", "@NETTO", N(netto), N(netto) + " @NETTO"},
        {"empty", "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CReportRub rub("Not");
        rub.Bind(&TestReport());
        CRepNotDef& def = rub.GetNotDef();
        def.SetReferenceText(c.text.c_str());
        EXPECT_EQ(def.GetReferenceText().str(), c.referenceText);
        EXPECT_EQ(def.GetIdText().str(), c.idText);
        EXPECT_EQ(Refs(def), c.refs);
    }
}

TEST_F(RepNotDefTest, TheIdTextOfTheGroupsDataFile) {
    struct Case {
        const char* name;
        std::string text;
        std::string referenceText;
        std::string refs;
    };
    const Case cases[] = {
        {"a row with a reference text and an id no row has", N(netto) + ", 23", "@NETTO, 23",
         N(netto) + " @NETTO | 23 23"},
        {"the group's and the parent's rows of one text read once", N(goodwill) + "," + N(goodwillModer), "@GOODWILL",
         N(goodwill) + " @GOODWILL | " + N(goodwillModer) + " @Goodwill"},
        {"a row without a reference text reads as its id", N(varulager) + ", " + N(kostnader),
         N(varulager) + ", @RÖRELSEKOSTNADER", N(varulager) + " " + N(varulager) + " | " + N(kostnader) +
                                                              " @RÖRELSEKOSTNADER"},
        {"texts that are no numbers give id 0", "x, 99999999999, -1", "0", "0 0 | 0 0 | 0 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CReportRub rub("Not");
        rub.Bind(&TestReport());
        CRepNotDef& def = rub.GetNotDef();
        def.SetIdText(c.text.c_str());
        EXPECT_EQ(def.GetReferenceText().str(), c.referenceText);
        EXPECT_EQ(Refs(def), c.refs);
        // The id text stays as given, normalised.
        EXPECT_EQ(def.GetIdText(), NormalizeNoteDefinitionText(c.text.c_str()));
    }
}

TEST_F(RepNotDefTest, AddingAndRemovingRowsByTheirIds) {
    CReportRub rub("Not 3 Immateriella tillgångar");
    rub.Bind(&TestReport());
    rub.SetDataMark();
    rub.SetTracked();
    CRepNotDef& def = rub.GetNotDef();
    def.SetIdText(N(goodwill).c_str());
    EXPECT_TRUE(rub.IsChanged());
    ClearModifiedFlags();
    CReportRub other("Not 4");
    other.Bind(&TestReport());
    other.SetDataMark();
    other.SetTracked();
    CRepNotDef& same = other.GetNotDef();
    same.SetIdText(N(goodwill).c_str());
    ClearModifiedFlags();

    // Adding a row already referred to changes nothing, nor does removing
    // one that is not.
    same.AddReference(goodwill);
    same.RemoveReference(netto);
    EXPECT_EQ(DataModified(), 0);
    EXPECT_EQ(same.GetIdText(), N(goodwill).c_str());

    def.AddReference(goodwillModer);
    def.AddReference(varulager);
    def.AddReference(netto);
    EXPECT_TRUE(def.HasReference(netto));
    EXPECT_EQ(DataModified(), 1);
    // Both texts are made from the references; the two Goodwill rows read
    // once, and case does not tell them apart.
    EXPECT_EQ(def.GetReferenceText(), ("@GOODWILL, " + N(varulager) + ", @NETTO").c_str());
    EXPECT_EQ(def.GetIdText(),
              (N(goodwill) + ", " + N(goodwillModer) + ", " + N(varulager) + ", " + N(netto)).c_str());
    def.RemoveReference(goodwill);
    EXPECT_FALSE(def.HasReference(goodwill));
    EXPECT_EQ(def.GetReferenceText(), ("@Goodwill, " + N(varulager) + ", @NETTO").c_str());
    EXPECT_FALSE(def.SameReferenceText(same));
    EXPECT_EQ(def.GetReferenceId(3), -1);
    EXPECT_EQ(def.GetReferenceText(-1), "");
    def.Clear();
    EXPECT_EQ(def.GetReferenceCount(), 0);
    EXPECT_EQ(def.GetReferenceText(), "");
    EXPECT_EQ(def.GetIdText(), "");
}

// A heading's copy builds its definition again from the reference text, so
// the rows the copy refers to are those that text names: rows without a
// reference text keep their place through their ids.
TEST_F(RepNotDefTest, TheDefinitionAfterAHeadingIsCopied) {
    CReportRub rub("Not 5 Varulager");
    rub.Bind(&TestReport());
    rub.m_nNoteMark = 1;
    rub.GetNotDef().SetIdText((N(varulager) + ", " + N(netto) + ", 23").c_str());
    ASSERT_EQ(rub.GetNotDef().GetReferenceText(), (N(varulager) + ", @NETTO, 23").c_str());
    CReportRub copy(rub, false);
    CRepNotDef& def = copy.GetNotDef();
    EXPECT_TRUE(def.SameReferenceText(rub.GetNotDef()));
    EXPECT_EQ(Refs(def), N(varulager) + " " + N(varulager) + " | " + N(netto) + " @NETTO | 23 23");
    EXPECT_EQ(def.GetIdText(), (N(varulager) + ", " + N(netto) + ", 23").c_str());
    EXPECT_EQ(def.GetOwner(), &copy);
    // A text found on both sides refers to both rows in the copy.
    CReportRub both("Not 6 Goodwill");
    both.Bind(&TestReport());
    both.GetNotDef().SetIdText(N(goodwill).c_str());
    CReportRub bothCopy(both, true);
    EXPECT_EQ(bothCopy.GetNotDef().GetIdText(), (N(goodwill) + ", " + N(goodwillModer)).c_str());
}

TEST_F(RepNotDefTest, DecimalIds) {
    struct Case {
        const char* text;
        bool number;
        int id;
    };
    const Case cases[] = {
        {"0", true, 0},           {"17", true, 17},        {" 17 ", true, 17},     {"2147483647", true, 2147483647},
        {"2147483648", false, 0}, {"99999999999999999999", false, 0},             {"-1", false, 0},
        {"+1", false, 0},         {"1 7", false, 0},       {"", false, 0},         {"x", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int id = -7;
        EXPECT_EQ(ParseNoteRowId(c.text, id), c.number);
        if (c.number) {
            EXPECT_EQ(id, c.id);
        }
    }
}

}  // namespace
