/*
 * Turns tables of rows into dialogs and checks the result against the table: unit conversion, the
 * widget for each kind and style, focus and Tab order, and the life of the window. A dialog object
 * holds just its template at first; the widgets come with Create, ShowActive or DoModal and go
 * with DestroyWindow, so lookups by id belong between the two. Expected places are worked out with
 * DlgUnits from the dialog's own font, which keeps the tests independent of the screen's fonts.
 * The registered control classes and the wait cursor count outlive a single dialog, so a test that
 * raises the count has to lower it again.
 */
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "foundation/TraceCapture.h"
#include "uiframework/DialogFixtures.h"
#include "uiframework/controls/WindowText.h"
#include "uiframework/desktop/PApp.h"

namespace {

TEST(DlgUnits, ConvertWithTheFontsAverageLetterWidthAndHeight) {
    const QFont font = QApplication::font();
    const DlgUnits units(font);
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Half is added before halving, so the average is rounded instead of cut: 364 pixels for the
    // 52 letters give 364 / 26 = 14 and (14 + 1) / 2 = 7.
    EXPECT_EQ(units.BaseX(), (letters / 26 + 1) / 2);
    EXPECT_EQ(units.BaseY(), metrics.height());
    // Four horizontal units are one average letter, eight vertical ones a line.
    EXPECT_EQ(units.ToPixelsX(4), units.BaseX());
    EXPECT_EQ(units.ToPixelsY(8), units.BaseY());
    EXPECT_EQ(units.ToPixelsX(400), units.BaseX() * 100);
    // A rectangle's far edges are converted, not its size, so that
    // neighbouring controls meet without gaps.
    const QRect r = units.ToPixels(3, 5, 7, 9);
    EXPECT_EQ(r.x(), units.ToPixelsX(3));
    // The far edges are 3 + 7 = 10 across and 5 + 9 = 14 down. Converting the width alone could
    // round differently and leave the edge a pixel away from a neighbour that starts at 10.
    EXPECT_EQ(r.x() + r.width(), units.ToPixelsX(10));
    EXPECT_EQ(r.y() + r.height(), units.ToPixelsY(14));
}

// Checks the answer from both sides: the count measures more than the pixels asked for, and one
// less does not. With a BaseX of 7, four units are exactly 7 pixels, which is not more, so the
// answer for 7 is 5.
TEST(DlgUnits, PixelsToDialogUnitsIsTheSmallestCountThatMeasuresMore) {
    CPDialog dialog(g_sampleTemplate);
    dialog.Create();
    const DlgUnits units(dialog.GetDialogFont());
    for (int pixels : {0, 1, 7, 50, 333}) {
        const int n = PixelsToDialogUnits(&dialog, pixels, true);
        EXPECT_GT(units.ToPixelsX(n), pixels) << pixels;
        if (n > 1) {
            EXPECT_LE(units.ToPixelsX(n - 1), pixels) << pixels;
        }
        const int v = PixelsToDialogUnits(&dialog, pixels, false);
        EXPECT_GT(units.ToPixelsY(v), pixels) << pixels;
        if (v > 1) {
            EXPECT_LE(units.ToPixelsY(v - 1), pixels) << pixels;
        }
    }
}

TEST(DialogTemplate, BuildsOneWidgetPerRowAtItsPlaceInTableOrder) {
    CPDialog dialog(g_sampleTemplate);
    ASSERT_TRUE(dialog.Create());
    const DlgUnits units(dialog.GetDialogFont());
    const std::vector<QWidget*> ctrls = dialog.GetCtrls();
    // Must hold before the loop, which uses the row number as an index into the controls.
    ASSERT_EQ(static_cast<int>(ctrls.size()), g_sampleTemplate.count);
    for (int i = 0; i < g_sampleTemplate.count; ++i) {
        const DlgItem& item = g_sampleTemplate.items[i];
        QWidget* w = dialog.GetDlgItem(item.id);
        // The lookup gives the first control with an id, so this comparison also requires that no
        // id in the sample template is used twice.
        ASSERT_EQ(w, ctrls[static_cast<size_t>(i)]) << item.id;
        EXPECT_EQ(GetCtrlIdOf(w), item.id);
        const QRect expected = units.ToPixels(item.x, item.y, item.cx, item.cy);
        EXPECT_EQ(w->pos(), expected.topLeft()) << item.id;
        // A combo row's height includes the dropped list, so it does not match the height of the
        // widget.
        if (item.kind != DlgItemKind::ComboBox) {
            EXPECT_EQ(w->size(), expected.size()) << item.id;
        }
    }
    EXPECT_EQ(dialog.size(), QSize(units.ToPixelsX(g_sampleTemplate.cx), units.ToPixelsY(g_sampleTemplate.cy)));
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf16(u"Företagsuppgifter"));
    EXPECT_EQ(dialog.GetDlgItem(9999), nullptr);
    EXPECT_EQ(dialog.GetItemText(IDC_NAME_LABEL), "&Företagsnamn:");
}

