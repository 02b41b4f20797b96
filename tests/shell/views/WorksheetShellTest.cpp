// The worksheet windows and the MDI bases offscreen: a fake worksheet opened
// through the group model's document-window interface, its scrolled area,
// stacked grids, the note question on leaving and closing, and a standing
// window whose dialog refuses to close.
#include <gtest/gtest.h>

#include <QDockWidget>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "model/documents/DocTempl.h"
#include "shell/BasesTestSupport.h"
#include "shell/views/BaseMDI.h"
#include "shell/views/BilDlg.h"
#include "shell/views/DlgView.h"
#include "shell/views/ScrollRules.h"
#include "shell/preview/PreviewMDI.h"
#include "shell/views/ViewDlg.h"
#include "uiframework/text/QtText.h"

namespace {

// Ids of the fake worksheet's own controls. The tests look the controls up by these numbers
// through GetDlgItem and use them as keys in FakeBilDlg::heights.
constexpr int kSheetGridHeader = 5001;
constexpr int kSheetGridRows = 5002;
constexpr int kSheetGridNotes = 5003;
constexpr int kNotesEdit = 5004;

// Three lists above a label and an edit field. In template units the header ends at 47 and the
// rows begin at 52, and the rows end at 172 and the notes begin at 180. LayoutGrids has to keep
// these two unequal gaps, so a mix-up between them shows in the layout test.
const DlgItem kWorksheetItems[] = {
    {kSheetGridHeader, DlgItemKind::ListBox, "", 7, 7, 280, 40, DIS_TABSTOP},
    {kSheetGridRows, DlgItemKind::ListBox, "", 7, 52, 280, 120, DIS_TABSTOP},
    {kSheetGridNotes, DlgItemKind::ListBox, "", 7, 180, 280, 40, DIS_TABSTOP},
    {-1, DlgItemKind::Static, "&Interna anteckningar:", 7, 228, 100, 8, 0},
    {kNotesEdit, DlgItemKind::Edit, "", 7, 238, 280, 12, DIS_TABSTOP},
};
// The last value is the number of entries in kWorksheetItems and must follow that array when an
// item is added or removed. The height of 400 reaches well past the last control, which ends at
// 250, so a small window has something to scroll.
const DlgTemplate kWorksheetTemplate{4970, "", 300, 400, DS_NOCAPTION, kWorksheetItems, 5};

// Declared ahead because the dialog and the worksheet point at each other. GetTemplate converts a
// FakeWorksheet pointer to its base, which needs the full class, so its body stands after both
// classes.
class FakeWorksheet;

// The dialog of the fake worksheet: its grids stack at the heights set here.
class FakeBilDlg : public CBilDlg {
public:
    FakeBilDlg(QWidget* host, FakeWorksheet* worksheet);
    CDocTempl* GetTemplate() const override;
    // An id without an entry counts as 100 high. An entry of 0 is something else: LayoutGrids then
    // hides the grid.
    int GetCtrlHeight(int id) override {
        auto it = heights.find(id);
        return it == heights.end() ? 100 : it->second;
    }
    // Returns true whatever the reason for leaving, so in these tests the note and the answer to
    // its box decide whether the user gets away.
    bool BeforeLeave(bool deactivating) override {
        ++leaves;
        return true;
    }
    void OnCtrlCommittedId(int id) override { committed.push_back(id); }
    // Records the id before the base class sees it, so a command that nobody takes is noted too.
    // The base's answer is passed on unchanged, since an untaken header command is offered again
    // through OnViewCommand.
    bool OnCmdMsg(int id, int code) override {
        commands.push_back(id);
        return CBilDlg::OnCmdMsg(id, code);
    }
    // Takes 1731 and refuses other ids, so the header test can send one command of each sort.
    bool OnViewCommand(int id, int code) override {
        viewCommands.push_back(id);
        return id == 1731;
    }

    // Filled by a test before it calls LayoutGrids; the key is the control id.
    std::map<int, int> heights;
    int leaves = 0;
    std::vector<int> committed;
    std::vector<int> commands;
    std::vector<int> viewCommands;

private:
    // A plain pointer back to the worksheet that made the dialog; the dialog does not own it.
    FakeWorksheet* m_worksheet;
};

class FakeWorksheet : public CDocTempl {
public:
    explicit FakeWorksheet(const char* name = "Förvärvsanalys", int viewDialog = 119)
        : m_name(name), m_viewDialog(viewDialog) {}
    // The copy gets the name and the view dialog's id. The counter and the last dialog start
    // afresh, so a clone never points at the original's window.
    std::unique_ptr<CDocTempl> Clone(const CDocCopyOptions&) const override { return std::make_unique<FakeWorksheet>(m_name, m_viewDialog); }
    int GetTyp() const override { return kTypBilForvarv; }
    CString GetNamn() const override { return m_name; }
    void OnRadIDDeleted(const CString&) override {}
    // The count tells a dialog that was kept from one that was made again. Nothing here resets
    // lastDialog when the window goes away, so read it only while the window is open.
    CPDialog* CreateDialog(QWidget* parent, int) override {
        ++dialogsMade;
        lastDialog = new FakeBilDlg(parent, this);
        return lastDialog;
    }
    void Notify(int) override {}
    int GetElimKolumn() const override { return -1; }
    // Picks the view dialog around the worksheet: 119 unless a test passes another id, such as 157
    // for the sale of a subsidiary.
    int GetDialogId() const override { return m_viewDialog; }
    // Prints a single line and reports one page; the preview test counts on that page number.
    int Print(int) override {
        PrintText(0, m_name, 1);
        return 1;
    }

