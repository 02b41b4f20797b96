// The edit field on real widgets (offscreen): keys sent to it, what the
// dialog hears, values bound to it, spin steps, pasting, dropping, the
// context menu, and pictures of fields with their strips.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDropEvent>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QPainter>

#include "foundation/FixedClock.h"
#include "foundation/values/DDate.h"
#include "foundation/values/DNum2.h"
#include "foundation/values/DString.h"
#include "uiframework/DialogFixtures.h"
#include "uiframework/controls/PEdit.h"
#include "uiframework/controls/PMScroll.h"
#include "uiframework/text/Clipboard.h"

namespace {

using Log = std::vector<std::string>;

// The expected logs below spell these ids as plain numbers, for example "query 1101" for the
// amount. Changing a value here means changing those strings too.
enum FieldId : int {
    IDC_F_AMOUNT = 1101,
    IDC_F_DATE = 1102,
    IDC_F_ORGNO = 1103,
    IDC_F_TEXT = 1104,
    IDC_F_READONLY = 1105,
    IDC_F_NOTE = 1106,
};

// The row order matters: Up, Down and Tab walk the fields in this order, and each label stands
// right before the field it names. That is how Alt+B, from "&Belopp:", reaches the amount. The
// note has no label and is the one field that takes Enter as text.
const DlgItem kFieldItems[] = {
    {-1, DlgItemKind::Static, "&Belopp:", 7, 9, 70, 8, 0},
    {IDC_F_AMOUNT, DlgItemKind::Edit, "", 80, 7, 80, 12, DIS_TABSTOP},
    {-1, DlgItemKind::Static, "Bokslutsdatum:", 7, 25, 70, 8, 0},
    {IDC_F_DATE, DlgItemKind::Edit, "", 80, 23, 80, 12, DIS_TABSTOP},
    {-1, DlgItemKind::Static, "Organisationsnr:", 7, 41, 70, 8, 0},
    {IDC_F_ORGNO, DlgItemKind::Edit, "", 80, 39, 80, 12, DIS_TABSTOP},
    {-1, DlgItemKind::Static, "Benämning:", 7, 57, 70, 8, 0},
    {IDC_F_TEXT, DlgItemKind::Edit, "", 80, 55, 110, 12, DIS_TABSTOP},
    {-1, DlgItemKind::Static, "Föregående år:", 7, 73, 70, 8, 0},
    {IDC_F_READONLY, DlgItemKind::Edit, "", 80, 71, 80, 12, DIS_TABSTOP},
    {IDC_F_NOTE, DlgItemKind::Edit, "", 7, 89, 183, 30, DIS_TABSTOP | DIS_MULTILINE | DIS_WANTRETURN},
    {IDOK, DlgItemKind::DefPushButton, "OK", 86, 126, 50, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 140, 126, 50, 14, DIS_TABSTOP},
};
const DlgTemplate kFieldTemplate{4720, "Uppgifter", 205, 147, 0, kFieldItems, static_cast<int>(std::size(kFieldItems))};

// Adds two answers to the logging dialog: corner marks for the identity number and a tooltip for
// the amount. Other ids get 0 marks and no tooltip text, so tests can check both the answered and
// the unanswered case.
class FieldDialog : public RecordingDialog {
public:
    FieldDialog() : RecordingDialog(kFieldTemplate) {}
    int OnCtrlPaintExtra(const PCtrlNotify& n) override { return n.id == IDC_F_ORGNO ? marks : 0; }
    bool OnCtrlToolTipText(int id, CString& text) override {
        if (id != IDC_F_AMOUNT) return false;
        text = "Beloppet i hela kronor";
        return true;
    }
    // Zero draws no marks. The picture test sets 3 and finds both corners marked.
    int marks = 0;
};

// One dialog with a field of each tested kind, the values bound to three of them, and the log of
// what the dialog was asked and told. A test sends keys or events to a field, then compares the
// field's text, the bound value and the log. The dialog's answers are steered through its members
// allowChange and activateAnswer.
class EditFieldTest : public ::testing::Test {
protected:
    // The dialog must exist first, because Attach takes over controls that Create has made from
    // the template. Values are connected once their fields are attached, and the window is shown
    // before any focus moves. Focus comes last and also empties the log, so each test starts in
    // the text field with nothing logged.
    void SetUp() override {
        ASSERT_TRUE(dialog.Create());
        amount = Make(IDC_F_AMOUNT, PEF_EDITABLE | PEF_NUM2);
        date = Make(IDC_F_DATE, PEF_EDITABLE | PEF_DATE);
        orgNo = Make(IDC_F_ORGNO, PEF_EDITABLE | PEF_ORGNO);
        text = Make(IDC_F_TEXT, PEF_EDITABLE | PEF_TEXT);
        readOnly = Make(IDC_F_READONLY, PEF_READONLY | PEF_NUM2);
        note = new CPMultiEdit;
        note->SetAutoDelete(true);
        ASSERT_TRUE(note->Attach(&dialog, IDC_F_NOTE, PEF_EDITABLE | PEF_TEXT));
        amountValue.Connect(amount);
        dateValue.Connect(date);
        // Assigned before connecting, so the read-only field gets its text from Connect itself.
        previousValue = CDNum2(98765.4);
        previousValue.Connect(readOnly);
        ShowActive(dialog);
        Focus(IDC_F_TEXT);
    }
    CPEdit* Make(int id, unsigned flags) {
        auto* edit = new CPEdit;
        edit->SetAutoDelete(true);
        // EXPECT instead of ASSERT: a failing ASSERT returns without a value, which does not
        // compile in a function that returns a pointer.
        EXPECT_TRUE(edit->Attach(&dialog, id, flags));
        return edit;
    }
    // Pending events are handled before the log is cleared, so that entries caused by the focus
    // move itself do not end up in a test's expected log. Entries from earlier steps are lost as
    // well; check them before calling this.
    void Focus(int id) {
        dialog.GotoCtrlById(id, false);
        QCoreApplication::processEvents();
        dialog.log.clear();
    }
    // Takes cp1252 bytes, so a no-break space can be written as \xA0.
    static QString Q(const char* cp1252) { return ToQString(cp1252); }

