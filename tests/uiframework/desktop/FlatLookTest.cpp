// The flat look: the border rules per state, and the look on real widgets
// of a dialog, idle and under the mouse (pictures into the build folder:
// tests/flat_look_idle.png, tests/flat_look_hovered.png).
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCursor>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QTest>

#include "uiframework/DialogFixtures.h"
#include "uiframework/desktop/FlatLook.h"
#include "uiframework/dialog/PDialog.h"
#include "uiframework/text/QtText.h"

namespace {

// Expected colours are looked up through the same system colour table as the drawing, so the tests
// hold whatever the actual colours are.
QColor Sys(int index) { return ToQColor(GetSysColor(index)); }

TEST(FlatLook, FieldBordersShowDepthOnlyWhenLit) {
    struct Case {
        const char* name;
        // The four flags are, in order, lit, disabled, small and read-only, as the rows below use
        // them.
        PFlatState state;
        // The four colours are outer top and left, outer bottom and right, inner top and left,
        // inner bottom and right. The outer pair is the same in every state here; only the inner
        // pair changes.
        PFlatFrame frame;
    };
    const int S = COLOR_BTNSHADOW, H = COLOR_BTNHIGHLIGHT, F = COLOR_BTNFACE, D = COLOR_3DDKSHADOW,
              L = COLOR_3DLIGHT;
    // Lit wins over small and over read-only: those rows give the same frame as lit alone.
    const Case cases[] = {
        {"idle", {false, false, false, false}, {S, H, L, L}},
        {"idle and small: highlight at the top and left", {false, false, true, false}, {S, H, H, L}},
        {"lit: sunken", {true, false, false, false}, {S, H, D, L}},
        {"lit and small: sunken all the same", {true, false, true, false}, {S, H, D, L}},
        {"disabled", {false, true, false, false}, {S, H, F, F}},
        {"read-only keeps a face line", {false, false, false, true}, {S, H, F, F}},
        {"read-only but lit", {true, false, false, true}, {S, H, D, L}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FlatFieldFrame(c.state), c.frame);
    }
}

TEST(FlatLook, PartsBoxesAndHeaders) {
    const int S = COLOR_BTNSHADOW, H = COLOR_BTNHIGHLIGHT, F = COLOR_BTNFACE, D = COLOR_3DDKSHADOW,
              L = COLOR_3DLIGHT, W = COLOR_WINDOW;
    struct Case {
        const char* name;
        PFlatFrame got;
        PFlatFrame want;
    };
    // The third argument of FlatPartFrame tells a drop button (true) from a scroll arrow (false).
    // It matters when the part is disabled: the button loses all its depth even if lit, while the
    // arrow keeps its raised frame.
    const Case cases[] = {
        {"part idle: raised", FlatPartFrame(false, false, true), {H, S, F, F}},
        {"part lit: pressed in", FlatPartFrame(true, false, true), {F, D, H, S}},
        {"drop button disabled: all face", FlatPartFrame(true, true, true), {F, F, F, F}},
        {"scroll arrow disabled stays raised", FlatPartFrame(false, true, false), {H, S, F, F}},
        {"check box idle", FlatCheckBoxFrame(false, false, false), {S, H, W, W}},
        {"check box indeterminate", FlatCheckBoxFrame(false, false, true), {S, H, H, H}},
        {"check box lit", FlatCheckBoxFrame(true, false, false), {D, H, S, F}},
        {"check box disabled", FlatCheckBoxFrame(false, true, false), {S, H, F, F}},
        {"header", FlatHeaderFrame(false), {H, S, F, F}},
        {"header under the mouse", FlatHeaderFrame(true), {H, D, L, S}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.got, c.want);
    }
}

TEST(FlatLook, AFrameIsTwoNestedRectangles) {
    QImage image(10, 8, QImage::Format_RGB32);
    // Magenta is not one of the frame's colours, so any pixel drawn inside the frame would show.
    image.fill(Qt::magenta);
    {
        QPainter p(&image);
        DrawFlatFrame(p, image.rect(), {COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW, COLOR_3DLIGHT});
    }
    struct Case {
        const char* name;
        QPoint at;
        int colour;
    };
    // In a 10 × 8 image the outer lines run at columns 0 and 9 and rows 0 and 7, the inner ones a
    // pixel further in. The points lie away from the corners, where two colours meet.
    const Case cases[] = {
        {"outer top", {4, 0}, COLOR_BTNSHADOW},       {"outer left", {0, 4}, COLOR_BTNSHADOW},
        {"outer bottom", {4, 7}, COLOR_BTNHIGHLIGHT}, {"outer right", {9, 4}, COLOR_BTNHIGHLIGHT},
        {"inner top", {4, 1}, COLOR_3DDKSHADOW},      {"inner left", {1, 4}, COLOR_3DDKSHADOW},
        {"inner bottom", {4, 6}, COLOR_3DLIGHT},      {"inner right", {8, 4}, COLOR_3DLIGHT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(image.pixelColor(c.at), Sys(c.colour));
    }
    // The inside is left alone.
    EXPECT_EQ(image.pixelColor(4, 4), QColor(Qt::magenta));
}

enum : int {
    IDC_EDIT = 4001,
    IDC_READONLY = 4002,
    IDC_LIST_F = 4003,
    IDC_DROPLIST = 4004,
    IDC_DISABLED_DROPLIST = 4005,
    IDC_CHECK_F = 4006,
    IDC_RADIO_F = 4007,
    IDC_BOX_F = 4008,
    IDC_EDIT2 = 4009,
};

// The four numbers after each text are x, y, width and height in dialog units, not pixels. Labels
// have the id -1 because no test looks them up.
const DlgItem kFlatItems[] = {
    {IDC_BOX_F, DlgItemKind::GroupBox, "Bolag", 7, 5, 206, 112, 0},
    {-1, DlgItemKind::Static, "&Namn:", 14, 19, 40, 8, 0},
    {IDC_EDIT, DlgItemKind::Edit, "", 60, 17, 140, 12, DIS_TABSTOP},
    {-1, DlgItemKind::Static, "Org.nr:", 14, 35, 40, 8, 0},
    {IDC_READONLY, DlgItemKind::Edit, "556677-8899", 60, 33, 140, 12, DIS_TABSTOP | DIS_READONLY},
    {-1, DlgItemKind::Static, "Valuta:", 14, 51, 40, 8, 0},
    {IDC_DROPLIST, DlgItemKind::ComboBox, "", 60, 49, 65, 60, DIS_TABSTOP},
    {IDC_DISABLED_DROPLIST, DlgItemKind::ComboBox, "", 135, 49, 65, 60, DIS_TABSTOP | DIS_DISABLED},
    {IDC_CHECK_F, DlgItemKind::CheckBox, "&Dotterbolag", 14, 67, 80, 10, DIS_TABSTOP},
    {IDC_RADIO_F, DlgItemKind::RadioButton, "&Helägt", 100, 67, 80, 10, DIS_TABSTOP | DIS_GROUP},
    {IDC_LIST_F, DlgItemKind::ListBox, "", 14, 81, 120, 30, DIS_TABSTOP | DIS_VSCROLL},
    {IDC_EDIT2, DlgItemKind::Edit, "", 140, 81, 60, 12, DIS_TABSTOP},
    {IDOK, DlgItemKind::DefPushButton, "OK", 108, 122, 50, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 163, 122, 50, 14, DIS_TABSTOP},
};
// The item count comes from the array itself, so a control added above needs no change here.
const DlgTemplate kFlatTemplate{5201, "Platt utseende", 220, 142, 0, kFlatItems,
                                static_cast<int>(std::size(kFlatItems))};

// Installs the flat look for one test and gives the application its style
// back afterwards, so that other tests see the platform's look; the mouse
// goes back where the test found it.
class FlatLookWidgets : public ::testing::Test {
protected:
    void SetUp() override {
        // The position is saved before a test moves the mouse, and the look is installed before
        // Open makes any widget.
        m_cursor = QCursor::pos();
        CCoolControlsManager::Get().Install();
    }
    void TearDown() override {
        // The dialog goes first, while the style its widgets draw with is still installed. The
        // pointer is null if a test ended before it opened one.
        if (dialog) dialog->DestroyWindow();
        dialog.reset();
        CCoolControlsManager::Get().Uninstall();
        QCursor::setPos(m_cursor);
        QCoreApplication::processEvents();
    }
    void Open() {
        // The dialog opens with the mouse outside it, wherever an earlier
        // test left it: nothing starts under the mouse.
        QCursor::setPos(QPoint(-1000, -1000));
        QCoreApplication::processEvents();
        dialog = std::make_unique<CPDialog>(kFlatTemplate);
        dialog->Create();
        auto* list = qobject_cast<QListWidget*>(dialog->GetDlgItem(IDC_LIST_F));
        for (const char* row : {"1930 Företagskonto", "2081 Aktiekapital", "2091 Balanserad vinst",
                                "2099 Årets resultat", "8999 Årets resultat"})
            list->addItem(ToQString(row));
        // The disabled list gets the same rows as the enabled one, so the two pictures differ only
        // by state.
        for (const int id : {IDC_DROPLIST, IDC_DISABLED_DROPLIST}) {
            auto* combo = qobject_cast<QComboBox*>(dialog->GetDlgItem(id));
            combo->addItem(ToQString("SEK"));
            combo->addItem(ToQString("EUR"));
        }
        ShowActive(*dialog);
        // The mouse rests on the dialog's empty bottom-left corner.
        QTest::mouseMove(dialog.get(), QPoint(2, dialog->height() - 2));
        // An edit with the focus is drawn lit, so the focus is parked on the one edit whose border
        // no test checks.
        dialog->GotoCtrlById(IDC_EDIT2);
        QCoreApplication::processEvents();
    }
    QImage Grab(int id) { return dialog->GetDlgItem(id)->grab().toImage(); }
    // Puts the mouse over the control as the user would.
    void Hover(int id) {
        QWidget* w = dialog->GetDlgItem(id);
        QTest::mouseMove(dialog.get(), w->geometry().center());
        QCoreApplication::processEvents();
        if (!w->underMouse()) {
            // Without a real pointer the platform may not report it.
            w->setAttribute(Qt::WA_UnderMouse, true);
            QEvent enter(QEvent::HoverEnter);
            QCoreApplication::sendEvent(w, &enter);
        }
        w->update();
        QCoreApplication::processEvents();
    }
    std::unique_ptr<CPDialog> dialog;
    QPoint m_cursor;
};

TEST_F(FlatLookWidgets, AnEditShowsItsDepthOnlyUnderTheMouseOrWithTheFocus) {
    Open();
    ASSERT_TRUE(UsesFlatLook(dialog->GetDlgItem(IDC_EDIT)));
    QImage idle = Grab(IDC_EDIT);
    // Half the height keeps the probes clear of the corners. The row also serves for the read-only
    // edit, which has the same height of 12 units.
    const int mid = idle.height() / 2;
    EXPECT_EQ(idle.pixelColor(0, mid), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(idle.pixelColor(idle.width() - 1, mid), Sys(COLOR_BTNHIGHLIGHT));
    // 12 dialog units are fewer than 30 pixels: a small control.
    ASSERT_LE(idle.height(), 29);
    // Column 0 is the outer left line and column 1 the inner one. A small idle field has highlight
    // on the inner left; a taller one would have the light colour there, which is why the height
    // is checked first.
    EXPECT_EQ(idle.pixelColor(1, mid), Sys(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(idle.pixelColor(idle.width() - 2, mid), Sys(COLOR_3DLIGHT));

    // The read-only edit keeps a face-coloured inner line.
    const QImage readOnly = Grab(IDC_READONLY);
    EXPECT_EQ(readOnly.pixelColor(1, mid), Sys(COLOR_BTNFACE));
    EXPECT_EQ(readOnly.pixelColor(0, mid), Sys(COLOR_BTNSHADOW));

    // With the focus it is sunken.
    dialog->GotoCtrlById(IDC_EDIT);
    QCoreApplication::processEvents();
    const QImage focused = Grab(IDC_EDIT);
    EXPECT_EQ(focused.pixelColor(1, mid), Sys(COLOR_3DDKSHADOW));

    // Under the mouse as well, and no longer once the mouse left.
    dialog->GotoCtrlById(IDC_EDIT2);
    // The focus has left IDC_EDIT, and the read-only edit never had it, so the mouse alone lights
    // the border here.
    Hover(IDC_READONLY);
    EXPECT_EQ(Grab(IDC_READONLY).pixelColor(1, mid), Sys(COLOR_3DDKSHADOW));
    Hover(IDC_EDIT);
    QWidget* readOnlyEdit = dialog->GetDlgItem(IDC_READONLY);
    // Where Hover had to set the attribute by hand, no leave event clears it, so the test does
    // what the leaving mouse would have done.
    if (readOnlyEdit->underMouse()) readOnlyEdit->setAttribute(Qt::WA_UnderMouse, false);
    readOnlyEdit->update();
    EXPECT_EQ(Grab(IDC_READONLY).pixelColor(1, mid), Sys(COLOR_BTNFACE));
}

TEST_F(FlatLookWidgets, ADisabledDropDownListKeepsItsWhiteField) {
    Open();
    const QImage image = Grab(IDC_DISABLED_DROPLIST);
    EXPECT_EQ(image.pixelColor(4, image.height() / 2), Sys(COLOR_WINDOW));
    // Its drop button is all face.
    const QImage enabled = Grab(IDC_DROPLIST);
    // Four columns in from the right and two rows down is just inside the field's two-pixel frame,
    // on the drop button. A disabled button is face-coloured there, while an enabled one shows its
    // raised edge.
    EXPECT_EQ(image.pixelColor(image.width() - 4, 2), Sys(COLOR_BTNFACE));
    EXPECT_NE(enabled.pixelColor(enabled.width() - 4, 2), Sys(COLOR_BTNFACE));
}

TEST_F(FlatLookWidgets, WidgetsMadeWhileSwitchedOffKeepThePlatformLook) {
    {
        // The look is off for as long as this object lives and on again at the end of the block.
        // The edit has to be made inside the block, since what counts is the state when a widget
        // is made.
        CSuspendFlatLook printerDialog;
        EXPECT_FALSE(CCoolControlsManager::Get().IsEnabled());
        QLineEdit system;
        system.show();
        QCoreApplication::processEvents();
        EXPECT_FALSE(UsesFlatLook(&system));
        const QImage image = system.grab().toImage();
        EXPECT_NE(image.pixelColor(1, image.height() / 2), Sys(COLOR_3DLIGHT));
    }
    EXPECT_TRUE(CCoolControlsManager::Get().IsEnabled());
    // A dialog opened afterwards is flat again.
    Open();
    EXPECT_TRUE(UsesFlatLook(dialog->GetDlgItem(IDC_EDIT)));
}

TEST_F(FlatLookWidgets, ControlsMadeLaterAreFlatAndFramelessEditsStaySo) {
    Open();
    struct Case {
        const char* name;
        bool frame;
        // Left invalid for the frameless edit, whose expected colour is read from its own palette
        // instead.
        QColor outer;
    };
    const Case cases[] = {
        {"a bordered edit made after the dialog opened", true, Sys(COLOR_BTNSHADOW)},
        {"an edit without a border keeps its plain field", false, QColor()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* late = new QLineEdit(dialog.get());
        late->setFrame(c.frame);
        // 22 pixels is under the limit of 30, so this is a small control and its inner left line
        // is highlight. Row 11 is the middle.
        late->setGeometry(10, 10, 80, 22);
        late->show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(UsesFlatLook(late));
        const QImage image = late->grab().toImage();
        const QColor outer = image.pixelColor(0, 11);
        if (c.frame) {
            EXPECT_EQ(outer, c.outer);
            EXPECT_EQ(image.pixelColor(1, 11), Sys(COLOR_BTNHIGHLIGHT));
        } else {
            EXPECT_EQ(outer, late->palette().color(QPalette::Base));
        }
        // Each round puts its edit in the same place, so the earlier one must be gone first;
        // otherwise it would live as long as the dialog.
        delete late;
    }
}

TEST_F(FlatLookWidgets, Pictures) {
    Open();
    // Taken before the mouse moves, so that the two pictures differ by the hover.
    const QImage idle = dialog->grab().toImage();
    ASSERT_TRUE(idle.save(QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/flat_look_idle.png"), "PNG"));
    Hover(IDC_EDIT);
    const QImage hovered = dialog->grab().toImage();
    ASSERT_TRUE(hovered.save(QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/flat_look_hovered.png"), "PNG"));
    // The edit under the mouse is the one that changed.
    QWidget* edit = dialog->GetDlgItem(IDC_EDIT);
    const int dpr = static_cast<int>(dialog->devicePixelRatio());
    // A grabbed picture is in device pixels while widget positions are logical, so the point is
    // scaled: at a ratio of 2, column 1 of the edit is read two device pixels in from its left
    // edge.
    const QPoint inner = edit->mapTo(dialog.get(), QPoint(1, edit->height() / 2)) * dpr;
    EXPECT_EQ(idle.pixelColor(inner), Sys(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(hovered.pixelColor(inner), Sys(COLOR_3DDKSHADOW));
}

TEST(FlatLookManager, UninstallGivesThePlatformLookBack) {
    CCoolControlsManager& manager = CCoolControlsManager::Get();
    // Compares the name and not the object, because QApplication owns its style and may delete the
    // old one when another is set.
    const QString before = QApplication::style()->name();
    manager.Install();
    EXPECT_TRUE(manager.IsInstalled());
    EXPECT_TRUE(qobject_cast<CFlatStyle*>(QApplication::style()));
    manager.Install();  // a second call changes nothing
    // One Uninstall is enough after two calls to Install; the calls are not counted.
    manager.Uninstall();
    EXPECT_FALSE(manager.IsInstalled());
    EXPECT_FALSE(qobject_cast<CFlatStyle*>(QApplication::style()));
    EXPECT_EQ(QApplication::style()->name(), before);
    QLineEdit edit;
    EXPECT_FALSE(UsesFlatLook(&edit));
}

}  // namespace