    int dialogsMade = 0;
    FakeBilDlg* lastDialog = nullptr;

private:
    CString m_name;
    int m_viewDialog;
};

FakeBilDlg::FakeBilDlg(QWidget* host, FakeWorksheet* worksheet)
    : CBilDlg(host, kWorksheetTemplate), m_worksheet(worksheet) {}
CDocTempl* FakeBilDlg::GetTemplate() const { return m_worksheet; }

// Notes the window that was active when each box came up.
class ActiveNotingOutput : public CScriptedMessageOutput {
public:
    explicit ActiveNotingOutput(QMdiArea* area) : m_area(area) {}
    // The window is noted before the base class gives the queued answer, because the answer may
    // switch windows again. One entry is added for each box, in the order they come.
    int ShowMessageBox(const CString& text, unsigned type, unsigned helpId) override {
        activeAtBox.push_back(m_area->activeSubWindow());
        return CScriptedMessageOutput::ShowMessageBox(text, type, helpId);
    }
    std::vector<QMdiSubWindow*> activeAtBox;

private:
    QMdiArea* m_area;
};

// Puts a real worksheet window host in place for each test, so that UpdateWindow on a fake
// worksheet opens an MDI window in the fixture's frame.
class WorksheetShellTest : public shelltest::BasesTest {
protected:
    // The base sets up first, and the host that was there is kept for TearDown.
    void SetUp() override {
        BasesTest::SetUp();
        m_previousHost = SetDocWindowHost(&m_host);
    }
    // The old host goes back before the base tears down. m_host dies with the fixture, and a host
    // pointer left on it would dangle in the next test.
    void TearDown() override {
        (void)SetDocWindowHost(m_previousHost);
        BasesTest::TearDown();
    }
    // Opens the worksheet's window as the model does.
    CDlgView* Open(FakeWorksheet& worksheet) {
        // The cast gives null when no window came up or it is of another kind, so callers assert
        // on the result before using it. Draining runs what opening left in the event queue.
        auto* view = dynamic_cast<CDlgView*>(worksheet.UpdateWindow());
        Drain();
        return view;
    }

    CWorksheetWindowHost m_host;

private:
    CDocWindowHost* m_previousHost = nullptr;
};

}  // namespace

// The scroll arithmetic without any window: each request gives a new position, held between 0 and
// the maximum.
TEST(ScrollRules, RequestsWheelAndRangeTable) {
    using scrollrules::ScrollRequest;
    // The tracked value counts for the thumb request alone. The row for the end of scrolling
    // passes 77 to show that it is ignored there.
    struct ScrollCase {
        const char* name;
        ScrollRequest request;
        int current;
        int maximum;
        int tracked;
        int expected;
    };
    // A page is four fifths of the maximum, so 400 of 500: from 400 it would reach 800 and stops
    // at 500, and back from 500 it lands on 100. A line is 10, so 5 minus 10 is held at 0.
    const ScrollCase cases[] = {
        {"page down moves four fifths of the maximum", ScrollRequest::kPageForward, 0, 500, 0, 400},
        {"page down stops at the maximum", ScrollRequest::kPageForward, 400, 500, 0, 500},
        {"page up from the end", ScrollRequest::kPageBack, 500, 500, 0, 100},
        {"line down", ScrollRequest::kLineForward, 20, 500, 0, 30},
        {"line up stops at 0", ScrollRequest::kLineBack, 5, 500, 0, 0},
        {"thumb track", ScrollRequest::kThumbTrack, 0, 500, 321, 321},
        {"thumb track beyond the range", ScrollRequest::kThumbTrack, 0, 500, 900, 500},
        {"top", ScrollRequest::kTop, 250, 500, 0, 0},
        {"bottom", ScrollRequest::kBottom, 250, 500, 0, 500},
        {"end of scrolling keeps the place", ScrollRequest::kOther, 250, 500, 77, 250},
        {"nothing to scroll", ScrollRequest::kPageForward, 0, 0, 0, 0},
    };
    for (const ScrollCase& c : cases) {
        // Names the failing row in the output, as all rows share one expectation.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(scrollrules::NewScrollPosition(c.request, c.current, c.maximum, c.tracked), c.expected);
    }
    // The wheel's sign alone matters: a positive delta goes back 10 and a negative one forward 10,
    // even for a delta of -1.
    EXPECT_EQ(scrollrules::WheelScrollPosition(100, 500, 120), 90);
    EXPECT_EQ(scrollrules::WheelScrollPosition(100, 500, 360), 90);  // whatever the delta's size
    EXPECT_EQ(scrollrules::WheelScrollPosition(100, 500, -1), 110);
    // The maximum is the content's length less the visible length, 700 - 200 = 500, and never
    // below 0 when the content fits.
    EXPECT_EQ(scrollrules::ScrollMaximum(700, 200), 500);
    EXPECT_EQ(scrollrules::ScrollMaximum(100, 200), 0);
}

