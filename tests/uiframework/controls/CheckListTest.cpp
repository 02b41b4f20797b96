// The check list box on a real widget: ticking by a click on the box, the
// space bar and a double click on the box, each with the dialog's consent;
// greyed entries that cannot be ticked; the tick moving with its entry when
// the list sorts; and the picture build-test/tests/check_list.png.
#include <gtest/gtest.h>

#include <algorithm>

#include <QImage>

#include "MouseDoubleClick.h"
#include "foundation/env/ScriptedMessageOutput.h"
#include "uiframework/ControlsFixture.h"
#include "uiframework/controls/PCheckList.h"

namespace {

using Log = std::vector<std::string>;

class CheckListDialog : public RecordingDialog {
public:
    CheckListDialog() : RecordingDialog(g_controlsTemplate) {}
    CPCheckList list;
};

const char* const kCompanies[] = {"Moder AB", "Dotter AB", "Intresse AB", "Bolaget i Öst AB"};

class CheckListTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dialog.Create());
        ASSERT_TRUE(list().Attach(&dialog, IDC_C_LIST));
        int id = 10;
        for (const char* name : kCompanies) list().AddStringWithInt(name, id++);
        ShowActive(dialog);
        list().setFocus();
        QApplication::processEvents();
        dialog.log.clear();
    }
    void TearDown() override {
        QApplication::processEvents();
        dialog.DestroyWindow();
    }
    CPCheckList& list() { return dialog.list; }
    Log Lines() const { return LogLinesOf(dialog, IDC_C_LIST); }
    QRect EntryRect(int entry) {
        QRect rect;
        EXPECT_EQ(list().GetItemRect(entry, rect), 0);
        return rect;
    }
    QPoint BoxPoint(int entry) { return list().GetCheckBoxRect(EntryRect(entry)).center(); }
    QPoint TextPoint(int entry) { return EntryRect(entry).center(); }
    std::vector<int> Ticks() {
        std::vector<int> ticks;
        for (int i = 0; i < list().GetCount(); ++i) ticks.push_back(list().GetCheck(i));
        return ticks;
    }

    CScriptedMessageOutput output;
    CheckListDialog dialog;
};

}  // namespace

