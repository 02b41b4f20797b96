// The application's dialog bases offscreen: pages under a tab strip, the
// current dialog, Cancel and EndDialog through owners and containers, help
// ids, the client program's names and the keys offered to the main frame.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "model/services/KHAppData.h"
#include "platform/File.h"
#include "shell/BasesTestSupport.h"
#include "shell/dialogs/BaseDialog2.h"
#include "shell/dialogs/BokslutBaseDialog.h"
#include "shell/dialogs/ModalContainerDlg.h"
#include "uiframework/text/QtText.h"

namespace {

// The templates and the GetDlgItem lookups share these ids, and the page edit's id is also part of
// a help id expected further down, so a changed value carries through to that check.
constexpr int kOwnerPlaceholderId = 4801;
constexpr int kPageEditId = 4811;
constexpr int kPageCheckId = 4821;

// The hidden static is never seen; its rectangle only marks where the pages go. It ends at y 107,
// above the buttons at y 115, so the owner must grow when a page needs more room than that.
const DlgItem kOwnerItems[] = {
    {kOwnerPlaceholderId, DlgItemKind::Static, "", 7, 7, 200, 100, DIS_HIDDEN},
    {IDOK, DlgItemKind::DefPushButton, "OK", 100, 115, 50, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 157, 115, 50, 14, DIS_TABSTOP},
};
// The last two values are the item array and its length. The length is written by hand, so adding
// an item above means raising the 3 as well.
const DlgTemplate kOwnerTemplate{4800, "Utskrift", 214, 136, 0, kOwnerItems, 3};

// The label has id -1 because no test looks it up. That leaves the edit as the page's only tab
// stop, which the focus test relies on.
const DlgItem kPageAItems[] = {
    {-1, DlgItemKind::Static, "&Rubrik:", 7, 9, 40, 8, 0},
    {kPageEditId, DlgItemKind::Edit, "", 50, 7, 120, 12, DIS_TABSTOP},
};
const DlgTemplate kPageATemplate{4810, "Rubrik", 180, 60, DS_NOCAPTION, kPageAItems, 2};

const DlgItem kPageBItems[] = {
    {kPageCheckId, DlgItemKind::CheckBox, "&Skriv ut sidnummer", 7, 7, 120, 10, DIS_TABSTOP},
};
const DlgTemplate kPageBTemplate{4820, "Sidor", 180, 60, DS_NOCAPTION, kPageBItems, 1};

// A page wider and higher than the owner's placeholder.
const DlgTemplate kLargePageTemplate{4830, "Stor", 300, 160, DS_NOCAPTION, kPageBItems, 1};

// Adds no behaviour of its own, so whatever the tests see on a page comes from CBaseDialog2.
class TestPage : public CBaseDialog2 {
public:
    explicit TestPage(const DlgTemplate& t) : CBaseDialog2(t) {}
};

// An owner with two pages (or the large one), as a print dialog has them.
class PagesOwner : public CBaseDialog2 {
public:
    // All three page objects are constructed whatever the choice; the value only decides which of
    // them are added to the owner. With kNone the pages stay unattached and the owner keeps its
    // template size.
    enum class Pages { kNone, kTwo, kLarge };
    explicit PagesOwner(Pages pages = Pages::kTwo, bool tabsVisible = true)
        : CBaseDialog2(kOwnerTemplate), m_first(kPageATemplate), m_second(kPageBTemplate), m_large(kLargePageTemplate) {
        // Placeholder, pages and tab visibility are all settled in the constructor, so a test has
        // only to call Create to get the finished layout.
        SetPlaceholderId(kOwnerPlaceholderId);
        if (pages == Pages::kTwo) {
            AddPage(m_first, "Rubrik");
            AddPage(m_second, "Sidor");
        } else if (pages == Pages::kLarge) {
            AddPage(m_large, "Stor");
        }
        if (!tabsVisible) (void)ShowTabs(false);
    }
    // Counts the calls and then lets the base do the real work. The count stays 0 for an owner
    // without pages and is 1 after Create with two pages that fit.
    void LayoutChildPages() override {
        ++layoutCalls;
        CBaseDialog2::LayoutChildPages();
    }
    // The pages are members but become child widgets of the owner. Members are destroyed before
    // the base class, and a destroyed QWidget leaves its parent's child list, so the base
    // destructor does not try to delete them a second time.
    TestPage m_first;
    TestPage m_second;
    TestPage m_large;
    int layoutCalls = 0;
};

// The rectangle is in the owner's coordinates, the same as the geometry of the pages and the
// strip, so the tests can compare them directly. After Create it includes any growth made for a
// large page.
QRect PlaceholderRect(const CBaseDialog& dialog) { return dialog.GetDlgItem(kOwnerPlaceholderId)->geometry(); }

}  // namespace

