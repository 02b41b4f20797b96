// The owner-drawn list box on a real widget: clicks and keys with the
// dialog's consent, type-ahead with and without a column header, sorting
// from the header, keyed entries, what is left after the window went, and
// the colours it draws.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "foundation/env/ScriptedMessageOutput.h"
#include "uiframework/ControlsFixture.h"
#include "uiframework/controls/PList.h"
#include "uiframework/controls/WindowFunctions.h"
#include "uiframework/list/ColumnListFixture.h"
#include "uiframework/list/ListHeaderDlg.h"

namespace {

using Log = std::vector<std::string>;

// The widths add up to 100 and place the name column between 20 and 75 hundredths of the list,
// which the colour test needs for its sampling point. The amount column has both flags off and
// cannot be sorted. The kEndOfColumns row must stay last, as no count is passed on.
const ListColumnDesc kListWidgetColumns[] = {
    {kColumnAlignLeft, 20, true, true},
    {kColumnAlignLeft, 55, true, true},
    {kColumnAlignRight, 25, false, false},
    {kEndOfColumns, 0, false, false},
};

// The tests name entries by their index here, such as 2 for Kassa, until a sort moves them.
// Changing the order changes what they expect.
const char* const kAccounts[] = {
    "1930\tFöretagskonto\t125 000,00",   "2081\tAktiekapital\t-100 000,00",
    "1910\tKassa\t2 300,00",             "2440\tLeverantörsskulder\t-31 400,00",
    "3010\tÅrets försäljning\t-900 000,00", "1220\tInventarier\t85 000,00",
};

// The dialog sorts its list when the header asks, as the program's do.
class ListDialog : public RecordingDialog {
public:
    ListDialog() : RecordingDialog(g_controlsTemplate) {}
    // Only a sort request from this list is handled here. Everything else must reach
    // RecordingDialog, or it would be missing from the log that the tests compare.
    int OnNotify(int id, const PNotifyHeader& header) override {
        const ListHeaderSortNotify* sort = AsSortNotify(header);
        if (!sort || id != IDC_C_LIST) return RecordingDialog::OnNotify(id, header);
        list.SortByColumn(sort->column, sort->descending != 0);
        return 1;
    }
    void OnListReset(int id) override { log.push_back("listreset " + std::to_string(id)); }
    // The dialog paints the amount column itself when asked to.
    bool OnListDrawCell(int id, QPainter& painter, int entry, int column, const CString& text, const QRect& cell,
                        const ListCellFormat& format, bool selected) override {
        if (!paintAmounts || column != 2) return false;
        painter.fillRect(cell, QColor(255, 0, 0));
        return true;
    }
    bool paintAmounts = false;

    // A member of the derived class, so it is destroyed before the RecordingDialog part that it is
    // attached to.
    CPList list;
};

class ListTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dialog.Create()); }
    // Pending events run while the dialog still has its window. The search boxes are top-level
    // widgets and would not go with the list, and OpenSearchBox in a later test could find one
    // that was left.
    void TearDown() override {
        QApplication::processEvents();
        DeleteSearchBoxes();
        dialog.DestroyWindow();
    }
    // The list must be attached before it is filled. The log is cleared last, so that what showing
    // and focusing the dialog records does not count in a test. No entry is selected afterwards.
    void Build(bool header) {
        ASSERT_TRUE(list().Attach(&dialog, IDC_C_LIST));
        for (const char* entry : kAccounts) list().AddString(entry);
        if (header) {
            ASSERT_TRUE(list().CreateHeader(IDC_C_HEADER, kListWidgetColumns));
        }
        ShowActive(dialog);
        list().setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(list().hasFocus());
        dialog.log.clear();
    }
    CPList& list() { return dialog.list; }
    Log Lines() const { return LogLinesOf(dialog, IDC_C_LIST); }
    // Without a selection the index is -1, which is answered with an empty name instead of being
    // passed to GetColumnText.
    CString SelectedName() { return list().GetCurSel() < 0 ? CString() : list().GetColumnText(list().GetCurSel(), 1); }
    // The point is in viewport coordinates, so clicks must be sent to the viewport and not to the
    // list.
    QPoint EntryPoint(int entry) {
        QRect rect;
        EXPECT_EQ(list().GetItemRect(entry, rect), 0);
        return rect.center();
    }
    // A box that is closing can still be among the top-level widgets, so it is passed over. Null
    // means that no box is open.
    static CListHeaderDlg* OpenSearchBox() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = dynamic_cast<CListHeaderDlg*>(w);
            if (box && box->isVisible() && !box->IsClosing()) return box;
        }
        return nullptr;
    }

    // Declared before the dialog, so it exists before the dialog is built and until after it is
    // destroyed.
    CScriptedMessageOutput output;
    ListDialog dialog;
};