// When a control that gets the focus makes the area scroll, and where to. The position stays if
// the start is not before the visible part and start plus margin does not pass its end; otherwise
// the start goes to the middle.
TEST(ScrollRules, ScrollIntoViewMargins) {
    struct IntoViewCase {
        const char* name;
        int current;
        int start;
        int visibleStart;
        int visibleEnd;
        int margin;
        int expected;
    };
    // With 0 to 300 visible and a margin of 33, 267 + 33 = 300 still fits, while 268 + 33 = 301
    // does not and gives 268 - 150 = 118. The row with 990 already lies in view and keeps 900. The
    // last row computes 1190 - 150 = 1040 and is held at the maximum of 1000.
    const IntoViewCase cases[] = {
        {"a top 33 above the bottom stays", 0, 267, 0, 300, 33, 0},
        {"a top 32 above the bottom goes to the middle", 0, 268, 0, 300, 33, 118},
        {"above the visible top", 200, 150, 200, 500, 33, 0},
        {"a left 40 before the right stays", 0, 360, 0, 400, 40, 0},
        {"a left 39 before the right goes to the middle", 0, 361, 0, 400, 40, 161},
        {"clamped to the range", 900, 990, 900, 1200, 33, 900},
        {"clamped at the end", 900, 1190, 900, 1200, 33, 1000},
    };
    for (const IntoViewCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(scrollrules::ScrollIntoViewPosition(c.current, 1000, c.start, c.visibleStart, c.visibleEnd, c.margin),
                  c.expected);
    }
}

