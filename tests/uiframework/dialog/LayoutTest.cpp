// Anchoring controls to the right and bottom edges, size limits and
// placement.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include <QScreen>

#include "TempFolder.h"
#include "foundation/env/AppSupport.h"
#include "foundation/env/IniFile.h"
#include "foundation/format/StrUtil.h"
#include "uiframework/DialogFixtures.h"
#include "uiframework/desktop/PApp.h"
#include "uiframework/dialog/WindowPos.h"

namespace {

// The second number of a row is for the horizontal direction, the third for the vertical. The id
// 9999 is there on purpose, to show that an unknown control does not disturb the rows after it.
const PLayoutEntry kLayout[] = {
    {IDC_NAME, 0, 0},       // stays
    {IDC_NOTE, 1, 1},       // stretches both ways
    {IDC_LIST, -1, 1},      // moves with the right edge, stretches down
    {9999, -1, -1},         // a control the dialog does not have
    {IDOK, -1, -1},         // moves with the bottom-right corner
    {IDCANCEL, -1, -1},
    {IDC_APPLY, -1, -1},
    {-1, 0, 0},
};

class LayoutDialog : public CPDialog {
public:
    // The table is set before Create, so the layout is already measured when Create returns. The
    // tests that start with a plain CPDialog cover the other order.
    LayoutDialog() : CPDialog(g_sampleTemplate) { SetLayoutTable(kLayout); }
};

class LayoutTest : public ::testing::Test {
protected:
    // The rectangles and the size are recorded before any resize, as every expectation is an
    // offset from them. If the assertion fails here, gtest does not run the test body.
    void SetUp() override {
        dialog.Create();
        ASSERT_TRUE(dialog.IsLayoutInitialised());
        // The casts give the braced list a single element type, which the loop needs in order to
        // deduce it.
        for (int id : {int(IDC_NAME), int(IDC_NOTE), int(IDC_LIST), int(IDOK)}) initial[id] = dialog.GetCtrlRect(id);
        start = dialog.size();
    }
    // The offsets count from the starting size, not from the current one, so two calls in a row do
    // not add up. Events are processed before returning, so that posted layout work is done when
    // the test looks at the controls.
    void ResizeBy(int dx, int dy) {
        dialog.resize(start.width() + dx, start.height() + dy);
        QCoreApplication::processEvents();
    }

