// Matrix fields in report texts: the field tokens, which of them name a
// matrix row, the values the report gets for them from the open group or a
// matrix window's live values, and the document's references answered end
// to end once the library is installed.
#include <gtest/gtest.h>

#include <string>

#include "annualreport/ReportTestSupport.h"
#include "annualreport/fields/MatrixReference.h"
#include "annualreport/format/MatrixFields.h"
#include "annualreport/format/ReportReadOnly.h"
#include "model/company/MatrixIDDictionary.h"
#include "model/services/ShellServices.h"

namespace {

TEST(MatrixFields, FieldTokensOfAText) {
    struct TokenScanCase {
        const char* text;
        int from;
        const char* tokens;  // each token and the position after it; "|-1" at the end
    };
    const TokenScanCase cases[] = {
        {"Summa #K.EKB4# kr", 0, "#K.EKB4#|14 |-1"},
        {"#K.EKB4##D.EKB4#", 0, "#K.EKB4#|8 #D.EKB4#|16 |-1"},
        // Tokens share no "#": the one between belongs to the first.
        {"#a#b#", 0, "#a#|3 |-1"},
        {"##", 0, "##|2 |-1"},
        {"no token", 0, "|-1"},
        {"one # only", 0, "|-1"},
        {"", 0, "|-1"},
        {"x #K.A# #M.B#", 7, "#M.B#|13 |-1"},
        {"#K.A#", 5, "|-1"},
        {"#K.A#", 99, "|-1"},
    };
    for (const TokenScanCase& c : cases) {
        SCOPED_TRACE(c.text);
        std::string got;
        int position = c.from;
        for (int guard = 0; guard < 10; ++guard) {
            const CString token = NextFieldToken(c.text, position);
            got += token.str() + "|" + std::to_string(position);
            if (position < 0) break;
            got += " ";
        }
        EXPECT_EQ(got, c.tokens);
    }
    // A negative position answers nothing and stays.
    int position = -1;
    EXPECT_EQ(NextFieldToken("#K.A#", position), "");
    EXPECT_EQ(position, -1);
}

TEST(MatrixFields, WhichTokensNameAMatrixRow) {
    struct FieldIdCase {
        const char* token;
        bool field;
        const char* rowId;
    };
    const FieldIdCase cases[] = {
        {"#K.EKB4#", true, "EKB4"},
        {"#KF.EKB4#", true, "EKB4"},
        {"#D.EKB4#", true, "EKB4"},
        {"#DF.EKB4#", true, "EKB4"},
        {"#M.EKB4#", true, "EKB4"},
        {"#MF.EKB4#", true, "EKB4"},
        {"#k.ekb4#", true, "ekb4"},
        {"#.EKB4#", true, "EKB4"},
        // The part after the first point is the row id.
        {"#K.A.B#", true, "A.B"},
        {"K.EKB4", true, "EKB4"},
        // A template row, a digit in the prefix, no point.
        {"#T.EKB4#", false, ""},
        {"#t.EKB4#", false, ""},
        {"#TKF.EKB4#", false, ""},
        {"#K1.EKB4#", false, ""},
        {"#AKTÅR#", false, ""},
        {"#SUM#", false, ""},
        {"#K.#", false, ""},
        {"", false, ""},
    };
    for (const FieldIdCase& c : cases) {
        SCOPED_TRACE(c.token);
        CString rowId = "kvar";
        EXPECT_EQ(GetMatrixFieldId(c.token, rowId), c.field);
        EXPECT_EQ(rowId, c.rowId);
    }
}

TEST(MatrixFields, ARowIdAsAKeyHasNoClosingHash) {
    struct RowIdCase {
        const char* text;
        const char* key;
    };
    const RowIdCase cases[] = {{"EKB4#", "EKB4"}, {"EKB4", "EKB4"}, {"#", ""}, {"", ""}, {"A##", "A#"}, {"#A", "#A"}};
    for (const RowIdCase& c : cases) EXPECT_EQ(MatrixRowId(c.text), c.key) << c.text;
}

// Installs the matrix values' records before the test's group is made, so
// that the group and its companies hold dictionaries.
struct MatrixRecordsFirst {
    MatrixRecordsFirst() { InstallMatrixValueRecords(); }
    ~MatrixRecordsFirst() { UninstallMatrixValueRecords(); }
};

class MatrixValueTest : public MatrixRecordsFirst, public reporttest::ShippedReportTest {
protected:
    void SetUp() override {
        ShippedReportTest::SetUp();
        Put(Dictionary(group.GetMatrixIDDictionary(false)), "EKB4", "1234567,50", "-98 765");
        Put(Dictionary(group.GetMatrixIDDictionary(true)), "EKB4", "2500000", "2 400 000");
        Put(Dictionary(group.m_BolagHanterare.GetModerBolag()->GetMatrixIDDictionary()), "EKB4", "7654321",
            "-1234,4");
        Put(Dictionary(group.m_BolagHanterare.GetModerBolag()->GetMatrixIDDictionary()), "TOM", "", "x");
    }