TEST_F(CheckListTest, AClickOnTheBoxTicksWithTheDialogsConsent) {
    QTest::mouseClick(list().viewport(), Qt::LeftButton, Qt::NoModifier, BoxPoint(1));
    EXPECT_EQ(Ticks(), (std::vector<int>{0, 1, 0, 0}));
    EXPECT_EQ(list().GetCurSel(), 1);
    EXPECT_EQ(Lines(), (Log{"query 2013", "changed 2013", "committed 2013", "command 2013 1", "changed 2013",
                            "committed 2013", "command 2013 40"}));
    // Again on the same entry: the tick goes, the selection stays.
    dialog.log.clear();
    QTest::mouseClick(list().viewport(), Qt::LeftButton, Qt::NoModifier, BoxPoint(1));
    EXPECT_EQ(Ticks(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(Lines(), (Log{"query 2013", "changed 2013", "committed 2013", "command 2013 40"}));

    // Refused: nothing changes.
    dialog.allowChange = 0;
    dialog.log.clear();
    QTest::mouseClick(list().viewport(), Qt::LeftButton, Qt::NoModifier, BoxPoint(2));
    EXPECT_EQ(Ticks(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(list().GetCurSel(), 1);
    EXPECT_EQ(Lines(), (Log{"query 2013", "refused 2013"}));
}

TEST_F(CheckListTest, TheTextSelectsAndTheSpaceBarTicks) {
    QTest::mouseClick(list().viewport(), Qt::LeftButton, Qt::NoModifier, TextPoint(2));
    EXPECT_EQ(list().GetCurSel(), 2);
    EXPECT_EQ(Ticks(), (std::vector<int>{0, 0, 0, 0}));
    dialog.log.clear();
    QTest::keyClick(&list(), Qt::Key_Space);
    EXPECT_EQ(Ticks(), (std::vector<int>{0, 0, 1, 0}));
    EXPECT_EQ(Lines(), (Log{"query 2013", "changed 2013", "committed 2013", "command 2013 40"}));
    QTest::keyClick(&list(), Qt::Key_Space);
    EXPECT_EQ(Ticks(), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(CheckListTest, AGreyedEntryCannotBeTicked) {
    list().Enable(0, false);
    list().SetCheck(3, 1);
    list().Enable(3, false);
    EXPECT_FALSE(list().IsEnabled(0));
    EXPECT_TRUE(list().IsEnabled(1));
    EXPECT_FALSE(list().IsEnabled(99));
    QTest::mouseClick(list().viewport(), Qt::LeftButton, Qt::NoModifier, BoxPoint(0));
    QTest::mouseClick(list().viewport(), Qt::LeftButton, Qt::NoModifier, BoxPoint(3));
    EXPECT_EQ(Ticks(), (std::vector<int>{0, 0, 0, 1}));
    // Selected, the space bar leaves it as it is too; nobody is even asked.
    list().SetCurSel(0);
    dialog.log.clear();
    QTest::keyClick(&list(), Qt::Key_Space);
    EXPECT_EQ(Ticks(), (std::vector<int>{0, 0, 0, 1}));
    EXPECT_TRUE(Lines().empty());
    // The program still sets it.
    list().SetCheck(0, 1);
    EXPECT_EQ(list().GetCheckedCount(), 2);
}

// A double click as the window system delivers it to a widget: a click,
// then the second press as a double click, then its release.
void DoubleClick(QWidget* widget, QPoint point) {
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, point);
    UserDoubleClick(widget, Qt::LeftButton, Qt::NoModifier, point);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, point);
}

TEST_F(CheckListTest, ADoubleClickOnTheBoxCountsAsAClickElsewhereItIsTheDialogs) {
    DoubleClick(list().viewport(), TextPoint(1));
    EXPECT_EQ(Ticks(), (std::vector<int>{0, 0, 0, 0}));
    const Log text = Lines();
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), "command 2013 2");

    // On the box each press of the two turns the tick: it ends as it was,
    // and the dialog never hears LBN_DBLCLK.
    dialog.log.clear();
    DoubleClick(list().viewport(), BoxPoint(2));
    const Log box = Lines();
    EXPECT_EQ(Ticks(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(std::count(box.begin(), box.end(), "command 2013 40"), 2);
    EXPECT_EQ(std::count(box.begin(), box.end(), "command 2013 2"), 0);
}

TEST_F(CheckListTest, TicksAndGreyingMoveWithTheirEntriesWhenSorted) {
    list().SetCheck(0, 1);  // Moder AB
    list().SetCheck(3, 1);  // Bolaget i Öst AB
    list().Enable(2, false);  // Intresse AB
    SortListBox(list().GetListModel(), 0, false);
    std::vector<std::string> order;
    for (int i = 0; i < list().GetCount(); ++i) order.push_back(list().GetEntryText(i).str());
    EXPECT_EQ(order, (std::vector<std::string>{"Bolaget i Öst AB", "Dotter AB", "Intresse AB", "Moder AB"}));
    EXPECT_EQ(Ticks(), (std::vector<int>{1, 0, 0, 1}));
    EXPECT_FALSE(list().IsEnabled(2));
    EXPECT_TRUE(list().IsEnabled(3));
    // The item numbers went with them too.
    EXPECT_EQ(list().GetItemText(0), CString("13"));
    EXPECT_EQ(list().GetItemText(3), CString("10"));
}

TEST_F(CheckListTest, Picture) {
    list().SetCheck(0, 1);
    list().SetCheck(2, 1);
    list().Enable(2, false);
    list().Enable(3, false);
    list().SetCurSel(1);
    QApplication::processEvents();
    const QImage image = list().grab().toImage();
    EXPECT_TRUE(image.save(QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/check_list.png"), "PNG"));
    // The text of an entry stands to the right of its box.
    const QRect entry = EntryRect(0);
    const QRect box = list().GetCheckBoxRect(entry);
    EXPECT_GE(box.left(), entry.left());
    EXPECT_LE(box.bottom(), entry.bottom());
}
