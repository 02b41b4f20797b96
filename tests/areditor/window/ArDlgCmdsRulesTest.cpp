// The editor commands' rules without a window: done marking down the
// sub-headings and up the ancestors, the line break in a cell's text, the
// editor's context-menu entries and the table element of a grid cell.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QWidget>

#include "annualreport/format/ArCellFormat.h"
#include "areditor/ArEditorTestSupport.h"
#include "areditor/window/ArDlgCmdsRules.h"
#include "uiframework/menus/RButtonMenu.h"
#include "uiframework/text/QtText.h"

namespace {

using namespace areditortest;

// A report: "A" with "A1" (with "A11", "A12") and "A2"; "B" with "B1".
class ArDlgDoneMarkTest : public EditorTest {
protected:
    // Each heading gets its own sub-headings before std::move hands it to its parent, because the
    // local pointer may not be used afterwards. Adopt takes the template document first and the
    // data document second.
    void SetUp() override {
        EditorTest::SetUp();
        auto data = std::make_unique<CReportDoc>(CString("Data"));
        auto a = LevelRub("A", 1);
        auto a1 = LevelRub("A1", 2);
        a1->AddSubRub(LevelRub("A11", 3));
        a1->AddSubRub(LevelRub("A12", 3));
        a->AddSubRub(std::move(a1));
        a->AddSubRub(LevelRub("A2", 2));
        auto b = LevelRub("B", 1);
        b->AddSubRub(LevelRub("B1", 2));
        data->InsertRub(0, std::move(a));
        data->InsertRub(1, std::move(b));
        Adopt(std::make_unique<CReportDoc>(CString("Mall")), std::move(data));
    }
    // The accessors walk down from Data() by index on every call, so they depend on the order in
    // which SetUp added the headings. Inserting a heading before another one there shifts what
    // they return.
    CReportRub& A() { return *Data().GetRub(0); }
    CReportRub& A1() { return *A().GetSubRub(0); }
    CReportRub& A11() { return *A1().GetSubRub(0); }
    CReportRub& A12() { return *A1().GetSubRub(1); }
    CReportRub& A2() { return *A().GetSubRub(1); }
    CReportRub& B() { return *Data().GetRub(1); }
    CReportRub& B1() { return *B().GetSubRub(0); }
    // The statuses of A, A1, A11, A12, A2, B, B1 as digits.
    std::string Statuses() {
        std::string s;
        // This order must match the one in SetStatuses and the rubs array further down, since a
        // digit's position is what identifies its heading.
        for (CReportRub* rub : {&A(), &A1(), &A11(), &A12(), &A2(), &B(), &B1()})
            s += static_cast<char>('0' + rub->GetStatus().m_nStatus);
        // Adding the status to '0' gives one character per heading, which holds only while the
        // statuses stay within 0 to 9.
        return s;
    }
    // The string must hold seven digits, one per heading. Its length is not checked, and a shorter
    // one would be read past its end.
    void SetStatuses(const char* digits) {
        int i = 0;
        for (CReportRub* rub : {&A(), &A1(), &A11(), &A12(), &A2(), &B(), &B1()})
            rub->GetStatus().m_nStatus = digits[i++] - '0';
    }
};

TEST_F(ArDlgDoneMarkTest, TheTopCallTogglesAndADoneHeadingMarksItsWholeSubtree) {
    struct DoneToggleCase {
        const char* before;  // A A1 A11 A12 A2 B B1
        const char* after;
        const char* why;
    };
    // The digits are 0 for none, 1 for done and 2 for changed. In the third case A goes from 1 to
    // 0 while A11 and A2 keep their 2, so only marking spreads downwards, not unmarking. B and B1
    // stay 0 throughout, as they lie outside A's subtree.
    const DoneToggleCase cases[] = {
        {"0000000", "1111100", "none becomes done, every sub-heading at any depth with it"},
        {"2020200", "1111100", "changed becomes done, sub-headings changed or not"},
        {"1020200", "0020200", "done becomes none, sub-headings keep theirs"},
        {"1111100", "0111100", "removing the marking leaves the sub-headings done"},
    };
    for (const DoneToggleCase& c : cases) {
        SetStatuses(c.before);
        // Clearing the flags first makes the DataModified check below speak of this toggle alone,
        // not of the setup or an earlier case. Removing a mark must count as a change just as
        // setting one does.
        ClearModifiedFlags();
        ToggleDoneMark(&A(), 0);
        EXPECT_EQ(Statuses(), c.after) << c.why;
        EXPECT_EQ(DataModified(), 1) << c.why;
    }
}

TEST_F(ArDlgDoneMarkTest, APropagatingCallMarksDoneWhateverTheStatusWas) {
    SetStatuses("0100000");
    // A1 is already done, so a toggle would turn it to 0. With 1 as the second argument it stays
    // done and A11 and A12 follow, while its parent A and sibling A2 keep 0.
    ToggleDoneMark(&A1(), 1);
    EXPECT_EQ(Statuses(), "0111000");
}

TEST_F(ArDlgDoneMarkTest, TheAncestorsAreFoundByIdentityNearestFirst) {
    // The vectors are compared element by element, so the order counts too: the parent A1 must
    // come before A. The heading itself is not part of the result.
    EXPECT_EQ(ArDoneAncestors(Data(), &A11()), (std::vector<CReportRub*>{&A1(), &A()}));
    EXPECT_EQ(ArDoneAncestors(Data(), &B1()), (std::vector<CReportRub*>{&B()}));
    EXPECT_TRUE(ArDoneAncestors(Data(), &A()).empty());
    // This heading shares its name with A11 but is not in the document, so a search by name would
    // wrongly return A1 and A here.
    CReportRub stranger(CString("A11"));
    EXPECT_TRUE(ArDoneAncestors(Data(), &stranger).empty()) << "a heading of the same name elsewhere";
    EXPECT_TRUE(ArDoneAncestors(Data(), nullptr).empty());
}

TEST_F(ArDlgDoneMarkTest, UnmarkingASubHeadingUnmarksEveryDoneAncestorAndNothingElse) {
    struct AncestorCase {
        const char* before;  // A A1 A11 A12 A2 B B1
        int which;           // 2 = A11, 1 = A1, 6 = B1, 0 = A
        const char* after;
        const char* why;
    };
    // In the second case A11 goes from 1 to 0, A1 keeps its 2, and the walk still goes on to A,
    // which drops to 0. A parent that is not done therefore must not end the walk.
    const AncestorCase cases[] = {
        {"1111111", 2, "0001111", "A11 unmarked: A1 and A too, its sibling and the other branch not"},
        {"1211111", 2, "0201111", "a changed parent is passed over, the done one above it unmarked"},
        {"0111100", 2, "0001100", "an ancestor that is not done stays as it is"},
        {"1111111", 6, "1111100", "B1 unmarked: B too"},
        {"1111111", 0, "0111111", "a top-level heading has no ancestors"},
        {"0000000", 2, "0010000", "marking a sub-heading leaves its ancestors alone"},
        {"1101111", 2, "1111111", "marking done under done ancestors changes them not"},
    };
    for (const AncestorCase& c : cases) {
        SetStatuses(c.before);
        // The array has the same order as the status digits, so the case's index picks both the
        // heading and its digit.
        CReportRub* rubs[] = {&A(), &A1(), &A11(), &A12(), &A2(), &B(), &B1()};
        ArToggleDoneWithAncestors(&Data(), rubs[c.which]);
        EXPECT_EQ(Statuses(), c.after) << c.why;
    }
}

TEST(ArDlgLineBreakTest, TheTextIsSplitAtTheSelectionWithCrLf) {
    struct SplitCase {
        const char* text;
        int start;
        int end;
        const char* expected;
        const char* why;
    };
    // The two positions may come in either order and may lie outside the text. For "abcd", 3 and 1
    // act as 1 and 3, so "bc" gives way to the line break; for "ab", 5 and 9 both become 2, which
    // appends it. The last case needs å to take up one char, since position 1 must fall right
    // after it.
    const SplitCase cases[] = {
        {"ab", 1, 1, "a\r\nb", "caret between two letters"},
        {"ab", 0, 0, "\r\nab", "caret at the start"},
        {"ab", 2, 2, "ab\r\n", "caret at the end"},
        {"abcd", 1, 3, "a\r\nd", "a selection is replaced"},
        {"abcd", 3, 1, "a\r\nd", "a selection made backwards"},
        {"abcd", 0, 4, "\r\n", "the whole text selected"},
        {"ab", 5, 9, "ab\r\n", "ends beyond the text are held to it"},
        {"ab", -3, 1, "\r\nb", "a negative end is held to the start"},
        {"", 0, 0, "\r\n", "an empty cell"},
        {"å\xe4", 1, 1, "å\r\n\xe4", "single-byte letters"},
    };
    for (const SplitCase& c : cases)
        EXPECT_EQ(ArSplitAtSelection(CString(c.text), c.start, c.end), CString(c.expected)) << c.why;
}

// Writes the entries as one line so that a whole menu can be compared at once, in order: command 0
// is a separator and becomes "-", and a disabled entry gets a suffix.
std::string ArDlgMenuTexts(const std::vector<ArMenuEntry>& entries) {
    std::string texts;
    for (const ArMenuEntry& e : entries) {
        if (!texts.empty()) texts += "|";
        texts += e.command == 0 ? "-" : std::to_string(e.command) + (e.enabled ? "" : "(grå)");
    }
    return texts;
}

TEST(ArDlgMenuTest, TheEntriesFollowTheFocusAndTheFormatCommandsNeedASelection) {
    struct MenuCase {
        ArMenuFocus focus;
        bool selection;
        const char* expected;
    };
    // Without a selection the four last commands are still listed but greyed, while 45005 stays
    // enabled. The menu thus keeps its length and only the enabled state varies with the
    // selection.
    const MenuCase cases[] = {
        {ArMenuFocus::Other, false, "45017"},
        {ArMenuFocus::Other, true, "45017"},
        {ArMenuFocus::HeadingEdit, true, "45017|-|45006"},
        {ArMenuFocus::RichEdit, true, "45017|-|45005|-|45010|45011|45016|45012"},
        {ArMenuFocus::RichEdit, false, "45017|-|45005|-|45010(grå)|45011(grå)|45016(grå)|45012(grå)"},
    };
    for (const MenuCase& c : cases)
        EXPECT_EQ(ArDlgMenuTexts(ArEditorMenuEntries(c.focus, c.selection)), c.expected)
            << static_cast<int>(c.focus) << " " << c.selection;
}

TEST(ArDlgMenuTest, OnTheSharedMenuTheTextsLoseTheirMarkersAndTheGreyEntriesAreDisabled) {
    QWidget window;
    CRButtonMenu* menu = GetRButtonMenu(&window, 1, 1);
    // The check is fatal because the pointer is dereferenced on the next line.
    ASSERT_NE(menu, nullptr);
    ArAddEditorMenuEntries(*menu, ArMenuFocus::RichEdit, false, &window);
    std::vector<std::string> items;
    for (QAction* action : menu->GetMenu()->actions())
        items.push_back(action->isSeparator() ? "-"
                                              : std::string(FromQString(action->text()).c_str()) + (action->isEnabled() ? "" : " (grå)"));
    // The last text ends in a tab with no shortcut after it, so the grey suffix follows the tab
    // directly.
    const std::vector<std::string> expected = {
        "Hämta grunduppgifter ...", "-", "Egenskaper text ...\tAlt+Enter", "-", "Fet text\tCtrl+B (grå)",
        "Kursiv text\tCtrl+E (grå)", "Understruken\tCtrl+U (grå)", "Upphöjd text\t (grå)"};
    EXPECT_EQ(items, expected);
    // Of the eight items two are separators, which leaves six commands; the disabled ones are
    // counted as well.
    EXPECT_EQ(menu->GetCommandCount(), 6);
}

TEST(ArDlgCellTest, AGridCellStandsForTheHeadingRowOrATableRowOfItsKind) {
    // The table has two columns and three rows, and SetCellText takes the column before the row:
    // the sum marker lands in table row 1 and the subtotal marker in table row 2.
    auto table = Tabell(2, 3);
    table->SetCellText(1, 1, "#SUM#");
    table->SetCellText(0, 2, "#delsum#");
    struct CellCase {
        int gridRow;
        int gridColumn;
        bool found;
        int row;
        int kind;
        const char* why;
    };
    // Grid row 0 shows the headings, so a table row is the grid row less one: grid row 3 is table
    // row 2, the last. Grid row 4 would be table row 3, which the table does not have. Columns are
    // not shifted.
    const CellCase cases[] = {
        {0, 0, true, kArHeadingRow, kArKindTableHeadingRow, "grid row 0: the column headings"},
        {0, 1, true, kArHeadingRow, kArKindTableHeadingRow, "the last column's heading"},
        {1, 0, true, 0, kArKindTableRow, "the first data row"},
        {2, 1, true, 1, kArKindTableSumRow, "a row holding #SUM#"},
        {3, 0, true, 2, kArKindTableDelSumRow, "the last row, holding #DELSUM# in any case"},
        {4, 0, false, 0, 0, "the appending row is no table row"},
        {1, 2, false, 0, 0, "beyond the last column"},
        {-1, 0, false, 0, 0, "no current row"},
        {1, -1, false, 0, 0, "no current column"},
    };
    for (const CellCase& c : cases) {
        // A new record for each case ensures that the null table pointer expected after a failed
        // lookup is not hidden by what an earlier case filled in.
        CArCellFormat record;
        ASSERT_EQ(ArLocateGridCell(table.get(), c.gridRow, c.gridColumn, record), c.found) << c.why;
        if (!c.found) {
            EXPECT_EQ(record.m_pTable, nullptr) << c.why;
            continue;
        }
        EXPECT_EQ(record.m_pTable, table.get()) << c.why;
        EXPECT_EQ(record.m_nRow, c.row) << c.why;
        EXPECT_EQ(record.m_nCell, c.gridColumn) << c.why;
        EXPECT_EQ(record.m_nKind, c.kind) << c.why;
    }
    CArCellFormat record;
    // A null table is answered with false even though the row and column would be valid in the
    // table above.
    EXPECT_FALSE(ArLocateGridCell(nullptr, 1, 0, record));
}

}  // namespace
