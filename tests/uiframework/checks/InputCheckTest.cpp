// The collection of a dialog's input checks: which checks are recorded, the
// numbered message, the box and its answers (through the scripted message
// output), the marks on edit fields with their tooltips, and going to the
// first check's field or grid cell. The picture of a dialog with marked
// errors is tests/input_checks.png in the build folder.
#include <gtest/gtest.h>

#include <functional>

#include <QHelpEvent>
#include <QImage>
#include <QPainter>
#include <QToolTip>

#include "foundation/env/ScriptedMessageOutput.h"
#include "foundation/values/DNum2.h"
#include "foundation/values/DString.h"
#include "uiframework/DialogFixtures.h"
#include "uiframework/checks/ErrorWarningHandler.h"
#include "uiframework/controls/PCombo.h"
#include "uiframework/controls/PEdit.h"
#include "uiframework/controls/PMScroll.h"
#include "uiframework/controls/ToolTipCtrl.h"

namespace {

// One check as the tables write it: its kind, and a message that is a literal and so outlives the
// handler.
struct Entry {
    int kind;
    const char* message;
};

// A handler that remembers what it was told and where it sent the focus.
class RecordingHandler : public CErrorWarningHandler {
public:
    // Counts the calls and not the positive results. ShowResult can return true without a call
    // here, as it does when there is nothing to show.
    void OnAccepted() override { ++accepted; }
    // The message is noted before the base class moves the focus, so the same handler serves tests
    // without a dialog and those that look at the real focus.
    void FocusCheck(const CDlgCheck& check) override {
        focused.push_back(check.message.c_str());
        CErrorWarningHandler::FocusCheck(check);
    }
    void Add(const std::vector<Entry>& entries) {
        // The ids run upwards from 5000, so three entries get 5000, 5001 and 5002. Numbering
        // starts over with each call, and a second call on the same handler could then meet a
        // check like its own and be refused.
        int id = 5000;
        for (const Entry& e : entries) {
            // Each on a control of its own, so that none is refused.
            AddPageCheck(-1, e.kind, e.message, id++, -1, -1, nullptr);
        }
    }
    int accepted = 0;
    std::vector<std::string> focused;
};

TEST(InputCheckMessage, NumberedOnlyWhenThereIsMoreThanOne) {
    struct Case {
        const char* name;
        std::vector<Entry> entries;
        const char* text;
        bool hasError;
        bool infoOnly;
    };
    // A result of "#" means there was nothing to say, while an empty text means that the special
    // message ended it; callers must keep the two apart. Empty messages leave the flags alone too:
    // an empty error beside an information gives no error and information only. Repeats are
    // dropped before numbering, so A, B, A gives two numbers. Letter case counts when repeats are
    // compared but not when the special message is recognised.
    const Case cases[] = {
        {"none", {}, "#", false, true},
        {"only empty messages", {{kCheckError, ""}}, "#", false, true},
        {"one", {{kCheckWarning, "Kontrollera datumet."}}, "Kontrollera datumet.", false, false},
        {"the same message twice: one entry",
         {{kCheckError, "Beloppet saknas."}, {kCheckError, "Beloppet saknas."}},
         "Beloppet saknas.",
         true,
         false},
        {"three messages",
         {{kCheckWarning, "A saknas."}, {kCheckError, "B saknas."}, {kCheckInfo, "C noteras."}},
         "1. A saknas.\n\n2. B saknas.\n\n3. C noteras.",
         true,
         false},
        {"a repeated message keeps its first number",
         {{kCheckInfo, "A."}, {kCheckInfo, "B."}, {kCheckInfo, "A."}},
         "1. A.\n\n2. B.",
         false,
         true},
        {"empty messages are skipped", {{kCheckError, ""}, {kCheckInfo, "Noteras."}}, "Noteras.", false, true},
        {"letter case makes another message",
         {{kCheckInfo, "Fel."}, {kCheckInfo, "FEL."}},
         "1. Fel.\n\n2. FEL.",
         false,
         true},
        {"\"Välj avbryt!\" ends it with nothing",
         {{kCheckError, "Beloppet saknas."}, {kCheckInfo, "välj AVBRYT!"}},
         "",
         true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingHandler handler;
        handler.Add(c.entries);
        // Both flags start as the opposite of what is expected, so the test fails if BuildMessage
        // leaves one of them unwritten.
        bool hasError = !c.hasError;
        bool infoOnly = !c.infoOnly;
        EXPECT_EQ(handler.BuildMessage(hasError, infoOnly), CString(c.text));
        // With an empty text the flags are not compared, so their values in that row of the table
        // carry no meaning.
        if (CString(c.text).IsEmpty()) continue;
        EXPECT_EQ(hasError, c.hasError);
        EXPECT_EQ(infoOnly, c.infoOnly);
    }
}

TEST(InputCheckBox, CaptionsAnswersAndTheFocusAfterARefusal) {
    // The two switches pick the buttons. With errorsBlock an error leaves OK alone and the result
    // is false whatever is pressed. With okOnly a warning also gets OK alone, but it is accepted.
    struct Case {
        const char* name;
        std::vector<Entry> entries;
        bool errorsBlock;
        bool okOnly;
        int answer;            // the number of the button pressed
        const char* captions;  // the box shown; null for none
        bool result;
        int accepted;
        bool focused;
    };
    const char* const kOk = "OK";
    // A semicolon separates the captions, so this is a box with two buttons.
    const char* const kContinue = "&Fortsätt ändå;Avbryt";
    // The rows cover three ways out. Nothing to show gives true without a box and without
    // OnAccepted. A box that is accepted gives true and one call. A refusal gives false and sends
    // the focus to a check, except for the special message, which refuses without a box and leaves
    // the focus where it is.
    const Case cases[] = {
        {"no checks", {}, true, false, 1, nullptr, true, 0, false},
        {"information only: OK", {{kCheckInfo, "Noteras."}}, true, false, IDOK, kOk, true, 1, false},
        {"warnings: continue anyway", {{kCheckWarning, "Kontrollera."}}, true, false, IDOK, kContinue, true, 1, false},
        {"warnings: cancel", {{kCheckWarning, "Kontrollera."}}, true, false, IDCANCEL, kContinue, false, 0, true},
        {"errors that block: OK alone, and no", {{kCheckError, "Fel."}}, true, false, IDOK, kOk, false, 0, true},
        {"errors that do not block: continue", {{kCheckError, "Fel."}}, false, false, IDOK, kContinue, true, 1, false},
        {"OK only: warnings accepted", {{kCheckWarning, "Kontrollera."}}, true, true, IDOK, kOk, true, 1, false},
        {"choose cancel: no box, no", {{kCheckError, "Välj avbryt!"}}, true, false, 1, nullptr, false, 0, false},
        {"only empty messages: no box, yes", {{kCheckWarning, ""}}, true, false, 1, nullptr, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The output is not handed to the handler, yet it catches the boxes shown while it exists,
        // so it must be made before ShowResult is called.
        CScriptedMessageOutput output;
        // The answer must be waiting before the box comes. In rows without a box it is simply left
        // over.
        output.QueueAnswer(c.answer);
        RecordingHandler handler;
        handler.Add(c.entries);
        EXPECT_EQ(handler.ShowResult(c.errorsBlock, c.okOnly), c.result);
        if (!c.captions) {
            // A silent result must be silent: a box that was shown and answered from the queue
            // would be found here.
            EXPECT_TRUE(output.boxes.empty());
        } else {
            // The program's warning box with the captions; its default
            // button also answers Escape, and it has no help.
            ASSERT_EQ(output.boxes.size(), 1u);
            const CScriptedMessageOutput::Box& box = output.boxes[0];
            EXPECT_EQ(box.type, MB_ICONWARNING);
            EXPECT_EQ(box.captions, CString(c.captions));
            // With OK alone the default is button 1; with two captions it is button 2, the one
            // that cancels. Enter or Escape pressed in haste therefore does not accept a warning.
            const int defaultButton = CString(c.captions) == kOk ? 1 : 2;
            EXPECT_EQ(box.defaultButton, defaultButton);
            EXPECT_EQ(box.escapeResult, defaultButton);
            EXPECT_EQ(box.helpId, 0u);
            // The rows that show a box have one entry each, so the text is the bare message
            // without a number.
            EXPECT_EQ(box.text, CString(c.entries[0].message));
        }
        EXPECT_EQ(output.beeps, 0);
        EXPECT_EQ(handler.accepted, c.accepted);
        EXPECT_EQ(handler.focused.size(), c.focused ? 1u : 0u);
        // The checks stay for the caller to remove.
        EXPECT_EQ(handler.GetCheckCount(), static_cast<int>(c.entries.size()));
    }
}

TEST(InputCheckBox, AHeadingStandsAboveTheMessagesAfterAnEmptyLine) {
    CScriptedMessageOutput output;
    RecordingHandler handler;
    // The heading belongs to the handler and is put in front when the box is built. It gets no
    // number and does not count as a message.
    handler.SetHeading("Uppgifterna kan inte sparas:");
    handler.Add({{kCheckError, "Namn saknas."}, {kCheckError, "Belopp saknas."}});
    EXPECT_FALSE(handler.ShowResult(true, false));
    ASSERT_EQ(output.boxes.size(), 1u);
    // The heading is followed by two line breaks of the \r\n kind, while the messages are parted
    // by plain \n\n. The comparison is exact, so the two must not be mixed up.
    EXPECT_EQ(output.boxes[0].text,
              CString("Uppgifterna kan inte sparas:\r\n\r\n1. Namn saknas.\n\n2. Belopp saknas."));
    // The focus goes to the first check.
    EXPECT_EQ(handler.focused, (std::vector<std::string>{"Namn saknas."}));
}

// A new check is refused when one of the same kind on the same control has the same message,
// letter case aside, and already covers the place. A check of the whole control covers its cells,
// and a check of several cells covers any part of them.
TEST(InputChecks, ALikeCheckRefusesWhatItCovers) {
    CErrorWarningHandler h;
    // A cell is its row, its column and a flag.
    const CDlgCheckCells twoCells{{1, 1, false}, {2, 1, false}};
    const CDlgCheckCells oneOfThem{{2, 1, false}};
    const CDlgCheckCells another{{3, 1, false}};
    // The call is wrapped in a function so that it runs in the loop and not while the table is
    // built. The steps share one handler and build on each other, so their order matters.
    struct Step {
        const char* name;
        std::function<bool()> add;
        bool accepted;
    };
    const Step steps[] = {
        {"an error of a control", [&] { return h.AddError(10, "Beloppet saknas."); }, true},
        {"the same again", [&] { return h.AddError(10, "Beloppet saknas."); }, false},
        {"the same in other letter case", [&] { return h.AddError(10, "BELOPPET SAKNAS."); }, false},
        {"a cell of that control", [&] { return h.AddErrorCell(10, 4, 4, "Beloppet saknas."); }, false},
        {"as a warning", [&] { return h.AddWarning(10, "Beloppet saknas."); }, true},
        {"on another control", [&] { return h.AddError(11, "Beloppet saknas."); }, true},
        {"two cells of a grid", [&] { return h.AddErrorCells(20, twoCells, "Fel."); }, true},
        {"one of them again", [&] { return h.AddErrorCells(20, oneOfThem, "Fel."); }, false},
        {"a single cell of them", [&] { return h.AddErrorCell(20, 1, 1, "Fel."); }, false},
        {"a cell not among them", [&] { return h.AddErrorCells(20, another, "Fel."); }, true},
        {"appended without the test", [&] { return h.AppendError(CDlgCheckRange(), "Fel."); }, true},
        {"appended twice", [&] { return h.AppendError(CDlgCheckRange(), "Fel."); }, true},
    };
    // Counts what should be in the collection, so a refused check that was stored anyway is found
    // at once. Seven of the twelve steps are accepted, which makes the last check number 6.
    int count = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(s.add(), s.accepted);
        if (s.accepted) ++count;
        EXPECT_EQ(h.GetCheckCount(), count);
    }
    // Appending skips the comparison and marks the check as appended; a check that was added in
    // the normal way has no such mark.
    EXPECT_TRUE(h.GetCheck(count - 1).appended);
    EXPECT_FALSE(h.GetCheck(0).appended);
}

TEST(InputChecks, GridCellsAreFoundWithTheirMessage) {
    CErrorWarningHandler handler;
    handler.AddErrorCell(20, 2, 3, "Kontot saknas.");
    // The control is the second argument here; the -1 before it is not the grid's id.
    handler.AddWarningCells(-1, 20, CDlgCheckCells{{4, 0, false}, {5, 0, false}}, "Kontrollera beloppet.");
    CString message;
    EXPECT_TRUE(handler.FindError(20, 2, 3, &message));
    EXPECT_EQ(message, CString("Kontot saknas."));
    // Row and column are swapped compared with the recorded cell, so this fails if the two are
    // mixed up in the search. The message pointer can be left out.
    EXPECT_FALSE(handler.FindError(20, 3, 2));
    EXPECT_FALSE(handler.FindError(21, 2, 3));
    // Errors and warnings are searched apart, so an error in the cell is not found as a warning.
    EXPECT_FALSE(handler.FindWarning(20, 2, 3));
    EXPECT_TRUE(handler.FindWarning(20, 5, 0, &message));
    EXPECT_EQ(message, CString("Kontrollera beloppet."));
    EXPECT_FALSE(handler.FindError(20, 5, 0));
    // Removing the grid's checks leaves nothing to find.
    handler.RemoveCtrlChecks(20);
    EXPECT_FALSE(handler.FindError(20, 2, 3));
    // The grid had one error and one warning, and both are gone, so the removal goes by control
    // and not by kind.
    EXPECT_EQ(handler.GetCheckCount(), 0);
}

TEST(InputChecks, ACopyOfACheckHasItsOwnUserData) {
    struct Note : CDlgCheckUserData {
        explicit Note(int v) : value(v) {}
        // Makes a new object of the same type with the same value. The base class cannot know the
        // derived type, so a type with user data must provide this for its checks to be copied.
        std::unique_ptr<CDlgCheckUserData> Clone() const override { return std::make_unique<Note>(value); }
        int value;
    };
    CErrorWarningHandler handler;
    CDlgCheckRange target;
    target.id = 7;
    const Note note(42);
    handler.AppendWarning(target, "Se över raden.", &note);
    const CDlgCheck& recorded = handler.GetCheck(0);
    ASSERT_NE(recorded.userData, nullptr);
    // The handler stores a clone and not the caller's pointer, so the caller's object may be a
    // local one, as here.
    EXPECT_NE(recorded.userData.get(), &note);
    const CDlgCheck copy = recorded;
    ASSERT_NE(copy.userData, nullptr);
    // Copying a check clones its data once more. The two checks then own separate objects, and
    // either can go first.
    EXPECT_NE(copy.userData.get(), recorded.userData.get());
    // The cast holds because Clone in Note makes a Note. Only the base type is known to the check.
    EXPECT_EQ(static_cast<const Note&>(*copy.userData).value, 42);
    EXPECT_EQ(copy.target.id, 7);
    EXPECT_EQ(copy.kind, kCheckWarning);
}

TEST(InputChecks, InformationNamesNoTarget) {
    CErrorWarningHandler handler;
    EXPECT_TRUE(handler.AddInfo("Bolaget saknar valuta."));
    // Having no target does not exempt an information from the comparison: the same text is
    // refused the second time.
    EXPECT_FALSE(handler.AddInfo("Bolaget saknar valuta."));
    const CDlgCheck& info = handler.GetCheck(0);
    EXPECT_EQ(info.kind, kCheckInfo);
    EXPECT_EQ(info.target.id, -1);
    EXPECT_EQ(info.target.value1, -1);
    EXPECT_EQ(info.ctrlId, -1);
}

TEST(InputChecks, TheIdFormsTakeTheirTextsFromTheStringTable) {
    EXPECT_EQ(CErrorWarningHandler::CheckText(738), CString("Ogiltigt datum. Ange datum på formen ÅÅÅÅ-MM-DD."));
    // With two ids the texts are put together into one message with a space between them.
    EXPECT_EQ(CErrorWarningHandler::CheckText(737, 739), CString("Ogiltigt värde. Felaktigt angivet heltal."));
}

// ---------------------------------------------------------------------------
// On a dialog

enum : int { IDC_CHK_NAME = 1401, IDC_CHK_AMOUNT = 1402, IDC_CHK_GRID = 1403 };

// The labels have -1 since nothing looks them up. IDC_CHK_GRID has no row on purpose: the tests
// that need it add a control under that id at run time.
const DlgItem kCheckItems[] = {
    {-1, DlgItemKind::Static, "&Namn:", 7, 9, 50, 8, 0},
    {IDC_CHK_NAME, DlgItemKind::Edit, "", 60, 7, 130, 12, DIS_TABSTOP},
    {-1, DlgItemKind::Static, "&Belopp:", 7, 25, 50, 8, 0},
    {IDC_CHK_AMOUNT, DlgItemKind::Edit, "", 60, 23, 80, 12, DIS_TABSTOP},
    {IDOK, DlgItemKind::DefPushButton, "OK", 85, 44, 50, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 140, 44, 50, 14, DIS_TABSTOP},
};
const DlgTemplate kCheckTemplate{
    4740, "Bolagsuppgifter", 197, 65, 0, kCheckItems, static_cast<int>(std::size(kCheckItems))};

// A grid window's stand-in: it takes the focus to a cell.
class FakeGridWindow : public QWidget, public CPCheckCellTarget {
public:
    // Only stores what it was given, so a test can read the numbers after any conversion by the
    // handler.
    void GoToCheckCell(int gridRow, int gridColumn) override {
        row = gridRow;
        column = gridColumn;
    }
    // Starts at -1, which no real cell has, so an untouched value shows that no call came.
    int row = -1;
    int column = -1;
};

class InputCheckDialogTest : public ::testing::Test {
protected:
    // The order matters. The dialog must exist before edits are attached to its controls, and the
    // values need those edits to connect to. The handler is attached before the window is shown,
    // and the focus is put on the name last, as the starting point the tests rely on.
    void SetUp() override {
        ASSERT_TRUE(dialog.Create());
        name = Make(IDC_CHK_NAME, PEF_EDITABLE | PEF_TEXT);
        amount = Make(IDC_CHK_AMOUNT, PEF_EDITABLE | PEF_NUM2);
        nameValue.Connect(name);
        amountValue.Connect(amount);
        handler.Attach(&dialog);
        ShowActive(dialog);
        dialog.GotoCtrlById(IDC_CHK_NAME);
        QCoreApplication::processEvents();
    }
    CPEdit* Make(int id, unsigned flags) {
        auto* edit = new CPEdit;
        // The edit is created with new and not deleted in the tests, so it is told to delete
        // itself.
        edit->SetAutoDelete(true);
        // EXPECT is used because ASSERT returns without a value and cannot stand in a function
        // that returns the edit.
        EXPECT_TRUE(edit->Attach(&dialog, id, flags));
        return edit;
    }
    // The active colour group is named explicitly, so the answer does not depend on whether the
    // window is active at that moment.
    static QColor Back(QWidget* w) { return w->palette().color(QPalette::Active, QPalette::Base); }
    // The tooltip the field shows when the mouse rests on it; empty when
    // the field has none to show.
    static QString ShownTip(QWidget* w) {
        // The event is sent straight to the field, so no real mouse and no waiting are needed.
        QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), w->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(w, &help);
        // Both conditions are needed, because Qt has one tooltip for the whole application: a tip
        // left from another field could be visible though this field ignored the event.
        return help.isAccepted() && QToolTip::isVisible() ? QToolTip::text() : QString();
    }

    // Members are destroyed in reverse order, so the handler and the values go before the dialog
    // they refer to. Keep the dialog first.
    CPDialog dialog{kCheckTemplate};
    CPEdit* name = nullptr;
    CPEdit* amount = nullptr;
    CDString nameValue;
    CDNum2 amountValue;
    RecordingHandler handler;
};

TEST_F(InputCheckDialogTest, AMarkedFieldIsLightRedWithItsTooltipUntilItsCheckGoes) {
    // Taken before any check is added, so that an unmarked field can be told from a marked one
    // without writing its normal colour as a number.
    const QColor nameBack = Back(name);  // the focused field's light input colour
    const QColor lightRed(255, 192, 192);
    // The target is given as a value and not as an id. The handler finds the field through the
    // connection made in SetUp, and the recorded control id below shows that it did.
    EXPECT_TRUE(handler.AddError(CDlgCheckRange(), amountValue, "Beloppet måste vara {b:större} än noll."));
    EXPECT_EQ(Back(amount), lightRed);
    EXPECT_EQ(handler.GetCheck(0).ctrlId, IDC_CHK_AMOUNT);
    CPToolTipCtrl* tip = handler.GetToolTip();
    ASSERT_NE(tip, nullptr);
    // The handler uses the dialog's own tip control and does not make a second one.
    EXPECT_EQ(tip, CPToolTipCtrl::ForDialog(&dialog));
    // The mark-up goes; the tip wraps at 800 pixels.
    EXPECT_EQ(tip->GetToolText(amount), CString("Beloppet måste vara större än noll."));
    EXPECT_EQ(tip->GetMaxTipWidth(), 800);
    EXPECT_TRUE(ShownTip(amount).contains(QStringLiteral("större än noll")));
    EXPECT_EQ(Back(name), nameBack);

    // A warning does not mark; marking by id marks the field of the dialog.
    EXPECT_TRUE(handler.AddWarning(IDC_CHK_NAME, "Namnet är långt."));
    EXPECT_EQ(Back(name), nameBack);
    EXPECT_TRUE(handler.AddError(IDC_CHK_NAME, "Namn saknas."));
    EXPECT_EQ(Back(name), lightRed);
    EXPECT_EQ(tip->GetToolText(name), CString("Namn saknas."));

    // The focus moving about keeps the mark.
    dialog.GotoCtrlById(IDC_CHK_AMOUNT);
    QCoreApplication::processEvents();
    dialog.GotoCtrlById(IDC_CHK_NAME);
    QCoreApplication::processEvents();
    EXPECT_EQ(Back(amount), lightRed);

    // Keeping the checks but not the marks is for the caller to decide:
    // removing the amount's checks takes its mark and tip away.
    handler.RemoveCtrlChecks(IDC_CHK_AMOUNT);
    // Only the absence of the mark is tested, since the normal colour may vary with the focus.
    EXPECT_NE(Back(amount), lightRed);
    EXPECT_FALSE(tip->HasTool(amount));
    EXPECT_TRUE(ShownTip(amount).isEmpty());
    EXPECT_EQ(Back(name), lightRed);
    // Three checks were recorded, one for the amount and two for the name, so two remain when the
    // amount's is removed.
    EXPECT_EQ(handler.GetCheckCount(), 2);
    // Discarding keeps the mark on the screen (the dialog is going).
    handler.DiscardChecks();
    EXPECT_EQ(handler.GetCheckCount(), 0);
    // This is the difference from removing: the checks are gone, but the field is not repainted.
    EXPECT_EQ(Back(name), lightRed);
}

TEST_F(InputCheckDialogTest, ARefusedBoxSendsTheFocusToTheFirstChecksField) {
    CScriptedMessageOutput output;
    output.QueueAnswer(IDCANCEL);
    // The amount is added first although its field is the lower one. The focus follows the order
    // of the checks and not the order on the dialog.
    handler.AddWarning(CDlgCheckRange(), amountValue, "Beloppet är ovanligt stort.");
    handler.AddWarning(IDC_CHK_NAME, "Namnet är långt.");
    // The focus must start somewhere else than on the amount, or the move could not be seen.
    EXPECT_EQ(QApplication::focusWidget(), name);
    EXPECT_FALSE(handler.ShowResult(true, false));
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), amount);
    ASSERT_EQ(output.boxes.size(), 1u);
    EXPECT_EQ(output.boxes[0].text, CString("1. Beloppet är ovanligt stort.\n\n2. Namnet är långt."));

    // A check of a control by id: the dialog's focus goes there.
    handler.RemoveChecks(-1, true);
    // The old checks were removed just above, so this one is now first and decides where the focus
    // goes.
    handler.AddError(IDC_CHK_NAME, "Namn saknas.");
    output.QueueAnswer(IDOK);
    // OK is pressed, but the error blocks, so the result is still false.
    EXPECT_FALSE(handler.ShowResult(true, false));
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), name);
}