// What a click or a key records: the dialog is asked first, and only its consent lets the change
// and its messages follow. A selection made by a call records the same without the query.
const Log kSelChange = {"query 2013", "changed 2013", "committed 2013", "command 2013 1"};

TEST_F(ListTest, AClickSelectsWithTheDialogsConsent) {
    Build(false);
    QTest::mouseClick(list().viewport(), Qt::LeftButton, Qt::NoModifier, EntryPoint(2));
    EXPECT_EQ(list().GetCurSel(), 2);
    EXPECT_EQ(Lines(), kSelChange);
    // Refused: the selection stays.
    dialog.allowChange = 0;
    dialog.log.clear();
    QTest::mouseClick(list().viewport(), Qt::LeftButton, Qt::NoModifier, EntryPoint(4));
    EXPECT_EQ(list().GetCurSel(), 2);
    EXPECT_EQ(Lines(), (Log{"query 2013", "refused 2013"}));
    dialog.log.clear();
    // The key takes the same way as the click: a refusal leaves entry 2 selected, and neither
    // "changed" nor "command" follows.
    QTest::keyClick(&list(), Qt::Key_Down);
    EXPECT_EQ(list().GetCurSel(), 2);
    EXPECT_EQ(Lines(), (Log{"query 2013", "refused 2013"}));
}

TEST_F(ListTest, TypingWithoutAHeaderFindsTheEntry) {
    Build(false);
    QTest::keyClick(&list(), Qt::Key_2);
    EXPECT_EQ(list().GetCurSel(), 1);  // 2081, the first beginning with 2
    EXPECT_EQ(Lines(), kSelChange);
    QTest::keyClick(&list(), Qt::Key_Down);
    EXPECT_EQ(list().GetCurSel(), 2);
    // A refused key finds nothing.
    dialog.allowChange = 0;
    dialog.log.clear();
    // 3010 would match at entry 4, so staying on 2 shows that the refusal came before the search.
    QTest::keyClick(&list(), Qt::Key_3);
    EXPECT_EQ(list().GetCurSel(), 2);
    EXPECT_EQ(Lines(), (Log{"query 2013", "refused 2013"}));
}

TEST_F(ListTest, TheSearchStartsAtTheCurrentEntryWrapsAndBeeps) {
    Build(false);
    // A direct call does not ask the dialog, so the log has no "query" line, but the change is
    // still reported.
    list().SearchText(1, "Kas");
    EXPECT_EQ(SelectedName(), "Kassa");
    EXPECT_EQ(Lines(), (Log{"changed 2013", "committed 2013", "command 2013 1"}));
    // From Kassa on, "f" is found only after wrapping past the last entry.
    list().SearchText(1, "f");
    EXPECT_EQ(SelectedName(), "Företagskonto");  // wrapped to the top
    dialog.log.clear();
    list().SearchText(1, "Zz");
    EXPECT_EQ(SelectedName(), "Företagskonto");
    EXPECT_EQ(output.beeps, 1);
    EXPECT_TRUE(Lines().empty());
    // An empty text takes the selection away.
    list().SearchText(1, "");
    EXPECT_EQ(list().GetCurSel(), -1);
}

TEST_F(ListTest, UnderAHeaderALetterOpensTheSearchBoxOverTheSortColumn) {
    Build(true);
    ASSERT_NE(list().GetHeader(), nullptr);
    // By name the order is Aktiekapital, Företagskonto, Inventarier, Kassa, Leverantörsskulder,
    // Årets försäljning. Starting at 0, the K has to move the selection to 3.
    list().SortByColumn(1, false, true);
    list().SetCurSel(0);
    dialog.log.clear();
    QTest::keyClick(&list(), Qt::Key_K);
    CListHeaderDlg* box = OpenSearchBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetColumn(), 1);
    // The letter that opens the box is not lost: it already counts as the first search text.
    EXPECT_EQ(SelectedName(), "Kassa");
    EXPECT_EQ(dialog.log.front(), "query 2013");
    DeleteSearchBoxes();
    // Only the moving keys do what a list does with them.
    const int before = list().GetCurSel();
    QTest::keyClick(&list(), Qt::Key_Delete);
    EXPECT_EQ(list().GetCurSel(), before);
    QTest::keyClick(&list(), Qt::Key_Down);
    EXPECT_EQ(list().GetCurSel(), before + 1);
}