    LayoutDialog dialog;
    std::map<int, QRect> initial;
    QSize start;
};

TEST_F(LayoutTest, AnchoredControlsFollowTheRightAndBottomEdges) {
    ResizeBy(100, 60);
    EXPECT_EQ(dialog.GetCtrlRect(IDC_NAME), initial[IDC_NAME]);
    EXPECT_EQ(dialog.GetCtrlRect(IDC_NOTE), initial[IDC_NOTE].adjusted(0, 0, 100, 60));
    // Moves right and keeps its distance to the right edge, stretches down.
    EXPECT_EQ(dialog.GetCtrlRect(IDC_LIST), initial[IDC_LIST].adjusted(100, 0, 100, 60));
    EXPECT_EQ(dialog.GetCtrlRect(IDOK), initial[IDOK].translated(100, 60));
    // Going from 100 x 60 back to 30 x 10 must give offsets of exactly 30 and 10. A layout that
    // added up its changes from pass to pass could drift here.
    ResizeBy(30, 10);
    EXPECT_EQ(dialog.GetCtrlRect(IDC_LIST), initial[IDC_LIST].adjusted(30, 0, 30, 10));
    EXPECT_EQ(dialog.GetCtrlRect(IDOK), initial[IDOK].translated(30, 10));
}

TEST_F(LayoutTest, ADialogSmallerThanItsTemplateLeavesControlsWhereTheTemplatePutThem) {
    // Both directions shrink, so a control that moves and one that stretches would each be pushed
    // over their neighbours if the negative change were applied.
    ResizeBy(-60, -40);
    EXPECT_EQ(dialog.GetCtrlRect(IDC_NOTE), initial[IDC_NOTE]);
    EXPECT_EQ(dialog.GetCtrlRect(IDC_LIST), initial[IDC_LIST]);
    EXPECT_EQ(dialog.GetCtrlRect(IDOK), initial[IDOK]);
}

TEST_F(LayoutTest, MaximumClientWidthStopsControlsFollowing) {
    dialog.SetMaxClientSize(400, -1);
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The maximum is given for 96 dots per inch and scaled to the screen: 400 stays 400 at 96 dpi
    // and becomes 500 at 120 dpi. The product is formed in 64 bits before the division.
    const int limit = static_cast<int>(400LL * static_cast<int>(screen->logicalDotsPerInchX() + 0.5) / 96);
    ASSERT_EQ(dialog.GetMaxClientWidth(), limit);
    // The limit must lie beyond the starting width, otherwise the button would have no way to move
    // and the test would prove nothing.
    ASSERT_GT(limit, start.width());
    dialog.InitLayout(true);
    // The dialog ends up 200 pixels wider than the limit. With a start of 300 and a limit of 400
    // the width becomes 600, but the button moves by 100 only.
    ResizeBy(limit - start.width() + 200, 0);
    // Anchored to the right as if the dialog were only `limit` wide.
    EXPECT_EQ(dialog.GetCtrlRect(IDOK), initial[IDOK].translated(limit - start.width(), 0));
}

TEST_F(LayoutTest, LayoutEntriesCanBeReadAndShifted) {
    int right = 0;
    int bottom = 0;
    QRect rect;
    ASSERT_TRUE(dialog.GetLayoutEntry(IDOK, right, bottom, rect));
    EXPECT_EQ(rect, initial[IDOK]);
    // The distance is taken from x + width, since QRect::right() lies one pixel further left.
    EXPECT_EQ(right, start.width() - (initial[IDOK].x() + initial[IDOK].width()));
    EXPECT_EQ(bottom, start.height() - (initial[IDOK].y() + initial[IDOK].height()));
    // For an id without a measured control the call returns false and sets both distances to -1,
    // so the values read before do not linger.
    EXPECT_FALSE(dialog.GetLayoutEntry(9999, right, bottom, rect));
    EXPECT_EQ(right, -1);
    EXPECT_EQ(bottom, -1);
    // This id has no row in kLayout, which gives the same answer as a row without a control.
    EXPECT_FALSE(dialog.GetLayoutEntry(IDC_CHECK, right, bottom, rect));
    // An area above the button opened: the button keeps 20 pixels more.
    ASSERT_TRUE(dialog.SetLayoutEntry(IDOK, 0, -20, nullptr, true));
    // The size does not change here, so the changed distance takes effect through the explicit
    // ApplyLayout call.
    ResizeBy(0, 0);
    dialog.ApplyLayout();
    // The shift of -20 shortens the distance to the bottom edge, for example from 30 to 10, so in
    // a client of unchanged height the button lies 20 pixels lower.
    EXPECT_EQ(dialog.GetCtrlRect(IDOK).y(), std::max(initial[IDOK].y(), initial[IDOK].y() + 20));
    EXPECT_FALSE(dialog.SetLayoutEntry(9999, 0, 0, nullptr, false));
}

TEST(Layout, ATableSetAfterInitialisationIsMeasuredAtOnce) {
    CPDialog dialog(g_sampleTemplate);
    dialog.Create();
    // Create alone measures nothing as long as no table is set.
    EXPECT_FALSE(dialog.IsLayoutInitialised());
    // The place is read before the table is set, so it also proves that setting the table moves
    // nothing by itself.
    const QRect ok = dialog.GetCtrlRect(IDOK);
    dialog.SetLayoutTable(kLayout);
    ASSERT_TRUE(dialog.IsLayoutInitialised());
    dialog.resize(dialog.width() + 15, dialog.height() + 25);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.GetCtrlRect(IDOK), ok.translated(15, 25));
    // Another table swapped in: its rows are measured, not the old ones used.
    static const PLayoutEntry other[] = {{IDC_LIST, 1, 0}, {-1, 0, 0}};
    // The list is read after the first resize, because the new table is measured at the size the
    // dialog has now. The next 10 pixels therefore widen it by 10, not by 15 + 10.
    const QRect list = dialog.GetCtrlRect(IDC_LIST);
    dialog.SetLayoutTable(other);
    dialog.resize(dialog.width() + 10, dialog.height());
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.GetCtrlRect(IDC_LIST), list.adjusted(0, 0, 10, 0));
    EXPECT_EQ(dialog.GetCtrlRect(IDOK), ok.translated(15, 25));  // no longer in the table
}