TEST_F(InputCheckDialogTest, AGridCheckGoesToItsFirstUnflaggedCell) {
    auto* grid = new FakeGridWindow;
    dialog.AddCtrl(IDC_CHK_GRID, grid);
    // The first cell is flagged and must be passed over. The next, row 3 and column 2, is the one
    // to go to, and the third shows that the search stops at the first hit.
    handler.AddErrorCells(IDC_CHK_GRID, CDlgCheckCells{{0, 0, true}, {3, 2, false}, {4, 4, false}}, "Fel i tabellen.");
    handler.GoToCheck(&dialog, handler.GetCheck(0));
    // Row and column 0 of the grid are its headers.
    EXPECT_EQ(grid->row, 4);
    // The check counts data cells from 0, and the grid has its headers there, so 1 is added to
    // both: row 3 becomes 4 and column 2 becomes 3.
    EXPECT_EQ(grid->column, 3);
    // Every cell flagged: nothing happens.
    grid->row = -1;
    handler.AddWarningCells(-1, IDC_CHK_GRID, CDlgCheckCells{{7, 7, true}}, "Se över.");
    handler.GoToCheck(&dialog, handler.GetCheck(1));
    // The row was reset above, so a call would have changed it. With no unflagged cell there is no
    // place to go, and the grid is not called.
    EXPECT_EQ(grid->row, -1);
}

