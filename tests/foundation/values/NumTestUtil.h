// Helpers of the amount tests: amounts from millionths and in given states,
// and a fixed set of separators.
#pragma once

#include <cstdint>

#include "NumSeparatorsGuard.h"
#include "foundation/values/Num.h"

template <class T = CNum6>
T Raw(int64_t millionths) {
    T n;
    n.m_Value = millionths;
    n.m_State = CNum::kValid;
    return n;
}

template <class T = CNum6>
T Invalid() {
    T n;
    n.SetInvalidQuiet();
    return n;
}

template <class T = CNum6>
T Empty() {
    T n;
    n.SetStateQuiet(CNum::kEmpty);
    return n;
}

// Sets the process-wide decimal and thousands characters for one test;
// the process's own characters and default style come back afterwards.
class SeparatorScope : public NumSeparatorsGuard {
public:
    SeparatorScope(char decimalChar = ',', char thousandsChar = '\xA0')
        : NumSeparatorsGuard(decimalChar, thousandsChar) {}
};

// A 2-decimals amount that counts its change notifications.
class CountingNum2 : public CNum2 {
public:
    using CNum2::operator=;
    void OnChange() override { ++changes; }
    int changes = 0;
};