    static CMatrixIDDictionary& Dictionary(CBolagDelPost& record) {
        CMatrixIDDictionary* dictionary = AsMatrixIDDictionary(record);
        if (!dictionary) throw std::runtime_error("no dictionary");
        return *dictionary;
    }
    static void Put(CMatrixIDDictionary& dictionary, const char* id, const char* amount, const char* previous) {
        CArRefPost& post = dictionary.GetOrAdd(id);
        post.m_strBelopp = amount;
        post.m_strFgBelopp = previous;
    }
    // "found value" or "- (empty)" for a value not found; without values
    // given, the group's stored ones.
    std::string Value(bool groupColumn, bool subsidiaries, bool previousYear, const char* rowId,
                      const CMatrixFieldValues* values = nullptr) {
        CString value = "kvar";
        const CMatrixFieldValues stored(&group);
        const bool found =
            GetMatrixValueText(groupColumn, subsidiaries, previousYear, rowId, value, values ? *values : stored);
        return found ? "found " + value.str() : "- " + value.str();
    }

    modeltest::SwedishSeparators separators;
};

TEST_F(MatrixValueTest, ValuesOfTheOpenGroup) {
    struct ValueCase {
        const char* name;
        bool groupColumn;
        bool subsidiaries;
        bool previousYear;
        const char* rowId;
        const char* value;
    };
    const ValueCase cases[] = {
        // The group column as stored, whatever it holds.
        {"group", true, false, false, "EKB4", "found 1234567,50"},
        {"group, previous year", true, false, true, "EKB4", "found -98 765"},
        {"group before subsidiaries", true, true, false, "EKB4", "found 1234567,50"},
        // The others as whole amounts with thousands separators.
        {"subsidiaries", false, true, false, "EKB4", "found 2 500 000"},
        {"subsidiaries, previous year", false, true, true, "EKB4", "found 2 400 000"},
        {"parent", false, false, false, "EKB4", "found 7 654 321"},
        {"parent, previous year rounded", false, false, true, "EKB4", "found -1 234"},
        {"parent, an empty amount", false, false, false, "TOM", "found "},
        {"the id with its closing hash", false, false, false, "EKB4#", "found 7 654 321"},
        {"no entry", true, false, false, "EKB5", "- "},
        {"ids are exact", false, false, false, "ekb4", "- "},
        {"no entry in the subsidiaries", false, true, false, "TOM", "- "},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Value(c.groupColumn, c.subsidiaries, c.previousYear, c.rowId), c.value);
    }
}

TEST_F(MatrixValueTest, WithoutAParentOnlyTheGroupAnswers) {
    group.m_BolagHanterare.GetModerBolag()->m_nRoll = CBolag::kDotter;
    ASSERT_EQ(group.m_BolagHanterare.GetModerBolag(), nullptr);
    EXPECT_EQ(Value(false, false, false, "EKB4"), "- ");
    EXPECT_EQ(Value(true, false, false, "EKB4"), "found 1234567,50");
    EXPECT_EQ(Value(false, true, false, "EKB4"), "found 2 500 000");
}