TEST_F(WorksheetShellTest, TheScrolledAreaMovesItsChild) {
    QWidget holder;
    holder.resize(400, 300);
    auto* scroll = new CScrollCtrl(&holder);
    scroll->setGeometry(0, 0, 300, 200);
    auto* child = new QWidget(scroll);
    child->resize(100, 700);
    scroll->SetChild(child);
    // Shown before the checks, because isVisible is false for the bars as long as the window
    // holding them is hidden.
    holder.show();
    // The argument true means vertical. The child is 700 high in an area of 200, so 500 remain to
    // scroll; it is 100 wide in 300, so no horizontal bar is needed.
    ASSERT_EQ(scroll->GetScrollMax(true), 500);
    EXPECT_TRUE(scroll->ScrollBar(true)->isVisible());
    EXPECT_FALSE(scroll->ScrollBar(false)->isVisible());

    scroll->OnScroll(true, scrollrules::ScrollRequest::kPageForward);
    EXPECT_EQ(scroll->GetScrollPos(true), 400);
    // The child moves the opposite way to the position.
    EXPECT_EQ(child->pos(), QPoint(0, -400));
    // The bar's own page step follows the same rule.
    scroll->ScrollTo(true, 0);
    // QScrollBar has its own page step, which would give another distance if the control did not
    // replace it; 400 again shows that it does.
    scroll->ScrollBar(true)->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(scroll->GetScrollPos(true), 400);

    const QPointF at(50, 50);
    // A negative angle delta turns the wheel towards the user and moves one line forward, from 400
    // to 410.
    QWheelEvent down(at, scroll->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(scroll, &down);
    EXPECT_EQ(scroll->GetScrollPos(true), 410);
    // Three notches in one event still move a single line back, from 410 to 400.
    QWheelEvent up(at, scroll->mapToGlobal(at), QPoint(), QPoint(0, 360), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(scroll, &up);
    EXPECT_EQ(scroll->GetScrollPos(true), 400);
    EXPECT_EQ(child->pos(), QPoint(0, -400));

    // A larger area shrinks the range and brings the position back into it.
    scroll->resize(300, 500);
    // 700 - 500 leaves 200, so the old position of 400 must come down to 200.
    EXPECT_EQ(scroll->GetScrollMax(true), 200);
    EXPECT_EQ(scroll->GetScrollPos(true), 200);
}

TEST_F(WorksheetShellTest, AWorksheetShownTwiceKeepsItsDialogAndScrollPosition) {
    FakeWorksheet worksheet;
    CDlgView* view = Open(worksheet);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(worksheet.GetWindow(), view);
    EXPECT_EQ(view->GetWorksheet(), &worksheet);
    // This local hides the fixture's main frame of the same name, which is why the test writes
    // this->frame for the main window.
    CChildFrame* frame = view->GetFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->windowTitle(), u"Förvärvsanalys");
    EXPECT_EQ(frame->mdiArea(), this->frame->MdiArea());
    EXPECT_EQ(CDlgView::GetActiveView(), view);

    CViewDlg* viewDlg = view->GetViewDlg();
    ASSERT_NE(viewDlg, nullptr);
    EXPECT_EQ(viewDlg->GetTemplateId(), 119);
    EXPECT_EQ(viewDlg->GetItemText(IDC_VIEW_CLOSE), "&Stäng");
    // The starting count; showing the worksheet a second time must leave it at 1.
    ASSERT_EQ(worksheet.dialogsMade, 1);
    FakeBilDlg* dialog = worksheet.lastDialog;
    EXPECT_EQ(view->GetBilDlg(), dialog);
    CScrollCtrl* scroll = viewDlg->GetScrollCtrl();
    ASSERT_NE(scroll, nullptr);
    // The dialog is a child of the scrolled area, so scrolling moves the dialog and leaves the
    // view dialog's header lines in place.
    EXPECT_EQ(dialog->parentWidget(), scroll);
    // The area has taken over the placeholder's id, and the placeholder itself is still found
    // under the old-placeholder id.
    EXPECT_EQ(viewDlg->GetDlgItem(IDC_VIEW_PLACEHOLDER), scroll);
    ASSERT_NE(viewDlg->GetDlgItem(IDC_VIEW_OLD_PLACEHOLDER), nullptr);
    // The area stands where the placeholder stood, 3 pixels inside it, and
    // reaches to the window's edges as the placeholder does.
    EXPECT_EQ(scroll->geometry().topLeft(),
              viewDlg->GetDlgItem(IDC_VIEW_OLD_PLACEHOLDER)->geometry().adjusted(3, 3, -3, -3).topLeft());
    // QRect::right is left plus width less 1, hence the extra 1 beside the 3 pixels of margin: a
    // view dialog 700 wide puts the area's right edge at 696.
    EXPECT_EQ(scroll->geometry().right(), viewDlg->width() - 1 - 3);
    EXPECT_EQ(scroll->geometry().bottom(), viewDlg->height() - 1 - 3);
    // A window of its first size shows only a part of the worksheet.
    frame->showNormal();
    frame->resize(640, 420);
    Drain();
    // The position of 30 set further down must lie inside the range, or it would be cut and the
    // last checks would fail for the wrong reason.
    ASSERT_GT(scroll->GetScrollMax(true), 30);

    // The window resizes: the area follows both edges.
    frame->resize(700, 450);
    Drain();
    EXPECT_EQ(viewDlg->size(), view->size());
    EXPECT_EQ(scroll->geometry().right(), viewDlg->width() - 1 - 3);

    // The note is set on the worksheet dialog but shown in the view dialog around it.
    dialog->SetNoteText("Balansen stämmer inte.");
    EXPECT_EQ(viewDlg->GetCtrlText(IDC_VIEW_NOTE), "Balansen stämmer inte.");
    (void)this->frame->grab().save(BasesTest::PicturePath("WorksheetWindow.png"), "PNG");

    scroll->ScrollTo(true, 30);
    // The second call has to find the open window and return the same view. A new dialog would
    // raise the count and lose the position of 30.
    EXPECT_EQ(worksheet.UpdateWindow(), view);
    Drain();
    EXPECT_EQ(worksheet.dialogsMade, 1);
    EXPECT_EQ(view->GetBilDlg(), dialog);
    EXPECT_EQ(scroll->GetScrollPos(true), 30);
    EXPECT_EQ(dialog->pos(), QPoint(0, -30));
}

TEST_F(WorksheetShellTest, AFocusedControlBelowTheVisiblePartIsScrolledIntoView) {
    FakeWorksheet worksheet;
    CDlgView* view = Open(worksheet);
    ASSERT_NE(view, nullptr);
    CScrollCtrl* scroll = view->GetViewDlg()->GetScrollCtrl();
    FakeBilDlg* dialog = worksheet.lastDialog;
    this->frame->MdiArea()->setActiveSubWindow(view->GetFrame());
    // A window of its first size, not maximised: the notes lie below what
    // shows.
    view->GetFrame()->showNormal();
    view->GetFrame()->resize(640, 420);
    Drain();
    QWidget* low = dialog->GetDlgItem(kNotesEdit);
    const int top = low->y();
    // What shows of the worksheet: the scrolled area's client.
    const int visible = scroll->ClientSize().height();
    // 33 is the vertical margin of the scroll rule. If the field's top plus 33 fitted, nothing
    // would scroll and the test would prove nothing.
    ASSERT_GT(top + 33, visible);
    ASSERT_EQ(scroll->GetScrollPos(true), 0);
    low->setFocus();
    Drain();
    // Without the real focus the scroll checks below would say nothing about the focus rule.
    ASSERT_EQ(QApplication::focusWidget(), low);
    // The same rule as in ScrollIntoViewMargins with the visible part starting at 0: a top at 400
    // with 300 visible would give 400 - 150 = 250, unless the range ends sooner.
    const int expected = std::min(scroll->GetScrollMax(true), top - visible / 2);
    EXPECT_EQ(scroll->GetScrollPos(true), expected);
    EXPECT_EQ(dialog->pos(), QPoint(0, -expected));
    EXPECT_EQ(dialog->GetLastFocusId(), kNotesEdit);
}

// A control at the scrolled area's bottom edge, which the lines above the
// area and the margins would hide if the view dialog's whole client counted
// as seen, comes fully into view when it gets the focus.
TEST_F(WorksheetShellTest, TheNotesFieldAtTheAreasBottomEdgeComesFullyIntoView) {
    FakeWorksheet worksheet;
    CDlgView* view = Open(worksheet);
    ASSERT_NE(view, nullptr);
    CViewDlg* viewDlg = view->GetViewDlg();
    CScrollCtrl* scroll = viewDlg->GetScrollCtrl();
    FakeBilDlg* dialog = worksheet.lastDialog;
    this->frame->MdiArea()->setActiveSubWindow(view->GetFrame());
    QWidget* notes = dialog->GetDlgItem(kNotesEdit);
    // The window's height puts the field's top just inside the view
    // dialog's client but below the area's.
    const int areaTop = scroll->mapTo(viewDlg, QPoint(0, 0)).y();
    // Frame height less view dialog height is what surrounds the view dialog. Adding the rest
    // makes the view dialog's client notes->y() + areaTop + 20 high, so the area itself gets less
    // than 20 pixels below the field's top.
    view->GetFrame()->resize(700, view->GetFrame()->height() - viewDlg->height() + notes->y() + areaTop + 20);
    Drain();
    ASSERT_EQ(scroll->GetScrollPos(true), 0);
    // Measured against the whole view dialog the field would count as seen, and no scrolling would
    // follow.
    ASSERT_LE(notes->y() + 33, viewDlg->height());
    // Measured against the area its lower edge is cut off, so scrolling is needed.
    ASSERT_GT(notes->y() + notes->height(), scroll->ClientSize().height());
    notes->setFocus();
    Drain();
    ASSERT_EQ(QApplication::focusWidget(), notes);
    // The field's rectangle in the area's own coordinates, after scrolling. All of it must lie
    // inside, not just its top.
    const QRect shown(notes->mapTo(scroll, QPoint(0, 0)), notes->size());
    EXPECT_TRUE(QRect(QPoint(0, 0), scroll->ClientSize()).contains(shown)) << shown.top() << " " << shown.bottom();
}

TEST_F(WorksheetShellTest, TheViewDialogsOfTheWorksheetKinds) {
    struct ViewCase {
        const char* name;
        int templateId;
        int ownButton;
        const char* ownText;
    };
    // An own button of 0 means that none is expected. Two of the kinds share id 1732 with
    // different texts, so the text is compared along with the id.
    const ViewCase cases[] = {
        {"default", 119, 0, nullptr},
        {"equity", 156, 1737, "Hämta &Eget kapital"},
        {"sale of a subsidiary", 157, 1732, "Hämta från &tablå"},
        {"reconciliation", 158, 1732, "Hämta &redovisad UB"},
    };
    for (const ViewCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DlgTemplate& t = ViewDialogTemplate(c.templateId);
        EXPECT_EQ(t.id, c.templateId);
        bool hasClose = false;
        // Starts out true for the default dialog, which has no button of its own to find.
        bool hasOwn = c.ownButton == 0;
        for (int i = 0; i < t.count; ++i) {
            if (t.items[i].id == IDC_VIEW_CLOSE) hasClose = true;
            if (t.items[i].id == c.ownButton && CString(t.items[i].text) == c.ownText) hasOwn = true;
        }
        EXPECT_TRUE(hasClose);
        EXPECT_TRUE(hasOwn);
    }
    // An id without a view dialog falls back to the default one.
    EXPECT_EQ(ViewDialogTemplate(4711).id, 119);
}

TEST_F(WorksheetShellTest, HeaderButtonsGoToTheWorksheetDialog) {
    FakeWorksheet worksheet("Försäljning av dotterföretag", 157);
    CDlgView* view = Open(worksheet);
    ASSERT_NE(view, nullptr);
    CViewDlg* viewDlg = view->GetViewDlg();
    EXPECT_EQ(viewDlg->GetTemplateId(), 157);
    FakeBilDlg* dialog = worksheet.lastDialog;
    // The click reaches the dialog's OnCmdMsg first and, as no handler takes 1732, its
    // OnViewCommand after that.
    QTest::mouseClick(viewDlg->GetDlgItem(1732), Qt::LeftButton);
    EXPECT_EQ(dialog->commands, std::vector<int>{1732});
    // Not taken by the handlers: offered once more as a header command.
    EXPECT_EQ(dialog->viewCommands, std::vector<int>{1732});
    QTest::mouseClick(viewDlg->GetDlgItem(1731), Qt::LeftButton);
    EXPECT_EQ(dialog->viewCommands, (std::vector<int>{1732, 1731}));

    // The frame's routing reaches the worksheet through its view; the
    // active worksheet lets the user go without a note.
    EXPECT_EQ(frame->ActiveChildWindow(), view);
    // Nobody handles 4242, so the result is false, yet the recorded id shows that the command got
    // as far as the worksheet dialog.
    EXPECT_FALSE(frame->SendCommand(4242));
    EXPECT_EQ(dialog->commands.back(), 4242);
    EXPECT_TRUE(QueryLeaveActiveWorksheet());
    dialog->SetNoteText("Obalans");
    // With a note set, leaving asks a question, and Cancel makes the query answer no.
    messages.QueueAnswer(IDCANCEL);
    EXPECT_FALSE(QueryLeaveActiveWorksheet());
    EXPECT_EQ(frame->CollectCommandState().activeChildClass, "CChildFrame");
}

// LayoutGrids stacks the listed grids at the heights from GetCtrlHeight and fits the dialog to
// them. The geometry is saved first, since the expected result is built from the old gaps.
TEST_F(WorksheetShellTest, LayoutGridsStacksOrChangesNothing) {
    FakeWorksheet worksheet;
    CDlgView* view = Open(worksheet);
    ASSERT_NE(view, nullptr);
    FakeBilDlg* dialog = worksheet.lastDialog;
    const QRect header = dialog->GetDlgItem(kSheetGridHeader)->geometry();
    const QRect rows = dialog->GetDlgItem(kSheetGridRows)->geometry();
    const QRect notes = dialog->GetDlgItem(kSheetGridNotes)->geometry();
    const QSize size = dialog->size();

    // 21 ids, or one that is missing: nothing moves.
    std::vector<int> many(21, kSheetGridHeader);
    // A height of 10 differs from the present one, so a layout carried out in spite of the bad
    // list would show.
    dialog->heights = {{kSheetGridHeader, 10}};
    dialog->LayoutGrids(many.data(), 21, -1);
    // The first and last ids exist. The one that is missing in the middle must stop the whole
    // call, with no grid moved before it is noticed.
    const int missing[] = {kSheetGridHeader, 4999, kSheetGridNotes};
    dialog->LayoutGrids(missing, 3, -1);
    EXPECT_EQ(dialog->GetDlgItem(kSheetGridHeader)->geometry(), header);
    EXPECT_EQ(dialog->size(), size);

    // A height other than 0 gets 5 added, so 30 becomes 35 and 55 becomes 60. A height of 0 stays
    // 0 and hides the grid.
    dialog->heights = {{kSheetGridHeader, 30}, {kSheetGridRows, 0}, {kSheetGridNotes, 55}};
    const int ids[] = {kSheetGridHeader, kSheetGridRows, kSheetGridNotes};
    dialog->LayoutGrids(ids, 3, size.width() + 50);
    // Top plus height is used because QRect::bottom is one less than the edge; with it each gap
    // would come out 1 too large.
    const int gap1 = rows.top() - (header.top() + header.height());
    const int gap2 = notes.top() - (rows.top() + rows.height());
    const QRect newHeader(header.left(), header.top(), header.width(), 35);
    const QRect newRows(rows.left(), newHeader.top() + 35 + gap1, rows.width(), 0);
    // The hidden rows take no height, but the gap on each side of them remains.
    const QRect newNotes(notes.left(), newRows.top() + gap2, notes.width(), 60);
    EXPECT_EQ(dialog->GetDlgItem(kSheetGridHeader)->geometry(), newHeader);
    EXPECT_EQ(dialog->GetDlgItem(kSheetGridRows)->geometry().topLeft(), newRows.topLeft());
    EXPECT_EQ(dialog->GetDlgItem(kSheetGridRows)->height(), 0);
    EXPECT_FALSE(dialog->GetDlgItem(kSheetGridRows)->isVisible());
    EXPECT_EQ(dialog->GetDlgItem(kSheetGridNotes)->geometry(), newNotes);
    EXPECT_EQ(dialog->width(), size.width() + 50);
    // The gaps are unchanged, so the dialog's height changes by the difference between the grid
    // heights. With old heights of 80, 240 and 80, for instance, 95 - 400 would make it 305 lower.
    EXPECT_EQ(dialog->height(), size.height() + (newNotes.bottom() - notes.bottom()));
}

TEST_F(WorksheetShellTest, AnEmptyNoteClosesWithoutAQuestion) {
    FakeWorksheet worksheet;
    CDlgView* view = Open(worksheet);
    ASSERT_NE(view, nullptr);
    // Becomes null when the frame is deleted, which is how the tests tell a closed window from one
    // that is only hidden.
    QPointer<CChildFrame> frame = view->GetFrame();
    PCtrlNotify n{};
    n.id = kNotesEdit;
    n.wnd = worksheet.lastDialog->GetDlgItem(kNotesEdit);
    // The change makes a note pending although its text is empty. It is the text that decides
    // whether a question comes.
    EXPECT_EQ(worksheet.lastDialog->OnCtrlChanged(n), 1);
    EXPECT_TRUE(worksheet.lastDialog->IsNotePending());
    EXPECT_TRUE(frame->close());
    // Run before the checks, as the frame may still be waiting in the event queue to be deleted
    // after close has returned.
    Drain();
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_TRUE(frame.isNull());
    EXPECT_EQ(worksheet.GetWindow(), nullptr);
    EXPECT_EQ(CDlgView::GetActiveView(), nullptr);
}

TEST_F(WorksheetShellTest, ANoteAsksBeforeClosingAndCancelStays) {
    FakeWorksheet worksheet;
    CDlgView* view = Open(worksheet);
    ASSERT_NE(view, nullptr);
    QPointer<CChildFrame> frame = view->GetFrame();
    worksheet.lastDialog->SetNoteText("Obalans 100 kr.");
    // The answer has to be queued before the close, because the box comes up inside the call.
    messages.QueueAnswer(IDCANCEL);
    EXPECT_FALSE(frame->close());
    Drain();
    ASSERT_FALSE(frame.isNull());
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, CString("Obalans 100 kr.") + kLeaveQuestionTail);
    // The mask leaves only the choice of buttons and drops the bits for icon and default button.
    EXPECT_EQ(messages.boxes[0].type & MB_TYPEMASK, MB_OKCANCEL);
    EXPECT_EQ(messages.boxes[0].helpId, 2u);
    EXPECT_EQ(worksheet.GetWindow(), view);

    // "Stäng" with OK closes.
    messages.QueueAnswer(IDOK);
    QTest::mouseClick(view->GetViewDlg()->GetDlgItem(IDC_VIEW_CLOSE), Qt::LeftButton);
    Drain();
    EXPECT_TRUE(frame.isNull());
    EXPECT_EQ(worksheet.GetWindow(), nullptr);
}