TEST(Layout, ATableOfMissingControlsIsHarmless) {
    static const PLayoutEntry missing[] = {{7001, -1, -1}, {7002, 1, 1}, {-1, 0, 0}};
    CPDialog dialog(g_sampleTemplate);
    dialog.Create();
    // No row finds its control. The resize below has to run through such a table without touching
    // anything, and asking for an entry has to fail in the ordinary way.
    dialog.SetLayoutTable(missing);
    dialog.resize(dialog.width() + 40, dialog.height() + 40);
    QCoreApplication::processEvents();
    int right = 0;
    int bottom = 0;
    QRect rect;
    EXPECT_FALSE(dialog.GetLayoutEntry(7001, right, bottom, rect));
}

TEST(Layout, ALayoutPassWaitsWhileLayoutIsDeferred) {
    LayoutDialog dialog;
    dialog.Create();
    // Qt sends the resize event of a visible widget at once but holds it back for a hidden one.
    // With the dialog shown, only the flag can keep the controls in place.
    dialog.show();
    const QRect ok = dialog.GetCtrlRect(IDOK);
    // The flag is static and so shared by all dialogs. It has to be set before the resize, and the
    // check further down also makes sure it does not stay set for the tests that follow.
    CPDialog::SetLayoutDeferred(true);
    dialog.resize(dialog.width() + 20, dialog.height());
    EXPECT_EQ(dialog.GetCtrlRect(IDOK), ok);
    QCoreApplication::processEvents();  // the posted pass clears the flag
    EXPECT_FALSE(CPDialog::IsLayoutDeferred());
    EXPECT_EQ(dialog.GetCtrlRect(IDOK), ok.translated(20, 0));
}

TEST(Placement, SizeIsLimitedToTheWorkAreaAndNegativeKeepsADimension) {
    CPDialog dialog(g_sampleTemplate);
    dialog.Create();
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    // The sizes are those of the whole frame, title bar included, and -1 leaves that dimension as
    // it is.
    dialog.SetSize(-1, 300);
    EXPECT_EQ(dialog.frameGeometry().height(), 300);
    // The width asked for is 500 pixels too large and is cut to the work area, while the height of
    // 300 from the call before must survive.
    dialog.SetSize(work.width() + 500, -1);
    EXPECT_EQ(dialog.frameGeometry().width(), work.width());
    EXPECT_EQ(dialog.frameGeometry().height(), 300);
}

TEST(Placement, EnsureMinSizeOnlyEverEnlarges) {
    CPDialog dialog(g_sampleTemplate);
    dialog.Create();
    const QSize before = dialog.frameGeometry().size();
    // Both minimums are below the current size, so nothing may change. The second call raises the
    // width alone, with -1 for no demand on the height.
    dialog.EnsureMinSize(before.width() - 10, before.height() - 10);
    EXPECT_EQ(dialog.frameGeometry().size(), before);
    dialog.EnsureMinSize(before.width() + 40, -1);
    EXPECT_EQ(dialog.frameGeometry().size(), QSize(before.width() + 40, before.height()));
}