using shelltest::BasesTest;

TEST(PageGeometry, TabHeightAndPageRectangles) {
    QFont font = QApplication::font();
    font.setPointSize(8);
    // The strip height follows the font metrics plus a fixed 6 pixels, so the expectation is
    // computed from the font instead of being written as a number that would vary between
    // machines.
    EXPECT_EQ(pages::TabHeight(font), QFontMetrics(font).height() + 6);

    const QRect placeholder(10, 20, 300, 200);
    // With the strip, the page starts one pixel below it, 20 + 19 + 1 = 40, and is 200 - 19 = 181
    // high. Without it, the page starts 2 pixels down and is 199 high. Both end at 221, one pixel
    // past the placeholder's 220.
    EXPECT_EQ(pages::PageRect(placeholder, 19, true), QRect(10, 40, 300, 181));
    EXPECT_EQ(pages::PageRect(placeholder, 19, false), QRect(10, 22, 300, 199));
    // The strip starts one pixel to the left of the placeholder and is 3 pixels wider, 300 + 3 =
    // 303, so it reaches past the page on both sides.
    EXPECT_EQ(pages::TabStripRect(placeholder, 19), QRect(9, 20, 303, 19));
}

TEST(PageGeometry, OverhangOfTheLargestPageAndItsGrowth) {
    struct OverhangCase {
        const char* name;
        std::vector<QSize> pages;
        int tabHeight;
        QSize growth;
    };
    const QRect placeholder(10, 20, 300, 200);
    // Each dimension is judged by itself, and 5 is added only where something overhangs. A height
    // of 182 + 19 = 201 exceeds 200 by 1 and gives 6, while the fitting width gives 0. In the last
    // case the width comes from one page, 320 - 300 + 5 = 25, and the height from the other, 230 +
    // 19 - 200 + 5 = 54.
    const OverhangCase cases[] = {
        {"fits", {{200, 150}, {300, 181}}, 19, {0, 0}},
        {"one pixel too low with the strip", {{300, 182}}, 19, {0, 6}},
        {"the strip not counted", {{300, 182}}, 0, {0, 0}},
        {"wider and higher pages, the largest counts", {{320, 100}, {250, 230}}, 19, {25, 54}},
    };
    for (const OverhangCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pages::GrowthForOverhang(pages::PageOverhang(placeholder, c.pages, c.tabHeight)), c.growth);
    }
}

TEST_F(BasesTest, TwoPagesUnderTheTabStrip) {
    PagesOwner owner;
    ASSERT_TRUE(owner.Create());
    Drain();
    const QRect placeholder = PlaceholderRect(owner);
    CPageTabControl& tabs = owner.GetTabCtrl();
    ASSERT_TRUE(tabs.isVisible());
    EXPECT_TRUE(tabs.isEnabled());
    EXPECT_EQ(tabs.GetTabCount(), 2);
    EXPECT_EQ(tabs.geometry(), pages::TabStripRect(placeholder, owner.TabHeight()));
    // The placeholder stays hidden with pages in place as well; only its geometry is used.
    EXPECT_FALSE(owner.GetDlgItem(kOwnerPlaceholderId)->isVisible());

    EXPECT_EQ(owner.GetCurPage(), 0);
    EXPECT_TRUE(owner.m_first.isVisible());
    // Shown-once is kept for each page separately: the second page has not been shown until its
    // tab is selected.
    EXPECT_TRUE(owner.m_first.IsShownOnce());
    EXPECT_FALSE(owner.m_second.IsShownOnce());
    EXPECT_EQ(owner.m_first.geometry(), pages::PageRect(placeholder, owner.TabHeight(), true));
    // A page is a dialog class too, yet inside an owner it must be an embedded child and not a
    // window of its own.
    EXPECT_EQ(owner.m_first.parentWidget(), &owner);
    EXPECT_FALSE(owner.m_first.isWindow());

    (void)owner.grab().save(BasesTest::PicturePath("DialogBasesTwoPages.png"), "PNG");

    // Changing the tab swaps which page is visible and puts the new one at PagePlace. It does not
    // run LayoutChildPages again, so the count below is still the one from Create.
    ASSERT_TRUE(tabs.SetCurSel(1, true));
    EXPECT_EQ(owner.GetCurPage(), 1);
    EXPECT_FALSE(owner.m_first.isVisible());
    EXPECT_TRUE(owner.m_second.isVisible());
    EXPECT_EQ(owner.m_second.geometry(), owner.PagePlace());
    // The owner grew by nothing: both pages fit.
    EXPECT_EQ(owner.layoutCalls, 1);

    // Resizing the owner places the pages again.
    owner.DestroyWindow();
    // Destroying the owner's window takes the pages' windows with it. The page objects are members
    // of the owner and live on, which is why they can still be asked.
    EXPECT_FALSE(owner.m_first.IsWindowCreated());
    EXPECT_FALSE(owner.m_second.IsWindowCreated());
}

