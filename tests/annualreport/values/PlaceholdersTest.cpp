// Placeholders in report texts: the edge cases of the expansion, the order
// of the sources on the shipped group (each source winning over the later
// ones), the display copy and the records with their operator signs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/AccountTestSupport.h"
#include "annualreport/values/Placeholders.h"
#include "annualreport/values/ValuesTestSupport.h"
#include "model/accounts/Konto.h"
#include "model/accounts/KontoBuf.h"
#include "model/company/Bolag.h"

namespace {

using namespace reporttest;
using namespace valuestest;

// Each test starts from the same report context: fields of the shipped group, two user fields, and
// no matrix until a test sets one. The expansion is then called on literal texts and compared with
// the exact result.
class PlaceholdersTest : public ShippedReportTest {
protected:
    void SetUp() override {
        ShippedReportTest::SetUp();
        fields.RefreshFields(&group);
        fields.AddUserField("Adress", "Storgatan 1\r\nVäxjö");
        // The matrix test also answers to K.Namn, so this value must lose there. It would show up
        // in the result if fields were asked before the matrix.
        fields.AddUserField("K.Namn", "fältets");
        // The context holds plain pointers, so fields and group must stay alive for as long as
        // report is used for expansion.
        report.fields = &fields;
        report.group = &group;
    }
    // Gives the parent company one account with a closing balance.
    void AddParentAccount(int nr, const char* saldo) {
        // The company at index 0 is taken as the parent. The helper returns void because the
        // ASSERT macros leave the function without a value.
        CBolag* moder = group.m_BolagHanterare.GetAt(0);
        ASSERT_NE(nullptr, moder);
        CKonto konto(nr);
        konto.SetSaldo(accounttest::StoredAmount(saldo));
        konto.SetFgSaldo(accounttest::StoredAmount("0"));
        ASSERT_TRUE(moder->m_KontoHanterare.AddKonto(konto));
    }

