// The calculator: its rules on a plain display (left to right, the error
// value, the entry states, the memory across openings), and the window over
// a target edit or a grid's current cell driven by real keys and clicks.
// Writes build-test/tests/Calculator1400.png and Calculator1400Grid.png.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <limits>

#include "GuiTestApp.h"
#include "foundation/env/ScriptedMessageOutput.h"
#include "foundation/values/Num.h"
#include "gridprint/gridwnd/GridEdit.h"
#include "gridprint/gridwnd/GridWindowSupport.h"
#include "shell/tools/CalculatorDlg.h"
#include "uiframework/controls/WindowFunctions.h"
#include "uiframework/ModalHelpers.h"

namespace {

// A display that types at its end.
class StringDisplay : public CCalcDisplay {
public:
    // Public, so that a test can put a number in the display without going through the engine's
    // key handling.
    CString text;
    CString GetText() const override { return text; }
    void SetText(const CString& t) override { text = t; }
    void Insert(char c) override { text += c; }
    void Backspace() override {
        // Backspace on an empty display must leave it empty; without the check, Left would be
        // asked for -1 characters.
        if (!text.IsEmpty()) text = text.Left(text.GetLength() - 1);
    }
    // Text is only added and removed at the end, so there is no caret to move.
    void CaretToEnd() override {}
};

// The engine runs here without a window. It works on the fixture's state and display, which lets a
// test read the accumulator, memory and entry state directly, or set them up between two commands.
class CalcEngineTest : public ::testing::Test {
protected:
    // Types the keys; "M" is M+, "R" MR, "S" MS, "Z" MC, "C" C, "E" CE,
    // "N" ±.
    void Keys(const char* keys) {
        // Only the seven capitals listed are commands. Everything else, backspace and lowercase
        // letters included, goes to TypeChar as a typed key, which is why the table below uses a
        // lowercase "x" for a letter that is refused.
        for (const char* k = keys; *k; ++k) {
            switch (*k) {
            case 'M': engine.Command(IDC_CALC_MEM_ADD); break;
            case 'R': engine.Command(IDC_CALC_MEM_RECALL); break;
            case 'S': engine.Command(IDC_CALC_MEM_STORE); break;
            case 'Z': engine.Command(IDC_CALC_MEM_CLEAR); break;
            case 'C': engine.Command(IDC_CALC_CLEAR); break;
            case 'E': engine.Command(IDC_CALC_CLEAR_ENTRY); break;
            case 'N': engine.Command(IDC_CALC_SIGN); break;
            default: engine.TypeChar(*k, false); break;
            }
        }
    }
    CScriptedMessageOutput output;
    // State and display are declared before the engine because members are initialised in that
    // order and the engine is constructed with both.
    CalcState state;
    StringDisplay display;
    CCalcEngine engine{state, display, ','};
};

TEST(CalcNumberText, ParseAndFormatUseTheDecimalCharacterAndCConventions) {
    double value = 0.0;
    EXPECT_TRUE(CalcParse("1,5", ',', value));
    EXPECT_DOUBLE_EQ(value, 1.5);
    // Trailing text is ignored as long as a number stands first; "abc" below fails because nothing
    // precedes the letters.
    EXPECT_TRUE(CalcParse("-12abc", ',', value));  // one number read from the start
    EXPECT_DOUBLE_EQ(value, -12.0);
    EXPECT_TRUE(CalcParse(" +3", ',', value));
    EXPECT_DOUBLE_EQ(value, 3.0);
    EXPECT_TRUE(CalcParse("1,5", '.', value));  // with '.' as the decimal character "," ends the number
    EXPECT_DOUBLE_EQ(value, 1.0);
    // On text without a leading number the parse reports failure instead of yielding zero. That
    // covers "#", so the error value cannot be read back as an operand.
    EXPECT_FALSE(CalcParse("", ',', value));
    EXPECT_FALSE(CalcParse("#", ',', value));
    EXPECT_FALSE(CalcParse("abc", ',', value));

    EXPECT_EQ(CalcFormat(std::numeric_limits<double>::infinity(), ','), "#");
    // The sum is really 0.30000000000000004 in binary floating point; rounding to fourteen digits
    // hides the tail.
    EXPECT_EQ(CalcFormat(0.1 + 0.2, ','), "0,3");  // fourteen significant digits
    EXPECT_EQ(CalcFormat(1.0 / 3.0, ','), "0,33333333333333");
    EXPECT_EQ(CalcFormat(-2.5, '.'), "-2.5");
    // Ten to the fifteenth needs sixteen digits, more than the fourteen shown, so the exponent
    // form is used. Trailing zeros after the decimal character are left out, while those of a
    // whole number such as 20 stay.
    EXPECT_EQ(CalcFormat(1e15, ','), "1e+15");
    EXPECT_EQ(CalcFormat(20.0, ','), "20");
}

// One row of the table: the keys for Keys(), the text the display must end with and the number of
// beeps on the way.
struct KeyCase {
    const char* keys;
    const char* display;
    int beeps;
};

TEST_F(CalcEngineTest, KeySequencesComputeLeftToRight) {
    // An operation key first completes the one before it. In "7+3*2=" the "*" turns 7+3 into 10,
    // and "=" then gives 10*2 = 20, where precedence would have given 13.
    const KeyCase cases[] = {
        {"7+3*2=", "20", 0},        // no precedence
        {"9-12=", "-3", 0},
        {"1,5*2=", "3", 0},
        {"50%", "0,5", 0},
        {"5/0=", "#", 1},           // the error value; "#" is no accumulator
        {"00", "0", 1},             // a second leading zero
        {"1,2,3", "1,23", 1},       // a second decimal character
        {"2+3=4", "4", 0},          // after "=" a digit starts a new number
        {"2+3=x", "", 1},           // a letter empties the display and beeps
        {"12\b", "1", 0},
        {"5N", "-5", 0},
        {"5NN", "5", 0},
        {"N", "", 1},
        {"%", "", 1},
        {"12+3C", "", 0},
        {"12E", "", 0},
    };
    // All cases share one engine, so the calculation, the display and the beep count are cleared
    // before each. None of the sequences uses a memory key, so nothing is carried over there
    // either.
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.keys);
        engine.Reset();
        display.text = CString();
        output.beeps = 0;
        Keys(c.keys);
        EXPECT_EQ(display.text, c.display);
        EXPECT_EQ(output.beeps, c.beeps);
    }
}