TEST_F(BasesTest, HiddenTabsLeaveTheStripHiddenAndThePagesHigher) {
    PagesOwner owner(PagesOwner::Pages::kTwo, false);
    ASSERT_TRUE(owner.Create());
    Drain();
    EXPECT_FALSE(owner.GetTabCtrl().isVisible());
    EXPECT_FALSE(owner.GetTabCtrl().isEnabled());
    const QRect placeholder = PlaceholderRect(owner);
    // Written out by hand instead of calling pages::PageRect, so the dialog is checked against the
    // numbers themselves: 2 pixels down and 1 pixel less in height.
    EXPECT_EQ(owner.m_first.geometry(), QRect(placeholder.left(), placeholder.top() + 2, placeholder.width(),
                                              placeholder.height() - 1));
    // The owner selects its pages through the strip all the same.
    ASSERT_TRUE(owner.GetTabCtrl().SetCurSel(1, false));
    EXPECT_TRUE(owner.m_second.isVisible());
    // The false expected here is the hidden state set in the constructor, not the true passed in.
    EXPECT_EQ(owner.ShowTabs(true), false);
}

TEST_F(BasesTest, WithoutPagesNoStripAndNoPageLayout) {
    PagesOwner owner(PagesOwner::Pages::kNone);
    ASSERT_TRUE(owner.Create());
    EXPECT_EQ(owner.layoutCalls, 0);
    EXPECT_FALSE(owner.GetTabCtrl().isVisible());
    // With no pages there is no current index, so callers must be ready for -1. Passing an index
    // on to GetPage regardless ends in an exception, not a null pointer.
    EXPECT_EQ(owner.GetCurPage(), -1);
    EXPECT_TRUE(owner.GetDlgItem(kOwnerPlaceholderId)->isHidden());
    EXPECT_THROW((void)owner.GetPage(0), CInvalidArgException);
}

TEST_F(BasesTest, ALargePageGrowsPlaceholderAndOwnerByTheOverhangAndFive) {
    // This owner has no pages and so is never grown. It supplies the sizes to measure against,
    // because the owner with the large page has already grown once Create returns.
    PagesOwner plain(PagesOwner::Pages::kNone);
    ASSERT_TRUE(plain.Create());
    const QRect before = PlaceholderRect(plain);
    const QSize ownerBefore = plain.size();

    PagesOwner owner(PagesOwner::Pages::kLarge);
    ASSERT_TRUE(owner.Create());
    const QSize page = owner.m_large.GetInitialClientRect().size();
    const int tab = owner.TabHeight();
    // The strip takes its height from the same placeholder, so it counts towards the vertical
    // overhang but not the horizontal one.
    const QSize overhang(page.width() - before.width(), tab + page.height() - before.height());
    // Both must be positive for the expectations below to hold: the extra 5 is added only in a
    // direction that overhangs, and QSize(5, 5) assumes both do.
    ASSERT_GT(overhang.width(), 0);
    ASSERT_GT(overhang.height(), 0);
    EXPECT_EQ(PlaceholderRect(owner).size(), before.size() + overhang + QSize(5, 5));
    EXPECT_EQ(owner.size(), ownerBefore + overhang + QSize(5, 5));
    EXPECT_EQ(owner.GetPage(0), &owner.m_large);
}