TEST_F(ListTest, SortingFromTheHeaderKeepsTheSelectedEntry) {
    Build(true);
    list().SetCurSel(2);  // 1910 Kassa
    list().SetTopIndex(1);
    // By number the order is 1220, 1910, 1930, 2081, 2440, 3010, so Kassa goes from 2 to 1. It
    // stood one line below the top, which puts the top at 0. The selection is reported as changed
    // although the entry is the same, since its index is new.
    list().SortByHeaderColumn(0);
    EXPECT_EQ(list().GetColumnText(0, 0), "1220");
    EXPECT_EQ(SelectedName(), "Kassa");
    EXPECT_EQ(list().GetCurSel(), 1);
    EXPECT_EQ(list().GetTopIndex(), 0);  // its distance from the top, not below 0
    EXPECT_EQ(Lines(), (Log{"changed 2013", "committed 2013", "command 2013 1"}));
    // Again: the header marks it ascending, so now descending.
    list().SortByHeaderColumn(0);
    EXPECT_EQ(list().GetColumnText(0, 0), "3010");
    EXPECT_EQ(SelectedName(), "Kassa");
    // A click on the name column's title sorts by it.
    CPListHeader* header = list().GetHeader();
    const CRect title = header->GetColumnRect(1);
    // The click reaches the list by way of the dialog: the header sends a sort notification, and
    // ListDialog::OnNotify calls SortByColumn.
    QTest::mouseClick(header, Qt::LeftButton, Qt::NoModifier, QPoint((title.left + title.right) / 2, (title.top + title.bottom) / 2));
    EXPECT_EQ(list().GetColumnText(0, 1), "Aktiekapital");
    EXPECT_EQ(list().GetColumnText(5, 1), "Årets försäljning");
    EXPECT_EQ(SelectedName(), "Kassa");
    // The amounts are not sortable.
    list().SortByColumn(2, false, false);
    EXPECT_EQ(list().GetColumnText(0, 1), "Aktiekapital");
}

TEST_F(ListTest, SelectListStringFindsWholeEntriesWithoutRegardToCase) {
    ASSERT_TRUE(list().Attach(&dialog, IDC_C_LIST));
    // AddStrings makes an entry of each tab-separated field, three here, whereas AddString keeps
    // the tabs as column separators within one entry.
    list().AddStrings("Moderföretag\tDotterföretag\tIntresseföretag", false);
    EXPECT_EQ(SelectListString(&dialog, IDC_C_LIST, "DOTTERFÖRETAG"), 1);
    EXPECT_EQ(list().GetCurSel(), 1);
    // A search that fails returns -1 and leaves the selection alone, unlike SelectItemText, which
    // clears it.
    EXPECT_EQ(SelectListString(&dialog, IDC_C_LIST, "Dotter"), -1);  // a beginning is not enough
    EXPECT_EQ(list().GetCurSel(), 1);
}

TEST_F(ListTest, KeyedEntriesAndTheirItemTexts) {
    ASSERT_TRUE(list().Attach(&dialog, IDC_C_LIST));
    // Of five fields three become entries: the empty one is dropped, and so is "|9", which has a
    // key but no text. SplitKeyedFields alone would keep the latter.
    list().AddKeyedStrings("Kontant|1\t\tBank|2\tUtan nyckel\t|9");
    ASSERT_EQ(list().GetCount(), 3);  // no empty entries, none without a visible text
    EXPECT_EQ(list().GetItemText(2), "");
    // The 2 is a key, not an index: it selects Bank at index 1. GetSelItemInt returns that index
    // and hands the key back through its argument.
    EXPECT_TRUE(list().SelectItemInt(2));
    int key = 0;
    EXPECT_EQ(list().GetSelItemInt(key), 1);
    EXPECT_EQ(key, 2);
    EXPECT_FALSE(list().SelectItemText("7"));
    EXPECT_EQ(list().GetCurSel(), -1);
    // The result 3 is the index of the new entry. The number is stored as text, so SelectItemText
    // finds it as "3".
    EXPECT_EQ(list().AddStringWithInt("Plusgiro", 3), 3);
    EXPECT_TRUE(list().SelectItemText("3"));
    EXPECT_EQ(list().GetSelText(), "Plusgiro");
}

