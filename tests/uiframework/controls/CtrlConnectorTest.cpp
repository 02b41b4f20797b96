// Values and controls bound through the connectors, inside a dialog.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>

#include "foundation/values/DInt.h"
#include "foundation/values/DString.h"
#include "uiframework/DialogFixtures.h"
#include "uiframework/controls/SubclassWnd.h"

namespace {

// The value pushes its content into the control: once at Connect, then at each assignment and at
// Empty. The edit made with new is handed over with true as the last argument, while the member
// control further down is passed with false.
TEST(BoundControl, AValueChangeShowsInItsControl) {
    CPDialog dialog(g_sampleTemplate);
    dialog.Create();
    auto* edit = new BoundEdit;
    ASSERT_TRUE(dialog.SubclassCtrl(IDC_NAME, edit, true));
    CDString name("Moder AB");
    name.Connect(edit);
    EXPECT_EQ(edit->text(), "Moder AB");
    name = "Dotter AB";
    EXPECT_EQ(dialog.GetItemText(IDC_NAME), "Dotter AB");
    name.Empty();
    EXPECT_TRUE(edit->text().isEmpty());
}

TEST(BoundControl, AnEditInTheControlUpdatesItsValueWithoutEcho) {
    CPDialog dialog(g_sampleTemplate);
    auto* edit = new BoundEdit;
    dialog.Create();
    dialog.SubclassCtrl(IDC_NAME, edit, true);
    CDString name;
    name.Connect(edit);
    ShowActive(dialog);
    dialog.GotoCtrlById(IDC_NAME);
    // Counted after the focus move, so whatever that shows is left out. If the value wrote the
    // typed text back, the count would rise, and QLineEdit::setText would also move the caret to
    // the end.
    const int shownBefore = edit->shown;
    TypeText(edit, QString::fromUtf16(u"Öst AB"));
    EXPECT_EQ(name, "Öst AB");
    EXPECT_EQ(edit->shown, shownBefore);  // not rewritten while the user types
    EXPECT_EQ(edit->text(), QString::fromUtf16(u"Öst AB"));
}

TEST(BoundControl, TypingIntoAnEditBoundToAWholeNumberUpdatesItOnEveryKey) {
    CPDialog dialog(g_sampleTemplate);
    auto* edit = new BoundEdit;
    dialog.Create();
    dialog.SubclassCtrl(IDC_AMOUNT, edit, true);
    CDInt count(0);
    count.Connect(edit);
    ShowActive(dialog);
    dialog.GotoCtrlById(IDC_AMOUNT);  // selects the 0, typing replaces it
    const int shownBefore = edit->shown;
    QTest::keyClick(edit, Qt::Key_4);
    EXPECT_EQ(static_cast<int32_t>(count), 4);
    QTest::keyClick(edit, Qt::Key_2);
    // The value follows key by key: 4 replaces the selected 0, then 2 is appended and gives 42,
    // with no focus change or Enter in between.
    EXPECT_EQ(static_cast<int32_t>(count), 42);
    EXPECT_EQ(edit->shown, shownBefore);
    count = 7;  // and the program's change shows at once
    EXPECT_EQ(edit->text(), "7");
}

TEST(BoundControl, SubclassingTakesOverPlaceTextStateAndTabPosition) {
    CPDialog dialog(g_sampleTemplate);
    dialog.Create();
    QWidget* old = dialog.GetDlgItem(IDC_AMOUNT);
    // Copied before the swap, since old is no longer the dialog's control for this id afterwards.
    // Text and disabled state are likewise set on the plain control first, so the new edit can
    // have them from the takeover alone.
    const QRect place = old->geometry();
    dialog.SetItemText(IDC_AMOUNT, "123");
    dialog.EnableCtrl(IDC_AMOUNT, false);
    auto* edit = new BoundEdit;
    ASSERT_TRUE(dialog.SubclassCtrl(IDC_AMOUNT, edit, true));
    EXPECT_EQ(dialog.GetDlgItem(IDC_AMOUNT), edit);
    EXPECT_EQ(edit->geometry(), place);
    EXPECT_EQ(edit->text(), "123");
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_EQ(edit->GetCtrlId(), IDC_AMOUNT);
    EXPECT_TRUE(edit->IsOwnerDialog());
    EXPECT_EQ(edit->GetCtrlWnd(), edit);
    EXPECT_EQ(dialog.GetCtrls()[3], edit);  // same place in the table order
    // The label's buddy has to move along too, or its mnemonic would no longer lead to the field.
    EXPECT_EQ(qobject_cast<QLabel*>(dialog.GetDlgItem(IDC_AMOUNT_LABEL))->buddy(), edit);
    // A missing id: nothing happens, the caller keeps its control.
    BoundEdit spare;
    EXPECT_FALSE(dialog.SubclassCtrl(7777, &spare, false));
    EXPECT_EQ(spare.GetCtrlId(), -1);
}

TEST(BoundControl, AMemberControlOutlivesTheWindowAndComesBack) {
    struct MemberDialog : CPDialog {
        MemberDialog() : CPDialog(g_sampleTemplate) {}
        // Runs at each Create, so the second window gets the same member control and a new link to
        // the value. Connecting here shows what was assigned while there was no window: "igen"
        // instead of "kvar".
        bool OnInitDialog() override {
            SubclassCtrl(IDC_NAME, &edit, false);
            value.Connect(&edit);
            return CPDialog::OnInitDialog();
        }
        // Members are destroyed before the CPDialog base, so at the end of the test this control
        // goes while the second window is still there.
        BoundEdit edit;
        CDString value{"kvar"};
    } dialog;
    dialog.Create();
    EXPECT_EQ(dialog.edit.text(), "kvar");
    EXPECT_EQ(dialog.edit.parentWidget(), &dialog);
    dialog.DestroyWindow();
    // The window went, the member stays; the link to its value is broken
    // and the value keeps its content.
    EXPECT_EQ(dialog.edit.parentWidget(), nullptr);
    EXPECT_EQ(dialog.value.GetCtrl(), nullptr);
    EXPECT_EQ(dialog.value, "kvar");
    dialog.value = "igen";
    dialog.Create();
    EXPECT_EQ(dialog.GetDlgItem(IDC_NAME), &dialog.edit);
    EXPECT_EQ(dialog.edit.text(), "igen");
}

TEST(BoundControl, ControlFunctionsGoThroughTheDialog) {
    CPDialog dialog(g_sampleTemplate);
    dialog.Create();
    auto* edit = new BoundEdit;
    dialog.SubclassCtrl(IDC_AMOUNT, edit, true);
    ShowActive(dialog);
    dialog.GotoCtrlById(IDC_AMOUNT);
    edit->Enable(false);  // the focus moves on first
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_NE(QApplication::focusWidget(), edit);
    edit->SetFocus();  // disabled: nothing
    EXPECT_NE(QApplication::focusWidget(), edit);
    edit->Enable(true);
    edit->SetFocus();
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_TRUE(edit->GetValueText().IsEmpty());  // unbound
}

TEST(BoundControl, WithoutOwnerTheControlFunctionsDoNothing) {
    BoundEdit edit;
    EXPECT_EQ(edit.GetCtrlWnd(), nullptr);
    edit.Enable(false);
    // Enable works through the owner dialog, so without one the request is dropped and the widget
    // stays enabled.
    EXPECT_TRUE(edit.isEnabled());
    edit.SetFocus();
    EXPECT_EQ(edit.GetCtrlId(), -1);
}

}  // namespace