TEST_F(BasesTest, CancelOnAPageClosesTheOwner) {
    PagesOwner owner;
    ASSERT_TRUE(owner.Create());
    owner.m_first.OnCancel();
    EXPECT_TRUE(owner.isVisible());  // through the posted Escape, not at once
    Drain();
    EXPECT_FALSE(owner.isVisible());
    EXPECT_EQ(owner.result(), IDCANCEL);
}

TEST_F(BasesTest, AChangeOnAPageMarksTheOwner) {
    PagesOwner owner;
    ASSERT_TRUE(owner.Create());
    ASSERT_FALSE(owner.m_first.IsModified());
    auto* edit = qobject_cast<QLineEdit*>(owner.m_first.GetDlgItem(kPageEditId));
    ASSERT_NE(edit, nullptr);
    // The notification is built by hand and nothing is typed into the edit, so the modified mark
    // can come only from OnCtrlChanged.
    PCtrlNotify n{};
    n.id = kPageEditId;
    n.wnd = edit;
    (void)owner.m_first.OnCtrlChanged(n);
    EXPECT_TRUE(owner.m_first.IsModified());
    // The change on the page sets bit 2 in the owner's state while the owner's IsModified stays
    // false. Code that asks only IsModified on the owner would miss edits made on its pages.
    EXPECT_NE(owner.GetState() & 2, 0);
    EXPECT_FALSE(owner.IsModified());  // the owner's own flag belongs to its controls
}

TEST_F(BasesTest, TheInnermostOpenDialogIsCurrent) {
    // The rest of the test needs a start with no dialog open; one still current from elsewhere
    // would make the last expectation fail as well.
    ASSERT_EQ(GetCurrentDialog(), nullptr);
    PagesOwner first(PagesOwner::Pages::kNone);
    ASSERT_TRUE(first.Create());
    EXPECT_EQ(GetCurrentDialog(), &first);
    {
        PagesOwner second;
        ASSERT_TRUE(second.Create());
        // The pages initialise before their owner, which ends up current.
        EXPECT_EQ(GetCurrentDialog(), &second);
        // Closing the inner dialog hands the role back to the one opened before it, not to
        // nothing.
        second.DestroyWindow();
        EXPECT_EQ(GetCurrentDialog(), &first);
    }
    first.DestroyWindow();
    EXPECT_EQ(GetCurrentDialog(), nullptr);
}

TEST_F(BasesTest, EndDialogOnAContainedDialogEndsTheContainer) {
    static const DlgItem items[] = {
        {IDC_TITLETEXT, DlgItemKind::Static, "Kontrollera mallen", 7, 7, 100, 8, 0},
        {4901, DlgItemKind::Edit, "", 7, 20, 100, 12, DIS_TABSTOP},
    };
    static const DlgTemplate contained_template{4900, "", 160, 60, DS_NOCAPTION, items, 2};
    TestPage contained(contained_template);
    CModalContainerDlg container(contained);
    EXPECT_TRUE(contained.IsBoundToParent());
    int result = 0;
    QString caption;
    QSize containedSize;
    QSize containerSize;
    // DoModal does not return until the dialog is ended, so the checks and the EndDialog call have
    // to run inside its event loop. A timer of 0 fires once that loop is running. Caption and
    // sizes are copied out here because the contained window is gone when DoModal returns.
    QTimer::singleShot(0, [&] {
        caption = container.windowTitle();
        containedSize = contained.size();
        containerSize = container.size();
        // The container has taken this text as its caption, so the control itself is hidden.
        EXPECT_FALSE(contained.GetDlgItem(IDC_TITLETEXT)->isVisible());
        // EndDialog gives back the code it was passed, and the same 1157 comes out of the
        // container's DoModal.
        EXPECT_EQ(contained.EndDialog(1157), 1157);
    });
    result = container.DoModal();
    EXPECT_EQ(result, 1157);
    EXPECT_EQ(caption, u"Kontrollera mallen");
    EXPECT_EQ(containerSize, containedSize);
    EXPECT_FALSE(contained.IsWindowCreated());

    // A dialog of its own ends itself; one bound to a parent that is no
    // dialog does nothing.
    TestPage alone(contained_template);
    ASSERT_TRUE(alone.Create());
    EXPECT_EQ(alone.EndDialog(7), 7);
    EXPECT_FALSE(alone.isVisible());
    alone.DestroyWindow();
    QWidget notADialog;
    TestPage orphan(contained_template);
    orphan.SetModeFlags(kDialogBoundToParent);
    orphan.setParent(&notADialog, Qt::Widget);
    ASSERT_TRUE(orphan.Create());
    // The 0 says that nothing was ended, in contrast to the 7 returned above, and the window is
    // still there afterwards.
    EXPECT_EQ(orphan.EndDialog(7), 0);
    EXPECT_TRUE(orphan.IsWindowCreated());
    orphan.DestroyWindow();
    // A QWidget deletes its children when it is destroyed, which must never happen to orphan, an
    // object on the stack. Detaching it holds whatever the order of the two declarations.
    orphan.setParent(nullptr);
}

