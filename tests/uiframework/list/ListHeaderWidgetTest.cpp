// The header over a real list, offscreen: placement, fonts, clicks that
// sort, the menu commands, layout texts and border drags.
#include <gtest/gtest.h>

#include <string>

#include <QFontInfo>
#include <QImage>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

#include "GuiTestApp.h"
#include "foundation/env/ScriptedMessageOutput.h"
#include "foundation/format/TextUtil.h"
#include "uiframework/list/ColumnListFixture.h"
#include "uiframework/list/ListHeaderDlg.h"
#include "uiframework/text/QtText.h"

namespace {

// Each test gets a fresh dialog with the sample columns, built and shown, and drives its header by
// mouse events, menu commands or direct calls.
class ListHeaderWidget : public GuiTest {
protected:
    void SetUp() override {
        EnsureGuiApp();
        ASSERT_TRUE(dialog.Build(SampleColumns()));
        ShowActiveWindow(dialog);
        header = dialog.list.GetHeader();
        ASSERT_NE(header, nullptr);
    }
    void TearDown() override {
        // Search boxes are windows of their own. They go here, before the dialog, which lives on
        // until the fixture is destroyed after TearDown.
        DeleteSearchBoxes();
        // The shared menu goes while the application is still there.
        DestroySharedRButtonMenu();
    }

