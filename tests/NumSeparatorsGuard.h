// The amounts' process-wide decimal and thousands characters, set for the
// life of the guard. What the process had before (both characters and the
// default number style) comes back when the guard goes, also when the test
// fails or throws on the way, so that no later test of the same process
// formats amounts with this test's characters.
#pragma once

#include "foundation/values/Num.h"

class NumSeparatorsGuard {
public:
    NumSeparatorsGuard(char decimalChar, char thousandsChar)
        : m_decimal(CNum::GetDecimalSeparator()),
          m_thousands(CNum::GetThousandsSeparator()),
          m_style(CNum::GetDefaultNumStyle()) {
        CNum::SetDecimalSeparator(decimalChar);
        CNum::SetThousandsSeparator(thousandsChar);
    }
    ~NumSeparatorsGuard() {
        CNum::SetDecimalSeparator(m_decimal);
        CNum::SetThousandsSeparator(m_thousands);
        CNum::SetDefaultNumStyle(m_style);
    }
    NumSeparatorsGuard(const NumSeparatorsGuard&) = delete;
    NumSeparatorsGuard& operator=(const NumSeparatorsGuard&) = delete;

private:
    char m_decimal;
    char m_thousands;
    int m_style;
};