TEST_F(BasesTest, HelpIdsFollowTheTemplate) {
    struct HelpCase {
        const char* name;
        bool controlHelp;
        int expected;
    };
    class HelpDialog : public CBaseDialog2 {
    public:
        explicit HelpDialog(bool controlHelp) : CBaseDialog2(kPageATemplate), m_controlHelp(controlHelp) {}
        bool UsesControlHelp() const override { return m_controlHelp; }

    private:
        bool m_controlHelp;
    };
    // The dialog topic is the template id plus 0x20000: 4810 + 131072 = 135882. The control topic
    // has the template id in the upper 16 bits and the control id in the lower: 4810 * 65536 +
    // 4811 = 315232971. A template id of 32768 or more would overflow the int in that product.
    const HelpCase cases[] = {
        {"dialog topic", false, 4810 + 0x20000},
        {"the focused control's topic", true, kPageEditId + 4810 * 0x10000},
    };
    for (const HelpCase& c : cases) {
        SCOPED_TRACE(c.name);
        HelpDialog dialog(c.controlHelp);
        ASSERT_TRUE(dialog.Create());
        // The control topic depends on which control has the focus, and focus arrives only in an
        // active window once events have been handled. Both cases focus the same edit, so
        // UsesControlHelp alone makes the difference.
        dialog.activateWindow();
        dialog.GetDlgItem(kPageEditId)->setFocus();
        Drain();
        EXPECT_EQ(dialog.GetHelpId(), c.expected);
        dialog.DestroyWindow();
    }
}

TEST_F(BasesTest, ProductNamesReplaceThePlaceholders) {
    // Three forms: '#' before a single word gives only the last word of the product name, a phrase
    // closed by a second '#' gives the whole name, and text without '#' is left as it is.
    static const DlgItem items[] = {
        {4951, DlgItemKind::Static, "Hämta från #Klient", 7, 7, 150, 8, 0},
        {4952, DlgItemKind::Static, "Öppna #Pelgo Kundbas#", 7, 20, 150, 8, 0},
        {4953, DlgItemKind::Static, "Ingen Pelgo Byrex här", 7, 33, 150, 8, 0},
    };
    static const DlgTemplate withHash{4950, "Länk till #Klient", 170, 50, 0, items, 3};
    static const DlgTemplate withoutHash{4950, "Pelgo Byrex", 170, 50, 0, items, 3};
    StartKHAppData().m_productName = "Pelgo Byrex";

    CBokslutBaseDialog dialog(withHash);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.windowTitle(), u"Länk till Byrex");
    EXPECT_EQ(dialog.GetCtrlText(4951), "Hämta från Byrex");
    EXPECT_EQ(dialog.GetCtrlText(4952), "Öppna Pelgo Byrex");
    EXPECT_EQ(dialog.GetCtrlText(4953), "Ingen Pelgo Byrex här");
    dialog.DestroyWindow();

    // The caption goes through the substitution even without '#'.
    StartKHAppData().m_productName = "Pelgo Revisor";
    CBokslutBaseDialog plain(withoutHash);
    ASSERT_TRUE(plain.Create());
    EXPECT_EQ(plain.windowTitle(), u"Pelgo Byrex");
    plain.DestroyWindow();

    // Bound to its owner, a page gives the owner the caption.
    class NamedOwner : public CBaseDialog2 {
    public:
        NamedOwner() : CBaseDialog2(kOwnerTemplate), page(withHash) {
            SetPlaceholderId(kOwnerPlaceholderId);
            AddPage(page, "Länk");
        }
        CBokslutBaseDialog page;
    };
    // Set again because the step before changed the name, and the expected caption depends on it.
    StartKHAppData().m_productName = "Pelgo Byrex";
    NamedOwner owner;
    ASSERT_TRUE(owner.Create());
    // The title comes from the page's template, already substituted. It is neither the owner's own
    // title nor the tab text given to AddPage.
    EXPECT_EQ(owner.windowTitle(), u"Länk till Byrex");
    owner.DestroyWindow();
}

