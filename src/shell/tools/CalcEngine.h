// The pocket calculator's arithmetic and key rules, apart from its window:
// the display is reached through CCalcDisplay, so the rules run (and are
// tested) without a widget. Computation goes left to right without
// precedence; the memory lives as long as the program.
#pragma once

#include "platform/CString.h"

// Button ids of the calculator (dialog 1400); the operations are their
// buttons' ids.
enum CalculatorIds : int {
    IDD_CALCULATOR = 1400,
    IDC_CALC_DISPLAY = 1401,
    IDC_CALC_CLEAR = 1402,
    IDC_CALC_CLEAR_ENTRY = 1403,
    IDC_CALC_SIGN = 1404,
    IDC_CALC_PERCENT = 1405,
    IDC_CALC_MEM_CLEAR = 1406,
    IDC_CALC_MEM_RECALL = 1407,
    IDC_CALC_MEM_STORE = 1408,
    IDC_CALC_MEM_ADD = 1409,
    IDC_CALC_DECIMAL = 1410,
    IDC_CALC_EQUALS = 1411,
    IDC_CALC_DIVIDE = 1412,
    IDC_CALC_MULTIPLY = 1413,
    IDC_CALC_SUBTRACT = 1414,
    IDC_CALC_ADD = 1415,
    IDC_CALC_TRANSFER = 1416,
    IDC_CALC_BACKSPACE = 1417,
    IDC_CALC_DIGIT0 = 1450,  // " 0" … " 9": 1450 … 1459
};

// No operation chosen yet (the character code of "=").
inline constexpr int kCalcNoOperation = '=';

// Entry states: what the last step did to the display.
enum CalcEntryState : int {
    kCalcTyping = 0,
    kCalcOperationChosen = 1,
    kCalcMemoryAdded = 2,
    kCalcMemoryRecalled = 3,
};

// The program-wide calculator state (one set for the program run).
struct CalcState {
    int pending = kCalcNoOperation;
    int entry = kCalcOperationChosen;
    double accumulator = 0.0;
    double memory = 0.0;  // never reset by opening the calculator
    bool open = false;
};
CalcState& CalculatorState();

// The display the rules work on.
class CCalcDisplay {
public:
    virtual ~CCalcDisplay() = default;
    virtual CString GetText() const = 0;
    virtual void SetText(const CString& text) = 0;
    // Inserts a typed character where the caret is (replacing a selection).
    virtual void Insert(char c) = 0;
    // Deletes as the backspace key does.
    virtual void Backspace() = 0;
    virtual void CaretToEnd() = 0;
};

// Number text of the display: the decimal character is the given one, the
// rest "C" conventions. The error value (+infinity) shows "#".
bool CalcParse(const CString& text, char decimalChar, double& value);
CString CalcFormat(double value, char decimalChar);

class CCalcEngine {
public:
    CCalcEngine(CalcState& state, CCalcDisplay& display, char decimalChar);

    // A new opening: no pending operation, an operation just chosen, the
    // accumulator 0; the memory stays.
    void Reset();

    // A typed character (or one a digit, " ," or "<-" button sends, with
    // fromButton). Returns the id of the button to flash, 0 for none.
    int TypeChar(char c, bool fromButton);
    // End, Home, Left, Right.
    void NavigationKey() { m_state.entry = kCalcTyping; }
    // Runs a button other than the digits, " ," and "<-"; false for an id
    // that is no such button.
    bool Command(int id);

    bool IsMemoryRecallEnabled() const { return m_state.memory != 0.0; }
    // The default button after the last chosen operation.
    int DefaultButton() const { return m_state.pending == IDC_CALC_EQUALS ? IDC_CALC_TRANSFER : IDC_CALC_EQUALS; }

    const CalcState& State() const { return m_state; }

private:
    void ChooseOperation(int op);
    // Applies the pending operation to the display; false (a beep) when the
    // display is empty or no number.
    bool ApplyPending();
    void Percent();
    void ToggleSign();
    void MemoryAdd();
    bool ReadDisplay(int maxLength, double& value) const;

    CalcState& m_state;
    CCalcDisplay& m_display;
    char m_decimal;
};