TEST(DialogTemplate, KindsAndStylesBecomeTheMatchingQtWidgets) {
    // Static because the template keeps a pointer to the rows and a separate count, not a copy,
    // and is itself static. Rows on the stack would be gone while the template still pointed at
    // them.
    static const DlgItem items[] = {
        {1, DlgItemKind::Static, "Rätt", 0, 0, 40, 8, DIS_RIGHT},
        {2, DlgItemKind::Edit, "läst", 0, 10, 40, 12, DIS_READONLY},
        {3, DlgItemKind::Edit, "hemligt", 0, 24, 40, 12, DIS_PASSWORD | DIS_TABSTOP},
        {4, DlgItemKind::Edit, "rad 1", 0, 38, 40, 30, DIS_MULTILINE | DIS_WANTRETURN},
        {5, DlgItemKind::CheckBox, "Tre", 0, 70, 40, 10, DIS_3STATE | DIS_DISABLED},
        {6, DlgItemKind::ComboBox, "", 0, 82, 40, 80, DIS_EDITABLE | DIS_HIDDEN},
        {7, DlgItemKind::ListBox, "", 50, 0, 40, 40, DIS_MULTISEL | DIS_SORT},
        {8, DlgItemKind::EtchedLine, "", 50, 45, 40, 1, 0},
    };
    static const DlgTemplate t{1, "Typer", 100, 170, 0, items, static_cast<int>(std::size(items))};
    CPDialog dialog(t);
    dialog.Create();
    auto* label = qobject_cast<QLabel*>(dialog.GetDlgItem(1));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->alignment() & Qt::AlignRight);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);  // data never becomes HTML
    auto* readOnly = qobject_cast<QLineEdit*>(dialog.GetDlgItem(2));
    ASSERT_NE(readOnly, nullptr);
    EXPECT_TRUE(readOnly->isReadOnly());
    // Without the tab stop flag an edit can still be clicked, for instance to copy its text, but
    // Tab passes it by. The password field below has the flag and takes both.
    EXPECT_EQ(readOnly->focusPolicy(), Qt::ClickFocus);
    auto* password = qobject_cast<QLineEdit*>(dialog.GetDlgItem(3));
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    EXPECT_EQ(password->focusPolicy(), Qt::StrongFocus);
    auto* multi = qobject_cast<QPlainTextEdit*>(dialog.GetDlgItem(4));
    ASSERT_NE(multi, nullptr);
    EXPECT_EQ(multi->toPlainText(), "rad 1");
    auto* check = qobject_cast<QCheckBox*>(dialog.GetDlgItem(5));
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->isTristate());
    EXPECT_FALSE(check->isEnabled());
    auto* combo = qobject_cast<QComboBox*>(dialog.GetDlgItem(6));
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(combo->isEditable());
    EXPECT_TRUE(combo->isHidden());
    // The row's height is the dropped list's; the field keeps its own.
    EXPECT_EQ(combo->height(), combo->sizeHint().height());
    EXPECT_GE(combo->maxVisibleItems(), 1);
    auto* list = qobject_cast<QListWidget*>(dialog.GetDlgItem(7));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::MultiSelection);
    EXPECT_TRUE(list->isSortingEnabled());
    EXPECT_EQ(dialog.GetDlgItem(8)->focusPolicy(), Qt::NoFocus);
    // No sizing border: the dialog keeps its size.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
}

// The group flag stands on the first and third rows, so the buttons pair up as 1 with 2 and 3 with
// 4. All four share a parent, and without separate button groups Qt would let just one of them be
// checked.
TEST(DialogTemplate, RadioButtonsFormOneGroupPerGroupFlag) {
    static const DlgItem items[] = {
        {1, DlgItemKind::RadioButton, "A", 0, 0, 40, 10, DIS_GROUP | DIS_TABSTOP},
        {2, DlgItemKind::RadioButton, "B", 0, 12, 40, 10, 0},
        {3, DlgItemKind::RadioButton, "C", 0, 24, 40, 10, DIS_GROUP | DIS_TABSTOP},
        {4, DlgItemKind::RadioButton, "D", 0, 36, 40, 10, 0},
    };
    static const DlgTemplate t{1, "Grupper", 60, 50, 0, items, static_cast<int>(std::size(items))};
    CPDialog dialog(t);
    dialog.Create();
    auto radio = [&](int id) { return qobject_cast<QRadioButton*>(dialog.GetDlgItem(id)); };
    radio(1)->click();
    radio(3)->click();
    EXPECT_TRUE(radio(1)->isChecked());
    EXPECT_TRUE(radio(3)->isChecked());
    radio(2)->click();
    EXPECT_FALSE(radio(1)->isChecked());
    EXPECT_TRUE(radio(2)->isChecked());
    EXPECT_TRUE(radio(3)->isChecked());
    EXPECT_EQ(radio(1)->group(), radio(2)->group());
    EXPECT_NE(radio(2)->group(), radio(3)->group());
}