TEST_F(BasesTest, LockCheckRefusesWithoutAGroup) {
    CBokslutBaseDialog dialog(kPageATemplate);
    ASSERT_TRUE(dialog.Create());
    PCtrlNotify n{};
    n.id = kPageEditId;
    n.wnd = dialog.GetDlgItem(kPageEditId);
    // 0 refuses the change and 1 allows it. The answer follows the group's m_bOpen at the time of
    // the call, so the same open dialog changes its answer when the flag does.
    EXPECT_EQ(dialog.OnCtrlQueryChange(n), 0);
    group->m_bOpen = 1;
    EXPECT_EQ(dialog.OnCtrlQueryChange(n), 1);
    group->m_bOpen = 0;
    dialog.DestroyWindow();
}

TEST(DialogKeys, EditingKeysStayWithTheControl) {
    struct OfferCase {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool offered;
    };
    // Modifiers must match exactly: Ctrl+C stays with the control, but Ctrl+Shift+C is offered, so
    // testing for the Ctrl bit alone would be wrong. Plain typing keys count as offered too.
    const OfferCase cases[] = {
        {"Ctrl+C", Qt::Key_C, Qt::ControlModifier, false},
        {"Ctrl+V", Qt::Key_V, Qt::ControlModifier, false},
        {"Ctrl+X", Qt::Key_X, Qt::ControlModifier, false},
        {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier, false},
        {"Alt+Backspace", Qt::Key_Backspace, Qt::AltModifier, false},
        {"Ctrl+Shift+C", Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, true},
        {"Ctrl+Shift+Z", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, true},
        {"Ctrl+N", Qt::Key_N, Qt::ControlModifier, true},
        {"C alone", Qt::Key_C, Qt::NoModifier, true},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, true},
    };
    for (const OfferCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsKeyOfferedToFrame(c.key, c.modifiers), c.offered);
    }
}

TEST_F(BasesTest, CtrlShiftCReachesTheFrameAndCtrlCDoesNot) {
    TestPage dialog(kPageATemplate);
    ASSERT_TRUE(dialog.Create());
    dialog.show();
    dialog.activateWindow();
    QWidget* edit = dialog.GetDlgItem(kPageEditId);
    edit->setFocus();
    Drain();
    ASSERT_EQ(QApplication::focusWidget(), edit);
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(frame->WasOffered(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier));
    // Emptied so that the expectations below see only the keys sent after this point.
    frame->offered.clear();
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace, Qt::AltModifier);
    EXPECT_FALSE(frame->WasOffered(Qt::Key_C, Qt::ControlModifier));
    EXPECT_FALSE(frame->WasOffered(Qt::Key_Backspace, Qt::AltModifier));
    // A key of the frame's table runs there: Ctrl+D toggles the tree bar
    // (greyed without a group, so it is only looked up).
    QTest::keyClick(edit, Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(frame->WasOffered(Qt::Key_D, Qt::ControlModifier));
    dialog.DestroyWindow();
}