// "#" cannot be parsed, so "+" beeps and leaves the accumulator at 0. The following "1=" then
// computes 0+1.
TEST_F(CalcEngineTest, AfterTheErrorValueTheNextOperationStartsFromZero) {
    Keys("5/0=");
    ASSERT_EQ(display.text, "#");
    output.beeps = 0;
    Keys("+");
    EXPECT_EQ(output.beeps, 1);
    EXPECT_EQ(state.accumulator, 0.0);
    Keys("1=");
    EXPECT_EQ(display.text, "1");
}

// The largest double is about 1.8e308. The product here would be 1e400 and the sum further down
// 2.7e308, so both become infinite, which CalcFormat shows as "#".
TEST_F(CalcEngineTest, OverflowShowsTheErrorValue) {
    display.text = "1e+200";
    engine.Command(IDC_CALC_MULTIPLY);
    display.text = "1e+200";
    // The second operand is assigned straight to the display, past TypeChar, so the state has to
    // be set by hand. It tells the engine that a new number has been entered since the operation
    // was chosen.
    state.entry = kCalcTyping;
    engine.Command(IDC_CALC_EQUALS);
    EXPECT_EQ(display.text, "#");

    // The first half ends on the error value, so the addition starts from a reset engine.
    engine.Reset();
    display.text = "1,7e+308";
    engine.Command(IDC_CALC_ADD);
    display.text = "1e+308";
    state.entry = kCalcTyping;
    engine.Command(IDC_CALC_EQUALS);
    EXPECT_EQ(display.text, "#");
}

TEST_F(CalcEngineTest, EntryStatesAndTheDefaultButton) {
    // TypeChar returns the id of the button that should flash, or 0 for none. The second argument
    // says that the character came from a button click, which needs no flash of its own.
    EXPECT_EQ(engine.TypeChar('5', false), IDC_CALC_DIGIT0 + 5);  // typed digits flash
    EXPECT_EQ(engine.TypeChar('6', true), 0);                    // a button's own does not
    EXPECT_EQ(state.entry, kCalcTyping);
    EXPECT_EQ(engine.TypeChar('+', false), IDC_CALC_ADD);
    EXPECT_EQ(state.entry, kCalcOperationChosen);
    // The default button follows the calculation: "=" while an operation is waiting, the transfer
    // button once the result stands. Enter can thus finish the sum first and hand it over next.
    EXPECT_EQ(engine.DefaultButton(), IDC_CALC_EQUALS);
    EXPECT_EQ(engine.TypeChar('=', false), IDC_CALC_EQUALS);
    EXPECT_EQ(engine.DefaultButton(), IDC_CALC_TRANSFER);
    EXPECT_EQ(engine.TypeChar('\b', false), IDC_CALC_BACKSPACE);
    EXPECT_EQ(state.entry, kCalcTyping);
    // Tab and Enter are not calculator keys; they give 0, so no button flashes.
    EXPECT_EQ(engine.TypeChar('\t', false), 0);
    EXPECT_EQ(engine.TypeChar('\r', false), 0);
    // Nothing has been stored in this test, so the memory is zero. The command still changes the
    // entry state, although the recall button would be disabled.
    engine.Command(IDC_CALC_MEM_RECALL);
    EXPECT_EQ(state.entry, kCalcMemoryRecalled);
    engine.NavigationKey();
    EXPECT_EQ(state.entry, kCalcTyping);
}