TEST_F(WorksheetShellTest, APendingNoteAsksAfterTheSwitchOnItsOwnWindow) {
    // Boxes reach this output from its construction on; the test hands it to nobody.
    ActiveNotingOutput output(frame->MdiArea());
    FakeWorksheet first("Förvärvsanalys");
    FakeWorksheet second("Eliminering av aktier");
    CDlgView* firstView = Open(first);
    CDlgView* secondView = Open(second);
    ASSERT_NE(firstView, nullptr);
    ASSERT_NE(secondView, nullptr);
    QMdiArea* area = frame->MdiArea();
    // The second worksheet was opened last and is active, so the first has to be activated before
    // it can be left.
    area->setActiveSubWindow(firstView->GetFrame());
    Drain();
    ASSERT_EQ(CDlgView::GetActiveView(), firstView);

    first.lastDialog->SetNoteText("Balansen stämmer inte.");
    PCtrlNotify n{};
    n.id = kNotesEdit;
    n.wnd = first.lastDialog->GetDlgItem(kNotesEdit);
    (void)first.lastDialog->OnCtrlChanged(n);

    output.QueueAnswer(IDOK);
    // The switch itself goes through at once and the question waits in the event queue. Draining
    // then brings the first window back, shows the box there and acts on the answer.
    area->setActiveSubWindow(secondView->GetFrame());
    EXPECT_TRUE(output.boxes.empty());  // not during the switch
    Drain();
    ASSERT_EQ(output.boxes.size(), 1u);
    EXPECT_EQ(output.boxes[0].text, CString("Balansen stämmer inte.") + kLeaveQuestionTail);
    ASSERT_EQ(output.activeAtBox.size(), 1u);
    EXPECT_EQ(output.activeAtBox[0], firstView->GetFrame());
    // OK: back to the window the user chose.
    EXPECT_EQ(area->activeSubWindow(), secondView->GetFrame());
    EXPECT_EQ(CDlgView::GetActiveView(), secondView);
    EXPECT_FALSE(first.lastDialog->IsNotePending());

    // Cancel keeps the user on the worksheet.
    (void)first.lastDialog->OnCtrlChanged(n);
    // The note's text has not been set again: OK cleared the pending mark but not the text, so
    // marking a change is enough to be asked a second time.
    area->setActiveSubWindow(firstView->GetFrame());
    Drain();
    output.QueueAnswer(IDCANCEL);
    area->setActiveSubWindow(secondView->GetFrame());
    Drain();
    // Counted from the start of the test: one box for OK and one for Cancel.
    ASSERT_EQ(output.boxes.size(), 2u);
    EXPECT_EQ(area->activeSubWindow(), firstView->GetFrame());
}