    // In the header's own coordinates, and read anew each time, since drags and resizes move the
    // columns. The centre keeps clear of the edges, where a press would start a border drag
    // instead of a click.
    QPoint ColumnCentre(int column) const {
        const CRect r = header->GetColumnRect(column);
        return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    void ClickColumn(int column) { QTest::mouseClick(header, Qt::LeftButton, Qt::NoModifier, ColumnCentre(column)); }

    // Declared before the dialog, so it is built first and outlives it; the tests read its beep
    // count.
    CScriptedMessageOutput output;
    CListOwnerDlg dialog;
    CPListHeader* header = nullptr;
};

TEST_F(ListHeaderWidget, TheHeaderTakesThePlaceholdersPlaceAndTheListMovesBelowIt) {
    CColumnList& list = dialog.list;
    EXPECT_EQ(dialog.GetDlgItem(IDC_HEADER), header);
    EXPECT_EQ(GetCtrlIdOf(header), IDC_HEADER);
    // The list's font is the dialog's 8 points: height value -11 at 96 dpi.
    const int dpi = static_cast<int>(std::lround(list.screen()->logicalDotsPerInchY()));
    // The pixel numbers below hold only at this resolution: 8 points x 96 / 72 = 10.67, rounded to
    // 11, with the minus sign that marks a character height in Windows fonts.
    ASSERT_EQ(dpi, 96);
    EXPECT_EQ(FontHeightValue(list.font(), dpi), -11);
    EXPECT_EQ(header->height(), 22);
    EXPECT_EQ(header->GetTitleFontHeight(), 15);
    EXPECT_EQ(header->GetSortFontHeight(), 15);
    EXPECT_LE(QFontMetrics(header->GetTitleFont()).height(), 15);
    EXPECT_EQ(header->x(), list.x());
    EXPECT_EQ(header->width(), list.width());
    // The list overlaps the header's lower edge by two pixels: with a header 22 high it starts 20
    // below the header's top.
    EXPECT_EQ(list.y(), header->y() + header->height() - 2);
    EXPECT_EQ(header->GetColumn(0)->GetTitle(), "Konto");
    EXPECT_EQ(header->GetColumn(2)->GetTitle(), "Belopp");
    EXPECT_EQ(header->GetColumnsRight(), header->width() - header->GetColumns().GetReserve());
}

// The columns end where the list's scroll bar begins while it shows one,
// and take its room when it shows none (a short list).
TEST_F(ListHeaderWidget, TheColumnsEndBeforeTheScrollBarOrReachItsPlace) {
    CColumnList& list = dialog.list;
    const int breadth = list.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const auto columnsEnd = [&] { return header->GetColumnRect(header->GetColumnCount() - 1).right; };
    // A change of entries may reach the columns through queued events, and handling one can queue
    // another, so the queue is run several times before anything is measured.
    const auto settle = [] {
        for (int k = 0; k < 3; ++k) QApplication::processEvents();
    };
    const auto barShown = [&] { return list.verticalScrollBar()->isVisibleTo(&list); };
    list.clear();
    settle();
    ASSERT_FALSE(barShown());
    EXPECT_EQ(columnsEnd(), header->width() - 5);
    const CRect first = header->GetColumnRect(0);
    for (int k = 0; k < 80; ++k) list.AddEntry(CString(("9" + std::to_string(100 + k) + "\tKonto\t1,00").c_str()));
    settle();
    ASSERT_TRUE(barShown());
    EXPECT_EQ(columnsEnd(), header->width() - breadth - 5);
    // The room is shared as a change of the header's width would share it.
    EXPECT_LE(header->GetColumnRect(0).Width(), first.Width());
    list.clear();
    settle();
    ASSERT_FALSE(barShown());
    EXPECT_EQ(columnsEnd(), header->width() - 5);
    // Taking the room away and giving it back must lead to exactly the same width; a pixel lost to
    // rounding would add up each time the bar comes and goes.
    EXPECT_EQ(header->GetColumnRect(0).Width(), first.Width());
}

// The titles show in the size of the list's rows (the header's height is
// made for that font), and whole: the dots of "Ö" and the tail of "g" are
// not cut at the edges of the title's room.
TEST_F(ListHeaderWidget, TitlesShowWholeInTheListsSize) {
    const char* titles[] = {"Överföring", "Ågång", "Äggdelning"};
    header->SetColumnTitles("Överföring\tÅgång\tÄggdelning");
    EXPECT_EQ(QFontInfo(header->GetTitleFont()).pixelSize(), QFontInfo(dialog.list.font()).pixelSize());
    QApplication::processEvents();
    const QImage image = header->grab().toImage();
    const QFontMetrics metrics(header->GetTitleFont());
    for (int column = 0; column < 3; ++column) {
        const CRect r = header->GetColumnRect(column);
        // A pixel near the column's corner gives the background grey, and whatever is more than 60
        // darker counts as text. The scan stays off the column's borders so that their lines
        // aren't taken for letters.
        const int back = qGray(image.pixel(r.left + 4, r.top + 4));
        int top = -1;
        int bottom = -1;
        for (int y = r.top + 1; y < r.bottom - 1; ++y)
            for (int x = r.left + 4; x < r.right - 4; ++x)
                if (qGray(image.pixel(x, y)) < back - 60) {
                    if (top < 0) top = y;
                    bottom = y;
                }
        ASSERT_GE(top, 0) << column;
        // In a column from 2 to 21 the text may cover rows 5 to 17, so clear rows remain above and
        // below it.
        EXPECT_GE(top, r.top + 3) << column;
        EXPECT_LE(bottom, r.bottom - 4) << column;
        // A title cut off inside its room would pass the two checks above but come out lower than
        // its letters need. One pixel is allowed for faint edge rows.
        EXPECT_GE(bottom - top + 1, metrics.tightBoundingRect(ToQString(CString(titles[column]))).height() - 1) << column;
    }
}

TEST_F(ListHeaderWidget, ASmallSortFontIsTwoUnitsLower) {
    CListOwnerDlg other;
    other.list.SetHeaderStyle(LHS_SMALLSORTFONT);
    ASSERT_TRUE(other.Build(SampleColumns()));
    EXPECT_EQ(other.list.GetHeader()->GetTitleFontHeight(), 15);
    EXPECT_EQ(other.list.GetHeader()->GetSortFontHeight(), 13);
}

TEST_F(ListHeaderWidget, AFlatHeaderIsNotOverlapped) {
    CListOwnerDlg other;
    other.list.SetHeaderStyle(LHS_FLAT);
    ASSERT_TRUE(other.Build(SampleColumns()));
    CPListHeader* flat = other.list.GetHeader();
    EXPECT_EQ(other.list.y(), flat->y() + flat->height());
}

TEST_F(ListHeaderWidget, ClicksSortAscendingDescendingAscending) {
    CColumnList& list = dialog.list;
    // The expected orders are worked out here with the case-blind collation, not with the list's
    // own sort. The reverse is the one right descending order only while no two different names
    // collate as equal.
    const std::vector<CString> names = list.Column(1);
    std::vector<CString> ascending = names;
    std::sort(ascending.begin(), ascending.end(), [](const CString& a, const CString& b) { return a.CollateNoCase(b) < 0; });
    std::vector<CString> descending(ascending.rbegin(), ascending.rend());

    const struct {
        const char* name;
        int mark;
        const std::vector<CString>* order;
    } steps[] = {{"first click", kSortAscending, &ascending},
                 {"second click", kSortDescending, &descending},
                 {"third click", kSortAscending, &ascending}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        // Cleared for each step, so that the two notices counted below belong to this click alone.
        dialog.notices.clear();
        ClickColumn(1);
        EXPECT_EQ(list.Column(1), *step.order);
        EXPECT_EQ(header->GetSortColumn(), 1);
        EXPECT_EQ(header->GetColumn(1)->GetSortMark(), step.mark);
        EXPECT_EQ(header->GetColumn(0)->GetSortMark(), kSortNone);
        // Twice: first from the header, then from the list.
        ASSERT_EQ(dialog.notices.size(), 2u);
        EXPECT_EQ(dialog.notices[0].wnd, header);
        EXPECT_EQ(dialog.notices[0].id, IDC_HEADER);
        EXPECT_EQ(dialog.notices[1].wnd, &list);
        EXPECT_EQ(dialog.notices[1].id, IDC_ACCOUNTS);
        EXPECT_EQ(dialog.notices[1].column, 1);
        EXPECT_EQ(dialog.notices[1].descending, step.mark == kSortDescending ? 1 : 0);
    }
}

TEST_F(ListHeaderWidget, SortingKeepsTheSelectedEntryAtItsPlaceFromTheTop) {
    CColumnList& list = dialog.list;
    list.SetCurSel(3);
    const CString chosen = list.EntryText(3);
    // Rows between the top of the list and the selection. If this is 3 and the entry lands at row
    // 10, the list should start at row 7; if it lands at row 1, 1 - 3 is held at 0.
    const int distance = 3 - list.GetTopIndex();
    ClickColumn(1);
    const int now = list.GetCurSel();
    ASSERT_GE(now, 0);
    EXPECT_EQ(list.EntryText(now), chosen);
    // As far as the list scrolls.
    EXPECT_EQ(list.GetTopIndex(), std::min(std::max(0, now - distance), list.verticalScrollBar()->maximum()));
}

TEST_F(ListHeaderWidget, AColumnThatIsNotSortableOnlyBeeps) {
    // Entries move as whole rows, so one unchanged column is enough to show that nothing was
    // sorted.
    const std::vector<CString> before = dialog.list.Column(0);
    ClickColumn(2);
    EXPECT_EQ(output.beeps, 1);
    EXPECT_TRUE(dialog.notices.empty());
    EXPECT_EQ(dialog.list.Column(0), before);
}

TEST_F(ListHeaderWidget, MenuCommandsSortSearchAndRestoreWidths) {
    CColumnList& list = dialog.list;
    // Asking for the entries also stores the column under the point, and the commands that follow
    // act on that stored column.
    ASSERT_FALSE(header->MenuEntriesAt(ColumnCentre(1)).empty());
    EXPECT_EQ(header->GetMenuColumn(), 1);

    header->OnMenuCommand(ID_HEADER_SORT_DESCENDING);
    EXPECT_EQ(header->GetColumn(1)->GetSortMark(), kSortDescending);
    header->OnMenuCommand(ID_HEADER_SORT_ASCENDING);
    EXPECT_EQ(header->GetColumn(1)->GetSortMark(), kSortAscending);
    EXPECT_EQ(list.Column(1).front(), CString("Aktiekapital"));

    // 504 does nothing while the widths are the default ones.
    const CString layout = header->GetColumnLayout();
    header->OnMenuCommand(ID_HEADER_RESET_WIDTHS);
    EXPECT_EQ(header->GetColumnLayout(), layout);
    header->GetColumns().EndBorderDrag(0, 60);
    ASSERT_FALSE(header->HasDefaultWidths());
    header->OnMenuCommand(ID_HEADER_RESET_WIDTHS);
    EXPECT_TRUE(header->HasDefaultWidths());
    EXPECT_EQ(header->GetColumnLayout(), layout);

    header->OnMenuCommand(ID_HEADER_SEARCH);
    CListHeaderDlg* box = nullptr;
    // The box is a window of its own, so it is looked for among the top-level widgets; hidden ones
    // are passed over.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* b = dynamic_cast<CListHeaderDlg*>(w); b && b->isVisible()) box = b;
    }
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetColumn(), 1);
    EXPECT_EQ(FromQString(box->windowTitle()), CString("Sök på kolumn: Namn"));
    const QPoint centre = header->mapToGlobal(ColumnCentre(1));
    // The box stands 32 pixels above the column's centre, but not beyond the top of the screen: a
    // centre at y = 20 gives 0, not -12.
    EXPECT_EQ(box->pos(), QPoint(centre.x(), std::max(0, centre.y() - 32)));