TEST_F(CalcEngineTest, MemoryAddsStoresRecallsAndSurvivesAReopening) {
    // With no number in the display M+ beeps and adds nothing, and recall stays disabled while the
    // memory is zero.
    Keys("M");  // empty display
    EXPECT_EQ(output.beeps, 1);
    EXPECT_EQ(state.memory, 0.0);
    EXPECT_FALSE(engine.IsMemoryRecallEnabled());
    // The display keeps its 5 after the first M+, so the second adds it again and the memory
    // becomes 10.
    Keys("5MM");
    EXPECT_EQ(state.entry, kCalcMemoryAdded);
    EXPECT_TRUE(engine.IsMemoryRecallEnabled());

    // A new opening keeps the memory.
    StringDisplay other;
    // The second engine has its own display but shares the state. The memory lives in that state,
    // and Reset(), which an opening runs, must leave it alone; otherwise recall would not give 10.
    CCalcEngine reopened(state, other, ',');
    reopened.Reset();
    reopened.Command(IDC_CALC_MEM_RECALL);
    EXPECT_EQ(other.text, "10");
    // A recalled value takes part in the next operation.
    reopened.TypeChar('+', false);
    reopened.TypeChar('1', false);
    reopened.TypeChar('=', false);
    EXPECT_EQ(other.text, "11");

    // The second engine has used the shared state meanwhile, so "C" clears the calculation first.
    // MS then replaces the 10 with 3, where M+ would have made it 13.
    Keys("C3S");  // MS: the memory becomes the display
    EXPECT_EQ(state.memory, 3.0);
    Keys("Z");
    EXPECT_EQ(state.memory, 0.0);
    EXPECT_FALSE(engine.IsMemoryRecallEnabled());
}

// The window ---------------------------------------------------------------

class CalculatorDlgTest : public GuiTest {
protected:
    // The number separators and the calculator's state are shared by the whole program. The
    // constructor saves the separators before setting Swedish ones and starts from an empty state,
    // and the destructor undoes both, so neither a memory nor a separator leaks into another test.
    CalculatorDlgTest() {
        decimal = CNum::GetDecimalSeparator();
        group = CNum::GetThousandsSeparator();
        CNum::SetDecimalSeparator(',');
        CNum::SetThousandsSeparator(' ');
        CalculatorState() = CalcState();
        auto* layout = new QVBoxLayout(&window);
        // The layout belongs to the window, so adding the widgets makes them the window's
        // children. The window deletes them, and the fixture must not.
        layout->addWidget(edit);
        layout->addWidget(button);
        ShowActiveWindow(window);
    }
    ~CalculatorDlgTest() override {
        CNum::SetDecimalSeparator(decimal);
        CNum::SetThousandsSeparator(group);
        CalculatorState() = CalcState();
    }
    // Opens the calculator with the focus on the widget and runs the action
    // on the shown window.
    void Run(QWidget* focus, std::function<void(CCalculatorDlg&)> action) {
        // The calculator takes its target from the focused widget, so the focus must have settled
        // before it opens. The action is registered before RunCalculator(), which returns only
        // when the window has closed; the action must therefore close it.
        focus->setFocus();
        QApplication::processEvents();
        WhenModalShown<CCalculatorDlg>(std::move(action));
        RunCalculator();
    }
    static void Click(CCalculatorDlg& dialog, int id) {
        auto* b = qobject_cast<QPushButton*>(dialog.GetDlgItem(id));
        ASSERT_TRUE(b);
        QTest::mouseClick(b, Qt::LeftButton);
    }

