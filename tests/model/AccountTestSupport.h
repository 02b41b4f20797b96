// Accounts for the tests: amounts given as the group data file stores them.
#pragma once

#include "foundation/values/Num.h"

namespace accounttest {

// The amount of a stored text: "" empty, "#" invalid, "-12.5" and the like.
inline CNum2E StoredAmount(const char* text) {
    CNum2E amount;
    (void)amount.ParseStored(text);
    return amount;
}

}  // namespace accounttest