    FieldDialog dialog;
    CPEdit* amount = nullptr;
    CPEdit* date = nullptr;
    CPEdit* orgNo = nullptr;
    CPEdit* text = nullptr;
    CPEdit* readOnly = nullptr;
    CPMultiEdit* note = nullptr;
    // The values are declared after the dialog and so destroyed before it, while the fields they
    // are connected to still exist.
    CDNum2 amountValue;
    CDDate dateValue;
    CDNum2 previousValue;
};

TEST_F(EditFieldTest, ALetterInAnAmountIsOfferedToTheDialogThenRefused) {
    Focus(IDC_F_AMOUNT);
    const QString before = amount->text();
    QTest::keyClick(amount, Qt::Key_A);
    // A refused character passes three stages: the dialog is asked whether the field may change,
    // then offered the character by its code (97 is a), and then told of the refusal.
    EXPECT_EQ(dialog.log, (Log{"query 1101", "activate 1101 97", "refused 1101"}));
    EXPECT_EQ(amount->text(), before);
    // A dialog that uses the character hears no refusal.
    dialog.log.clear();
    // An answer of 1 means the dialog has used the character, which ends the sequence after the
    // offer.
    dialog.activateAnswer = 1;
    QTest::keyClick(amount, Qt::Key_B);
    EXPECT_EQ(dialog.log, (Log{"query 1101", "activate 1101 98"}));
}

TEST_F(EditFieldTest, TypingAsksFirstThenTheValueThenTheDialog) {
    Focus(IDC_F_AMOUNT);
    QTest::keyClicks(amount, "12,5");
    EXPECT_EQ(amount->text(), QStringLiteral("12,5"));
    EXPECT_EQ(amountValue.ToDouble(), 12.5);
    // Four keys were typed and each may log, so only the first three entries, those of the key 1,
    // are compared. The size is asserted first because the next line indexes the log directly.
    ASSERT_GE(dialog.log.size(), 3u);
    EXPECT_EQ((Log{dialog.log[0], dialog.log[1], dialog.log[2]}), (Log{"query 1101", "changed 1101", "command 1101 768"}));
    // A character the field has no cp1252 form for is refused like a filtered one.
    dialog.log.clear();
    Focus(IDC_F_TEXT);
    // This character does not exist in cp1252, so the dialog is offered code 0 in place of a
    // character code.
    TypeText(text, QString(QChar(0x4E2D)));
    EXPECT_EQ(dialog.log, (Log{"query 1104", "activate 1104 0", "refused 1104"}));
    EXPECT_TRUE(text->text().isEmpty());
    // The euro sign is U+20AC, well above 255, yet it is accepted: what counts is whether cp1252
    // has the character, not how large its Unicode number is.
    TypeText(text, Q("Å€"));
    EXPECT_EQ(text->text(), Q("Å€"));
}

TEST_F(EditFieldTest, TheIdentityNumbersDashAndASecondDash) {
    Focus(IDC_F_ORGNO);
    QTest::keyClicks(orgNo, "556677");
    // The sixth digit brings the dash with it. The caret must end up behind it, at 7, or the next
    // digit would land in front of the dash.
    EXPECT_EQ(orgNo->text(), QStringLiteral("556677-"));
    EXPECT_EQ(orgNo->cursorPosition(), 7);
    dialog.log.clear();
    QTest::keyClick(orgNo, Qt::Key_Minus);
    EXPECT_EQ(dialog.log, (Log{"query 1103", "activate 1103 45", "refused 1103"}));
    EXPECT_EQ(orgNo->text(), QStringLiteral("556677-"));
    orgNo->clear();
    QTest::keyClicks(orgNo, "191212");
    // No dash here: 19 may be the century of a twelve-digit number, where a dash belongs after the
    // eighth digit.
    EXPECT_EQ(orgNo->text(), QStringLiteral("191212"));
}

TEST_F(EditFieldTest, AReadOnlyFieldCopiesAndRefusesEveryChange) {
    Focus(IDC_F_READONLY);
    ASSERT_EQ(QApplication::focusWidget(), readOnly);  // it takes the focus
    readOnly->selectAll();
    // Emptied first, so that the comparison below cannot succeed on something copied earlier.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(readOnly, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(FromQString(QGuiApplication::clipboard()->text()), FromQString(readOnly->text()));
    EXPECT_TRUE(dialog.log.empty());
    EXPECT_TRUE(readOnly->OnMenuCommand(ID_EDIT_COPY));
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        Log log;
    };
    // No case logs a query, since a read-only field has nothing to ask about. Keys that yield a
    // character are still offered to the dialog by code, so Ctrl+V appears as 22 (86 for V, minus
    // 64). Delete and Shift+Insert yield none and go straight to the refusal.
    const Case cases[] = {
        {"backspace", Qt::Key_Backspace, Qt::NoModifier, {"activate 1105 8", "refused 1105"}},
        {"delete", Qt::Key_Delete, Qt::NoModifier, {"refused 1105"}},
        {"shift+insert", Qt::Key_Insert, Qt::ShiftModifier, {"refused 1105"}},
        {"ctrl+v", Qt::Key_V, Qt::ControlModifier, {"activate 1105 22", "refused 1105"}},
        {"ctrl+x", Qt::Key_X, Qt::ControlModifier, {"activate 1105 24", "refused 1105"}},
        {"a digit", Qt::Key_5, Qt::NoModifier, {"activate 1105 53", "refused 1105"}},
    };
    const QString before = readOnly->text();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialog.log.clear();
        QTest::keyClick(readOnly, c.key, c.modifiers);
        EXPECT_EQ(dialog.log, c.log);
        EXPECT_EQ(readOnly->text(), before);
    }
    dialog.log.clear();
    // True means that the command was recognised, not that it was carried out: the log shows the
    // cut refused.
    EXPECT_TRUE(readOnly->OnMenuCommand(ID_EDIT_CUT));
    EXPECT_EQ(dialog.log, (Log{"refused 1105"}));
    QTest::keyClick(readOnly, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), readOnly);
}