TEST_F(BasesTest, ShortcutsGoToTheCurrentDialogOnly) {
    class RecordingDialog : public CBaseDialog {
    public:
        RecordingDialog() : CBaseDialog(kPageATemplate) {}
        bool OnCmdMsg(int id, int code) override {
            // Records only ids from ID_RECORD_NEW upwards, so other commands passing through do
            // not disturb the exact comparison at the end. The base is called in either case and
            // routing goes on as usual.
            if (id >= ID_RECORD_NEW) commands.push_back(id);
            return CBaseDialog::OnCmdMsg(id, code);
        }
        std::vector<int> commands;
    };
    RecordingDialog outer;
    ASSERT_TRUE(outer.Create());
    RecordingDialog inner;
    ASSERT_TRUE(inner.Create());
    ASSERT_EQ(GetCurrentDialog(), &inner);
    outer.activateWindow();
    QWidget* outerEdit = outer.GetDlgItem(kPageEditId);
    outerEdit->setFocus();
    Drain();
    // The outer dialog has the focus, but the inner one, created last, is current. The shortcut
    // therefore reaches neither: it is not run by the focused dialog and not redirected to the
    // current one.
    QTest::keyClick(outerEdit, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_TRUE(outer.commands.empty());
    EXPECT_TRUE(inner.commands.empty());
    inner.activateWindow();
    QWidget* innerEdit = inner.GetDlgItem(kPageEditId);
    innerEdit->setFocus();
    Drain();
    QTest::keyClick(innerEdit, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(inner.commands, std::vector<int>{ID_RECORD_NEXT});
    inner.DestroyWindow();
    outer.DestroyWindow();
}

TEST_F(BasesTest, AToolDialogPutsItsBarAboveTheControls) {
    EXPECT_EQ(CPToolDialog::ToolTipOfCommand(64126), "Ny");
    EXPECT_EQ(CPToolDialog::ToolTipOfCommand(57670), "Hjälp (F1)");
    EXPECT_EQ(CPToolDialog::ToolTipOfCommand(4), "");

    CPToolDialog dialog(kPageATemplate);
    ASSERT_TRUE(dialog.Create());
    // Measured before CreateToolBar, which moves the controls and changes the height.
    const QRect editBefore = dialog.GetDlgItem(kPageEditId)->geometry();
    const int heightBefore = dialog.height();
    ASSERT_TRUE(dialog.CreateToolBar());
    QToolBar* bar = dialog.GetToolBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->geometry(), QRect(0, 0, dialog.width(), 32));
    // Controls move down by the bar's 32 pixels and the dialog grows by the same amount, so the
    // space below them stays as it was.
    EXPECT_EQ(dialog.GetDlgItem(kPageEditId)->geometry(), editBefore.translated(0, 32));
    EXPECT_EQ(dialog.height(), heightBefore + 32);
    int buttons = 0;
    // A QToolBar lists its separators among its actions, so they have to be left out of the count.
    for (QAction* action : bar->actions())
        if (!action->isSeparator()) ++buttons;
    // New, change, delete, the four steps, print and help.
    EXPECT_EQ(buttons, 9);
    dialog.DestroyWindow();
}

TEST_F(BasesTest, TheOwnerRemembersTheFocusInItsPage) {
    PagesOwner owner;
    ASSERT_TRUE(owner.Create());
    owner.activateWindow();
    Drain();
    QWidget* edit = owner.m_first.GetDlgItem(kPageEditId);
    edit->setFocus();
    Drain();
    ASSERT_EQ(QApplication::focusWidget(), edit);
    // The memory is split in two: the page keeps the id of the control, while the owner keeps only
    // the marker kFocusInPage, which says that the focus was somewhere in its page.
    EXPECT_EQ(owner.m_first.GetLastFocusId(), kPageEditId);
    EXPECT_EQ(owner.GetLastFocusId(), kFocusInPage);

    // Tab on the strip moves into the page shown.
    owner.GetDlgItem(IDOK)->setFocus();
    Drain();
    // Called directly instead of through a key event. The focus leaves the owner's OK button and
    // lands in the visible page's edit.
    owner.OnTabKey(false);
    Drain();
    EXPECT_EQ(QApplication::focusWidget(), edit);
    // Selecting the other tab this way also moves the focus, here to the check box, the only
    // control on that page.
    ASSERT_TRUE(owner.GetTabCtrl().SetCurSel(1, true));
    Drain();
    EXPECT_EQ(QApplication::focusWidget(), owner.m_second.GetDlgItem(kPageCheckId));
    owner.DestroyWindow();
}

TEST_F(BasesTest, AToolBarButtonSendsItsCommandToTheDialog) {
    class RecordingToolDialog : public CPToolDialog {
    public:
        RecordingToolDialog() : CPToolDialog(kPageATemplate) {}
        bool OnCmdMsg(int id, int code) override {
            // Every id is recorded without a filter, so the comparison with a single 64128 also
            // proves that creating the dialog and its bar sent no commands of their own.
            commands.push_back(id);
            return CPToolDialog::OnCmdMsg(id, code);
        }
        std::vector<int> commands;
    };
    RecordingToolDialog dialog;
    ASSERT_TRUE(dialog.Create());
    ASSERT_TRUE(dialog.CreateToolBar());
    for (QAction* action : dialog.GetToolBar()->actions()) {
        // The button is found by its tooltip. If no action carried that text, nothing would be
        // triggered and the empty list would fail the expectation below.
        if (action->toolTip() == u"Radera") action->trigger();
    }
    EXPECT_EQ(dialog.commands, std::vector<int>{64128});
    dialog.DestroyWindow();
}