// A factory gets the parent and the row and returns a new widget, which the parent then owns. The
// object name is the mark by which the test knows the widget came from here.
QWidget* MakeMarker(QWidget* parent, const DlgItem& item) {
    auto* w = new QLabel(parent);
    w->setObjectName(QStringLiteral("marker"));
    w->setText(ToQString(item.text));
    return w;
}

TEST(DialogTemplate, CustomClassesComeFromTheirFactoryAndUnknownOnesFromNowhere) {
    // Has to come before Create, when the class names in the rows are looked up.
    RegisterDlgCtrlClass("TEST_MARKER", &MakeMarker);
    static const DlgItem items[] = {
        {1, DlgItemKind::Custom, "märkt", 0, 0, 40, 10, 0, "TEST_MARKER"},
        {2, DlgItemKind::Custom, "", 0, 12, 40, 10, DIS_TABSTOP, "NO_SUCH_CLASS"},
        {3, DlgItemKind::Edit, "", 0, 24, 40, 12, DIS_TABSTOP},
    };
    static const DlgTemplate t{1, "Egna", 60, 40, 0, items, static_cast<int>(std::size(items))};
    // Set up before the dialog is created so that the line written while building is caught.
    TraceCapture trace;
    CPDialog dialog(t);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.GetDlgItem(1)->objectName(), QStringLiteral("marker"));
    EXPECT_EQ(dialog.GetItemText(1), "märkt");
    // The unknown class leaves an empty place with its id and a trace line.
    ASSERT_NE(dialog.GetDlgItem(2), nullptr);
    // The row asks for a tab stop, but the placeholder takes no focus, so Tab would not stop at an
    // empty place.
    EXPECT_EQ(dialog.GetDlgItem(2)->focusPolicy(), Qt::NoFocus);
    ASSERT_EQ(trace.lines.size(), 1u);
    EXPECT_EQ(trace.lines[0], "Unknown control class 'NO_SUCH_CLASS' for control 2.");
    EXPECT_NE(qobject_cast<QLineEdit*>(dialog.GetDlgItem(3)), nullptr);
}

TEST(DialogTemplate, ATableWithoutRowsGivesAnEmptyDialog) {
    // The count says three although there are no rows, so the pointer has to be tested before the
    // count is used. The null title becomes an empty one.
    static const DlgTemplate t{1, nullptr, 50, 20, 0, nullptr, 3};
    CPDialog dialog(t);
    ASSERT_TRUE(dialog.Create());
    EXPECT_TRUE(dialog.GetCtrls().empty());
    EXPECT_TRUE(dialog.windowTitle().isEmpty());
    // These calls have no control to work on and must simply do nothing; with no control at all,
    // the validity question is answered with yes.
    dialog.EnableCtrl(1, false);
    dialog.GotoFirstCtrl();
    EXPECT_TRUE(dialog.AreAllCtrlsValid());
}

TEST(DialogTemplate, DuplicateIdsFindTheFirstControl) {
    static const DlgItem items[] = {
        {IDC_STATIC, DlgItemKind::Static, "Ett", 0, 0, 40, 8, 0},
        {IDC_STATIC, DlgItemKind::Static, "Två", 0, 10, 40, 8, 0},
        {5, DlgItemKind::Edit, "a", 0, 20, 40, 12, DIS_TABSTOP},
        {5, DlgItemKind::Edit, "b", 0, 34, 40, 12, DIS_TABSTOP},
    };
    static const DlgTemplate t{1, "Dubbla", 60, 50, 0, items, static_cast<int>(std::size(items))};
    CPDialog dialog(t);
    dialog.Create();
    // Both rows of each pair get a widget; it is just the lookup by id that stops at the first,
    // giving \"a\" and \"Ett\".
    EXPECT_EQ(dialog.GetCtrls().size(), 4u);
    EXPECT_EQ(dialog.GetItemText(5), "a");
    EXPECT_EQ(dialog.GetItemText(IDC_STATIC), "Ett");
}