TEST_F(MatrixValueTest, ALiveMatrixAnswersWhereItsValuesAreGiven) {
    CMatrixIDDictionary liveGroup;
    CMatrixIDDictionary liveParent;
    Put(liveGroup, "EKB4", "11", "12");
    Put(liveParent, "EKB4", "31000", "32000");
    const CMatrixLiveValues live(&liveGroup, nullptr, &liveParent);
    EXPECT_EQ(Value(true, false, false, "EKB4", &live), "found 11");
    EXPECT_EQ(Value(true, false, true, "EKB4", &live), "found 12");
    EXPECT_EQ(Value(false, false, true, "EKB4", &live), "found 32 000");
    // No live subsidiaries: nothing, though the group holds them.
    EXPECT_EQ(Value(false, true, false, "EKB4", &live), "- ");
    // Other values given: theirs alone.
    CMatrixIDDictionary inner;
    Put(inner, "EKB4", "5", "");
    const CMatrixLiveValues other(nullptr, nullptr, &inner);
    EXPECT_EQ(Value(false, false, false, "EKB4", &other), "found 5");
    EXPECT_EQ(Value(true, false, false, "EKB4", &other), "- ");
    EXPECT_EQ(Value(false, false, false, "EKB4", &live), "found 31 000");
    // None given: the open group's; the stored values given as such are the
    // same.
    EXPECT_EQ(Value(false, false, false, "EKB4"), "found 7 654 321");
    EXPECT_EQ(Value(false, true, false, "EKB4"), "found 2 500 000");
    const CMatrixFieldValues stored(&group);
    EXPECT_EQ(Value(false, false, false, "EKB4", &stored), "found 7 654 321");
}

// The document's matrix references: the open group's values, or the values
// the report is given.
TEST_F(MatrixValueTest, TheDocumentsReferencesAnswerFromTheValuesOfTheReport) {
    struct ReferenceCase {
        const char* text;
        const char* value;
    };
    const ReferenceCase cases[] = {
        {"#K.EKB4#", "1234567,50"}, {"#D.EKB4#", "2 500 000"}, {"#M.EKB4#", "7 654 321"},
        {"#MF.EKB4#", "-1 234"},    {"K.EKB4", "1234567,50"},  {"KF.EKB4", "-98 765"},
        {"DF.EKB4", "2 400 000"},   {"#M.EKB5#", ""},
    };
    CString value;
    int flag = 0;
    for (const ReferenceCase& c : cases) {
        SCOPED_TRACE(c.text);
        value = "kvar";
        ResolveMatrixReference(c.text, value, flag, CMatrixFieldValues(&group));
        EXPECT_EQ(flag, 1);
        EXPECT_EQ(value, c.value);
    }
    CMatrixIDDictionary liveGroup;
    Put(liveGroup, "EKB4", "77", "78");
    const CMatrixLiveValues live(&liveGroup, nullptr, nullptr);
    ResolveMatrixReference("#KF.EKB4#", value, flag, live);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(value, "78");
    ResolveMatrixReference("#M.EKB4#", value, flag, live);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(value, "");
}

TEST_F(MatrixValueTest, TheReportIsReadOnlyWithoutWriteAccessOrWhenLocked) {
    struct ReadOnlyCase {
        int readWrite;
        int lockedReport;
        int lockedClosing;
        bool readOnly;
    };
    const ReadOnlyCase cases[] = {
        {1, 0, 0, false}, {1, 0, 1, false}, {1, 1, 1, true}, {1, 1, 0, true},
        {0, 0, 0, true},  {0, 1, 1, true},
    };
    for (const ReadOnlyCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.readWrite) + std::to_string(c.lockedReport) + std::to_string(c.lockedClosing));
        GroupKHAppData().m_bReadWrite = c.readWrite;
        group.m_bLastAR = c.lockedReport;
        group.m_bLastBokslut = c.lockedClosing;
        EXPECT_EQ(IsReportReadOnly(&group), c.readOnly);
    }
    GroupKHAppData().m_bReadWrite = 1;
}

}  // namespace