TEST_F(WorksheetShellTest, ACommitEmptiesTheNoteAndMarksTheGroup) {
    FakeWorksheet worksheet;
    CDlgView* view = Open(worksheet);
    ASSERT_NE(view, nullptr);
    FakeBilDlg* dialog = worksheet.lastDialog;
    dialog->SetNoteText("Obalans");
    // Cleared first, so that the mark found at the end comes from the commit.
    group->SetModified(0);
    PCtrlNotify n{};
    n.id = kNotesEdit;
    n.wnd = dialog->GetDlgItem(kNotesEdit);
    // A commit reports the control to OnCtrlCommittedId, empties the note in the dialog and in the
    // view dialog, and marks the group as modified.
    EXPECT_EQ(dialog->OnCtrlCommitted(n), 1);
    EXPECT_EQ(dialog->committed, std::vector<int>{kNotesEdit});
    EXPECT_TRUE(dialog->GetNoteText().IsEmpty());
    EXPECT_TRUE(view->GetViewDlg()->GetCtrlText(IDC_VIEW_NOTE).IsEmpty());
    EXPECT_TRUE(group->IsModified());
}

TEST_F(WorksheetShellTest, AWorksheetMarkedDoneAsksBeforeAChange) {
    FakeWorksheet worksheet;
    CDlgView* view = Open(worksheet);
    ASSERT_NE(view, nullptr);
    FakeBilDlg* dialog = worksheet.lastDialog;
    PCtrlNotify n{};
    n.id = kNotesEdit;
    n.wnd = dialog->GetDlgItem(kNotesEdit);
    // Without an open group nothing changes.
    EXPECT_EQ(dialog->OnCtrlQueryChange(n), 0);
    // With the group open the done mark is the next obstacle. Cancel must leave the mark and
    // refuse the change; OK removes the mark and lets the change through.
    group->m_bOpen = 1;
    worksheet.m_Status.SetKlar();
    messages.QueueAnswer(IDCANCEL);
    EXPECT_EQ(dialog->OnCtrlQueryChange(n), 0);
    EXPECT_EQ(worksheet.m_Status.m_nStatus, CStatus::kKlar);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, kUnmarkDoneQuestion);
    messages.QueueAnswer(IDOK);
    EXPECT_EQ(dialog->OnCtrlQueryChange(n), 1);
    EXPECT_EQ(worksheet.m_Status.m_nStatus, CStatus::kIngen);
    group->m_bOpen = 0;
}