TEST(DialogTemplate, LabelMnemonicsLeadToTheNextTabStop) {
    CPDialog dialog(g_sampleTemplate);
    dialog.Create();
    // A label's mnemonic moves the focus to its buddy, so each label has to stand right before its
    // field in the table.
    EXPECT_EQ(qobject_cast<QLabel*>(dialog.GetDlgItem(IDC_NAME_LABEL))->buddy(), dialog.GetDlgItem(IDC_NAME));
    EXPECT_EQ(qobject_cast<QLabel*>(dialog.GetDlgItem(IDC_AMOUNT_LABEL))->buddy(), dialog.GetDlgItem(IDC_AMOUNT));
}

TEST(DialogTemplate, TabOrderIsTableOrder) {
    CPDialog dialog(g_sampleTemplate);
    ShowActive(dialog);
    ASSERT_EQ(QApplication::focusWidget(), dialog.GetDlgItem(IDC_NAME));
    // The second radio button is missing on purpose: a group is one stop for Tab. The last entry
    // is the first field again, as Tab goes round from the end.
    const int expected[] = {IDC_AMOUNT, IDC_CHECK, IDC_RADIO_A, IDC_NOTE, IDC_LIST, IDC_COMBO, IDOK, IDCANCEL, IDC_APPLY, IDC_NAME};
    for (int id : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // The focus may sit in an inner widget, such as the line edit of an editable combo, so it
        // is traced back to the control it belongs to before comparing.
        EXPECT_EQ(dialog.CtrlFromWidget(QApplication::focusWidget()), dialog.GetDlgItem(id)) << id;
    }
}

// Runs the same dialog object through several windows. The result of each modal run is IDOK plus
// the number of initialisations, so a run that initialised twice or kept an old result would show
// in the number.
TEST(DialogWindow, ShowsAgainAfterItsWindowWasDestroyed) {
    struct CountingDialog : CPDialog {
        using CPDialog::CPDialog;
        bool OnInitDialog() override {
            ++inits;
            // Adding the count to '0' gives one digit, which holds for up to nine initialisations.
            SetItemText(IDC_NAME, CString("runda ") + char('0' + inits));
            EndDialog(IDOK + inits);  // ends before the dialog waits
            return CPDialog::OnInitDialog();
        }
        int inits = 0;
    } dialog(g_sampleTemplate);
    EXPECT_EQ(dialog.DoModal(), IDOK + 1);
    EXPECT_FALSE(dialog.IsWindowCreated());
    EXPECT_EQ(dialog.GetDlgItem(IDC_NAME), nullptr);
    // The template's widgets went with the window.
    dialog.Create();
    // A QPointer turns null when its widget is deleted, so it can be asked afterwards where a
    // plain pointer would dangle.
    QPointer<QWidget> name = dialog.GetDlgItem(IDC_NAME);
    dialog.DestroyWindow();
    // Deferred deletes wait for an event loop, and none is running here, so they are carried out
    // by hand before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(name.isNull());
    // Starts the count afresh, so the next run must again give IDOK + 1.
    dialog.inits = 0;
    EXPECT_EQ(dialog.DoModal(), IDOK + 1);
    EXPECT_EQ(dialog.inits, 1);
}

TEST(DialogWindow, ModalRunEndsWithTheButtonsResult) {
    CPDialog dialog(g_sampleTemplate);
    // DoModal does not return until the dialog ends, so the click is queued beforehand and runs
    // inside the modal loop. The button is looked up within the lambda because its widget does not
    // exist earlier, and the second run gets new widgets.
    QTimer::singleShot(0, &dialog, [&] { qobject_cast<QPushButton*>(dialog.GetDlgItem(IDCANCEL))->click(); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    QTimer::singleShot(0, &dialog, [&] { qobject_cast<QPushButton*>(dialog.GetDlgItem(IDOK))->click(); });
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

TEST(DialogWindow, WaitCursorIsSetAsideWhileTheDialogIsOpen) {
    CPApp* app = CPApp::GetApp();
    ASSERT_NE(app, nullptr);
    // Two nested requests, to show that the dialog gives back the full count and not merely a wait
    // cursor.
    app->DoWaitCursor(1);
    app->DoWaitCursor(1);
    ASSERT_EQ(CPApp::GetWaitCursorCount(), 2);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    {
        CPDialog dialog(g_sampleTemplate);
        dialog.Create();
        // Creating the window is enough to set the count to 0, without showing it, and
        // DestroyWindow brings back the 2.
        EXPECT_EQ(CPApp::GetWaitCursorCount(), 0);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        dialog.DestroyWindow();
        EXPECT_EQ(CPApp::GetWaitCursorCount(), 2);
        EXPECT_NE(QApplication::overrideCursor(), nullptr);
    }
    // One call for each request above. The cursor belongs to the whole application, and a count
    // left over would follow into later tests.
    app->DoWaitCursor(-1);
    app->DoWaitCursor(-1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
