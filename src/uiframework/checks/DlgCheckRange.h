// The record that carries a command or check target of a dialog: an id, two
// numbers and two whole-number values, the first empty and the second
// invalid until they are set.
#pragma once

#include "foundation/values/Int.h"

struct CDlgCheckRange {
    CDlgCheckRange() {
        first.SetEmpty();
        second.SetInvalid();
    }
    int id = -1;
    int value1 = 0;
    int value2 = 0;
    CInt first;
    CInt second;
};
