/*
 * Runs a calculator that works strictly from left to right, with no precedence between operations.
 * The display text is the current operand; CalcState holds the left operand, the pending
 * operation, the memory and what the last key did. Choosing an operation first applies the pending
 * one, then stores the displayed result as the new left operand. So 2 + 3 * 4 = gives 5 at the
 * multiplication and 20 at the end. Keys enter through TypeChar and buttons through Command, and
 * both lead to the same methods.
 */
#include "shell/tools/CalcEngine.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "foundation/env/Message.h"

// One state for the whole program run: an engine only refers to it, so the memory outlives the
// engine.
CalcState& CalculatorState() {
    static CalcState state;
    return state;
}

bool CalcParse(const CString& text, char decimalChar, double& value) {
    // The display's decimal character (the first only) becomes '.'; then
    // one number is read from the start, leading blanks and a '+' allowed.
    std::string s(text.view());
    // With a decimal comma, "1,5,2" becomes "1.5,2" and reads as 1.5; what follows the number is
    // ignored.
    if (const size_t at = s.find(decimalChar); at != std::string::npos) s[at] = '.';
    size_t start = s.find_first_not_of(" \t\r\n\f\v");
    if (start == std::string::npos) return false;
    // from_chars does not accept a leading plus, so it is skipped here. In "+-5" it is kept, which
    // makes the text fail instead of reading as -5.
    if (s[start] == '+' && start + 1 < s.size() && s[start + 1] != '-') ++start;
    double read = 0.0;
    const auto result = std::from_chars(s.data() + start, s.data() + s.size(), read);
    if (result.ec != std::errc() && result.ec != std::errc::result_out_of_range) return false;
    if (result.ptr == s.data() + start) return false;
    value = read;
    return true;
}

CString CalcFormat(double value, char decimalChar) {
    // Infinity is the error value of ApplyPending. CalcParse cannot read "#", so the next
    // operation beeps and goes on from 0.
    if (value == std::numeric_limits<double>::infinity()) return "#";
    char buffer[64];
    // Fourteen significant digits hide binary rounding: 0.1 + 0.2 shows as 0.3.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 14);
    std::string s(buffer, result.ptr);
    if (const size_t at = s.find('.'); at != std::string::npos) s[at] = decimalChar;
    return CString(s.c_str());
}

CCalcEngine::CCalcEngine(CalcState& state, CCalcDisplay& display, char decimalChar)
    : m_state(state), m_display(display), m_decimal(decimalChar) {}

// Leaves the memory and the display alone; the clear command empties the display itself.
void CCalcEngine::Reset() {
    m_state.pending = kCalcNoOperation;
    m_state.entry = kCalcOperationChosen;
    m_state.accumulator = 0.0;
}

bool CCalcEngine::ReadDisplay(int maxLength, double& value) const {
    const CString text = m_display.GetText().Left(maxLength);
    return !text.IsEmpty() && CalcParse(text, m_decimal, value);
}

// Combines accumulator and display and writes the result to the display only. ChooseOperation
// reads it back, so the rounding is carried along: 1 / 3 * 3 gives 0.33333333333333 and then
// 0.99999999999999.
bool CCalcEngine::ApplyPending() {
    double x = 0.0;
    if (!ReadDisplay(40, x)) {
        MessageBeep();
        return false;
    }
    const double error = std::numeric_limits<double>::infinity();
    const double a = m_state.accumulator;
    double result = x;
    switch (m_state.pending) {
    case IDC_CALC_DIVIDE: result = x == 0.0 ? error : a / x; break;
    case IDC_CALC_MULTIPLY:
        result = std::sqrt(std::fabs(a)) < 5e307 && std::sqrt(std::fabs(x)) < 5e307 ? a * x : error;
        break;
    case IDC_CALC_SUBTRACT: result = a - x; break;
    // For x of zero or more the limit is tested before adding: 9e307 and 2e307 give an error, as
    // 9e307 is not below 8e307.
    case IDC_CALC_ADD: result = x < 0.0 || a < 1e308 - x ? a + x : error; break;
    // With no operation or with equals pending, the result is the displayed number itself.
    default: break;
    }
    m_display.SetText(CalcFormat(result, m_decimal));
    return true;
}