TEST_F(ListTest, AfterTheWindowWentTheSelectionIsRemembered) {
    Build(false);
    list().SetCurSel(3);
    // The entries go with the window, but the selected index and its text are kept for callers
    // that ask later. With a count of 0 that index must not be used to fetch an entry.
    dialog.DestroyWindow();
    EXPECT_FALSE(list().HasWindow());
    EXPECT_EQ(list().GetCurSel(), 3);
    EXPECT_EQ(list().GetSelText(), "2440\tLeverantörsskulder\t-31 400,00");
    EXPECT_EQ(list().GetCount(), 0);
}

TEST_F(ListTest, ARequiredListWithoutASelectionIsInvalid) {
    Build(false);
    list().SetRequired(true);
    // Only the two together make the list invalid: it is required and nothing is selected. Either
    // selecting an entry or dropping the requirement makes it valid again.
    EXPECT_EQ(list().QueryValid(), PISVALID_INVALID);
    EXPECT_FALSE(dialog.IsCtrlValid(IDC_C_LIST));
    list().SetCurSel(0);
    EXPECT_TRUE(dialog.IsCtrlValid(IDC_C_LIST));
    list().SetRequired(false);
    list().SetCurSel(-1);
    EXPECT_TRUE(dialog.IsCtrlValid(IDC_C_LIST));
}

TEST_F(ListTest, AResetSelectsTheFirstEntryAndTellsTheDialog) {
    Build(true);
    list().SetCurSel(4);
    // The selection goes from 4 to 0 first and the dialog is told of the reset last, so
    // OnListReset can already read the new selection.
    list().ListReset(true, CString());
    EXPECT_EQ(list().GetCurSel(), 0);
    EXPECT_EQ(Lines(), (Log{"changed 2013", "committed 2013", "command 2013 1", "listreset 2013"}));
}

TEST_F(ListTest, TheSelectionIsGreyWithoutTheFocusAndOddEntriesShaded) {
    Build(true);
    list().SetCurSel(2);
    QApplication::processEvents();
    // Each call draws the viewport afresh, so the colour is that of the moment of the call. Right
    // of the text only the entry's background is met.
    const auto colourAt = [this](int entry) {
        const QImage image = list().viewport()->grab().toImage();
        QRect rect;
        list().GetItemRect(entry, rect);
        // Inside the name column, right of its text.
        return image.pixelColor(list().viewport()->width() * 70 / 100, rect.center().y());
    };
    EXPECT_EQ(colourAt(2), ToQColor(GetSysColor(COLOR_HIGHLIGHT)));
    // The focus moves to another control of the same dialog, and the events must run before the
    // list draws without it. Entry 2 turns grey, and the selection colours asked for below follow
    // the focus too.
    dialog.GotoCtrlById(IDC_C_NAME);
    QApplication::processEvents();
    ASSERT_FALSE(list().hasFocus());
    EXPECT_EQ(colourAt(2), QColor(192, 192, 192));
    EXPECT_EQ(colourAt(1), QColor(244, 244, 244));
    EXPECT_EQ(colourAt(0), ToQColor(GetSysColor(COLOR_WINDOW)));
    EXPECT_EQ(list().GetSelBkColor(), RGB(192, 192, 192));
    EXPECT_EQ(list().GetSelTextColor(), RGB(0, 0, 0));
}

TEST_F(ListTest, TheDialogMayDrawACellItself) {
    Build(true);
    const auto colourAt = [this](int column) {
        const QImage image = list().viewport()->grab().toImage();
        QRect rect;
        list().GetItemRect(0, rect);
        const CRect title = list().GetHeader()->GetColumnRect(column);
        const QPoint centre((title.left + title.right) / 2, 0);
        // Header and viewport have different origins, so the middle of the title is carried over
        // by way of global coordinates.
        const QPoint at = list().viewport()->mapFromGlobal(list().GetHeader()->mapToGlobal(centre));
        return image.pixelColor(at.x(), rect.center().y());
    };
    EXPECT_NE(colourAt(2), QColor(255, 0, 0));
    dialog.paintAmounts = true;
    // The next drawing asks the dialog again, so the switch needs no call to the list. Column 1 is
    // refused in OnListDrawCell and stays the list's own work.
    EXPECT_EQ(colourAt(2), QColor(255, 0, 0));
    EXPECT_NE(colourAt(1), QColor(255, 0, 0));
}

}  // namespace