    // A column that is not sortable: the sort commands only beep, and its
    // menu holds only the reset entry.
    const std::vector<HeaderMenuEntry> menu = header->MenuEntriesAt(ColumnCentre(2));
    ASSERT_EQ(menu.size(), 1u);
    EXPECT_EQ(menu[0].command, ID_HEADER_RESET_WIDTHS);
    dialog.notices.clear();
    header->OnMenuCommand(ID_HEADER_SORT_ASCENDING);
    // The count runs from the start of the test, so 1 also shows that none of the earlier commands
    // beeped.
    EXPECT_EQ(output.beeps, 1);
    EXPECT_TRUE(dialog.notices.empty());
}

// Turns a menu into lines that can be compared: a separator becomes "---", a checked entry gains "
// [x]" and a disabled one " (off)", in that order if both hold.
std::vector<std::string> MenuTexts(const QMenu* menu) {
    std::vector<std::string> texts;
    for (const QAction* action : menu->actions()) {
        std::string text = action->isSeparator() ? "---" : FromQString(action->text()).str();
        if (action->isChecked()) text += " [x]";
        if (!action->isEnabled()) text += " (off)";
        texts.push_back(text);
    }
    return texts;
}

TEST_F(ListHeaderWidget, ARightClickShowsTheSharedMenuWhoseChoiceReachesTheHeader) {
    ClickColumn(1);  // ascending by name
    QTest::mouseClick(header, Qt::RightButton, Qt::NoModifier, ColumnCentre(1));
    CRButtonMenu* menu = GetSharedRButtonMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->GetMenu()->isVisible());
    EXPECT_EQ(menu->GetDefaultTarget(), header);
    EXPECT_EQ(MenuTexts(menu->GetMenu()),
              (std::vector<std::string>{"Stigande sortering [x]", "Fallande sortering", "---",
                                        CString("Sök på Namn\t<Tkn>").str(), "---",
                                        CString("Återställ kolumnbredder (off)").str()}));
    // Entry 1 is the descending sort. Triggering an action from code doesn't close its menu, hence
    // the hide.
    menu->GetMenu()->actions().at(1)->trigger();
    menu->GetMenu()->hide();
    EXPECT_EQ(header->GetColumn(1)->GetSortMark(), kSortDescending);
    EXPECT_EQ(dialog.list.Column(1).back(), CString("Aktiekapital"));

    // Over the amounts, which do not sort: only the reset entry.
    QTest::mouseClick(header, Qt::RightButton, Qt::NoModifier, ColumnCentre(2));
    menu = GetSharedRButtonMenu();
    ASSERT_TRUE(menu->GetMenu()->isVisible());
    EXPECT_EQ(MenuTexts(menu->GetMenu()), (std::vector<std::string>{CString("Återställ kolumnbredder (off)").str()}));
    menu->GetMenu()->hide();
}