void CCalcEngine::ChooseOperation(int op) {
    // Right after another operation there is no new operand, so pressing + and then * merely
    // replaces the pending operation.
    if (m_state.entry == kCalcTyping || m_state.entry == kCalcMemoryRecalled) ApplyPending();
    double value = 0.0;
    if (!CalcParse(m_display.GetText(), m_decimal, value)) {
        MessageBeep();
        value = 0.0;
    }
    m_state.accumulator = value;
    m_state.pending = op;
    m_state.entry = kCalcOperationChosen;
    m_display.CaretToEnd();
}

void CCalcEngine::Percent() {
    double value = 0.0;
    if (!ReadDisplay(40, value)) {
        MessageBeep();
        return;
    }
    m_display.SetText(CalcFormat(value / 100.0, m_decimal));
    m_state.entry = kCalcTyping;
}

// Works on the text, not the number, so "1,50" becomes "-1,50" and keeps its last zero.
void CCalcEngine::ToggleSign() {
    const CString text = m_display.GetText().Left(30);
    if (text.IsEmpty()) {
        MessageBeep();
        return;
    }
    m_display.SetText(text[0] == '-' ? text.Mid(1) : CString("-") + text);
    m_state.entry = kCalcTyping;
}

void CCalcEngine::MemoryAdd() {
    double value = 0.0;
    if (!ReadDisplay(40, value)) {
        MessageBeep();
        return;
    }
    m_state.memory += value;
    // Makes the next digit start a new number instead of extending the one just added.
    m_state.entry = kCalcMemoryAdded;
}

// Returns the id of the button matching the key. It returns 0 for refused or ignored characters,
// the decimal character and digits that came from a button.
int CCalcEngine::TypeChar(char c, bool fromButton) {
    switch (c) {
    case '\b':
        m_state.entry = kCalcTyping;
        m_display.Backspace();
        return IDC_CALC_BACKSPACE;
    case '\t':
    case '\r':
    case '\n': return 0;
    case '%': Percent(); return IDC_CALC_PERCENT;
    case '*': ChooseOperation(IDC_CALC_MULTIPLY); return IDC_CALC_MULTIPLY;
    case '+': ChooseOperation(IDC_CALC_ADD); return IDC_CALC_ADD;
    case '-': ChooseOperation(IDC_CALC_SUBTRACT); return IDC_CALC_SUBTRACT;
    case '/': ChooseOperation(IDC_CALC_DIVIDE); return IDC_CALC_DIVIDE;
    case '=': ChooseOperation(IDC_CALC_EQUALS); return IDC_CALC_EQUALS;
    default: break;
    }
    // Emptied before the check below, so that a shown result such as "0" does not block a new zero
    // or decimal character.
    if (m_state.entry != kCalcTyping) m_display.SetText(CString());
    const CString text = m_display.GetText();
    const bool accepted = (c >= '1' && c <= '9') || (c == '0' && text != "0") ||
                          (c == m_decimal && text.Find(m_decimal) < 0);
    if (!accepted) {
        MessageBeep();
        return 0;
    }
    m_state.entry = kCalcTyping;
    m_display.Insert(c);
    // Relies on the digit buttons having consecutive ids: '7' gives IDC_CALC_DIGIT0 + 7.
    return c >= '0' && c <= '9' && !fromButton ? IDC_CALC_DIGIT0 + (c - '0') : 0;
}

bool CCalcEngine::Command(int id) {
    switch (id) {
    case IDC_CALC_CLEAR:
        Reset();
        m_display.SetText(CString());
        return true;
    // The pending operation and its left operand survive, so only the number being entered is
    // lost.
    case IDC_CALC_CLEAR_ENTRY: m_display.SetText(CString()); return true;
    case IDC_CALC_SIGN: ToggleSign(); return true;
    case IDC_CALC_PERCENT: Percent(); return true;
    case IDC_CALC_MEM_CLEAR: m_state.memory = 0.0; return true;
    case IDC_CALC_MEM_RECALL:
        m_display.SetText(CalcFormat(m_state.memory, m_decimal));
        m_state.entry = kCalcMemoryRecalled;
        return true;
    case IDC_CALC_MEM_STORE:
        // Storing is adding to zero; if the display cannot be read, the memory stays at zero.
        m_state.memory = 0.0;
        MemoryAdd();
        return true;
    case IDC_CALC_MEM_ADD: MemoryAdd(); return true;
    case IDC_CALC_EQUALS:
    case IDC_CALC_DIVIDE:
    case IDC_CALC_MULTIPLY:
    case IDC_CALC_SUBTRACT:
    case IDC_CALC_ADD: ChooseOperation(id); return true;
    default: return false;
    }
}