    char decimal = ',';
    char group = ' ';
    CScriptedMessageOutput output;
    QWidget window;
    QLineEdit* edit = new QLineEdit;
    QPushButton* button = new QPushButton("x");
};

// The amount loses its thousands space on the way in, so "1 234,50" is shown as "1234,50" and can
// be calculated on.
TEST_F(CalculatorDlgTest, TakesTheEditsAmountAndWritesTheResultBack) {
    edit->setText("1 234,50");
    bool ran = false;
    Run(edit, [&](CCalculatorDlg& dialog) {
        ran = true;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Räknare"));
        EXPECT_EQ(dialog.GetTargetKind(), CCalculatorDlg::kTargetEdit);
        EXPECT_EQ(dialog.Display()->text(), QStringLiteral("1234,50"));
        EXPECT_EQ(dialog.GetItemText(IDC_CALC_TRANSFER), "&Överför");
        EXPECT_TRUE(dialog.GetDlgItem(IDCANCEL)->isVisible());
        EXPECT_FALSE(dialog.GetDlgItem(IDC_CALC_MEM_RECALL)->isEnabled());
        EXPECT_TRUE(CalculatorState().open);
        // The calculator command while one is open opens no second one.
        RunCalculator();
        // The inner call returns at once and the first window is still the active one. A second
        // window would hold up the test here.
        EXPECT_EQ(QApplication::activeModalWidget(), &dialog);

        // Real keys: the typed digit flashes its button without holding
        // up the keys after it.
        QTest::keyClicks(dialog.Display(), "+1");
        auto* one = qobject_cast<QPushButton*>(dialog.GetDlgItem(IDC_CALC_DIGIT0 + 1));
        // The "1" is still down when the next key arrives. Typing "0" releases it and presses its
        // own button, so only the last typed digit is shown as down.
        EXPECT_TRUE(one->isDown());
        QTest::keyClicks(dialog.Display(), "0");
        EXPECT_FALSE(one->isDown());
        EXPECT_TRUE(dialog.GetDlgItem(IDC_CALC_DIGIT0)->property("down").toBool());
        // The last flash ends by itself after a while, so the test waits for it, two seconds at
        // most, instead of assuming a fixed duration.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !qobject_cast<QPushButton*>(dialog.GetDlgItem(IDC_CALC_DIGIT0))->isDown(); }, 2000));
        // A button's click runs its action once.
        Click(dialog, IDC_CALC_DIGIT0 + 5);
        // The display held "10", so one run of the action gives "105"; a click handled twice would
        // give "1055".
        EXPECT_EQ(dialog.Display()->text(), QStringLiteral("105"));
        QTest::keyClick(dialog.Display(), Qt::Key_Backspace);
        EXPECT_EQ(dialog.Display()->text(), QStringLiteral("10"));
        QTest::keyClicks(dialog.Display(), "=");
        // Backspace has left 10 as the second operand: 1234,50 + 10 = 1244,5. The result is
        // formatted anew, so the final zero of the original amount is gone.
        EXPECT_EQ(dialog.Display()->text(), QStringLiteral("1244,5"));
        EXPECT_TRUE(qobject_cast<QPushButton*>(dialog.GetDlgItem(IDC_CALC_TRANSFER))->isDefault());
        Click(dialog, IDC_CALC_MEM_ADD);
        EXPECT_TRUE(dialog.GetDlgItem(IDC_CALC_MEM_RECALL)->isEnabled());
        EXPECT_EQ(output.beeps, 0);
        QApplication::processEvents();
        EXPECT_TRUE(dialog.grab().save(QString::fromUtf8(SAMTRAK_TEST_BINARY_DIR "/Calculator1400.png"), "PNG"));
        // Enter presses the default button, "&Överför".
        QTest::keyClick(dialog.Display(), Qt::Key_Return);
    });
    ASSERT_TRUE(ran);
    EXPECT_EQ(edit->text(), QStringLiteral("1244,5"));
    // QLineEdit clears this flag when its text is set by the program, as at the top of the test.
    // Finding it set shows that the result counts as an edit by the user.
    EXPECT_TRUE(edit->isModified());
    EXPECT_FALSE(CalculatorState().open);
    // The M+ click added the displayed 1244,5, and the value outlives the window.
    EXPECT_EQ(CalculatorState().memory, 1244.5);
}