TEST(Placement, KeepInsideMainFramePlacesTheDialogInTheUpperThird) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QWidget main;
    // The main window is 10 pixels smaller than the screen on each side, so a place worked out
    // from the screen's corner would differ from the expected one.
    main.setGeometry(screen.x() + 10, screen.y() + 10, screen.width() - 20, screen.height() - 20);
    main.show();
    const QSize area = main.size();
    CPApp::GetApp()->SetMainWnd(&main);
    CPDialog dialog(g_sampleTemplate);
    dialog.Create();
    dialog.PlaceInMainFrameThird();
    const QPoint origin = main.mapToGlobal(QPoint(0, 0));
    const QSize frame = dialog.frameGeometry().size();
    // The free height must be positive for the division by 3 to mean anything.
    ASSERT_LT(frame.height(), area.height());
    // The free width is halved and the free height divided by 3: in an area 900 high, a frame of
    // 300 leaves 600 and starts 200 below the top. The origin is the corner of the main window's
    // client area, without its title bar.
    EXPECT_EQ(dialog.frameGeometry().x(), origin.x() + (area.width() - frame.width()) / 2);
    EXPECT_EQ(dialog.frameGeometry().y(), origin.y() + (area.height() - frame.height()) / 3);
    // Divisor -1 puts the dialog out of sight below the screen.
    dialog.KeepInsideMainFrame(-1);
    EXPECT_EQ(dialog.frameGeometry().y(), screen.y() + screen.height());
    // The main window lives on this function's stack, so the application must let go of it before
    // it is destroyed.
    CPApp::GetApp()->SetMainWnd(nullptr);
}

TEST(Placement, TheFrameToComeAndTheCentredPlace) {
    const QRect inner(100, 130, 400, 300);
    const QRect framed(100, 100, 400, 330);  // a 30-pixel title bar above
    // The margins between these two are 4 on the left, 28 on top, 1000 - 996 = 4 on the right and
    // 800 - 796 = 4 at the bottom. A dialog counts as not framed yet while its frame equals its
    // inner rectangle.
    const QRect mainFrame(0, 0, 1000, 800);
    const QRect mainInner(4, 28, 992, 768);
    // Framed already: its own frame, whatever the main window's.
    EXPECT_EQ(ExpectedFrameMargins(framed, inner, &mainFrame, &mainInner), QMargins(0, 30, 0, 0));
    // Not framed yet: the main window's frame.
    EXPECT_EQ(ExpectedFrameMargins(inner, inner, &mainFrame, &mainInner), QMargins(4, 28, 4, 4));
    // A main window without a frame of its own, or none at all, gives nothing to go by, and the
    // margins are 0.
    EXPECT_EQ(ExpectedFrameMargins(inner, inner, &mainInner, &mainInner), QMargins());
    EXPECT_EQ(ExpectedFrameMargins(inner, inner, nullptr, nullptr), QMargins());

    const QRect work(0, 0, 1600, 1000);
    const QRect owner(900, 500, 600, 400);
    // The owner's centre is (1200, 700), so a frame of 200 x 100 starts at (1100, 650). Without an
    // owner the centre is (800, 500), which gives (700, 450). A frame of 1700 x 1100 fits nowhere,
    // and the top-left corner wins: it stays at (0, 0) so that the title bar can be reached.
    struct PlaceCase {
        const char* name;
        QSize frame;
        bool withOwner;
        QPoint at;
    } cases[] = {
        {"centred over the owner", QSize(200, 100), true, QPoint(1100, 650)},
        {"centred over the work area without one", QSize(200, 100), false, QPoint(700, 450)},
        {"larger than the owner: over it, inside the work area", QSize(800, 600), true, QPoint(800, 400)},
        {"larger than the work area: its corner in it", QSize(1700, 1100), true, QPoint(0, 0)},
        {"pushed back from the right and bottom edges", QSize(700, 500), true, QPoint(850, 450)},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CentredFramePos(c.frame, c.withOwner ? &owner : nullptr, work), c.at);
    }
}