TEST_F(EditFieldTest, AnAmountLosesItsSeparatorsWhileEdited) {
    amountValue = CDNum2(1234.5);
    // The literal is split because a hex escape takes in every hex digit that follows; in one
    // piece, \xA0234 would be read as a single number too large for a char.
    const QString shown = Q("1\xA0" "234,50");
    EXPECT_EQ(amount->text(), shown);
    EXPECT_EQ(amount->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // Gaining the focus turns the display form into the editing form: separators out, text to the
    // left, everything selected. Losing it reverses this, and the value stays 1234.5 throughout.
    Focus(IDC_F_AMOUNT);
    EXPECT_EQ(amount->text(), QStringLiteral("1234,50"));
    EXPECT_EQ(amount->selectedText(), QStringLiteral("1234,50"));
    EXPECT_EQ(amount->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    QTest::keyClick(amount, Qt::Key_Tab);
    EXPECT_EQ(amount->text(), shown);
    EXPECT_EQ(amountValue.ToDouble(), 1234.5);
    // Shown with separators, the field still counts as valid.
    EXPECT_TRUE(dialog.IsCtrlValid(IDC_F_AMOUNT));
    orgNo->SetText("5566778899");  // an empty identity number is no valid one
    EXPECT_TRUE(dialog.AreAllCtrlsValid());
}

TEST_F(EditFieldTest, PastedRubbishMakesTheDialogInvalid) {
    Focus(IDC_F_AMOUNT);
    QGuiApplication::clipboard()->setText(QStringLiteral("12a"));
    // A paste is not filtered by character: a typed a would be refused, but the pasted 12a goes in
    // whole. The bad text is caught by the validity check instead.
    QTest::keyClick(amount, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(amount->text(), QStringLiteral("12a"));
    EXPECT_FALSE(dialog.IsCtrlValid(IDC_F_AMOUNT));
    EXPECT_FALSE(dialog.AreAllCtrlsValid());
    QTest::keyClick(amount, Qt::Key_Tab);
    EXPECT_EQ(amount->text(), QStringLiteral("12a"));  // the rejected text stays to be mended
}

TEST_F(EditFieldTest, ADateIsWrittenInFullWhenTheFocusLeaves) {
    Focus(IDC_F_DATE);
    QTest::keyClicks(date, "2014-3-5");
    QTest::keyClick(date, Qt::Key_Tab);
    EXPECT_EQ(date->text(), QStringLiteral("2014-03-05"));
    // The bound value is checked as well as the text, so the completed form is more than a matter
    // of display.
    EXPECT_EQ(dateValue.Format(2, '-'), CString("2014-03-05"));
}

TEST_F(EditFieldTest, SpinStepsNumbersAndDates) {
    // Fixes today's date for the empty date field further down; it has to stay in scope until that
    // step has been made.
    const FixedClock clock(2024, 6, 30);
    Focus(IDC_F_AMOUNT);
    amount->setText(QStringLiteral("0,75"));
    dialog.log.clear();
    // The step drops the decimals first, so 0,75 down would be 0 - 1 = -1, which is below zero.
    // The text stays and no change is logged, but the answer is still 0 and the step still counts
    // as committed.
    EXPECT_EQ(SendCtrlNotifyEx(PM_SPIN, amount, -1), 0);
    EXPECT_EQ(amount->text(), QStringLiteral("0,75"));
    EXPECT_EQ(dialog.log, (Log{"query 1101", "committed 1101"}));
    dialog.log.clear();
    // Upwards the same rule gives 0 + 1 = 1, not 1,75.
    EXPECT_EQ(SendCtrlNotifyEx(PM_SPIN, amount, 1), 0);
    EXPECT_EQ(amount->text(), QStringLiteral("1"));
    EXPECT_EQ(amountValue.ToDouble(), 1.0);
    EXPECT_EQ(dialog.log.front(), "query 1101");
    EXPECT_EQ(dialog.log.back(), "committed 1101");
    // An empty date steps to today.
    Focus(IDC_F_DATE);
    // From an empty field the step's size does not count: +1 gives today itself, and the next +1
    // gives the day after, here across the end of the month.
    EXPECT_EQ(SendCtrlNotifyEx(PM_SPIN, date, 1), 0);
    EXPECT_EQ(date->text(), QStringLiteral("2024-06-30"));
    EXPECT_EQ(SendCtrlNotifyEx(PM_SPIN, date, 1), 0);
    EXPECT_EQ(date->text(), QStringLiteral("2024-07-01"));
    // A refusing dialog: the step is refused, the strip told to stop.
    dialog.allowChange = 0;
    dialog.log.clear();
    // Here the answer is 1, unlike the step that would have gone below zero: a refusal by the
    // dialog stops the strip, a number at its limit does not.
    EXPECT_EQ(SendCtrlNotifyEx(PM_SPIN, date, 1), 1);
    EXPECT_EQ(dialog.log, (Log{"query 1102", "refused 1102"}));
    EXPECT_EQ(SendCtrlNotifyEx(PM_SPIN, readOnly, 1), 1);
}

TEST_F(EditFieldTest, ValidityOfIdentityNumbers) {
    struct Case {
        const char* text;
        int answer;
    };
    // 2 stands for valid and 3 for invalid. The second text fails because three digits follow the
    // dash where four are needed.
    const Case cases[] = {{"5566778899", 2}, {"556677-889", 3}, {"196612121234", 2}, {"19661212-1234", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        orgNo->setText(QString::fromLatin1(c.text));
        EXPECT_EQ(orgNo->QueryValid(), c.answer);
    }
}

TEST_F(EditFieldTest, EnterTargets) {
    text->SetEnterTarget(IDC_F_NOTE);
    text->setText(QStringLiteral("x"));
    // A positive target applies while the field is empty; with text in it the answer is 0, no
    // target. A negative target, set below, holds with text as well and is returned without its
    // sign.
    EXPECT_EQ(text->GetNextCtrlId(), 0);
    text->clear();
    EXPECT_EQ(text->GetNextCtrlId(), IDC_F_NOTE);
    text->SetEnterTarget(-IDC_F_NOTE);
    text->setText(QStringLiteral("x"));
    EXPECT_EQ(text->GetNextCtrlId(), IDC_F_NOTE);
}

TEST_F(EditFieldTest, PasteCleansTheTextAndLeavesTheClipboardAlone) {
    auto* data = new QMimeData;
    data->setText(QStringLiteral("a\tb\r\nc"));
    data->setHtml(QStringLiteral("<b>a</b>"));
    // The clipboard takes ownership of the data here, so the test must not delete it.
    QGuiApplication::clipboard()->setMimeData(data);
    Focus(IDC_F_TEXT);
    QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
    // The tab becomes four blanks, while carriage return and line feed become one blank each,
    // hence the two blanks before c.
    EXPECT_EQ(text->text(), QStringLiteral("a    b  c"));
    const QMimeData* after = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->text(), QStringLiteral("a\tb\r\nc"));
    // If the field put its cleaned text back on the clipboard, the HTML form would be gone and the
    // tab replaced.
    EXPECT_TRUE(after->hasHtml());
    // A multi-line field keeps the line breaks.
    Focus(IDC_F_NOTE);
    note->selectAll();
    EXPECT_TRUE(note->OnMenuCommand(ID_EDIT_PASTE));
    EXPECT_EQ(note->toPlainText(), QStringLiteral("a    b\nc"));
}

TEST_F(EditFieldTest, DropsAndMiddleClicksPassTheSameGateAsTyping) {
    // Must outlive the lambda's calls, since the drop events hold just a pointer to it.
    QMimeData dropped;
    dropped.setText(QStringLiteral("7\t7"));
    // Delivered straight to the field, as a drag that reached it would be.
    auto drop = [&](QWidget* target) {
        QDropEvent event(QPointF(4, 4), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        // QWidget::event is protected but QObject::event is public, hence the cast. The call is
        // virtual and still reaches the field's own handler.
        static_cast<QObject*>(target)->event(&event);
    };
    // A read-only field refuses a drop that reaches it (Qt lets none arrive).
    const QString shown = readOnly->text();
    drop(readOnly);
    // No query comes before the refusal, because the field itself says no. For the editable field
    // below it is the dialog that refuses, so there the query is logged first.
    EXPECT_EQ(dialog.log, (Log{"refused 1105"}));
    EXPECT_EQ(readOnly->text(), shown);
    dialog.log.clear();
    dialog.allowChange = 0;
    drop(text);
    EXPECT_EQ(dialog.log, (Log{"query 1104", "refused 1104"}));
    EXPECT_TRUE(text->text().isEmpty());
    dialog.allowChange = 1;
    drop(text);
    EXPECT_EQ(text->text(), QStringLiteral("7    7"));  // cleaned like a paste
    // Qt's own middle-click paste is off: only the gate pastes the selection.
    QGuiApplication::clipboard()->setText(QStringLiteral("99"), QClipboard::Selection);
    Focus(IDC_F_TEXT);
    dialog.allowChange = 0;
    QTest::mouseClick(text, Qt::MiddleButton);
    EXPECT_EQ(text->text(), QStringLiteral("7    7"));
    dialog.allowChange = 1;
    QTest::mouseClick(text, Qt::MiddleButton);
    // Without a selection clipboard on the platform the click has nothing to paste and the text
    // stays. Otherwise 99 is added at the end.
    EXPECT_EQ(text->text(), QGuiApplication::clipboard()->supportsSelection() ? QStringLiteral("7    799") : QStringLiteral("7    7"));
    // A multi-line field takes drops through the same gate.
    QMimeData line;
    line.setText(QStringLiteral("x"));
    // A text edit gets its drag events through its viewport, and Qt passes on a drop only after an
    // enter has been accepted. So the whole sequence of enter, move and drop is sent, with the
    // same data.
    auto dropOnNote = [&] {
        QDragEnterEvent enter(QPoint(4, 4), Qt::CopyAction, &line, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(note->viewport(), &enter);
        QDragMoveEvent move(QPoint(4, 4), Qt::CopyAction, &line, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(note->viewport(), &move);
        QDropEvent event(QPointF(4, 4), Qt::CopyAction, &line, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(note->viewport(), &event);
    };
    dialog.allowChange = 0;
    dialog.log.clear();
    dropOnNote();
    EXPECT_EQ(dialog.log, (Log{"query 1106", "refused 1106"}));
    EXPECT_TRUE(note->toPlainText().isEmpty());
    dialog.allowChange = 1;
    dropOnNote();
    EXPECT_EQ(note->toPlainText(), QStringLiteral("x"));
}

TEST_F(EditFieldTest, UpAndDownMoveTheFocus) {
    Focus(IDC_F_DATE);
    QTest::keyClick(date, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), orgNo);
    QTest::keyClick(orgNo, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), date);
    // Not in a multi-line field, nor for a field that uses the keys itself.
    date->SetKeyMode(1);
    QTest::keyClick(date, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), date);
}

TEST_F(EditFieldTest, KeysWithCtrlOrAltTypeNothing) {
    Focus(IDC_F_TEXT);
    QTest::keyClick(text, Qt::Key_1, Qt::ControlModifier);
    QTest::keyClick(text, Qt::Key_K, Qt::ControlModifier);  // Qt would cut to the line's end
    QTest::keyClick(text, Qt::Key_Q, Qt::AltModifier);
    EXPECT_TRUE(text->text().isEmpty());
    // The keys are dropped before the dialog hears of them: not even a query is logged.
    EXPECT_TRUE(dialog.log.empty());
    // Alt with a label's letter is that label's mnemonic.
    QTest::keyClick(text, Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), amount);
}

// Uses its own template, since the fixture's dialog has an OK button. Enter moves the focus to the
// next field and must not leave a character behind.
TEST(EditFieldEnter, EnterInAFieldOfADialogWithoutOkMovesOn) {
    RecordingDialog dialog(g_noOkTemplate);
    ASSERT_TRUE(dialog.Create());
    auto* name = new CPEdit;
    name->SetAutoDelete(true);
    ASSERT_TRUE(name->Attach(&dialog, IDC_NAME, PEF_EDITABLE | PEF_TEXT));
    ShowActive(dialog);
    dialog.GotoCtrlById(IDC_NAME);
    ASSERT_EQ(QApplication::focusWidget(), name);
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), dialog.GetDlgItem(IDC_AMOUNT));
    EXPECT_TRUE(name->text().isEmpty());
}

TEST_F(EditFieldTest, MultiLineFieldsTakeEnterAndAskFirst) {
    Focus(IDC_F_NOTE);
    QTest::keyClicks(note, "rad");
    QTest::keyClick(note, Qt::Key_Return);
    QTest::keyClicks(note, "tva");
    EXPECT_EQ(note->toPlainText(), QStringLiteral("rad\ntva"));
    dialog.allowChange = 0;
    QTest::keyClick(note, Qt::Key_X);
    EXPECT_EQ(note->toPlainText(), QStringLiteral("rad\ntva"));
    // The log still holds the entries of the typing above, so just the last one is looked at.
    EXPECT_EQ(dialog.log.back(), "refused 1106");
    EXPECT_TRUE(note->IsMultiLine());
    EXPECT_FALSE(text->IsMultiLine());
}

TEST_F(EditFieldTest, UndoAndRedoOnlyThroughTheGate) {
    Focus(IDC_F_TEXT);
    QTest::keyClicks(text, "ab");
    dialog.allowChange = 0;
    QTest::keyClick(text, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text->text(), QStringLiteral("ab"));
    dialog.allowChange = 1;
    QTest::keyClick(text, Qt::Key_Z, Qt::ControlModifier);
    // How much one undo takes back is left open, so the test asks merely for a changed text and
    // remembers it for the redo checks.
    EXPECT_NE(text->text(), QStringLiteral("ab"));
    const QString undone = text->text();
    QTest::keyClick(text, Qt::Key_Y, Qt::ControlModifier);  // no redo: it would not ask
    // The second common shortcut for redo. With the dialog allowing changes, an unchanged text
    // shows that neither shortcut does anything, an extra undo included.
    QTest::keyClick(text, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(text->text(), undone);
}

TEST_F(EditFieldTest, ARightClickOnAReadOnlyFieldWithASelectionEnablesOnlyCopy) {
    Focus(IDC_F_READONLY);
    readOnly->selectAll();
    QTest::mouseClick(readOnly, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    CRButtonMenu* menu = GetSharedRButtonMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->IsShown());
    std::vector<std::pair<int, bool>> items;
    // The states are read while the menu is open, for the field that was clicked. It is hidden
    // before the comparison, so a failing check leaves no popup behind.
    for (QAction* a : menu->GetMenu()->actions()) items.emplace_back(MenuCommandId(a), a->isEnabled());
    menu->GetMenu()->hide();
    const int first = CRButtonMenu::kFirstId;
    EXPECT_EQ(items, (std::vector<std::pair<int, bool>>{
                         {first, false}, {first + 1, true}, {first + 2, false}, {first + 3, false}, {first + 4, false}}));
    EXPECT_EQ(QApplication::focusWidget(), readOnly);
}

TEST_F(EditFieldTest, TheMenusCommandsComeBackToTheField) {
    Focus(IDC_F_TEXT);
    QTest::keyClicks(text, "ord");
    text->selectAll();
    QTest::mouseClick(text, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    CRButtonMenu* menu = GetSharedRButtonMenu();
    ASSERT_TRUE(menu && menu->GetMenu()->isVisible());
    // Picked while the menu is shown but triggered after it is hidden: the shared menu must still
    // know which field opened it. With everything selected, this entry empties the field.
    QAction* clear = menu->GetMenu()->actions().at(3);
    menu->GetMenu()->hide();
    dialog.log.clear();
    clear->trigger();
    EXPECT_TRUE(text->text().isEmpty());
    EXPECT_EQ(dialog.log.front(), "query 1104");
}

TEST_F(EditFieldTest, ToolTipsComeFromTheDialog) {
    CString tip;
    EXPECT_TRUE(AnswerToolTipText(&dialog, IDC_F_AMOUNT, tip));
    EXPECT_EQ(tip, CString("Beloppet i hela kronor"));
    // The same string is reused on purpose. It still holds the amount's tip, so it has to be
    // emptied when the dialog has no text; the answer is true all the same.
    EXPECT_TRUE(AnswerToolTipText(&dialog, IDC_F_DATE, tip));
    EXPECT_TRUE(tip.IsEmpty());
}

TEST_F(EditFieldTest, ReadOnlyAndSpinStripsFollowTheField) {
    CPMScroll* strip = amount->CreateSpinStrip();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(amount->GetSpinStrip(), strip);
    EXPECT_EQ(strip->geometry(), SpinStripRect(amount->geometry()));
    amount->SetReadOnly(true);
    EXPECT_FALSE(strip->isEnabled());
    // Click focus takes the field out of the Tab order, while the mouse can still reach it.
    EXPECT_EQ(amount->focusPolicy(), Qt::ClickFocus);
    amount->SetReadOnly(false);
    EXPECT_TRUE(strip->isEnabled());
    dialog.EnableCtrl(IDC_F_AMOUNT, false);
    EXPECT_FALSE(strip->isEnabled());
    dialog.EnableCtrl(IDC_F_AMOUNT, true);
    amount->move(amount->x() + 10, amount->y());
    // The rectangle after a move has its own function, separate from the one used when the strip
    // is created; the two cannot be swapped here.
    EXPECT_EQ(strip->geometry(), SpinStripMovedRect(amount->geometry()));
    g_SuppressSpinMove = true;
    const QRect kept = strip->geometry();
    amount->move(amount->x() + 10, amount->y());
    // The flag is global and is reset right after the move, so that later tests find strips that
    // follow their fields again.
    g_SuppressSpinMove = false;
    EXPECT_EQ(strip->geometry(), kept);
}

// --- Pictures ----------------------------------------------------------------------

TEST_F(EditFieldTest, ScreenshotFieldsWithStrips) {
    const FixedClock clock(2024, 6, 30);
    amountValue = CDNum2(1234567.5);
    dateValue = CPDate(2024, 12, 31);
    orgNo->SetText("556677-8899");
    text->SetText("Pelgo Holding AB");
    dialog.marks = 3;
    amount->CreateSpinStrip();
    date->CreateSpinStrip();
    readOnly->CreateSpinStrip();  // grey beside the read-only field
    // With the focus elsewhere, amount and date are pictured in their display form, separators
    // included.
    Focus(IDC_F_TEXT);
    QCoreApplication::processEvents();
    const QImage image = dialog.grab().toImage();
    ASSERT_TRUE(image.save(QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/edit_fields.png"), "PNG"));
    // On a scaled screen the picture has more pixels than the widget has units, so the coordinates
    // below would hit the wrong places.
    if (dialog.devicePixelRatio() != 1) return;
    // Both corner marks on the identity number: red at the right, green at the left.
    const QRect o = orgNo->geometry();
    const int frame = 2;
    // The last column inside the two-pixel frame: for a field 100 wide at x = 0, that is 100 - 2 -
    // 1 = 97.
    EXPECT_EQ(image.pixelColor(o.x() + o.width() - frame - 1, o.y() + frame), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(o.x() + frame, o.y() + frame), QColor(0, 192, 0));
    // The strip beside the read-only field draws its arrows grey.
    ASSERT_NE(readOnly->GetSpinStrip(), nullptr);
    EXPECT_FALSE(readOnly->GetSpinStrip()->isEnabled());
}

TEST_F(EditFieldTest, ScreenshotTheSharedMenuOverAField) {
    text->SetText("Pelgo Holding AB");
    Focus(IDC_F_TEXT);
    text->selectAll();
    QTest::mouseClick(text, Qt::RightButton, Qt::NoModifier, QPoint(20, 6));
    CRButtonMenu* menu = GetSharedRButtonMenu();
    ASSERT_TRUE(menu && menu->GetMenu()->isVisible());
    QImage image = dialog.grab().toImage();
    // The popup is a window of its own and is missing from the dialog's picture, so it is grabbed
    // separately and painted in at its place.
    const QImage popup = menu->GetMenu()->grab().toImage();
    {
        // The inner block ends the painter before the image is saved.
        QPainter painter(&image);
        painter.drawImage(dialog.mapFromGlobal(menu->GetMenu()->pos()), popup);
    }
    menu->GetMenu()->hide();
    ASSERT_TRUE(image.save(QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/edit_context_menu.png"), "PNG"));
    EXPECT_EQ(menu->GetMenu()->actions().size(), 5);
}

}  // namespace