// Neither way out may touch the edit or its modified flag: Escape drops the computed 14, and a
// read-only edit keeps its 7 even when the transfer button is pressed.
TEST_F(CalculatorDlgTest, CancelAndAReadOnlyTargetAreNotWritten) {
    edit->setText("7");
    Run(edit, [](CCalculatorDlg& dialog) {
        QTest::keyClicks(dialog.Display(), "*2=");
        EXPECT_EQ(dialog.Display()->text(), QStringLiteral("14"));
        QTest::keyClick(dialog.Display(), Qt::Key_Escape);
    });
    EXPECT_EQ(edit->text(), QStringLiteral("7"));
    EXPECT_FALSE(edit->isModified());

    edit->setReadOnly(true);
    Run(edit, [](CCalculatorDlg& dialog) {
        QTest::keyClicks(dialog.Display(), "*2=");
        Click(dialog, IDC_CALC_TRANSFER);
    });
    EXPECT_EQ(edit->text(), QStringLiteral("7"));
    EXPECT_FALSE(edit->isModified());
}

TEST_F(CalculatorDlgTest, WithoutAUsableTargetTheButtonReadsStang) {
    edit->setText("inte ett belopp");
    // Two reasons for having no target: an edit whose text is no number, and a focused widget that
    // is not an edit at all. Both must give an empty display, and the 42 typed there goes nowhere
    // when the window closes.
    for (QWidget* focus : {static_cast<QWidget*>(edit), static_cast<QWidget*>(button)}) {
        Run(focus, [](CCalculatorDlg& dialog) {
            EXPECT_EQ(dialog.GetTargetKind(), CCalculatorDlg::kTargetNone);
            EXPECT_EQ(dialog.GetItemText(IDC_CALC_TRANSFER), "Stäng");
            EXPECT_FALSE(dialog.GetDlgItem(IDCANCEL)->isVisible());
            EXPECT_TRUE(dialog.Display()->text().isEmpty());
            QTest::keyClicks(dialog.Display(), "42");
            Click(dialog, IDC_CALC_TRANSFER);
        });
    }
    EXPECT_EQ(edit->text(), QStringLiteral("inte ett belopp"));
}

// The grid's current cell as the target: the ledger's amount column.
class CalculatorGridTest : public CalculatorDlgTest {
protected:
    void SetUp() override {
        grid = gridwndtest::OpenGrid(gridDialog, ledger);
        ASSERT_NE(grid, nullptr);
    }
    void TearDown() override {
        // A test may end with the dialog already closed, so it is destroyed only while its window
        // exists.
        if (gridDialog.IsWindowCreated()) gridDialog.DestroyWindow();
    }
    // The cell current with its editor open and focused.
    QWidget* EditCell(int r, int c) {
        // Returns the focused editor of the cell, or null if none opened, so callers must check
        // it. F4 is pressed only when making the cell current has not already opened an editor.
        ShowActiveWindow(gridDialog);
        grid->setFocus();
        EXPECT_TRUE(grid->SetCurrentDataCell(r, c));
        QApplication::processEvents();
        if (!grid->GetActiveEditor()) QTest::keyClick(grid, Qt::Key_F4);
        QWidget* editor = grid->GetActiveEditor();
        if (editor) editor->setFocus();
        QApplication::processEvents();
        // Opening the editor may itself write to the logs. They are emptied last, so that what a
        // test finds there afterwards comes from its own steps.
        ledger.log.clear();
        gridDialog.log.clear();
        return editor;
    }
    bool Logged(const std::string& line) const {
        return std::find(gridDialog.log.begin(), gridDialog.log.end(), line) != gridDialog.log.end();
    }

    // The ledger is declared before the dialog that shows it and is therefore destroyed after it.
    gridwndtest::Ledger ledger;
    gridwndtest::GridDialog gridDialog;
    CPGrid* grid = nullptr;
};