// A dialog asked while the dialog it belongs to is still being set up (not
// shown) opens over the program's window, not in the middle of the screen
// beside a smaller main window.
TEST(Placement, ADialogOfOneNotShownYetOpensOverTheMainWindow) {
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget main;
    // In the bottom right corner, larger than the dialog.
    const QSize size(work.width() * 3 / 5, work.height() * 3 / 4);
    // In a work area of 1000 x 800 the main window covers 395 to 995 and 195 to 795. A dialog 400
    // wide in the middle of the screen would start at 300, outside it, so the two possible places
    // can be told apart.
    main.setGeometry(work.x() + work.width() - size.width() - 5, work.y() + work.height() - size.height() - 5,
                     size.width(), size.height());
    main.show();
    CPApp::GetApp()->SetMainWnd(&main);
    CPDialog setup(g_sampleTemplate, &main);  // never shown
    // The direct parent is the hidden dialog, so the place has to come from the main window
    // further up.
    CPDialog dialog(g_sampleTemplate, &setup);
    dialog.Create();
    QCoreApplication::processEvents();
    const QRect frame = dialog.frameGeometry();
    // Only a dialog smaller than the main window can lie wholly inside it.
    ASSERT_LT(frame.width(), main.width());
    ASSERT_LT(frame.height(), main.height());
    EXPECT_TRUE(main.frameGeometry().contains(frame))
        << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    CPApp::GetApp()->SetMainWnd(nullptr);
}

// A dialog that grows while it initialises (pages added, a list filled) is
// centred over its owner at the size it shows with.
class GrowingDialog : public CPDialog {
public:
    explicit GrowingDialog(QWidget* parent) : CPDialog(g_sampleTemplate, parent) {}
    bool OnInitDialog() override {
        const bool result = CPDialog::OnInitDialog();
        // The size grows after the base class has set the dialog up, so a place computed from the
        // template's size would be off centre by 60 and 45 pixels.
        setFixedSize(size() + QSize(120, 90));
        return result;
    }
};

TEST(Placement, ADialogThatGrowsBeforeItShowsIsCentredAtItsSize) {
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget main;
    main.setGeometry(work.adjusted(20, 20, -20, -20));
    main.show();
    GrowingDialog dialog(&main);
    dialog.Create();
    QCoreApplication::processEvents();
    // Comparing the centres shows that the position was worked out from the grown size.
    EXPECT_EQ(dialog.frameGeometry().center(), main.frameGeometry().center());
    // Moved by the user and shown again, it stays where it was put.
    dialog.hide();
    dialog.move(dialog.pos() + QPoint(15, 10));
    const QPoint moved = dialog.pos();
    // Centring belongs to the first show only. A second one must not undo the move.
    dialog.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.pos(), moved);
}

TEST(Placement, CollapseAtCtrlCutsTheDialogAboveTheControl) {
    CPDialog dialog(g_sampleTemplate);
    dialog.Create();
    const QRect list = dialog.GetCtrlRect(IDC_LIST);
    dialog.CollapseAtCtrl(IDC_LIST);
    // The new height ends 5 pixels below the control's top edge: a list at y 120 leaves a dialog
    // 125 high. The control itself is hidden, so no strip of it shows.
    EXPECT_EQ(dialog.height(), list.y() + 5);
    EXPECT_TRUE(dialog.GetDlgItem(IDC_LIST)->isHidden());
    dialog.CollapseAtCtrl(4242);  // missing: nothing
    EXPECT_EQ(dialog.height(), list.y() + 5);
}

}  // namespace

// --- Saved window positions -------------------------------------------------

namespace {

// The application's side: the settings file in a temporary folder.
class TestAppSupport : public CAppSupport {
public:
    // The slash is added here because the folder is used as a prefix for file names.
    explicit TestAppSupport(const TempFolder& folder) : m_folder(CString(folder.Path().c_str()) + "/") {}
    CString GetUserDataFolder() const override { return m_folder; }
    CString GetProfileFileName() const override { return "SAMTRAK.INI"; }
    // Save writes to this same section, so both names must change together.
    CString GetSettingsSectionName() const override { return "XELD Samtrak"; }
    unsigned GetSettingsSectionId() const override { return 0; }

private:
    CString m_folder;
};

class WindowPosTest : public ::testing::Test {
protected:
    // Init has to come first, since the path of the settings file is asked from the support object
    // right after it.
    void SetUp() override {
        support.Init(CString());
        settings = support.GetSettingsFile();
        dialog.Create();
        work = QGuiApplication::primaryScreen()->availableGeometry();
    }
    // The text goes into the file as it is, past SaveWindowPos, so that a test can store what the
    // dialog would never write. The key must be the one the dialog itself uses.
    void Save(const char* text) { IniWriteString("XELD Samtrak", "DialogPos4711", text, settings); }

