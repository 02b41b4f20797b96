#include "foundation/values/Int.h"

#include <climits>
#include <cstring>
#include <optional>

#include "foundation/format/StrUtil.h"
#include "foundation/values/Num.h"

namespace {

CString IntText(int state, int32_t value) {
    if (state == CInt::kInvalid) return CString("#");
    if (state == CInt::kEmpty && value == 0) return CString();
    char buffer[24];
    const int n = Int64ToText(value, buffer);
    return CString(buffer, n);
}

// A non-empty text as a whole number: an optional '-' and digits only
// (through the amount parser with no decimals and no grouping), within the
// 32-bit range.
std::optional<int32_t> ParseInt(const char* text) {
    CNum0 number;
    if (!number.Parse(text, CNum::kCharNone, CNum::kCharNone)) return std::nullopt;
    const int64_t whole = number.m_Value / 1000000;
    if (whole < INT32_MIN || whole > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(whole);
}

// SetText of both classes: a null text makes the value invalid, the empty
// text empty, a whole number valid; the class's setters notify or not.
template <class T>
bool SetIntText(T& target, const char* text) {
    if (!text) {
        target.SetInvalid();
        return false;
    }
    if (!*text) {
        target.SetEmpty();
        return true;
    }
    const std::optional<int32_t> value = ParseInt(text);
    if (!value) {
        target.SetInvalid();
        return false;
    }
    target.SetValue(*value);
    return true;
}

bool IsIntegerLetter(char letter) { return letter != '\0' && std::strchr("diouXx", letter); }

// The conversion spec applied to the value with the C runtime's integer rules.
CString PrintInteger(const char* spec, int specLength, int32_t value) {
    return FormatString(CString(spec, specLength).c_str(), static_cast<int>(value));
}

}  // namespace

// CInt ------------------------------------------------------------------------

void CInt::SetState(int state) {
    if (state != kValid) m_Value = 0;
    m_State = state;
    OnChange();
}

void CInt::SetValue(int32_t value) {
    m_Value = value;
    m_State = kValid;
    OnChange();
}

CString CInt::GetText() const { return IntText(m_State, m_Value); }

bool CInt::SetText(const char* text) { return SetIntText(*this, text); }

CString CInt::GetFormattedString(const char* spec, int specLength, char letter, char modifier) const {
    if (modifier == 'm') {
        if (letter != 'd') return BadSpecText();
        return m_State == kValid ? GetText() : CString("0");
    }
    if (modifier != ' ' || !IsIntegerLetter(letter)) return BadSpecText();
    if (m_State == kInvalid) return CString("#");
    return PrintInteger(spec, specLength, m_Value);
}

// CLong -----------------------------------------------------------------------

void CLong::SetState(int state) {
    if (state != kValid) m_Value = 0;
    m_State = state;
}

void CLong::SetValue(int32_t value) {
    m_Value = value;
    m_State = kValid;
}

CString CLong::GetText() const { return IntText(m_State, m_Value); }

bool CLong::SetText(const char* text) { return SetIntText(*this, text); }

CString CLong::GetFormattedString(const char* spec, int specLength, char letter, char modifier) const {
    if (!IsIntegerLetter(letter) || (modifier != ' ' && modifier != 'l' && modifier != 'L') || m_State == kInvalid) {
        return BadSpecText();
    }
    return PrintInteger(spec, specLength, m_Value);
}