TEST_F(WorksheetShellTest, ADeletedWorksheetClosesItsWindow) {
    // Held by a pointer so that the test can destroy the worksheet while its window is open.
    auto worksheet = std::make_unique<FakeWorksheet>();
    CDlgView* view = Open(*worksheet);
    ASSERT_NE(view, nullptr);
    QPointer<CChildFrame> frame = view->GetFrame();
    // This note would bring up the question on an ordinary close. The worksheet is already going
    // away here, so the window must close without asking.
    worksheet->lastDialog->SetNoteText("Obalans");
    worksheet.reset();
    Drain();
    EXPECT_TRUE(frame.isNull());
    EXPECT_TRUE(messages.boxes.empty());
}

namespace {

// A document whose dialog is no worksheet dialog (a voucher's, say).
class PlainDialogDocument : public FakeWorksheet {
public:
    PlainDialogDocument() : FakeWorksheet("Verifikation 3") {}
    // Leaves the counter and lastDialog alone, so lastDialog stays null for this document and must
    // not be used.
    CPDialog* CreateDialog(QWidget*, int) override { return new CBaseDialog2(kWorksheetTemplate); }
};

}  // namespace

TEST_F(WorksheetShellTest, ADocumentDialogOfAnotherKindShowsAndCloses) {
    PlainDialogDocument document;
    CDlgView* view = Open(document);
    ASSERT_NE(view, nullptr);
    // The view keeps the dialog as a template dialog, while GetBilDlg answers null because it is
    // no CBilDlg. Code that uses GetBilDlg has to allow for that.
    EXPECT_EQ(view->GetBilDlg(), nullptr);
    ASSERT_NE(view->GetViewDlg()->GetTemplDialog(), nullptr);
    EXPECT_EQ(view->GetFrame()->windowTitle(), u"Verifikation 3");
    QPointer<CChildFrame> frame = view->GetFrame();
    QTest::mouseClick(view->GetViewDlg()->GetDlgItem(IDC_VIEW_CLOSE), Qt::LeftButton);
    Drain();
    EXPECT_TRUE(frame.isNull());
    EXPECT_EQ(document.GetWindow(), nullptr);
}