TEST_F(CalculatorGridTest, TakesTheCurrentCellAndWritesTheResultBackThroughTheGrid) {
    QWidget* editor = EditCell(0, gridwndtest::kAmount);
    ASSERT_NE(editor, nullptr);
    // The grid's editor is known by its class, not as a plain edit.
    EXPECT_TRUE(IsWindowClass(editor, "GXEDIT"));
    EXPECT_FALSE(IsWindowClass(editor, "EDIT"));
    // An edit under way counts: the grid commits it before it is read.
    auto* typed = qobject_cast<QLineEdit*>(editor);
    ASSERT_NE(typed, nullptr);
    // The cell's old text is selected first so that the typed amount replaces it instead of being
    // added to it.
    typed->selectAll();
    QTest::keyClicks(editor, "1500,25");
    ASSERT_EQ(typed->text(), QStringLiteral("1500,25"));
    bool ran = false;
    // The handler is registered directly, without Run(), because the focus must stay in the grid's
    // open editor.
    WhenModalShown<CCalculatorDlg>([&](CCalculatorDlg& dialog) {
        ran = true;
        EXPECT_EQ(dialog.GetTargetKind(), CCalculatorDlg::kTargetGrid);
        EXPECT_EQ(dialog.Display()->text(), QStringLiteral("1500,25"));
        EXPECT_EQ(dialog.GetItemText(IDC_CALC_TRANSFER), "&Överför");
        // The typed text has reached the ledger by the time the window is shown, before anything
        // is calculated. The result 1500,25 * 2 = 3000,5 replaces it only after Enter.
        EXPECT_EQ(ledger.rows[0][gridwndtest::kAmount], "1500,25");
        QTest::keyClicks(dialog.Display(), "*2=");
        EXPECT_EQ(dialog.Display()->text(), QStringLiteral("3000,5"));
        QApplication::processEvents();
        EXPECT_TRUE(dialog.grab().save(QString::fromUtf8(SAMTRAK_TEST_BINARY_DIR "/Calculator1400Grid.png"), "PNG"));
        QTest::keyClick(dialog.Display(), Qt::Key_Return);
    });
    RunCalculator();
    ASSERT_TRUE(ran);
    EXPECT_EQ(ledger.rows[0][gridwndtest::kAmount], "3000,5");
    // Asked first, then stored the grid's way: its dialog hears of it.
    EXPECT_TRUE(Logged("query " + std::to_string(gridwndtest::IDC_GRID)));
    EXPECT_TRUE(Logged("changed " + std::to_string(gridwndtest::IDC_GRID)));
    EXPECT_TRUE(Logged("committed " + std::to_string(gridwndtest::IDC_GRID)));
    // The grid's current cell shows it.
    EXPECT_EQ(grid->OnGetText(), "3000,5");
    // The editor need not be open after the transfer, but if it is, it must show the new value and
    // not the text typed earlier.
    if (auto* line = qobject_cast<QLineEdit*>(grid->GetActiveEditor())) {
        EXPECT_EQ(line->text(), QStringLiteral("3000,5"));
    }
}

TEST_F(CalculatorGridTest, AReadOnlyCellIsNeitherTakenNorWritten) {
    // Read-only when the calculator opens: no target.
    ASSERT_NE(EditCell(1, gridwndtest::kAmount), nullptr);
    // The cell becomes read-only only after its editor has opened, so the refusal has to come from
    // the check made when the calculator opens.
    ledger.readOnlyCells.insert({1, gridwndtest::kAmount});
    WhenModalShown<CCalculatorDlg>([](CCalculatorDlg& dialog) {
        EXPECT_EQ(dialog.GetTargetKind(), CCalculatorDlg::kTargetNone);
        EXPECT_EQ(dialog.GetItemText(IDC_CALC_TRANSFER), "Stäng");
        EXPECT_TRUE(dialog.Display()->text().isEmpty());
        QTest::keyClicks(dialog.Display(), "42");
        Click(dialog, IDC_CALC_TRANSFER);
    });
    RunCalculator();
    EXPECT_EQ(ledger.rows[1][gridwndtest::kAmount], "54 000,00");
    // The first half's lock is lifted, so the second starts with a writable cell and the
    // calculator accepts it as a target.
    ledger.readOnlyCells.clear();

    // Read-only by the time the result goes back: not written.
    ASSERT_NE(EditCell(0, gridwndtest::kAmount), nullptr);
    WhenModalShown<CCalculatorDlg>([this](CCalculatorDlg& dialog) {
        EXPECT_EQ(dialog.GetTargetKind(), CCalculatorDlg::kTargetGrid);
        EXPECT_EQ(dialog.Display()->text(), QStringLiteral("1200,00"));
        QTest::keyClicks(dialog.Display(), "+1=");
        // The lock is set while the window is open, between taking the value and returning it. The
        // target must be checked again at the transfer, or 1201 would be written to the cell.
        ledger.readOnlyCells.insert({0, gridwndtest::kAmount});
        QTest::keyClick(dialog.Display(), Qt::Key_Return);
    });
    RunCalculator();
    EXPECT_EQ(ledger.rows[0][gridwndtest::kAmount], "1 200,00");
    // EditCell emptied this log, so an empty one shows that no write reached the ledger, not even
    // one that was undone.
    EXPECT_TRUE(ledger.log.empty());
}

}  // namespace