    // Members are built in declaration order and destroyed in reverse, so this one is in place
    // before the others and goes last.
    CommaSeparators separators;
    RadTexts radIds;
    // Built before any test adds an account, yet K1910 must resolve to an account added later.
    CKontoBuf kontoBuf{&group};
    CArFieldMan fields;
    // The report the texts belong to: its fields and its group.
    CArReportContext report;
};

TEST_F(PlaceholdersTest, EdgeCasesOfTheExpansion) {
    // withFields chooses between the fixture's report and a null context, and pair is the expected
    // return value.
    struct PhCase {
        const char* name;
        const char* text;
        bool withFields;
        bool keepLineBreaks;
        const char* expected;
        bool pair;
    };
    // The result tells whether a pair of number signs was met, not whether anything was replaced:
    // an unknown name returns true with the text untouched. A lone sign returns false, and so does
    // a pair behind a comment, since the comment is cut first.
    const PhCase cases[] = {
        {"a comment is cut", "ord //kommentar", true, false, "ord ", false},
        {"a comment is cut before a placeholder", "ord // #Företagsnamn#", true, false, "ord ", false},
        {"a web address is no comment", "se https://exempel.se", true, false, "se https://exempel.se", false},
        {"two adjacent number signs become one", "a ## b", true, false, "a # b", true},
        {"a known field", "#Företagsnamn# år 2023", true, false, "Koncernen AB år 2023", true},
        {"field names ignore case", "#företagsnamn#", true, false, "Koncernen AB", true},
        {"no field manager and no other source", "#Företagsnamn#", false, false, "#Företagsnamn#", true},
        {"an unknown name stays", "x #Okänt namn# y", true, false, "x #Okänt namn# y", true},
        {"a single number sign", "pris #5 och mer", true, false, "pris #5 och mer", false},
        {"a field's line breaks dropped", "#Adress#", true, false, "Storgatan 1Växjö", true},
        {"a field's line breaks kept", "#Adress#", true, true, "Storgatan 1\r\nVäxjö", true},
        {"an odd number sign after a pair", "#Orgnr# #rest", true, false, "556000-0001 #rest", true},
        {"empty", "", true, false, "", false},
    };
    for (const PhCase& c : cases) {
        SCOPED_TRACE(c.name);
        CString text(c.text);
        EXPECT_EQ(c.pair, ExpandPlaceholders(radIds, kontoBuf, c.withFields ? &report : nullptr, text,
                                             c.keepLineBreaks));
        EXPECT_EQ(text.str(), c.expected);
    }
}

TEST_F(PlaceholdersTest, EachSourceWinsOverTheLaterOnes) {
    AddParentAccount(1910, "1234.56");
    radIds.BuildRadMaps();
    CNum2 ekb4;
    ASSERT_TRUE(radIds.GetSaldoText("TK.EKB4", ekb4));
    ASSERT_NE(0, ekb4.m_Value) << "the fixture's row must have an amount";
    const GroupMatrix matrix{"Rad", "Namn"};
    report.matrixValues = &matrix;
    // Every name below is known to the source named and to every later one.
    radIds.SetText("K1910", "radtext");
    radIds.SetText("TK.EKB4", "radtext");
    radIds.SetText("K.Rad", "radtext");
    fields.AddUserField("K1910", "fält");
    fields.AddUserField("TK.EKB4", "fält");
    fields.AddUserField("K.Rad", "fält");

    CNum0 ekb4Whole;
    ekb4Whole.Assign(ekb4);
    struct SourceCase {
        const char* name;
        const char* text;
        std::string expected;
    };
    // The name in each row is also known to at least one later source, except Adress, which only
    // the fields have. K1910 has the balance 1234.56 and comes out rounded as 1 235, not as
    // "radtext" or "fält".
    const SourceCase cases[] = {
        {"the account buffer before the row text", "#K1910#", "1_235"},
        {"the row text before the row balance", "#TK.EKB4#", "radtext"},
        {"the row text before the matrix", "#K.Rad#", "radtext"},
        {"the matrix before the field", "#K.Namn#", "matris Namn"},
        {"the field last", "#Adress#", "Storgatan 1Växjö"},
    };
    for (const SourceCase& c : cases) {
        SCOPED_TRACE(c.name);
        CString text(c.text);
        EXPECT_TRUE(ExpandPlaceholders(radIds, kontoBuf, &report, text, false));
        EXPECT_EQ(text.str(), Grouped(c.expected));
    }

    // The row balance, once no text stands before it: whole kronor, and
    // the display copy with öre.
    RadTexts plain;
    // This fresh object has none of the texts set above, so the balance is reached. The user field
    // TK.EKB4 is still there, which shows that the balance also goes before the fields.
    plain.BuildRadMaps();
    CString text("#TK.EKB4#");
    CString display;
    EXPECT_TRUE(ExpandPlaceholders(plain, kontoBuf, &report, text, display, false, nullptr));
    // The text carries the amount brought to whole kronor through CNum0, while the display copy
    // formats the CNum2 value itself.
    EXPECT_EQ(ekb4Whole.Format(CNum::kStyleGrouped, ',', '\xA0').str(), text.str());
    EXPECT_EQ(ekb4.Format(CNum::kStyleGrouped, ',', '\xA0').str(), display.str());
}

TEST_F(PlaceholdersTest, TheDisplayCopyShowsOreWhereTheTextShowsKronor) {
    AddParentAccount(1910, "1234.56");
    // Only the amount may differ between the two results. The doubled number sign and the field
    // must come out alike in both.
    CString text("Kassa: #K1910# kr, ## #Företagsnamn#");
    CString display;
    EXPECT_TRUE(ExpandPlaceholders(radIds, kontoBuf, &report, text, display, false, nullptr));
    EXPECT_EQ(Grouped("Kassa: 1_235 kr, # Koncernen AB"), text.str());
    EXPECT_EQ(Grouped("Kassa: 1_234,56 kr, # Koncernen AB"), display.str());
}

TEST_F(PlaceholdersTest, OneRecordPerNamedPlaceholderWithTheSignBeforeIt) {
    std::vector<CARSparaInfo> records;
    records.emplace_back();  // records are appended to what the list holds
    // Position alone does not decide the sign: "-x*" gives "-" although "*" stands nearer the
    // placeholder, and " a*b/c" gives "/" although "*" comes first. The "=" before the first
    // placeholder is not recorded.
    CString text("=#Orgnr#+#Okänd#-x*#Adress# a*b/c#Företagsnamn###");
    CString display;
    EXPECT_TRUE(ExpandPlaceholders(radIds, kontoBuf, &report, text, display, false, &records));
    // The blank record from the start plus four named placeholders. The unknown Okänd counts too,
    // but the "##" at the end gives no record.
    ASSERT_EQ(5u, records.size());
    struct RecordCase {
        const char* placeholder;
        const char* name;
        const char* sign;
    };
    const RecordCase expected[] = {
        {"#Orgnr#", "Orgnr", ""},
        {"#Okänd#", "Okänd", "+"},
        {"#Adress#", "Adress", "-"},
        {"#Företagsnamn#", "Företagsnamn", "/"},
    };
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(expected[i].placeholder);
        // Index 0 is the blank record that was there before the call, so the new ones start at 1.
        const CARSparaInfo& record = records[i + 1];
        EXPECT_EQ(expected[i].placeholder, record.m_strPlaceholder.str());
        EXPECT_EQ(expected[i].name, record.m_strName.str());
        EXPECT_EQ(expected[i].sign, record.m_strOperator.str());
        EXPECT_EQ(1, record.m_bSecondId);
        EXPECT_EQ(1, record.m_nCount);
        EXPECT_TRUE(record.m_RadRefs.empty());
    }
    // The signs are only recorded, not calculated with: they stay in the text, and so does the
    // unknown placeholder.
    EXPECT_EQ("=556000-0001+#Okänd#-x*Storgatan 1Växjö a*b/cKoncernen AB#", text.str());
}

}  // namespace