TEST_F(ListHeaderWidget, NoMenuOverNoColumnOrWhenSwitchedOff) {
    // Three pixels from the right end is beyond the last column, which stops at least five before
    // it.
    EXPECT_TRUE(header->MenuEntriesAt(QPoint(header->width() - 3, 10)).empty());
    header->SetMenuOff(true);
    EXPECT_TRUE(header->MenuEntriesAt(ColumnCentre(0)).empty());
}

TEST_F(ListHeaderWidget, ALayoutTextAsksTheOwnerToSort) {
    CColumnList& list = dialog.list;
    // The text has no widths, so the default ones stay. The sort is passed on, and the list is
    // reordered by the time the call returns.
    list.SetColumnLayout("3;1;-1");
    EXPECT_TRUE(header->HasDefaultWidths());
    EXPECT_EQ(header->GetColumn(1)->GetSortMark(), kSortDescending);
    EXPECT_EQ(list.Column(1).back(), CString("Aktiekapital"));
    EXPECT_EQ(list.GetColumnLayout(), "3;1;-1");

    dialog.notices.clear();
    // Two columns don't match the header's three: the text is refused and no sort is asked for.
    list.SetColumnLayout("2;0;1");
    EXPECT_TRUE(dialog.notices.empty());
    EXPECT_EQ(list.GetColumnLayout(), "3;1;-1");
}

