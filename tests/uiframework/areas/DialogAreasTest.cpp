// Layout areas in a real dialog with areas: the header arrow clicked and
// its keys, what moves and what hides, mnemonics inside a collapsed area,
// and a picture of a dialog with an info text, links and two areas
// (tests/controls_issue16b.png in the build folder).
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "uiframework/DialogFixtures.h"
#include "uiframework/areas/PArea.h"
#include "uiframework/controls/WindowFunctions.h"
#include "uiframework/controls/WindowText.h"
#include "uiframework/dialog/PDialog2.h"
#include "uiframework/text/PTextButton.h"

namespace {

// The ids tie the template rows to the lookups in the tests. A lookup by id needs its row in
// kAreaItems; IDC_BESIDE16 has none there.
enum : int {
    IDT_HELP = 3101,
    IDA_DETAILS = 3110,
    IDC_NAME_LABEL16 = 3111,
    IDC_NAME16 = 3112,
    IDC_ORGNR16 = 3113,
    IDA_MORE = 3120,
    IDC_NOTE_LABEL16 = 3121,
    IDC_NOTE16 = 3122,
    IDC_OWNED16 = 3123,
    IDC_BELOW16 = 3130,
    IDC_BESIDE16 = 3131,
};

// A control belongs to an area by lying inside its rectangle, given as x, y, width and height.
// IDA_DETAILS covers y 38 to 86, which takes in the edits at 52 and 68. IDA_MORE covers 90 to 136,
// with its controls at 104 to 130, and IDC_BELOW16 at 142 is outside both. Moving a row across
// such an edge changes what the tests below expect to hide or shift.
const DlgItem kAreaItems[] = {
    {IDT_HELP, DlgItemKind::Static,
     "#INFOFyll i {b:bolagets} uppgifter. Se {PB5:kontoplanen\nÖppnar kontoplanen} eller "
     "{PL<https>www.example.se:webbplatsen}.",
     7, 7, 206, 26, 0},
    {IDA_DETAILS, DlgItemKind::Static, "#AREABolag", 7, 38, 206, 48, 0},
    {IDC_NAME_LABEL16, DlgItemKind::Static, "&Namn:", 14, 54, 40, 8, 0},
    {IDC_NAME16, DlgItemKind::Edit, "", 60, 52, 140, 12, DIS_TABSTOP},
    {IDC_ORGNR16, DlgItemKind::Edit, "", 60, 68, 80, 12, DIS_TABSTOP},
    {IDA_MORE, DlgItemKind::Static, "#AREA{B:Mer} om ägandet", 7, 90, 206, 46, 0},
    {IDC_NOTE_LABEL16, DlgItemKind::Static, "&Spara som:", 14, 106, 44, 8, 0},
    {IDC_NOTE16, DlgItemKind::Edit, "", 60, 104, 140, 12, DIS_TABSTOP},
    {IDC_OWNED16, DlgItemKind::CheckBox, "&Helägt", 60, 120, 80, 10, DIS_TABSTOP},
    {IDC_BELOW16, DlgItemKind::Edit, "", 7, 142, 100, 12, DIS_TABSTOP},
    {IDOK, DlgItemKind::DefPushButton, "OK", 108, 160, 50, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 163, 160, 50, 14, DIS_TABSTOP},
};
// The row count comes from the array itself, so a new row needs no other change here.
const DlgTemplate kAreaTemplate{5102, "Bolag", 220, 180, 0, kAreaItems, static_cast<int>(std::size(kAreaItems))};

class AreaDialog : public CPDialog2 {
public:
    // The flag must be set before the window is made, since the start state of IDA_MORE depends on
    // it. It is true by default, so the fixture's dialog opens with both areas expanded.
    explicit AreaDialog(bool moreExpanded = true) : CPDialog2(kAreaTemplate), m_moreExpanded(moreExpanded) {}
    bool OnInitDialog() override {
        // The base class initialises first, and the areas are then built over the controls of the
        // template.
        CPDialog2::OnInitDialog();
        CreateAreas();
        return true;
    }
    // Only IDA_MORE follows the flag. IDA_DETAILS differs from IDA_MORE, so the first half of the
    // condition already gives true for it.
    bool IsAreaExpandedDefault(int areaId) override { return areaId != IDA_MORE || m_moreExpanded; }
    // The reports are kept in the order they arrive. The tests compare the whole list or its size,
    // so a report during creation, or for a request that changes nothing, would make them fail.
    void OnAreaExpanded(int areaId, bool expanded) override { changes.emplace_back(areaId, expanded); }
    std::vector<std::pair<int, bool>> changes;

private:
    bool m_moreExpanded;
};

// Goes from the area to the id of its link button number 0, and from that id to the button which
// holds the arrow. An id without an area gives null.
CPTextButton* HeaderButton(CPDialog2& dialog, int areaId) {
    CPArea* area = dialog.GetArea(areaId);
    return area ? dialog.GetTextButton(area->GetLinkButtonId(0)) : nullptr;
}

class DialogAreasTest : public ::testing::Test {
protected:
    // Each test gets a fixture object of its own, so the list of changes starts empty and a
    // collapse in one test does not reach the next.
    void SetUp() override { ShowActive(dialog); }
    void TearDown() override { dialog.DestroyWindow(); }
    // The rectangle is relative to the control's parent. The id must exist in the dialog, since
    // the pointer is used without a test.
    QRect Rect(int id) const { return dialog.GetDlgItem(id)->geometry(); }
    AreaDialog dialog;
};

TEST_F(DialogAreasTest, AreasGetAHeaderWithAnArrow) {
    struct Case {
        const char* name;
        int id;
        const char* button;
    };
    // The button takes the arrow and a formatted run that follows the tag directly, as in {B:Mer}.
    // Plain text such as Bolag stays out of it, and the button then holds the arrow and a space.
    // The arrow is {fm11:6} while the area is expanded and {fm11:4} while it is collapsed.
    const Case cases[] = {
        {"text after the tag", IDA_DETAILS, "{fm11:6} "},
        {"a run after the tag", IDA_MORE, "{fm11:6}Mer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPArea* area = dialog.GetArea(c.id);
        ASSERT_TRUE(area);
        EXPECT_TRUE(area->IsExpanded());
        CPTextButton* header = HeaderButton(dialog, c.id);
        ASSERT_TRUE(header);
        EXPECT_EQ(header->GetRunText(), c.button);
        EXPECT_EQ(header->GetOwnerArea(), area);
        // The header sits inside the etched frame.
        EXPECT_EQ(header->pos(), area->pos() + QPoint(3, 3));
    }
    // The two edits lie in different areas, so this shows that an area claims its own controls and
    // not those of its neighbour.
    EXPECT_TRUE(dialog.GetArea(IDA_DETAILS)->Contains(dialog.GetDlgItem(IDC_NAME16)));
    EXPECT_FALSE(dialog.GetArea(IDA_DETAILS)->Contains(dialog.GetDlgItem(IDC_NOTE16)));
}

TEST_F(DialogAreasTest, ClickingTheArrowTwiceGivesEverythingItsPlaceBack) {
    const int ids[] = {IDA_DETAILS, IDC_NAME16, IDA_MORE, IDC_NOTE16, IDC_OWNED16, IDC_BELOW16, IDOK};
    std::map<int, QRect> before;
    // The places are noted before the first click, because both the shift and the return are
    // measured against them.
    for (const int id : ids) before[id] = Rect(id);
    const int dialogHeight = dialog.height();
    CPTextButton* header = HeaderButton(dialog, IDA_DETAILS);

    // The point is in the button's own coordinates, near its upper left corner where the arrow
    // begins.
    QTest::mouseClick(header, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    CPArea* area = dialog.GetArea(IDA_DETAILS);
    EXPECT_FALSE(area->IsExpanded());
    EXPECT_EQ(header->GetRunText(), "{fm11:4} ");
    EXPECT_TRUE(dialog.GetDlgItem(IDC_NAME16)->isHidden());
    // A collapsed area's control is disabled as well as hidden.
    EXPECT_FALSE(dialog.GetDlgItem(IDC_NAME16)->isEnabled());
    // The shift is read from the area's own change in height and not written as a number, so the
    // test does not depend on the font or the scale. If the area goes from 90 to 20 pixels, d is
    // 70 and a control at y 200 must end at 130.
    const int d = before[IDA_DETAILS].height() - Rect(IDA_DETAILS).height();
    EXPECT_GT(d, 0);
    for (const int id : {IDA_MORE, IDC_NOTE16, IDC_BELOW16}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(Rect(id), before[id].translated(0, -d));
    }
    EXPECT_LT(dialog.height(), dialogHeight);
    // One click gives exactly one report, with the new state.
    EXPECT_EQ(dialog.changes, (std::vector<std::pair<int, bool>>{{IDA_DETAILS, false}}));

    QTest::mouseClick(header, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_TRUE(area->IsExpanded());
    EXPECT_EQ(header->GetRunText(), "{fm11:6} ");
    for (const int id : ids) {
        SCOPED_TRACE(id);
        // Whole rectangles are compared, so a single pixel lost on the way down and up again would
        // show. IDOK is compared here too, though its place while collapsed is not tested.
        EXPECT_EQ(Rect(id), before[id]);
    }
    EXPECT_FALSE(dialog.GetDlgItem(IDC_NAME16)->isHidden());
    EXPECT_EQ(dialog.height(), dialogHeight);
    // Expanding gives the focus to the area's first control.
    EXPECT_EQ(QApplication::focusWidget(), dialog.GetDlgItem(IDC_NAME16));
}

TEST_F(DialogAreasTest, AltUpAndAltDownOnAHeader) {
    CPTextButton* header = HeaderButton(dialog, IDA_MORE);
    CPArea* area = dialog.GetArea(IDA_MORE);
    // The keys are meant for the header, and the later focus tests mean something only if it has
    // the focus to begin with.
    header->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(header->hasFocus());
    QTest::keyClick(header, Qt::Key_Up, Qt::AltModifier);
    EXPECT_FALSE(area->IsExpanded());
    // Collapsing again changes nothing.
    QTest::keyClick(header, Qt::Key_Up, Qt::AltModifier);
    EXPECT_FALSE(area->IsExpanded());
    // The second Alt+Up met an area already collapsed, so there is still only the report from the
    // first.
    EXPECT_EQ(dialog.changes.size(), 1u);
    EXPECT_TRUE(header->hasFocus());
    QTest::keyClick(header, Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(area->IsExpanded());
    // The label stands before this edit in the template but takes no focus, so the edit is the
    // first control that can.
    EXPECT_EQ(QApplication::focusWidget(), dialog.GetDlgItem(IDC_NOTE16));
    // Space on the header toggles it as a click does.
    header->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(header, Qt::Key_Space);
    EXPECT_FALSE(area->IsExpanded());
    // Plain Up and Down only move the focus.
    QTest::keyClick(header, Qt::Key_Down);
    EXPECT_FALSE(area->IsExpanded());
    // It is enough that the focus has left the header; which control got it is not tested.
    EXPECT_NE(QApplication::focusWidget(), header);
}

TEST_F(DialogAreasTest, ANewHeaderTextKeepsTheArrow) {
    dialog.SetCtrlTextEx(IDA_DETAILS, "Företaget");
    // After the text is replaced the whole new text is in the button, where the template's text
    // left only the arrow and a space. The arrow is put in front again and still follows the
    // state, as the collapse below shows.
    EXPECT_EQ(HeaderButton(dialog, IDA_DETAILS)->GetRunText(), "{fm11:6}Företaget");
    dialog.SetAreaExpanded(IDA_DETAILS, 0);
    EXPECT_EQ(HeaderButton(dialog, IDA_DETAILS)->GetRunText(), "{fm11:4}Företaget");
}

TEST_F(DialogAreasTest, EscapeOnAHeaderCancelsTheDialog) {
    CPTextButton* header = HeaderButton(dialog, IDA_DETAILS);
    header->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(header, Qt::Key_Escape);
    // The key is sent to the header, not to the dialog, so the header must let Escape through for
    // the dialog to close.
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), IDCANCEL);
}

TEST_F(DialogAreasTest, MnemonicsInsideACollapsedAreaDoNotFire) {
    QWidget* label = dialog.GetDlgItem(IDC_NOTE_LABEL16);
    QWidget* check = dialog.GetDlgItem(IDC_OWNED16);
    dialog.SetAreaExpanded(IDA_MORE, 0);
    // While collapsed, the ampersand is exchanged for the character 1, which keeps the length and
    // marks where it goes back. In these literals the hex escape ends at S and H because they are
    // not hex digits; a text starting with A to F or a digit would need the literal split.
    EXPECT_EQ(GetWindowText(label), "\x01Spara som:");
    EXPECT_EQ(GetWindowText(check), "\x01Helägt");
    // Alt+S reaches no hidden control.
    dialog.GotoCtrlById(IDC_BELOW16);
    // With the mnemonic alive, Alt+S would go by way of the label to the edit after it. The focus
    // is put on a control outside the area first, so a move would be seen.
    QTest::keyClick(dialog.GetDlgItem(IDC_BELOW16), Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), dialog.GetDlgItem(IDC_BELOW16));
    dialog.SetAreaExpanded(IDA_MORE, 1);
    // The texts return byte for byte.
    EXPECT_EQ(GetWindowText(label), "&Spara som:");
    EXPECT_EQ(GetWindowText(check), "&Helägt");
}

TEST_F(DialogAreasTest, ShowingAndHidingInsideACollapsedAreaWaitsForExpanding) {
    dialog.SetAreaExpanded(IDA_MORE, 0);
    dialog.ShowAreaCtrl(IDC_OWNED16, false);
    dialog.EnableAreaCtrl(IDC_NOTE16, false);
    EXPECT_TRUE(dialog.GetDlgItem(IDC_NOTE16)->isHidden());
    dialog.SetAreaExpanded(IDA_MORE, 1);
    // Both requests were made while collapsed and take effect here. The check box stays hidden
    // though its area is open, while the edit comes back but is disabled.
    EXPECT_TRUE(dialog.GetDlgItem(IDC_OWNED16)->isHidden());
    EXPECT_FALSE(dialog.GetDlgItem(IDC_NOTE16)->isHidden());
    EXPECT_FALSE(dialog.GetDlgItem(IDC_NOTE16)->isEnabled());
    // While expanded the requests act at once.
    dialog.ShowAreaCtrl(IDC_OWNED16, true);
    EXPECT_FALSE(dialog.GetDlgItem(IDC_OWNED16)->isHidden());
}

enum : int { IDA_HEADING = 3140, IDC_ADVANCED = 3141, IDC_AFTER = 3142 };

// The first row has a heading run instead of the #AREA tag and still becomes an area. It covers y
// 7 to 37, so the edit at 20 is inside it and the one at 42 is below.
const DlgItem kHeadingItems[] = {
    {IDA_HEADING, DlgItemKind::Static, "{qh:Avancerat}", 7, 7, 150, 30, 0},
    {IDC_ADVANCED, DlgItemKind::Edit, "", 14, 20, 100, 12, DIS_TABSTOP},
    {IDC_AFTER, DlgItemKind::Edit, "", 7, 42, 100, 12, DIS_TABSTOP},
    {IDOK, DlgItemKind::DefPushButton, "OK", 107, 60, 50, 14, DIS_TABSTOP},
};
const DlgTemplate kHeadingTemplate{5104, "Rubriker", 165, 80, 0, kHeadingItems,
                                   static_cast<int>(std::size(kHeadingItems))};

class HeadingDialog : public CPDialog2 {
public:
    explicit HeadingDialog(bool show) : CPDialog2(kHeadingTemplate), m_show(show) {}
    bool OnInitDialog() override {
        CPDialog2::OnInitDialog();
        CreateAreas();
        return true;
    }
    // The answer stays the same for the life of the dialog, so a test of the other choice needs a
    // new dialog.
    bool ShowHeadingAreas() const override { return m_show; }

private:
    bool m_show;
};

TEST(HeadingAreas, HiddenAndCollapsedUnlessTheDialogShowsThem) {
    struct Case {
        const char* name;
        bool show;
    };
    for (const Case& c : {Case{"hidden", false}, Case{"shown", true}}) {
        SCOPED_TRACE(c.name);
        HeadingDialog dialog(c.show);
        ShowActive(dialog);
        CPArea* area = dialog.GetArea(IDA_HEADING);
        ASSERT_TRUE(area);
        // This is true in both cases: the dialog knows of its heading areas even when it does not
        // show them.
        EXPECT_TRUE(dialog.HasHeadingAreas());
        EXPECT_EQ(area->IsExpanded(), c.show);
        EXPECT_EQ(area->isHidden(), !c.show);
        EXPECT_EQ(dialog.GetDlgItem(IDC_ADVANCED)->isHidden(), !c.show);
        // A heading has no header height: collapsed, the control under it
        // takes the area's place.
        if (!c.show) {
            EXPECT_EQ(dialog.GetDlgItem(IDC_AFTER)->y(), area->y());
        }
        // No frame around a heading area.
        EXPECT_EQ(dialog.GetAreaFrameInset(IDA_HEADING, nullptr, QRect()), 0);
        dialog.DestroyWindow();
    }
}

TEST(DialogAreasPicture, InfoTextLinksAndAnExpandedAndACollapsedArea) {
    AreaDialog dialog(false);
    ShowActive(dialog);
    // The pointer is moved to the lower left corner, away from the controls, so that none is drawn
    // as hovered in the picture.
    QTest::mouseMove(&dialog, QPoint(1, dialog.height() - 2));
    ASSERT_TRUE(dialog.GetArea(IDA_DETAILS)->IsExpanded());
    ASSERT_FALSE(dialog.GetArea(IDA_MORE)->IsExpanded());
    dialog.SetCtrlText(IDC_NAME16, "Åkesson & Öberg Bygg AB");
    dialog.SetCtrlText(IDC_ORGNR16, "556677-8899");
    dialog.GotoCtrlById(IDC_NAME16);
    // Pending focus and paint events are handled before the picture is taken.
    QCoreApplication::processEvents();
    const QImage image = dialog.grab().toImage();
    ASSERT_TRUE(image.save(QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/controls_issue16b.png"), "PNG"));
    // The collapsed area's header is right above the control under it.
    const QRect more = dialog.GetDlgItem(IDA_MORE)->geometry();
    EXPECT_LT(more.bottom(), dialog.GetDlgItem(IDC_BELOW16)->y());
    EXPECT_TRUE(dialog.GetDlgItem(IDC_NOTE16)->isHidden());
    // The info text is framed and yellow.
    const QWidget* info = dialog.GetDlgItem(IDT_HELP);
    // The image is in device pixels while widget positions are logical, so the corner is scaled.
    // At ratio 2 a corner at 10, 10 is looked up at 20, 20.
    const QPoint corner = info->mapTo(&dialog, QPoint(0, 0)) * static_cast<int>(dialog.devicePixelRatio());
    EXPECT_EQ(image.pixelColor(corner), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(corner + QPoint(1, 1)), QColor(255, 255, 224));
    dialog.DestroyWindow();
}

}  // namespace