namespace {

TEST(Hover, TheControlTracksWhetherTheMouseIsInsideIt) {
    CPDialog dialog(g_sampleTemplate);
    dialog.Create();
    auto* edit = new BoundEdit;
    dialog.SubclassCtrl(IDC_NAME, edit, true);
    ShowActive(dialog);
    // The state is -1 until the mouse has been seen, 1 while it is inside and 0 once it has left.
    EXPECT_EQ(edit->GetHoverState(), -1);
    edit->OnHoverMouseMove(3, 3);
    EXPECT_TRUE(edit->IsTrackingMouse());
    EXPECT_EQ(edit->GetHoverState(), 1);
    EXPECT_EQ(GetFrameHook().GetTarget(), edit);
    EXPECT_TRUE(edit->IsPointInside(edit->width() - 1, edit->height() - 1));
    // The right edge is exclusive: with a width of 80, x = 79 is inside and x = 80 is not.
    EXPECT_FALSE(edit->IsPointInside(edit->width(), 0));
    edit->UpdateHover(-2, 3);
    EXPECT_EQ(edit->GetHoverState(), 0);
    // The window goes: the control lets go of the frame hook.
    dialog.DestroyWindow();
    // The hook outlives the control, so a target left set would point to a destroyed widget.
    EXPECT_EQ(GetFrameHook().GetTarget(), nullptr);
}

}  // namespace