TEST_F(ListHeaderWidget, DraggingABorderSetsTheWidths) {
    const CRect first = header->GetColumnRect(0);
    const QPoint grab(first.right - 1, 10);
    EXPECT_EQ(header->HitTest(grab) >> 16, kHitRightEdge);
    QTest::mousePress(header, Qt::LeftButton, Qt::NoModifier, grab);
    ASSERT_TRUE(header->IsDragging());
    // Built by hand so that it carries the left button as held during the move, as in a real drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(grab.x() + 30, 10), header->mapToGlobal(QPointF(grab.x() + 30, 10)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(header, &move);
    EXPECT_EQ(header->GetDragLine(), grab.x() + 30);
    // The line shows over the header and over the list.
    int lines = 0;
    // The drag line is recognised by its width: a visible child one pixel wide, one in the header
    // and one in the list's viewport.
    for (QWidget* child : header->findChildren<QWidget*>()) lines += child->isVisible() && child->width() == 1;
    for (QWidget* child : dialog.list.viewport()->findChildren<QWidget*>()) lines += child->isVisible() && child->width() == 1;
    EXPECT_EQ(lines, 2);
    QTest::mouseRelease(header, Qt::LeftButton, Qt::NoModifier, QPoint(grab.x() + 30, 10));
    EXPECT_FALSE(header->IsDragging());
    EXPECT_EQ(header->GetDragLine(), -1);
    // The border goes to the pointer, not by the distance moved: grabbed at right - 1 and moved by
    // 30, it makes column 0 wider by 29.
    EXPECT_EQ(header->GetColumnRect(0).right, grab.x() + 30);
    EXPECT_EQ(header->GetColumnRect(1).left, grab.x() + 31);
    EXPECT_FALSE(header->HasDefaultWidths());
    EXPECT_EQ(CountFields(header->GetColumnLayout(), ';', true), 6);
    lines = 0;
    // Hidden children count too this time: the header's line must be gone, not just invisible.
    for (QWidget* child : header->findChildren<QWidget*>()) lines += child->width() == 1;
    EXPECT_EQ(lines, 0);
}

TEST_F(ListHeaderWidget, TheDragStopsAtTheMinimumWidth) {
    const CRect first = header->GetColumnRect(0);
    const CRect second = header->GetColumnRect(1);
    // The left edge of column 1 is the same border as the right edge of column 0, so this drag
    // narrows column 0.
    const QPoint grab(second.left, 10);
    QTest::mousePress(header, Qt::LeftButton, Qt::NoModifier, grab);
    QMouseEvent move(QEvent::MouseMove, QPointF(0, 10), header->mapToGlobal(QPointF(0, 10)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(header, &move);
    // The line itself stops where column 0 is 5 pixels wide, though the pointer is at 0: with a
    // left of 2 it stands at 7. The release at 0 is held back in the same way.
    EXPECT_EQ(header->GetDragLine(), first.left + 5);
    QTest::mouseRelease(header, Qt::LeftButton, Qt::NoModifier, QPoint(0, 10));
    EXPECT_EQ(header->GetColumnRect(0).right, first.left + 5);
}

TEST_F(ListHeaderWidget, ResizingTheListKeepsTheHeaderAboveIt) {
    CColumnList& list = dialog.list;
    // No events are run between this call and the checks: the header must have followed by the
    // time setGeometry returns.
    list.setGeometry(list.x() + 10, list.y(), list.width() - 40, list.height());
    EXPECT_EQ(header->x(), list.x());
    EXPECT_EQ(header->width(), list.width());
    EXPECT_EQ(header->GetColumnsRight(), header->width() - header->GetColumns().GetReserve());
}

}  // namespace

namespace {

// Leftmost x of the column's text pixels (darker than the background) in
// the upper half, above any underline.
int HeaderTextLeftmostPixel(const QImage& image, const CRect& column) {
    // The outer loop goes across and the inner one down, so the first dark pixel found is the
    // leftmost. In a column from 2 to 21 the rows 5 to 10 are scanned; the margins keep border
    // lines out.
    for (int x = column.left + 2; x < column.right - 2; ++x) {
        for (int y = column.top + 3; y < (column.top + column.bottom) / 2; ++y) {
            if (qGray(image.pixel(x, y)) < 100) return x;
        }
    }
    return -1;
}

TEST_F(ListHeaderWidget, AnAmpersandInATitleMarksItsAccessLetterAndIsNotDrawn) {
    CPColumn* column = header->GetColumn(0);
    column->SetTitle("Konto");
    // The title was changed in the column record, not through the header, so the test asks for the
    // repaint itself.
    header->repaint();
    const QImage plain = header->grab().toImage();
    column->SetTitle("&Konto");
    header->repaint();
    const QImage marked = header->grab().toImage();
    const CRect r = header->GetColumnRect(0);
    const int plainLeft = HeaderTextLeftmostPixel(plain, r);
    ASSERT_GE(plainLeft, 0);
    // Drawn as it stands, the "&" would stand before the K.
    EXPECT_EQ(HeaderTextLeftmostPixel(marked, r), plainLeft);
    EXPECT_NE(plain, marked);  // the K is underlined
}

}  // namespace