TEST_F(InputCheckDialogTest, PictureOfADialogWithMarkedErrors) {
    // The values are set and not the fields; the connection carries them to the screen.
    nameValue = "Åkesson & Öberg Bygg AB";
    amountValue = CDNum2(-125000);
    handler.AddError(CDlgCheckRange(), amountValue, "Beloppet måste vara {b:större} än noll.");
    handler.AddError(IDC_CHK_NAME, "Namnet finns redan i koncernen.");
    // The focus is moved to the button so that neither marked field is drawn as the focused one.
    dialog.GotoCtrlById(IDOK);
    QCoreApplication::processEvents();
    // The amount's tooltip, drawn below the dialog's picture under the
    // field it belongs to, so that it hides none of the dialog's controls.
    ASSERT_FALSE(ShownTip(amount).isEmpty());
    QWidget* tip = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Qt shows its tooltip in a private top-level widget, which can only be recognised by its
        // class name.
        if (w->isVisible() && w->inherits("QTipLabel")) tip = w;
    }
    ASSERT_NE(tip, nullptr);
    const QImage window = dialog.grab().toImage();
    const QImage tipImage = tip->grab().toImage();
    // The tip starts at the left edge of the amount's field, 4 pixels below the picture of the
    // dialog.
    const QPoint at(dialog.GetCtrlRect(IDC_CHK_AMOUNT).left(), window.height() + 4);
    // The image is made large enough for both parts with a margin of 2. For a window of 300 by 100
    // and a tip of 250 by 30 placed at 90, 104, it becomes 342 wide and 136 high.
    QImage image(std::max(window.width(), at.x() + tipImage.width() + 2),
                 std::max(window.height(), at.y() + tipImage.height() + 2), QImage::Format_RGB32);
    // A new QImage has undefined contents, so the parts that neither picture covers must be
    // filled.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawImage(0, 0, window);
    painter.drawImage(at, tipImage);
    // The painter is ended before the image is saved, so that the drawing is complete.
    painter.end();
    ASSERT_TRUE(image.save(QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/input_checks.png"), "PNG"));
    // The field's position is in logical pixels and matches the image only at ratio 1. At other
    // ratios the picture is still saved, but its colour is not tested.
    if (dialog.devicePixelRatio() != 1) return;
    const QRect field = dialog.GetCtrlRect(IDC_CHK_AMOUNT);
    EXPECT_EQ(window.pixelColor(field.left() + 4, field.center().y()), QColor(255, 192, 192));
}

// A control that shows its value in an edit field of its own, as the
// drop-down combo does.
class FakeEditHolder : public QWidget, public CPCtrl, public CPEditHolder {
public:
    // The edit is made a child of the holder, so Qt deletes it together with the holder.
    explicit FakeEditHolder(QWidget* parent) : QWidget(parent), edit(new CPEdit) { edit->setParent(this); }
    // This is how the mark finds its way from the connected control to the edit inside it.
    CPEditBase* GetHeldEdit() override { return edit; }
    CPEdit* edit;
};

TEST_F(InputCheckDialogTest, CombosAreMarkedAndADropDownComboThroughItsEdit) {
    // A combo box bound to a value is marked itself.
    auto* combo = new CPCombo;
    combo->setGeometry(60, 60, 100, 20);
    dialog.AddCtrl(IDC_CHK_GRID, combo);
    // The combo needs its owner and id before the check is added, since the handler marks controls
    // of the dialog it is attached to.
    combo->SetOwner(&dialog, IDC_CHK_GRID);
    CDString kind("Dotterbolag");
    kind.Connect(combo);
    CPToolTipCtrl* tip = handler.GetToolTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(handler.AddError(CDlgCheckRange(), kind, "Välj {b:typ} av bolag."));
    EXPECT_EQ(tip->GetToolText(combo), CString("Välj typ av bolag."));
    // Colour class 4 is the one a marked combo reports; after the removal below it must report
    // something else.
    EXPECT_EQ(combo->GetCtlColorClass(0), 4);
    handler.RemoveChecks(-1, true);
    EXPECT_FALSE(tip->HasTool(combo));
    EXPECT_NE(combo->GetCtlColorClass(0), 4);
    // The value is local and ends before the fixture's dialog does, so the connection is cut
    // first.
    kind.Connect(nullptr);

    // A drop-down combo's edit carries the mark.
    auto* holder = new FakeEditHolder(&dialog);
    CDString date("2024-12-31");
    // The value is connected to the holder and not to the edit, so the handler has to ask the
    // holder for its edit.
    date.Connect(holder);
    EXPECT_TRUE(handler.AddError(CDlgCheckRange(), date, "Datumet ligger utanför räkenskapsåret."));
    EXPECT_EQ(tip->GetToolText(holder->edit), CString("Datumet ligger utanför räkenskapsåret."));
    // The tip belongs to the inner edit alone, and a tool registered for the holder as well would
    // be left over when the mark is removed.
    EXPECT_FALSE(tip->HasTool(holder));
    handler.RemoveChecks(-1, true);
    EXPECT_FALSE(tip->HasTool(holder->edit));
    date.Connect(nullptr);
}

}  // namespace