    // The order of the members matters: the support object takes the folder's path when it is
    // built, and on the way out the dialog goes first and the folder last.
    TempFolder folder;
    TestAppSupport support{folder};
    CString settings;
    CPDialog dialog{g_sampleTemplate};
    QRect work;
};

TEST_F(WindowPosTest, SavedAndRestoredThroughTheSettingsFile) {
    dialog.setGeometry(40, 30, 400, 300);
    dialog.SaveWindowPos();
    const QRect frame = dialog.frameGeometry();
    EXPECT_EQ(IniGetString("XELD Samtrak", "DialogPos4711", "", settings),
              FormatString("%d,%d,%d,%d", frame.x(), frame.y(), frame.x() + frame.width(), frame.y() + frame.height()));
    // The dialog is moved and resized in between, otherwise a restore that did nothing would pass
    // as well.
    dialog.setGeometry(200, 200, 300, 250);
    dialog.RestoreWindowPos();
    EXPECT_EQ(dialog.frameGeometry(), frame);
}

TEST_F(WindowPosTest, APositionOffTheWorkAreaIsShiftedIntoIt) {
    // The saved frame is 300 x 200, starting 50 pixels left of 0 and reaching 100 below the work
    // area's height. For a height of 800 it runs from 700 to 900 and has to move up to 600, its
    // size unchanged.
    Save(FormatString("%d,%d,%d,%d", -50, work.height() - 100, 250, work.height() + 100));
    dialog.RestoreWindowPos();
    EXPECT_EQ(dialog.frameGeometry(), QRect(work.x(), work.y() + work.height() - 200, 300, 200));
    // Larger than the work area: cut to it.
    Save(FormatString("%d,%d,%d,%d", 0, 0, work.width() * 2, 100));
    dialog.RestoreWindowPos();
    EXPECT_EQ(dialog.frameGeometry().width(), work.width());
}

TEST_F(WindowPosTest, ACorruptSavedPositionIsIgnored) {
    dialog.setGeometry(40, 30, 400, 300);
    const QRect before = dialog.frameGeometry();
    // Two of the texts are four proper numbers and fail for another reason: 10,10,10,10 has no
    // size, and 50,50,20,20 has its right and bottom before its left and top.
    const char* corrupt[] = {"", "1,2,3", "a,b,c,d", "1,2,3,4,5", "1,,3,4", "10,10,10,10", "50,50,20,20",
                             "99999999999,0,10,10", "1;2;3;4", "-,1,2,3"};
    for (const char* text : corrupt) {
        Save(text);
        dialog.RestoreWindowPos();
        // Every text is tried on the same dialog and compared with the same frame, so a change
        // made by one would also show in those after it.
        EXPECT_EQ(dialog.frameGeometry(), before) << text;
    }
    // The settings file gone: nothing either.
    std::filesystem::remove(settings.c_str());
    dialog.RestoreWindowPos();
    EXPECT_EQ(dialog.frameGeometry(), before);
}

TEST_F(WindowPosTest, ADialogThatRemembersItsPlaceSavesItWhenItCloses) {
    dialog.SetRememberPosition(true);
    dialog.setGeometry(60, 50, 420, 320);
    // The frame is read while the window still exists, as DestroyWindow both saves the position
    // and ends the window.
    const QRect frame = dialog.frameGeometry();
    dialog.DestroyWindow();
    EXPECT_EQ(IniGetString("XELD Samtrak", "DialogPos4711", "", settings),
              FormatString("%d,%d,%d,%d", frame.x(), frame.y(), frame.x() + frame.width(), frame.y() + frame.height()));
}

}  // namespace