namespace {

constexpr int kTableNameId = 5101;
const DlgItem kTableItems[] = {
    {IDC_MDI_CLOSE, DlgItemKind::PushButton, "&Stäng", 7, 7, 50, 14, DIS_TABSTOP},
    {-1, DlgItemKind::Static, "Företag:", 7, 30, 50, 8, 0},
    {kTableNameId, DlgItemKind::Edit, "Moderbolaget AB", 60, 28, 150, 12, DIS_TABSTOP},
    {5102, DlgItemKind::ListBox, "", 7, 46, 300, 120, DIS_TABSTOP},
};
// The 4 is the number of items above. The list ends at 166 of 175 units, which leaves a strip of
// bare dialog below it for the colour check.
const DlgTemplate kTableTemplate{4980, "", 320, 175, DS_RESIZABLE | DS_NOCAPTION, kTableItems, 4};

// Its answer to QueryClose is a plain member, so one open window can first refuse to close and
// later agree.
class TableDialog : public CMDIDialog {
public:
    explicit TableDialog(CBaseMDI* host) : CMDIDialog(kTableTemplate, host) {}
    int QueryClose() override { return answer; }
    int answer = kQueryCloseDiscard;
};

// Gives the frame the class name that its hosted dialog reports and under which FindMDIChild finds
// the window.
class TableFrame : public CBaseMDI {
public:
    CString GetFrameClassName() const override { return kCompanyTableWindowClass; }
};

}  // namespace

TEST_F(WorksheetShellTest, PrintingAWorksheetPreviewsItInAWindowBesideIt) {
    FakeWorksheet worksheet;
    CDlgView* view = Open(worksheet);
    ASSERT_NE(view, nullptr);
    QMdiSubWindow* sheetWindow = frame->MdiArea()->activeSubWindow();
    ASSERT_NE(sheetWindow, nullptr);
    // Maximised, and with the tree bar shown, so that the checks on the preview have a known state
    // to start from.
    sheetWindow->showMaximized();
    frame->DocumentTreeBar()->show();
    Drain();
    // Ctrl+P in a worksheet: the worksheet alone, not the print centre.
    EXPECT_TRUE(frame->SendCommand(ID_PRINT_WORKSHEET));
    Drain();
    auto* preview = dynamic_cast<CPreviewMDI*>(frame->MdiArea()->activeSubWindow());
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isMaximized());
    // The single page that FakeWorksheet::Print reports.
    EXPECT_EQ(preview->GetPreviewDialog()->PageCount(), 1);
    EXPECT_FALSE(frame->DocumentTreeBar()->isVisible());
    preview->close();
    Drain();
}

TEST_F(WorksheetShellTest, AStandingWindowWhoseDialogAnswersCancelStaysOpen) {
    QPointer<TableFrame> tableFrame = new TableFrame;
    ASSERT_TRUE(tableFrame->CreateMDIChild(18, 59752, QIcon(), false));
    auto* dialog = new TableDialog(tableFrame);
    // The dialog is created inside its frame in a separate step, after the frame has become an MDI
    // child.
    ASSERT_TRUE(dialog->CreateInHost(kTableTemplate));
    tableFrame->resize(560, 360);
    frame->MdiArea()->setActiveSubWindow(tableFrame);
    Drain();
    EXPECT_EQ(tableFrame->GetHostedDialog(), dialog);
    EXPECT_EQ(tableFrame->GetKind(), 18);
    EXPECT_EQ(tableFrame->windowTitle(), u"Företagstablå");
    EXPECT_EQ(dialog->GetWindowClassName(), kCompanyTableWindowClass);
    EXPECT_EQ(frame->FindMDIChild(kCompanyTableWindowClass), dialog);
    // A dialog's help id is its template id plus 0x20000, here 4980 + 131072 = 136052. A frame
    // uses its kind in the same way unless the second argument is set; then that id plus 0x10000
    // is used, so 0xE140 gives 0x1E140.
    EXPECT_EQ(dialog->GetHelpId(), 4980 + 0x20000);
    EXPECT_EQ(CBaseMDI::FrameHelpId(18, 0), 18 + 0x20000);
    EXPECT_EQ(CBaseMDI::FrameHelpId(18, 0xE140), 0xE140 + 0x10000);
    const QImage picture = frame->grab().toImage();
    (void)picture.save(BasesTest::PicturePath("BaseMDIWindow.png"), "PNG");
    // The hosted dialog shows the dialog colour, below its list too, not the
    // frame's white.
    const QPoint below = dialog->mapTo(frame.get(), QPoint(dialog->width() / 2, dialog->height() - 6));
    // The picture is in device pixels and the point in logical ones, so they agree only at a ratio
    // of 1.
    if (picture.devicePixelRatio() == 1) {
        EXPECT_EQ(picture.pixelColor(below), QApplication::palette().color(QPalette::Window));
    }

    // One refusal has to hold on four ways out: the frame's own close, the query to the children,
    // the dialog's close button and closing all children.
    dialog->answer = kQueryCloseKeep;
    EXPECT_FALSE(tableFrame->close());
    EXPECT_EQ(frame->QueryCloseChildren(), 0);
    QTest::mouseClick(dialog->GetDlgItem(IDC_MDI_CLOSE), Qt::LeftButton);
    Drain();
    ASSERT_FALSE(tableFrame.isNull());
    EXPECT_TRUE(tableFrame->isVisible());
    EXPECT_FALSE(frame->CloseAllMDIChildren());
    ASSERT_FALSE(tableFrame.isNull());

    dialog->answer = kQueryCloseDiscard;
    // The query only asks. The window is still there afterwards and is closed by the next call.
    EXPECT_EQ(frame->QueryCloseChildren(), 1);
    EXPECT_TRUE(tableFrame->close());
    Drain();
    EXPECT_TRUE(tableFrame.isNull());
}
